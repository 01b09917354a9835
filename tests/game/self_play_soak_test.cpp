// The computer against itself for several games, with random legal moves,
// take-backs, turned boards and new games in between; after every glide the
// game record, the move list and the sprites must agree with the board.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/movegen.h"
#include "engine/rules.h"
#include "engine/start_positions.h"
#include "engine/tables.h"
#include "fake_ports.h"
#include "game/game_controller.h"

namespace vixdida::game {
namespace {

using testing::GameTest;

// Plays computer-against-computer games by answering the fake thinker itself, with random choices
// driven by one seeded generator.
class SelfPlaySoak : public GameTest {
 protected:
  // Generates pseudo-legal moves, then keeps only those that don't leave the mover's general in
  // check on a copy of the board. It returns 0 when nothing is legal, otherwise a uniformly chosen
  // move.
  Move RandomLegalMove(const Board& board, Side side) {
    MoveList list;
    GenerateMoves(side, board, list);
    std::vector<Move> legal;
    for (Move m : list) {
      Board after = board;
      MakeMove(after, m);
      if (!IsInCheck(side, after)) legal.push_back(m);
    }
    if (legal.empty()) return 0;
    return legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng_)];
  }
  int Roll() { return std::uniform_int_distribution<int>(0, 99)(rng_); }

  // games_ is raised before the start options are applied, so it counts the game now being played.
  // Roll() % 3 picks one of the three starts.
  void NewGame() {
    ++games_;
    StartOptions o;
    o.firstMove = StartOptions::FirstMove::ComputerVsComputer;
    o.speedLevel = SpeedLevel::Cheetah;
    const int start = Roll() % 3;
    o.startPosition = start == 0   ? StandardStart()
                      : start == 1 ? OneHorseOddsStart()
                                   : TwoHorseOddsStart();
    game.ApplyStartOptions(o);
  }

  // After each glide: the history and the CRLF-terminated move list each hold one entry per ply.
  // Border squares are empty and every piece has exactly one sprite at its view square. At most
  // two mark sprites exist besides the piece sprites, and each piece sprite's template matches the
  // board through the flip.
  void CheckInvariants(const std::string& when) {
    SCOPED_TRACE(when + " in game " + std::to_string(games_));
    ASSERT_EQ(static_cast<int>(game.PositionHistory().size()), game.PlyCount());
    const std::string& list = game.MoveListText();
    ASSERT_EQ(labels.moveList, list);
    int lines = 0;
    for (auto p = list.find("\r\n"); p != std::string::npos; p = list.find("\r\n", p + 2)) ++lines;
    ASSERT_EQ(lines, game.PlyCount());
    ASSERT_TRUE(surface.glides.empty());

    const Board& board = game.GameBoard();
    int pieces = 0;
    for (Square s = 0; s < 256; ++s) {
      if (!InBoardTable[s]) {
        ASSERT_EQ(board[s], 0) << "border square " << s;
        continue;
      }
      if (board[s] == 0) continue;
      ++pieces;
      ASSERT_EQ(surface.SpritesAt(SpriteOrigin(ViewSquare(s, menu.flipped)), board[s]).size(), 1u)
          << "square " << s;
    }
    ASSERT_EQ(game.PieceSpriteCount(), pieces);
    const int marks = surface.CountTemplate(MarkTemplate);
    ASSERT_LE(marks, 2);
    ASSERT_EQ(static_cast<int>(surface.sprites.size()), pieces + marks);
    for (const PieceSprite& r : game.PieceSprites()) {
      ASSERT_EQ(surface.SpritePosition(r.sprite), SpriteOrigin(r.square));
      ASSERT_EQ(surface.sprites.at(r.sprite).spriteTemplate,
                board[ViewSquare(r.square, menu.flipped)]);
      ASSERT_EQ(surface.sprites.at(r.sprite).layer, 0);
    }
  }

  // A fixed seed makes every run play the same moves.
  std::mt19937 rng_{20240611};
  int games_ = 0;
};

TEST_F(SelfPlaySoak, ComputerAgainstItself) {
  constexpr int Games = 8;
  constexpr int MaxPliesPerGame = 500;
  dialogs.defaultAnswer = true;  // every finished game is followed by a new one
  dialogs.onStartOptions = [this] { NewGame(); };
  NewGame();

  int finishedGames = 0, takeBacks = 0, flips = 0, plies = 0;
  // Runs until games_ passes Games, so Games + 1 games are started in all.
  while (games_ <= Games) {
    ASSERT_TRUE(game.Thinking()) << "the computer must always be thinking here";
    const int roll = Roll();
    // Rolls 0–2 answer with no move and then take back; 3–5 flip while thinking; 6 and above play
    // a random legal move, and 6–7 also try a flip during the glide, which must be refused.
    if (roll < 3) {
      thinker.Answer(0);  // the computer finds nothing; then the player takes back
      ASSERT_FALSE(game.Thinking());
      ASSERT_TRUE(menu.takeBackEnabled);
      game.TakeBack();
      ++takeBacks;
      CheckInvariants("take-back");
      continue;
    }
    if (roll < 6) {
      game.FlipBoard();  // allowed while thinking
      ++flips;
      continue;
    }
    const Move move = RandomLegalMove(thinker.running->board, thinker.running->side);
    ASSERT_NE(move, 0);
    const int gamesBefore = games_;
    thinker.Answer(move);
    ASSERT_TRUE(game.PieceMoving());
    ++plies;
    if (roll < 8) {
      game.FlipBoard();  // refused during the glide
      ASSERT_EQ(dialogs.boxes.back().text, "正在走子，无法翻转！");
    }
    FinishGlide();
    // A changed count means the end-of-game question was answered yes and onStartOptions started
    // the next game.
    if (games_ != gamesBefore) {
      ++finishedGames;  // the end-of-game question started the next game
      CheckInvariants("new game after the end");
      continue;
    }
    CheckInvariants("glide");
    // Caps a game's length so a long draw can't stall the loop.
    if (game.PlyCount() >= MaxPliesPerGame) NewGame();
  }
  EXPECT_GT(takeBacks, 0);
  EXPECT_GT(flips, 0);
  EXPECT_GT(plies, 0);
  EXPECT_GT(finishedGames, 0);
  RecordProperty("finished_games", finishedGames);
  RecordProperty("plies", plies);
}

}  // namespace
}  // namespace vixdida::game
