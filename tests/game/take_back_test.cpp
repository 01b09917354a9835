/*
 * Tests the controller's take-back. Each test reaches a position through the GameTest helpers,
 * calls TakeBack once or twice, and checks several things afterwards: the board, ply count,
 * position history, move-list text and labels; whether a think is running; and the sprites on the
 * surface. Against the computer, and in the two-player cases shown, one take-back removes two
 * plies. When only the computer's first move was played, it removes that single ply and the
 * computer thinks again. A take-back is refused with a dialog while a piece glides, and it drops
 * any picked-up piece.
 */
#include <gtest/gtest.h>

#include "engine/start_positions.h"
#include "fake_ports.h"
#include "game/game_controller.h"

namespace vixdida::game {
namespace {

using testing::FakeDialogs;
using testing::FenBoard;
using testing::GameTest;

using FirstMove = StartOptions::FirstMove;

// Standard start position, with the given side making the first move.
StartOptions Options(FirstMove firstMove) {
  StartOptions o;
  o.firstMove = firstMove;
  o.startPosition = StandardStart();
  return o;
}

class TakeBackTest : public GameTest {
 protected:
  // Pieces and sprites agree, in the current orientation, without marks.
  void ExpectBoardDrawn() {
    // Walks all 256 square codes. Each occupied square must show exactly one sprite of its piece
    // at the square's screen origin, mapped through the current flip. The total sprite count must
    // equal the piece count, so a sprite left behind by an undone move fails here.
    int pieces = 0;
    for (Square s = 0; s < 256; ++s) {
      if (game.GameBoard()[s] == 0) continue;
      ++pieces;
      EXPECT_EQ(
          surface.SpritesAt(SpriteOrigin(ViewSquare(s, menu.flipped)), game.GameBoard()[s]).size(),
          1u)
          << std::hex << s;
    }
    EXPECT_EQ(game.PieceSpriteCount(), pieces);
    EXPECT_EQ(surface.CountTemplate(MarkTemplate), 0);
  }
  // Counts "\r\n" pairs. The next search starts at p + 2 so the same pair is not found twice; for
  // example "x\r\ny\r\n" gives 2.
  int MoveLines() const {
    int n = 0;
    for (std::size_t p = game.MoveListText().find("\r\n"); p != std::string::npos;
         p = game.MoveListText().find("\r\n", p + 2))
      ++n;
    return n;
  }
};

// Six plies, then one take-back: the player's third move and the computer's reply both go. Ply 6
// becomes 4, and the board and list match their state before move three.
TEST_F(TakeBackTest, TwoPliesAgainstTheComputer) {
  game.ApplyStartOptions(Options(FirstMove::Player));
  PlayerMove(0xAA, 0xA7);
  ComputerMove(0x3A, 0x59);
  PlayerMove(0xCA, 0xA9);
  ComputerMove(0x34, 0x53);
  const Board beforeThirdMove = game.GameBoard();
  const std::string listBefore = game.MoveListText();
  PlayerMove(0xC3, 0xB3);
  ComputerMove(0x33, 0x43);
  ASSERT_EQ(game.PlyCount(), 6);
  // Taking back must not start a think, so the thinker's start count is compared afterwards.
  const int thinks = thinker.starts;

  game.TakeBack();
  EXPECT_EQ(game.PlyCount(), 4);
  EXPECT_EQ(game.PositionHistory().size(), 4u);
  EXPECT_EQ(game.GameBoard(), beforeThirdMove);
  EXPECT_EQ(game.SideToMove(), 1);
  EXPECT_EQ(MoveLines(), 4);
  EXPECT_EQ(game.MoveListText(), listBefore);
  EXPECT_EQ(labels.moveList, listBefore);
  EXPECT_FALSE(game.Thinking());
  EXPECT_EQ(thinker.starts, thinks);
  EXPECT_FALSE(labels.statusVisible);
  ExpectBoardDrawn();

  // Replaying the same move reaches ply 5 and hands the turn to the computer again.
  PlayerMove(0xC3, 0xB3);  // the game goes on from there
  EXPECT_EQ(game.PlyCount(), 5);
  EXPECT_TRUE(game.Thinking());
}

// A one-move win from a FEN position ends the game. Taking it back clears the game-over state,
// hides the status label and restores its thinking text.
TEST_F(TakeBackTest, ReopensAFinishedGame) {
  game.StartGame({false, false, true}, Side::Red, FenBoard("4k1P2/9/8R/9/9/9/9/9/9/3K5 w"));
  const Board start = game.GameBoard();
  PlayerMove(0x5B, 0x4B);
  ASSERT_TRUE(game.GameOver());
  ASSERT_EQ(labels.statusText, "红胜");

  game.TakeBack();
  EXPECT_FALSE(game.GameOver());
  EXPECT_FALSE(labels.statusVisible);
  EXPECT_EQ(labels.statusText, ThinkingText);
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_TRUE(game.PositionHistory().empty());
  EXPECT_EQ(game.GameBoard(), start);
  EXPECT_EQ(game.SideToMove(), 1);
  // Only the list's header remains once every ply is gone.
  EXPECT_EQ(game.MoveListText(), "==开始==   ");
  EXPECT_FALSE(game.Thinking());
  PlayerMove(0x5B, 0x5A);  // playable again
  EXPECT_TRUE(game.Thinking());
}

// The computer moves first here. Its single ply is taken back, so the computer is due again and a
// second think starts from the standard start.
TEST_F(TakeBackTest, ComputerRedAfterItsOnlyMoveThinksAgain) {
  game.ApplyStartOptions(Options(FirstMove::Computer));  // turned board
  ComputerMove(0xAA, 0xA7);
  // After the computer's move it is the player's turn, so nothing is thinking.
  ASSERT_FALSE(game.Thinking());
  game.TakeBack();
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_EQ(game.GameBoard(), StandardStart());
  EXPECT_EQ(game.SideToMove(), 1);
  EXPECT_TRUE(game.Thinking());
  EXPECT_EQ(thinker.starts, 2);
  EXPECT_EQ(thinker.running->board, StandardStart());
  EXPECT_EQ(surface.SpritesAt({231, 3}, 8).size(), 1u);
  ExpectBoardDrawn();
}

// While a pressed move is still gliding, TakeBack only shows an information box. The board, list
// and ply count stay as they are, and the glide still finishes with its one sound.
TEST_F(TakeBackTest, RefusedDuringAGlide) {
  StartTwoPlayers(StandardStart());
  PressMove(0xAA, 0xA7);
  const Board board = game.GameBoard();
  const std::string list = game.MoveListText();
  game.TakeBack();
  EXPECT_EQ(dialogs.boxes,
            (std::vector<FakeDialogs::Box>{{"信息：", "正在走子，无法悔棋！", false}}));
  EXPECT_TRUE(game.PieceMoving());
  EXPECT_EQ(surface.glides.size(), 1u);
  EXPECT_EQ(game.GameBoard(), board);
  EXPECT_EQ(game.MoveListText(), list);
  EXPECT_EQ(game.PlyCount(), 1);
  FinishGlide();
  EXPECT_EQ(sounds.played.size(), 1u);
}

// Two plies are played and a piece at 0xCA is picked up. TakeBack clears the selection to 0, so
// the later press at 0xA9 is a fresh press and moves nothing.
TEST_F(TakeBackTest, DropsAPickUp) {
  StartTwoPlayers(StandardStart());
  PlayerMove(0xAA, 0xA7);
  PlayerMove(0x3A, 0x59);
  Press(0xCA);
  ASSERT_EQ(game.SelectedSquare(), 0xCA);
  game.TakeBack();
  EXPECT_EQ(game.SelectedSquare(), 0);
  Press(0xA9);
  EXPECT_FALSE(game.PieceMoving());
  EXPECT_EQ(game.PlyCount(), 0);
  ExpectBoardDrawn();
}

// With no ply to undo, TakeBack changes nothing in a two-player game. When the computer is due but
// idle, it starts a think instead.
TEST_F(TakeBackTest, WithNoPlyOnlyStartsADueComputer) {
  StartTwoPlayers(StandardStart());
  game.TakeBack();
  EXPECT_EQ(game.GameBoard(), StandardStart());
  EXPECT_FALSE(game.Thinking());

  game.ApplyStartOptions(Options(FirstMove::Computer));
  thinker.Answer(0);  // no move: idle
  ASSERT_FALSE(game.Thinking());
  game.TakeBack();
  EXPECT_TRUE(game.Thinking());
  EXPECT_EQ(game.PlyCount(), 0);
  EXPECT_EQ(game.GameBoard(), StandardStart());
}

}  // namespace
}  // namespace vixdida::game
