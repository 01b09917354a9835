// The hint, the analysis line and the score history, driven through the
// fakes of the window's ports.
#include <gtest/gtest.h>

#include "engine/start_positions.h"
#include "fake_ports.h"
#include "game/game_controller.h"

namespace vixdida::game {
namespace {

using testing::GameTest;
using FirstMove = StartOptions::FirstMove;

// Red's cannon moving to the centre file from the standard start; it is the hinted move and the
// first move of every reported principal variation.
const Move Cannon = MakeMoveCode(0xAA, 0xA7);  // 炮二平五
// Black's usual horse reply to the cannon opening; it is the second move of a longer principal
// variation and the computer's answer in the score-history test.
const Move Horse = MakeMoveCode(0x3A, 0x59);   // 马８进７

// The best move is read from the front of the variation before the vector is moved into the
// result; an empty variation gives best move 0.
SearchIteration Iteration(int depth, int score, std::vector<Move> pv) {
  SearchIteration it;
  it.depth = depth;
  it.score = score;
  it.bestMove = pv.empty() ? 0 : pv.front();
  it.pv = std::move(pv);
  return it;
}

// Each test starts a two-player game, so no computer side competes with the hint for the thinker.
class HintTest : public GameTest {
 protected:
  // Two players at speed 猎豹, Red to move.
  void SetUp() override {
    menu.speedLevel = SpeedLevel::Cheetah;
    StartTwoPlayers(StandardStart());
  }
  // Collects the screen positions of hint-mark sprites in the order the fake surface stores them;
  // an empty result means the hint is cleared.
  std::vector<Point> HintMarks() const {
    std::vector<Point> at;
    for (const auto& [id, s] : surface.sprites)
      if (s.spriteTemplate == HintMarkTemplate) at.push_back(s.position);
    return at;
  }
  // Maps both squares through the board's current flip state, so calling it again after a flip
  // gives the turned-round positions.
  std::vector<Point> MarksOn(Square a, Square b) const {
    return {SpriteOrigin(ViewSquare(a, menu.flipped)), SpriteOrigin(ViewSquare(b, menu.flipped))};
  }
};

// A hint runs the thinker on the shown board for the side to move, using the speed level's time
// limit. While it runs, the hint menu item is off and the game does not count as the computer
// thinking.
TEST_F(HintTest, MarksTheSuggestedMoveAndPlaysNothing) {
  EXPECT_TRUE(menu.hintEnabled);
  game.RequestHint();
  ASSERT_TRUE(thinker.running);
  EXPECT_EQ(thinker.running->board, StandardStart());
  EXPECT_EQ(thinker.running->side, Side::Red);
  EXPECT_EQ(thinker.running->timeLimitMs, ThinkTimeMs(SpeedLevel::Cheetah));
  EXPECT_TRUE(game.HintRunning());
  EXPECT_FALSE(menu.hintEnabled);
  EXPECT_FALSE(game.Thinking()) << "a hint is not the computer's move";

  thinker.Report(Iteration(1, 5, {Cannon}));
  // A score of 5 is written as even; 40 is written as Red ahead with the number. The variation
  // follows on the second line, numbered from move 1.
  EXPECT_EQ(analysis.analysisText, "深度 1  均势\n1.炮二平五");
  thinker.Report(Iteration(2, 40, {Cannon, Horse}));
  EXPECT_EQ(analysis.analysisText, "深度 2  红优 40\n1.炮二平五 马８进７");
  thinker.Answer(Cannon);

  EXPECT_EQ(HintMarks(), MarksOn(0xAA, 0xA7));
  EXPECT_EQ(labels.statusText, "提示：炮二平五");
  EXPECT_TRUE(labels.statusVisible);
  // The analysis line is cleared once the hint answers. The board, the ply count and the score
  // history stay as they were.
  EXPECT_EQ(analysis.analysisText, "");
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_EQ(game.GameBoard(), StandardStart());
  EXPECT_FALSE(game.PieceMoving());
  EXPECT_TRUE(analysis.scores.empty()) << "a hint is no move of the computer";
  EXPECT_TRUE(menu.hintEnabled);

  // The marks turn round with the board.
  game.FlipBoard();
  // MarksOn reads the new flip state, so equality shows the marks moved along with the board.
  EXPECT_EQ(HintMarks(), MarksOn(0xAA, 0xA7));
}

// Three ways to clear a hint: pressing a piece, playing a move, or playing while the hint search
// still runs.
TEST_F(HintTest, PressingAPieceOrMovingClearsTheHint) {
  game.RequestHint();
  thinker.Answer(Cannon);
  Press(0xCA);  // Red's horse
  EXPECT_TRUE(HintMarks().empty());
  EXPECT_FALSE(labels.statusVisible);

  game.RequestHint();
  thinker.Answer(Cannon);
  PlayerMove(0xAA, 0xA7);  // the hinted move itself
  EXPECT_TRUE(HintMarks().empty());
  EXPECT_EQ(game.PlyCount(), 1);

  // A move while a hint still searches cancels it.
  game.RequestHint();
  ASSERT_TRUE(game.HintRunning());
  // A move while the hint searches stops the thinker, and the move is still played.
  PlayerMove(0x3A, 0x59);
  EXPECT_FALSE(game.HintRunning());
  EXPECT_FALSE(thinker.running);
  EXPECT_EQ(game.PlyCount(), 2);
}

// The cancel counter accumulates across the test: 1 after TakeBack, 2 after the new start options
// and 3 when the computer takes Red. Starts reach 4: three hint searches plus the computer's own
// search.
TEST_F(HintTest, TakeBackNewGameAndComputerTurnCancelARunningHint) {
  PlayerMove(0xAA, 0xA7);
  PlayerMove(0x3A, 0x59);

  game.RequestHint();
  thinker.Report(Iteration(1, 0, {MakeMoveCode(0xCA, 0xA9)}));
  // With two plies played, TakeBack removes both, returning to ply 0. It also cancels the hint,
  // clears its partial analysis and re-enables the menu item.
  game.TakeBack();
  EXPECT_EQ(thinker.cancels, 1);
  EXPECT_FALSE(thinker.running);
  EXPECT_FALSE(game.HintRunning());
  EXPECT_EQ(analysis.analysisText, "");
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_TRUE(HintMarks().empty());
  EXPECT_TRUE(menu.hintEnabled);

  game.RequestHint();
  game.ApplyStartOptions({FirstMove::NoComputer, SpeedLevel::Cheetah, StandardStart()});
  EXPECT_EQ(thinker.cancels, 2);
  EXPECT_FALSE(game.HintRunning());

  // The computer taking over the side to move gives the hint way.
  game.RequestHint();
  game.ToggleComputerRed();
  EXPECT_EQ(thinker.cancels, 3);
  EXPECT_FALSE(game.HintRunning());
  EXPECT_TRUE(game.Thinking());
  EXPECT_EQ(thinker.starts, 4);
}

// A hint is refused in three states: while a piece glides, while the computer thinks, and after
// the game is over. In each, the menu item is off and RequestHint starts nothing.
TEST_F(HintTest, OffWhileTheComputerThinksDuringAGlideAndAfterTheEnd) {
  game.ApplyStartOptions({FirstMove::Player, SpeedLevel::Cheetah, StandardStart()});
  EXPECT_TRUE(menu.hintEnabled);
  PressMove(0xAA, 0xA7);
  ASSERT_TRUE(game.PieceMoving());
  EXPECT_FALSE(menu.hintEnabled);
  game.RequestHint();
  EXPECT_FALSE(game.HintRunning());
  FinishGlide();
  ASSERT_TRUE(game.Thinking());
  EXPECT_FALSE(menu.hintEnabled);
  // The start count is saved so the next check shows a refused request adds no thinker start.
  const int starts = thinker.starts;
  game.RequestHint();
  EXPECT_EQ(thinker.starts, starts);
  ComputerMove(0x3A, 0x59);
  EXPECT_TRUE(menu.hintEnabled);

  // Black has no move: the game is over.
  StartTwoPlayers(testing::FenBoard("4k1P2/8R/9/9/9/9/9/9/9/3K5 b"), Side::Black);
  EXPECT_TRUE(game.GameOver());
  EXPECT_FALSE(menu.hintEnabled);
  game.RequestHint();
  EXPECT_FALSE(game.HintRunning());
}

// The computer reports scores from its own side, Black. The history stores the last report before
// each computer move, negated to Red's side and keyed by the ply after the move: -30 becomes {2,
// 30}, and 55 becomes {4, -55}.
TEST_F(HintTest, ScoreHistoryHoldsTheComputersLastReportedScoreFromRedsSide) {
  game.ApplyStartOptions(
      {FirstMove::Player, SpeedLevel::Cheetah, StandardStart()});  // the computer plays Black
  PlayerMove(0xAA, 0xA7);
  thinker.Report(Iteration(1, 10, {Horse}));
  // A Black score of 10 is written as Black ahead. The variation carries no move number because
  // Black is to move.
  EXPECT_EQ(analysis.analysisText, "深度 1  黑优 10\n马８进７");
  thinker.Report(Iteration(2, -30, {Horse}));
  ComputerMove(0x3A, 0x59);
  PlayerMove(0xCA, 0xA9);
  thinker.Report(Iteration(1, 55, {MakeMoveCode(0x34, 0x55)}));
  ComputerMove(0x34, 0x55);
  const std::vector<ScorePoint> expected = {{2, 30}, {4, -55}};
  EXPECT_EQ(game.ScoreHistory(), expected);
  EXPECT_EQ(analysis.scores, expected);

  // Taking back two plies drops the point at ply 4 from the score history and the analysis port
  // alike.
  game.TakeBack();  // the last two plies
  EXPECT_EQ(analysis.scores, (std::vector<ScorePoint>{{2, 30}}));
  // A new game empties the score history.
  game.ApplyStartOptions({FirstMove::Player, SpeedLevel::Cheetah, StandardStart()});
  EXPECT_TRUE(analysis.scores.empty());
  EXPECT_TRUE(game.ScoreHistory().empty());
}

}  // namespace
}  // namespace vixdida::game
