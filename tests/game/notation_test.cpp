/*
 * Formatting of move-list lines and the move list's text buffer. MoveToNotation writes a Chinese
 * line, and MoveLine writes the same line in WXF, from a from-square, a to-square, the board
 * before the move, and the ply. MoveListText starts from a fixed start text, appends one line per
 * ply, and cuts the last two lines on take-back. The cut tests check that the text returns byte
 * for byte to earlier states.
 */
#include "game/notation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/fen.h"
#include "game/move_list.h"

namespace vixdida::game {
namespace {

// Keeps only the board from a FEN; the side to move is dropped, and the FEN must parse.
Board FenBoard(const char* fen) { return ParseFen(fen)->board; }

// The standard start with Red to move.
constexpr const char* Start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
// The position after Red's cannon has moved to the centre, with Black to move.
constexpr const char* AfterCannon = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";
// Red chariots on a1 (0xB3) and a3 (0x93).
constexpr const char* TwoChariots = "4k4/9/9/9/9/9/R8/9/R8/4K4 w";
// Black soldiers on c1, c2, c4, c5 (0xB5, 0xA5, 0x85, 0x75) with a Red horse
// between two of them: pieces in between do not break the count.
constexpr const char* FourSoldiers = "4k4/9/9/9/2p6/2p6/2N6/2p6/2p6/4K4 b";
// Black soldiers on c2..c4 (0xA5, 0x95, 0x85).
constexpr const char* ThreeSoldiers = "4k4/9/9/9/9/2p6/2p6/2p6/9/4K4 b";
// Red advisors on f2 (0xA8) and f0 (0xC8); Red elephants on c0 and c4.
constexpr const char* StackedGuards = "4k4/9/9/9/9/2B6/9/5A3/9/2B1KA3 w";
// Black horses on c7 (0x45) and c5 (0x65).
constexpr const char* TwoHorses = "4k4/2n6/9/2n6/9/9/9/9/9/4K4 b";

// The squares are board codes of the from and to squares, and ply is the 1-based number of the
// move being written.
struct NotationCase {
  const char* name;
  const char* fen;
  Square from, to;
  int ply;
  const char* expected;
};

void PrintTo(const NotationCase& c, std::ostream* os) { *os << c.name; }

class NotationTest : public ::testing::TestWithParam<NotationCase> {};

// The board is the one before the move; the piece is read from its from-square.
TEST_P(NotationTest, Writes) {
  const auto& c = GetParam();
  EXPECT_EQ(MoveToNotation(c.from, c.to, FenBoard(c.fen), c.ply), c.expected);
}

// The prefix follows the moving piece's colour and the ply. A Red piece gets the number ply/2+1,
// so ply 1 gives "1.", ply 5 gives "3." and ply 20 gives "11.". A Black piece gets two spaces.
// Black files use full-width digits. Advisors and elephants on one file take no front or rear
// word. An empty or off-board from-square gives an empty line.
INSTANTIATE_TEST_SUITE_P(
    Moves, NotationTest,
    ::testing::Values(NotationCase{"RedCannonSideways", Start, 0xAA, 0xA7, 1, "1.炮二平五"},
                      NotationCase{"BlackHorseFullWidth", AfterCannon, 0x3A, 0x59, 2, "  马８进７"},
                      NotationCase{"RedHorsePly3", Start, 0xCA, 0xA9, 3, "2.马二进三"},
                      NotationCase{"RedChariotPly5", Start, 0xC3, 0xB3, 5, "3.车九进一"},
                      NotationCase{"BlackChariotAdvance", Start, 0x33, 0x53, 6, "  车１进２"},
                      NotationCase{"BlackChariotRetreat", "4k4/9/r8/9/9/9/9/9/9/4K4 b", 0x53, 0x33,
                                   6, "  车１退２"},
                      NotationCase{"TwoDigitMoveNumber", Start, 0xAA, 0xA7, 20, "11.炮二平五"},
                      NotationCase{"FrontChariot", TwoChariots, 0x93, 0x96, 7, "4.前车平六"},
                      NotationCase{"RearChariot", TwoChariots, 0xB3, 0xB4, 7, "4.后车平八"},
                      NotationCase{"FrontOfThree", ThreeSoldiers, 0xA5, 0xB5, 2, "  前卒进１"},
                      NotationCase{"MiddleOfThree", ThreeSoldiers, 0x95, 0x94, 2, "  中卒平２"},
                      NotationCase{"RearOfThree", ThreeSoldiers, 0x85, 0x86, 2, "  后卒平４"},
                      NotationCase{"FirstOfFour", FourSoldiers, 0xB5, 0xC5, 2, "  前卒进１"},
                      NotationCase{"SecondOfFour", FourSoldiers, 0xA5, 0xA4, 2, "  二卒平２"},
                      NotationCase{"ThirdOfFour", FourSoldiers, 0x85, 0x84, 2, "  三卒平２"},
                      NotationCase{"LastOfFour", FourSoldiers, 0x75, 0x76, 2, "  后卒平４"},
                      NotationCase{"FrontHorseLandsOnFile", TwoHorses, 0x65, 0x84, 2, "  前马进２"},
                      NotationCase{"AdvisorUpNoPrefix", StackedGuards, 0xC8, 0xB7, 1, "1.仕四进五"},
                      NotationCase{"AdvisorDownNoPrefix", StackedGuards, 0xA8, 0xB7, 1,
                                   "1.仕四退五"},
                      NotationCase{"ElephantNoPrefix", StackedGuards, 0xC5, 0xA7, 1, "1.相七进五"},
                      NotationCase{"GeneralStep", StackedGuards, 0xC7, 0xB7, 1, "1.帅五进一"},
                      NotationCase{"EmptyFromSquare", Start, 0x77, 0x67, 1, ""},
                      NotationCase{"FromOffTheBoard", Start, 0x00, 0x67, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same positions in WXF, as the move list writes it for English.
class WxfLineTest : public ::testing::TestWithParam<NotationCase> {};

// Same cases through MoveLine with WXF, which keeps the number prefix and indent but writes ASCII
// letters and digits.
TEST_P(WxfLineTest, Writes) {
  const auto& c = GetParam();
  EXPECT_EQ(MoveLine(c.from, c.to, FenBoard(c.fen), c.ply, MoveNotation::Wxf), c.expected);
}

// In WXF, '.' means a sideways move, '+' advance and '-' retreat. Front and rear replace the file
// with + and -, while the middle of three keeps its file number. Black digits stay half-width
// here.
INSTANTIATE_TEST_SUITE_P(
    Moves, WxfLineTest,
    ::testing::Values(NotationCase{"RedCannonSideways", Start, 0xAA, 0xA7, 1, "1.C2.5"},
                      NotationCase{"BlackHorse", AfterCannon, 0x3A, 0x59, 2, "  H8+7"},
                      NotationCase{"RedChariotAdvance", Start, 0xC3, 0xB3, 5, "3.R9+1"},
                      NotationCase{"BlackChariotRetreat", "4k4/9/r8/9/9/9/9/9/9/4K4 b", 0x53, 0x33,
                                   6, "  R1-2"},
                      NotationCase{"FrontChariot", TwoChariots, 0x93, 0x96, 7, "4.R+.6"},
                      NotationCase{"RearChariot", TwoChariots, 0xB3, 0xB4, 7, "4.R-.8"},
                      NotationCase{"FrontOfThree", ThreeSoldiers, 0xA5, 0xB5, 2, "  P++1"},
                      NotationCase{"MiddleOfThree", ThreeSoldiers, 0x95, 0x94, 2, "  P3.2"},
                      NotationCase{"RearOfThree", ThreeSoldiers, 0x85, 0x86, 2, "  P-.4"},
                      NotationCase{"SecondOfFour", FourSoldiers, 0xA5, 0xA4, 2, "  P+.2"},
                      NotationCase{"FrontHorseLandsOnFile", TwoHorses, 0x65, 0x84, 2, "  H++2"},
                      NotationCase{"AdvisorsOnOneFile", StackedGuards, 0xA8, 0xB7, 1, "1.A4-5"},
                      NotationCase{"Elephant", StackedGuards, 0xC5, 0xA7, 1, "1.E7+5"},
                      NotationCase{"GeneralStep", StackedGuards, 0xC7, 0xB7, 1, "1.K5+1"},
                      NotationCase{"EmptyFromSquare", Start, 0x77, 0x67, 1, ""},
                      NotationCase{"FromOffTheBoard", Start, 0x00, 0x67, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Append returns only the added piece, a CRLF, the line and a trailing space. Text is the start
// text followed by every piece appended so far.
TEST(MoveListTextTest, GrowsOneLinePerPly) {
  MoveListText list;
  EXPECT_EQ(list.Text(), "==开始==   ");
  EXPECT_EQ(list.Append("1.炮二平五"), "\r\n1.炮二平五 ");
  list.Append("  马８进７");
  EXPECT_EQ(list.Text(), "==开始==   \r\n1.炮二平五 \r\n  马８进７ ");
  EXPECT_EQ(list.MoveLineCount(), 2);
  list.Reset();
  EXPECT_EQ(list.Text(), MoveListText::StartText);
  EXPECT_EQ(list.MoveLineCount(), 0);
}

// A position loaded with Black to move: the first line has no number and
// Red's first move is numbered 2.
TEST(MoveListTextTest, GameBegunByBlack) {
  Board board = FenBoard(AfterCannon);
  MoveListText list;
  list.Append(MoveToNotation(0x3A, 0x59, board, 1));
  // MoveToNotation reads the piece from the board, so the horse is moved by hand before the next
  // line is written.
  board[0x59] = board[0x3A];
  board[0x3A] = 0;
  list.Append(MoveToNotation(0xCA, 0xA9, board, 2));
  EXPECT_EQ(list.Text(), "==开始==   \r\n  马８进７ \r\n2.马二进三 ");
}

// Lines containing their own CR and LF check that cutting counts appended lines rather than
// searching the text for line breaks.
TEST(MoveListTextTest, CutDropsTwoLinesAndKeepsTheRestByteForByte) {
  // Odd lines on purpose: blanks, an empty notation, a lone '\r' and '\n'.
  const char* notations[] = {"1.炮二平五", "  马８进７  ", "", "a\rb\nc", "3.车九进一"};
  MoveListText list;
  // after[k] holds the text with k lines appended; after[0] is the start text.
  std::string after[6] = {list.Text()};
  for (int i = 0; i < 5; ++i) {
    list.Append(notations[i]);
    after[i + 1] = list.Text();
  }
  // With five lines, the loop runs twice: 5 → 3 compares with after[3], and 3 → 1 with after[1].
  for (int lines = 5; lines >= 2; lines -= 2) {
    list.CutLastTwo();
    EXPECT_EQ(list.Text(), after[lines - 2]);
    EXPECT_EQ(list.MoveLineCount(), lines - 2);
  }
  // Cutting two with one line left, or with none, leaves just the start text.
  list.CutLastTwo();  // one line left: only the start text stays
  EXPECT_EQ(list.Text(), MoveListText::StartText);
  list.CutLastTwo();
  EXPECT_EQ(list.Text(), MoveListText::StartText);
}

}  // namespace
}  // namespace vixdida::game
