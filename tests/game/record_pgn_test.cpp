/*
 * Tests how game records turn into PGN text and back again. Records are built by replaying ICCS
 * moves from a FEN, then written in each move format and read back. Hand-written files, texts that
 * must be refused with a named kind and message, saved files, over-large files and format names
 * are checked against the outcome. A last test drives the lower-level ParsePgn directly, to see
 * which tokens it keeps as moves and how many games it counts.
 */
#include "game/record_pgn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "game/game_texts.h"

namespace vixdida::game {
namespace {

// A screen-horse opening in which both sides capture on the eighth move.
constexpr const char* OpeningMoves[] = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7",
                                        "c3c4", "g6g5", "h0h6", "h7i7", "h6g6", "i7i8",
                                        "b0c2", "d9e8", "e2e6", "c7e6"};
// The position after the opening's first move h2e2, with Black to move, so OpeningFrom(1)
// continues legally from it; it gives a set-up start that needs a FEN tag and a Black-first move
// number.
constexpr const char* AfterCentralCannon =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 1 1";

// Converts each text with IccsToMove without any legality check; RecordOf is where legality is
// checked.
std::vector<Move> Moves(std::initializer_list<const char*> iccs) {
  std::vector<Move> moves;
  for (const char* text : iccs) moves.push_back(IccsToMove(text));
  return moves;
}

// Returns the opening from index first to its end: first = 0 gives all 16 moves, first = 1 gives
// 15 moves starting with h9g7, and any first at or past the end gives an empty list.
std::vector<Move> OpeningFrom(std::size_t first) {
  std::vector<Move> moves;
  for (std::size_t i = first; i < std::size(OpeningMoves); ++i)
    moves.push_back(IccsToMove(OpeningMoves[i]));
  return moves;
}

// The FEN must parse, since the optional is dereferenced. Each move is checked against the
// position before Play advances it. An illegal test move is reported with its ICCS text and is
// still appended.
GameRecord RecordOf(const char* fen, const std::vector<Move>& moves) {
  GameRecord record(*ParseFen(fen));
  Position position = record.Start();
  for (Move move : moves) {
    EXPECT_TRUE(IsLegal(position, move)) << MoveToIccs(move);
    record.Append(move);
    Play(position, move);
  }
  return record;
}

// Instantiated below with all three MoveFormat values, so every format gets the same round trip.
class RecordRoundTrip : public ::testing::TestWithParam<MoveFormat> {};

// Written in each format and read back: the same start, moves and tags.
TEST_P(RecordRoundTrip, KeepsMovesAndTags) {
  // Two starts: the standard one with the full opening, and the Black-to-move set-up with the
  // remaining 15 moves.
  for (const auto& [fen, moves] :
       {std::pair{std::string(StartFen), OpeningFrom(0)}, {AfterCentralCannon, OpeningFrom(1)}}) {
    GameRecord record = RecordOf(fen.c_str(), moves);
    // The event holds double quotes, so the writer has to escape them and the reader has to undo
    // that for the records to compare equal.
    record.tags = {"友谊赛 \"一\"", "2025.01.02", std::string(PersonName),
                   std::string(ComputerName), GameResult::BlackWins};
    const std::string text = RecordToPgn(record, GetParam());
    const RecordReading reading = ReadRecordText(text);
    // On failure this shows the refusal message and the whole text, so a broken writer can be seen
    // at once.
    ASSERT_TRUE(reading.Ok()) << ChineseText(RefusalMessage(reading.refusal)) << "\n" << text;
    EXPECT_EQ(reading.record, record) << text;
    EXPECT_EQ(reading.gamesInText, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordRoundTrip,
                         ::testing::Values(MoveFormat::Iccs, MoveFormat::Chinese, MoveFormat::Wxf));

// The expected text fixes the order of the tags and the Format tag after Result. A blank line
// comes before the moves. A number is written before every second ply: three plies give "1." and
// "2.", then the result token.
TEST(RecordPgn, WritesTagsAndNumbersMovesInPairs) {
  GameRecord record = RecordOf(StartFen.data(), Moves({"h2e2", "h9g7", "h0g2"}));
  record.tags = {"", "2025.01.02", "人", "电脑", GameResult::Unfinished};
  EXPECT_EQ(RecordToPgn(record, MoveFormat::Chinese),
            "[Game \"Chinese Chess\"]\n[Event \"\"]\n[Date \"2025.01.02\"]\n[Red \"人\"]\n"
            "[Black \"电脑\"]\n[Result \"*\"]\n[Format \"Chinese\"]\n\n"
            "1. 炮二平五 马８进７ 2. 马二进三 *\n");
}

// Black moves first, so the move text opens with "1..." and later numbers fall on Red's plies; a
// Draw result is written as 1/2-1/2.
TEST(RecordPgn, BlackFirstGameStartsWithItsFenAndOneEllipsis) {
  GameRecord record = RecordOf(AfterCentralCannon, Moves({"h9g7", "h0g2", "i9h9"}));
  record.tags.result = GameResult::Draw;
  const std::string text = RecordToPgn(record, MoveFormat::Wxf);
  EXPECT_NE(text.find("[FEN \"" + std::string(AfterCentralCannon) + "\"]"), std::string::npos);
  EXPECT_NE(text.find("\n1... H8+7 2. H2+3 R9.8 1/2-1/2\n"), std::string::npos) << text;
  // Searching again from just past the first "[FEN" and finding nothing proves the tag is written
  // exactly once.
  EXPECT_EQ(text.find("[FEN", text.find("[FEN") + 1), std::string::npos);
}

// Joins a file name onto the directory given by VIXDIDA_GAME_DATA_DIR.
std::string DataFile(const char* name) { return std::string(VIXDIDA_GAME_DATA_DIR) + "/" + name; }

// Game records written by hand, as other people write them: comments,
// variations, NAGs, marks, escape lines, traditional characters, GB18030,
// full-width digits, a set-up start with Black to move and a second game.
TEST(RecordPgn, ReadsHandWrittenRecords) {
  const RecordReading iccs = LoadRecordFile(DataFile("handwritten_iccs.pgn"));
  ASSERT_TRUE(iccs.Ok()) << ChineseText(RefusalMessage(iccs.refusal));
  GameRecord expected = RecordOf(StartFen.data(), OpeningFrom(0));
  expected.tags = {"周末练习赛", "2024.03.09", "张三", "李四", GameResult::RedWins};
  EXPECT_EQ(iccs.record, expected);

  // For the GB18030 file only the moves and the Red name are compared, so the decoded tag text is
  // checked through one known name.
  const RecordReading chinese = LoadRecordFile(DataFile("handwritten_chinese_gb18030.pgn"));
  ASSERT_TRUE(chinese.Ok()) << ChineseText(RefusalMessage(chinese.refusal));
  EXPECT_EQ(chinese.record.Moves(), OpeningFrom(0));
  EXPECT_EQ(chinese.record.tags.red, "王五");

  const RecordReading wxf = LoadRecordFile(DataFile("handwritten_wxf.pgn"));
  ASSERT_TRUE(wxf.Ok()) << ChineseText(RefusalMessage(wxf.refusal));
  expected = RecordOf(AfterCentralCannon, OpeningFrom(1));
  expected.tags = {"Club night, game 1", "", "Alice", "Bob", GameResult::BlackWins};
  EXPECT_EQ(wxf.record, expected);
  // The WXF file holds two games; only the first is read, but the count of games still reports 2.
  EXPECT_EQ(wxf.gamesInText, 2);
  EXPECT_EQ(ChineseText(SeveralGamesMessage(2)), "文件里有 2 局棋谱，只读入了第一局。");
}

// One refusal to check: name labels the case in test output, text is the input, and kind and
// message are the expected results.
struct RefusalCase {
  const char* name;
  const char* text;
  RecordRefusal::Kind kind;
  const char* message;
};

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RecordRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RecordRefusals, NameThePlace) {
  const auto& c = GetParam();
  const RecordReading reading = ReadRecordText(c.text);
  EXPECT_EQ(reading.refusal.kind, c.kind);
  EXPECT_EQ(ChineseText(RefusalMessage(reading.refusal)), c.message);
  // A refused text also leaves the record equal to a default GameRecord, so no half-read game
  // leaks out.
  EXPECT_EQ(reading.record, GameRecord());
}

using Kind = RecordRefusal::Kind;
// Plies are counted across notations. In "1. h2e2 h9g7 2. 马二进三 xyz", xyz is ply 4, and mixing ICCS
// and Chinese in one text is accepted. In the Ambiguous case two Red chariots share file a, so
// "车九平六" fits either one. The WrongSide FEN has Black to move, which makes Red's d0d1 illegal as
// ply 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordRefusals,
    ::testing::Values(
        RefusalCase{"UnreadableMove", "1. h2e2 h9g7 2. 马二进三 xyz *", Kind::UnreadableMove,
                    "棋谱第 4 步「xyz」无法识别！"},
        RefusalCase{"IllegalMove", "1. C2.5 H8+7 2. C5+5", Kind::IllegalMove,
                    "棋谱第 3 步「C5+5」不是合法的着法！"},
        RefusalCase{"WrongSide",
                    "[FEN \""
                    "4k4/9/9/9/9/9/9/9/9/3K5 b\"]\n1. d0d1",
                    Kind::IllegalMove, "棋谱第 1 步「d0d1」不是合法的着法！"},
        RefusalCase{"Ambiguous", "[FEN \"3k5/9/9/9/9/9/R8/9/R8/4K4 w\"]\n1. 车九平六",
                    Kind::AmbiguousMove, "棋谱第 1 步「车九平六」可指多步着法，无法确定！"},
        RefusalCase{"BadFen", "[FEN \"rnbakabnr/9/9 w\"]\n1. h2e2", Kind::BadFen,
                    "棋谱的起始局面「rnbakabnr/9/9 w」无法识别！"},
        RefusalCase{"FenWithoutGeneral", "[FEN \"9/9/9/9/9/9/9/9/9/4K4 w\"]", Kind::BadFen,
                    "棋谱的起始局面「9/9/9/9/9/9/9/9/9/4K4 w」无法识别！"},
        RefusalCase{"BrokenTag", "[Event \"a\"]\n[Red \"no end\n1. h2e2", Kind::BrokenTag,
                    "棋谱第 2 行的标签无法识别！"},
        RefusalCase{"Nothing", " \n{just a comment}\n", Kind::NoGame, "不是棋谱文件！"}));

// Gives each test its own directory under the system temp path, named by the run's random seed and
// the test name, so tests don't share files; TearDown removes it with everything inside.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vixdida_record_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

using RecordFiles = TempDir;

TEST_F(RecordFiles, SavedFileReadsBackAndOversizedFileIsRefused) {
  const GameRecord record = RecordOf(StartFen.data(), OpeningFrom(0));
  std::string error;
  // The record is saved in ICCS and loaded back, and its moves must come out unchanged.
  ASSERT_TRUE(files::SavePgnFile(Path("game.pgn"), RecordToPgn(record, MoveFormat::Iccs), &error))
      << error;
  EXPECT_EQ(LoadRecordFile(Path("game.pgn")).record.Moves(), record.Moves());

  {
    // The scope closes the stream before the file is read. Two legal moves plus PgnMaxFileSize
    // spaces make the file larger than the limit, so it is refused as TooLarge even though its
    // text would parse.
    std::ofstream big(Path("big.pgn"));
    big << "1. h2e2 h9g7 ";
    big << std::string(files::PgnMaxFileSize, ' ');
  }
  const RecordReading tooBig = LoadRecordFile(Path("big.pgn"));
  EXPECT_EQ(tooBig.refusal.kind, Kind::TooLarge);
  EXPECT_EQ(ChineseText(RefusalMessage(tooBig.refusal)), "棋谱文件太大（超过 1 MiB）！");
  EXPECT_EQ(LoadRecordFile(Path("missing.pgn")).refusal.kind, Kind::CannotRead);
  // A directory path, like a missing file, is refused as CannotRead.
  EXPECT_EQ(LoadRecordFile(dir_.string()).refusal.kind, Kind::CannotRead);
}

TEST(RecordPgn, FormatNames) {
  // Both a lower-case and a capitalised spelling are accepted here; an unknown name gives nullopt.
  EXPECT_EQ(MoveFormatNamed("iccs"), MoveFormat::Iccs);
  EXPECT_EQ(MoveFormatNamed("Chinese"), MoveFormat::Chinese);
  EXPECT_EQ(MoveFormatNamed("wxf"), MoveFormat::Wxf);
  EXPECT_EQ(MoveFormatNamed("san"), std::nullopt);
}

}  // namespace
}  // namespace vixdida::game

namespace vixdida::files {
namespace {

// Move numbers come off, except from WXF's texts that begin with a file.
TEST(PgnText, SeparatesMovesFromTheirNumbers) {
  // "33.4" and "7++1" begin with digits yet are kept as WXF moves. "1." and "2..." are dropped as
  // numbers, "$3" as a NAG, "!?" comes off "++.2", and the "(3. x)" variation is skipped.
  const PgnRead read = ParsePgn("1.C2.5 1... 33.4 2. 7++1 $3 2...++.2!? 3.炮二平五 (3. x) 1/2-1/2");
  EXPECT_EQ(read.error, PgnError::None);
  EXPECT_EQ(read.game.moves,
            (std::vector<std::string>{"C2.5", "33.4", "7++1", "++.2", "炮二平五"}));
  EXPECT_EQ(read.game.result, "1/2-1/2");
  EXPECT_EQ(read.gamesInText, 1);
  // Each result token ends a game, and so does a tag after moves, so this text counts as three
  // games.
  EXPECT_EQ(ParsePgn("1. h2e2 * 1. h2e2 0-1 [Event \"3\"] 1. a0a1").gamesInText, 3);
}

}  // namespace
}  // namespace vixdida::files
