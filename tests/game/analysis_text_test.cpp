// The texts of the computer's thinking: scores from Red's side, mates in
// moves for either side, and the expected line in the move list's notation.
#include "game/analysis_text.h"

#include <gtest/gtest.h>

#include "engine/fen.h"
#include "engine/start_positions.h"
#include "game/game_texts.h"

namespace vixdida::game {
namespace {

TEST(AnalysisTextTest, ScoreFromRedsSide) {
  const struct {
    int score;  // search score, side to move's view
    Side side;
    const char* expected;
  } cases[] = {
      {35, Side::Red, "红优 35"},
      {35, Side::Black, "黑优 35"},
      {-12, Side::Red, "黑优 12"},
      {-12, Side::Black, "红优 12"},
      {0, Side::Red, "均势"},
      {EvenScoreBand - 1, Side::Red, "均势"},
      {-(EvenScoreBand - 1), Side::Black, "均势"},
      {EvenScoreBand, Side::Red, "红优 10"},
      {-EvenScoreBand, Side::Red, "黑优 10"},
      {MateStopThreshold, Side::Red, "红优 9900"},  // the largest score that is no mate
      // The side to move mates on ply 1, 3, 5: its 1st, 2nd, 3rd move.
      {MateScore - 1, Side::Red, "红方 1 步杀"},
      {MateScore - 5, Side::Red, "红方 3 步杀"},
      {MateScore - 3, Side::Black, "黑方 2 步杀"},
      // The side to move is mated on ply 2, 4: after 1, 2 of the other's moves.
      {-(MateScore - 2), Side::Red, "黑方 1 步杀"},
      {-(MateScore - 4), Side::Black, "红方 2 步杀"},
      // No move at all for the side to move.
      {-MateScore, Side::Red, "黑胜"},
      {-MateScore, Side::Black, "红胜"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChineseText(ScoreText(RedViewScore(c.score, c.side))), c.expected)
        << c.score << (c.side == Side::Red ? " red" : " black");
  }
}

TEST(AnalysisTextTest, LineIsNumberedAsTheMoveListAndStopsAtAnIllegalMove) {
  const Position start{StandardStart(), Side::Red, 0};
  const Move cannon = MakeMoveCode(0xAA, 0xA7), horse = MakeMoveCode(0x3A, 0x59),
             redHorse = MakeMoveCode(0xCA, 0xA9);
  const struct {
    const char* name;
    Position position;
    int plyCount;
    std::vector<Move> line;
    const char* chinese;
    const char* wxf;
  } cases[] = {
      {"from the start",
       start,
       0,
       {cannon, horse, redHorse},
       "1.炮二平五 马８进７ 2.马二进三",
       "1.C2.5 H8+7 2.H2+3"},
      {"later in the game", start, 6, {cannon, horse}, "4.炮二平五 马８进７", "4.C2.5 H8+7"},
      {"Black first",
       {ParseFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b")->board,
        Side::Black, 0},
       1,
       {horse, redHorse},
       "马８进７ 2.马二进三",
       "H8+7 2.H2+3"},
      {"an illegal move ends it", start, 0, {cannon, cannon, horse}, "1.炮二平五", "1.C2.5"},
      {"no line", start, 0, {}, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineText(c.position, c.plyCount, c.line, MoveNotation::Chinese), c.chinese) << c.name;
    EXPECT_EQ(LineText(c.position, c.plyCount, c.line, MoveNotation::Wxf), c.wxf) << c.name;
  }
  EXPECT_EQ(MoveText(start, cannon, MoveNotation::Chinese), "炮二平五");
  EXPECT_EQ(MoveText(start, cannon, MoveNotation::Wxf), "C2.5");
  for (MoveNotation notation : {MoveNotation::Chinese, MoveNotation::Wxf}) {
    EXPECT_EQ(MoveText(start, horse, notation), "") << "Black's move with Red to move";
  }
}

TEST(AnalysisTextTest, AnalysisLineShowsDepthScoreAndLine) {
  const Position start{StandardStart(), Side::Red, 0};
  SearchIteration it;
  it.depth = 7;
  it.score = 35;
  it.pv = {MakeMoveCode(0xAA, 0xA7), MakeMoveCode(0x3A, 0x59)};
  EXPECT_EQ(ChineseText(AnalysisText(start, 0, it, MoveNotation::Chinese)),
            "深度 7  红优 35\n1.炮二平五 马８进７");
  // Every marked part translated, the numbers and the moves as they are.
  const auto english = [](std::string_view marked) -> std::string {
    if (marked == AnalysisHeadingPattern) return "Depth %1  %2";
    if (marked == RedAheadPattern) return "Red +%1";
    return "?";
  };
  EXPECT_EQ(ComposeText(AnalysisText(start, 0, it, MoveNotation::Wxf), english),
            "Depth 7  Red +35\n1.C2.5 H8+7");
  it.pv.clear();
  EXPECT_EQ(ChineseText(AnalysisText(start, 0, it, MoveNotation::Chinese)), "深度 7  红优 35");
}

TEST(TranslatableTextTest, FillsEachPlaceholderOnceWithItsArgument) {
  using Text = TranslatableText;
  const struct {
    const char* name;
    Text text;
    const char* expected;
  } cases[] = {
      {"in any order", Text("%2 then %1", {Text::Verbatim("a"), Text::Verbatim("b")}), "b then a"},
      {"an argument's own placeholder stays",
       Text("棋谱第 %1 步「%2」", {Text::Verbatim("%2"), Text::Verbatim("x")}),
       "棋谱第 %2 步「x」"},
      {"a placeholder without argument stays", Text("%1 and %3", {Text::Verbatim("a")}),
       "a and %3"},
      {"a lone percent stays", Text("100% %1", {Text::Verbatim("a")}), "100% a"},
      {"nested", Text("<%1>", {Text("[%1]", {Text::Verbatim("x")})}), "<[x]>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChineseText(c.text), c.expected) << c.name;

  // Only marked texts go through the translation; verbatim ones never do.
  const auto upper = [](std::string_view marked) { return "T(" + std::string(marked) + ")"; };
  EXPECT_EQ(ComposeText(Text("a%1", {Text::Verbatim("红胜")}), upper), "T(a红胜)");
  EXPECT_EQ(ComposeText(Text::Verbatim("%1!", {Text("红胜")}), upper), "T(红胜)!");
}

}  // namespace
}  // namespace vixdida::game
