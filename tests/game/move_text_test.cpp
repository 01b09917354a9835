/*
 * Reading and writing single moves in three notations: ICCS coordinates, Chinese, and WXF. One
 * table fixes a move by its ICCS text, checks that each writer produces the expected text, and
 * checks that the Chinese and WXF texts read back to the same move. A second table feeds free text
 * to ReadMoveText and checks both the move found and the error kind. Every case parses its FEN
 * first and uses that position for both directions.
 */
#include "game/move_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/fen.h"

namespace vixdida::game {
namespace {

// The standard start with Red to move.
constexpr const char* Start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
// The position after Red's cannon has moved to the centre, with Black to move.
constexpr const char* StartBlack = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";
// Red chariots on a3 and a1.
constexpr const char* TwoChariots = "3k5/9/9/9/9/9/R8/9/R8/4K4 w";
// Five Black soldiers on c0..c4.
constexpr const char* FiveSoldiers = "4k4/9/9/9/9/2p6/2p6/2p6/2p6/2p2K3 b";
// Three Red soldiers on c5..c7 and two on g6, g7: tandem soldiers on two files.
constexpr const char* TwoTandemFiles = "3k5/9/2P3P2/2P3P2/2P6/9/9/9/9/4K4 w";
// Black horses on c8 and c6.
constexpr const char* TwoHorses = "4k4/2n6/9/2n6/9/9/9/9/9/3K5 b";

// One move in its three written forms. The name labels the case in gtest output.
struct WrittenMove {
  const char* name;
  const char* fen;
  const char* iccs;
  const char* chinese;
  const char* wxf;
};

// Makes gtest print only the case name instead of the struct's bytes when a parameter is shown.
void PrintTo(const WrittenMove& c, std::ostream* os) { *os << c.name; }

class MoveTextFormats : public ::testing::TestWithParam<WrittenMove> {};

// Each format writes the move as given and reads its own text back; the
// three texts name the same move.
TEST_P(MoveTextFormats, WritesAndReadsEachFormat) {
  const auto& c = GetParam();
  // The FEN is dereferenced without a check, so every table FEN must parse.
  const Position position = *ParseFen(c.fen);
  // The ICCS text anchors the case. A result of 0 means it named no legal move, and the rest of
  // the case would be meaningless.
  const Move move = ReadMoveText(position, c.iccs).move;
  ASSERT_NE(move, 0) << c.iccs;
  EXPECT_EQ(WriteMoveText(position, move, MoveFormat::Iccs), c.iccs);
  EXPECT_EQ(WriteMoveText(position, move, MoveFormat::Chinese), c.chinese);
  EXPECT_EQ(WriteMoveText(position, move, MoveFormat::Wxf), c.wxf);
  // Reading back checks both the error kind and the move, so text that reads as the wrong legal
  // move still fails.
  for (const char* text : {c.chinese, c.wxf}) {
    const MoveReading reading = ReadMoveText(position, text);
    EXPECT_EQ(reading.error, MoveTextError::None) << text;
    EXPECT_EQ(reading.move, move) << text;
  }
}

// The five-soldier cases show the order words for a file with five pieces, in Chinese 前, 二, 三, 四,
// 后. In WXF they become ++, P+, P3, P- and -- in the expected strings.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTextFormats,
    ::testing::Values(
        WrittenMove{"CannonToCentre", Start, "H2-E2", "炮二平五", "C2.5"},
        WrittenMove{"Horse", Start, "H0-G2", "马二进三", "H2+3"},
        WrittenMove{"Advisor", Start, "F0-E1", "仕四进五", "A4+5"},
        WrittenMove{"ChariotAdvance", Start, "A0-A2", "车九进二", "R9+2"},
        WrittenMove{"BlackHorseFullWidth", StartBlack, "H9-G7", "马８进７", "H8+7"},
        WrittenMove{"BlackCannon", StartBlack, "H7-E7", "炮８平５", "C8.5"},
        WrittenMove{"FrontChariot", TwoChariots, "A3-D3", "前车平六", "R+.6"},
        WrittenMove{"RearChariot", TwoChariots, "A1-A2", "后车进一", "R-+1"},
        WrittenMove{"FrontHorse", TwoHorses, "C6-D4", "前马进４", "H++4"},
        WrittenMove{"RearHorse", TwoHorses, "C8-A9", "后马退１", "H--1"},
        WrittenMove{"FirstOfFiveSoldiers", FiveSoldiers, "C0-B0", "前卒平２", "++.2"},
        WrittenMove{"SecondOfFiveSoldiers", FiveSoldiers, "C1-D1", "二卒平４", "P+.4"},
        WrittenMove{"MiddleOfFiveSoldiers", FiveSoldiers, "C2-B2", "三卒平２", "P3.2"},
        WrittenMove{"FourthOfFiveSoldiers", FiveSoldiers, "C3-D3", "四卒平４", "P-.4"},
        WrittenMove{"LastOfFiveSoldiers", FiveSoldiers, "C4-B4", "后卒平２", "--.2"},
        // Soldiers stand two and more on two files: the file tells them apart
        // where the move list's text would name two moves.
        WrittenMove{"FrontOfThreeBesideTwo", TwoTandemFiles, "C7-C8", "前七进一", "7++1"},
        WrittenMove{"MiddleOfThreeBesideTwo", TwoTandemFiles, "C6-D6", "中兵平六", "77.6"},
        WrittenMove{"RearOfTwoBesideThree", TwoTandemFiles, "G6-F6", "后兵平四", "3-.4"}));

// A nullptr iccs stands for "no move read", and the test then expects move 0 alongside the error.
struct ReadCase {
  const char* name;
  const char* fen;
  const char* text;
  const char* iccs;  // the move read, or nullptr
  MoveTextError error;
};

// Prints only the case name in gtest messages.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class MoveTextReading : public ::testing::TestWithParam<ReadCase> {};

// Reading succeeds only when the text names exactly one legal move for the side to move. Otherwise
// the error says whether the text was ambiguous, named no legal move, or could not be parsed.
TEST_P(MoveTextReading, FindsTheOneLegalMove) {
  const auto& c = GetParam();
  const MoveReading reading = ReadMoveText(*ParseFen(c.fen), c.text);
  EXPECT_EQ(reading.error, c.error);
  // A case without ICCS expects move 0 together with its error.
  EXPECT_EQ(reading.move, c.iccs ? IccsToMove(c.iccs) : 0);
}

constexpr auto None = MoveTextError::None;
// The accepted forms include ICCS letters and digits in any case or in full width; traditional
// characters and either elephant name; WXF with '=' or lower case and N for the horse; and
// embedded spaces. A plain form is read when only one piece can make it and refused as ambiguous
// when two can. Empty text and broken UTF-8 are unreadable rather than "no such move".
INSTANTIATE_TEST_SUITE_P(
    Texts, MoveTextReading,
    ::testing::Values(
        ReadCase{"IccsLowerCase", Start, "h2e2", "h2e2", None},
        ReadCase{"IccsFullWidth", Start, "Ｈ２－Ｅ２", "h2e2", None},
        ReadCase{"ChineseWithDigits", Start, "炮2平5", "h2e2", None},
        ReadCase{"ChineseFullWidthForRed", Start, "炮２平５", "h2e2", None},
        ReadCase{"BlackWithNumerals", StartBlack, "马八进七", "h9g7", None},
        ReadCase{"BlackHalfWidth", StartBlack, "马8进7", "h9g7", None},
        ReadCase{"TraditionalHorse", Start, "馬二進三", "h0g2", None},
        ReadCase{"TraditionalRedHorse", Start, "傌二進三", "h0g2", None},
        ReadCase{"TraditionalChariot", Start, "車九進一", "a0a1", None},
        ReadCase{"TraditionalCannon", StartBlack, "砲８平５", "h7e7", None},
        ReadCase{"TraditionalGeneral", "4k4/9/9/9/9/9/9/9/9/3K5 w", "帥六進一", "d0d1", None},
        ReadCase{"BlackGeneralTraditional", "4k4/9/9/9/9/9/9/9/9/3K5 b", "將5平6", "e9f9", None},
        ReadCase{"ElephantEitherName", Start, "象三进五", "g0e2", None},
        ReadCase{"WxfEqualsSign", Start, "C2=5", "h2e2", None},
        ReadCase{"WxfLowerCase", Start, "c2.5", "h2e2", None},
        ReadCase{"WxfOtherLetters", Start, "N2+3", "h0g2", None},
        ReadCase{"RearWithTraditionalWord", TwoChariots, "後車進一", "a1a2", None},
        ReadCase{"FrontWithFile", TwoChariots, "前车九平六", "a3d3", None},
        ReadCase{"OrderNumeral", FiveSoldiers, "二卒平４", "c1d1", None},
        ReadCase{"WithSpaces", Start, " 炮 二 平 五 ", "h2e2", None},
        // The rear chariot is blocked by the front one: the plain form names
        // one move.
        ReadCase{"PlainFormWhenUnique", TwoChariots, "车九进六", "a3a9", None},
        ReadCase{"PlainFormAmbiguous", TwoChariots, "车九平六", nullptr, MoveTextError::Ambiguous},
        ReadCase{"IllegalIccs", Start, "h2h8", nullptr, MoveTextError::NoSuchMove},
        ReadCase{"OtherSidesPiece", Start, "h9g7", nullptr, MoveTextError::NoSuchMove},
        ReadCase{"NoSuchChinese", Start, "马二进二", nullptr, MoveTextError::NoSuchMove},
        ReadCase{"Garbage", Start, "hello", nullptr, MoveTextError::Unreadable},
        ReadCase{"Empty", Start, "", nullptr, MoveTextError::Unreadable},
        ReadCase{"BrokenUtf8", Start, "\xE7\x82", nullptr, MoveTextError::Unreadable}));

}  // namespace
}  // namespace vixdida::game
