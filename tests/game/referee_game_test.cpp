// The referee in the game: the ends by its rules and their messages, the
// moves the computer is told to leave out, take-back and new games, and the
// menu switch turned off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/piece.h"
#include "fake_ports.h"
#include "game/game_controller.h"

namespace vixdida::game {
namespace {

using testing::FakeDialogs;
using testing::FenBoard;
using testing::GameTest;
using testing::Mirrored;

// Red's chariot checks on rank 9 and rank 8; Black's general steps aside.
constexpr const char* RedChecks = "4k4/7R1/9/9/9/9/9/9/9/3K5 w - - 0 1";
const std::vector<std::string> RedChecksGame = {"h8h9", "e9e8", "h9h8", "e8e9",
                                                "h8h9", "e9e8", "h9h8", "e8e9"};
// Red's chariot follows an undefended cannon between the a- and b-files.
constexpr const char* RedChases = "4k4/9/c8/9/9/9/1R7/9/9/3K5 w - - 0 1";
const std::vector<std::string> RedChasesGame = {"b3a3", "a7b7", "a3b3", "b7a7",
                                                "b3a3", "a7b7", "a3b3", "b7a7"};

std::vector<Move> Moves(const std::vector<std::string>& iccs) {
  std::vector<Move> moves;
  for (const std::string& text : iccs) moves.push_back(IccsToMove(text));
  return moves;
}

// The same moves on the board turned half round with the colours swapped.
std::vector<Move> MirroredMoves(const std::vector<Move>& moves) {
  std::vector<Move> mirrored;
  for (Move m : moves)
    mirrored.push_back(MakeMoveCode(FlipSquare(MoveFrom(m)), FlipSquare(MoveTo(m))));
  return mirrored;
}

// 120 quiet plies without any position occurring three times: Red's chariot
// goes round seven squares, Black's round nine.
std::vector<Move> QuietWalk() {
  const std::vector<Move> red = Moves({"a1a2", "a2a3", "a3a4", "a4b4", "b4b2", "b2b1", "b1a1"});
  const std::vector<Move> black =
      Moves({"i9i8", "i8i7", "i7i6", "i6i5", "i5h5", "h5h7", "h7h8", "h8h9", "h9i9"});
  std::vector<Move> moves;
  for (std::size_t i = 0; moves.size() < MoveLimitPlies; ++i) {
    moves.push_back(red[i % red.size()]);
    moves.push_back(black[i % black.size()]);
  }
  return moves;
}
constexpr const char* QuietWalkStart = "4k3r/9/9/9/9/9/9/9/R8/3K5 w - - 0 1";

class RefereeGameTest : public GameTest {
 protected:
  void Play(Move m) { PlayerMove(MoveFrom(m), MoveTo(m)); }
  void Play(const std::vector<std::string>& iccs) {
    for (Move m : Moves(iccs)) Play(m);
  }
  void ComputerPlays(const std::string& iccs) {
    const Move m = IccsToMove(iccs);
    ComputerMove(MoveFrom(m), MoveTo(m));
  }
  // The first `plies` plies of RedChecksGame with the computer as Red, which
  // is told to leave out no move.
  void PlayRedChecksAgainstTheComputer(std::size_t plies) {
    for (std::size_t i = 0; i < plies; ++i) {
      if (i % 2 == 1) {
        Play({RedChecksGame[i]});
        continue;
      }
      ASSERT_TRUE(thinker.running);
      EXPECT_TRUE(thinker.running->excluded.empty()) << "ply " << i;
      ComputerPlays(RedChecksGame[i]);
    }
  }
};

TEST_F(RefereeGameTest, EachRuleEndsTheGameWithItsMessage) {
  struct Case {
    const char* name;
    Board board;
    Side side;
    std::vector<Move> moves;
    const char* label;
    const char* text;
  };
  const std::vector<Move> redChecks = Moves(RedChecksGame), redChases = Moves(RedChasesGame);
  const Case cases[] = {
      {"red checks", FenBoard(RedChecks), Side::Red, redChecks, "黑胜", "红方长将作负，黑胜！"},
      {"black checks", Mirrored(FenBoard(RedChecks)), Side::Black, MirroredMoves(redChecks), "红胜",
       "黑方长将作负，红胜！"},
      {"red chases", FenBoard(RedChases), Side::Red, redChases, "黑胜", "红方长捉作负，黑胜！"},
      {"black chases", Mirrored(FenBoard(RedChases)), Side::Black, MirroredMoves(redChases), "红胜",
       "黑方长捉作负，红胜！"},
      {"repetition", FenBoard("4k3r/9/9/9/9/9/9/9/9/R2K5 w - - 0 1"), Side::Red,
       Moves({"a0a1", "i9i8", "a1a0", "i8i9", "a0a1", "i9i8", "a1a0", "i8i9"}), "和棋",
       "重复局面，和棋！"},
      {"move limit", FenBoard(QuietWalkStart), Side::Red, QuietWalk(), "和棋",
       "六十回合无吃子，和棋！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.boxes.clear();
    StartTwoPlayers(c.board, c.side);
    for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) Play(c.moves[i]);
    EXPECT_FALSE(game.GameOver());
    Play(c.moves.back());
    EXPECT_TRUE(game.GameOver());
    EXPECT_EQ(labels.statusText, c.label);
    EXPECT_TRUE(labels.statusVisible);
    EXPECT_EQ(
        dialogs.boxes,
        (std::vector<FakeDialogs::Box>{{c.label, std::string(c.text) + "重新开始吗？", true}}));
  }
}

TEST_F(RefereeGameTest, TakeBackAndNewGamesKeepTheRefereeInStep) {
  StartTwoPlayers(FenBoard(RedChecks));
  Play(RedChecksGame);
  ASSERT_TRUE(game.GameOver());

  // Back before the third occurrence, and into it again.
  game.TakeBack();
  EXPECT_FALSE(game.GameOver());
  EXPECT_EQ(game.GameReferee().Plies(), 6);
  EXPECT_EQ(game.GameReferee().Current().board, game.GameBoard());
  Play({"h9h8", "e8e9"});
  EXPECT_TRUE(game.GameOver());

  // Further back, to the second occurrence: quiet moves in the cycle make it a draw.
  game.TakeBack();
  game.TakeBack();
  Play({"h8g8", "e9f9", "g8h8"});
  EXPECT_FALSE(game.GameOver());
  Play({"f9e9"});
  EXPECT_TRUE(game.GameOver());
  EXPECT_EQ(labels.statusText, "和棋");

  // A new game forgets the old occurrences.
  StartTwoPlayers(FenBoard(RedChecks));
  EXPECT_EQ(game.GameReferee().Plies(), 0);
  Play({"h8h9", "e9e8", "h9h8", "e8e9", "h8h9", "e9e8", "h9h8"});
  EXPECT_FALSE(game.GameOver());
}

TEST_F(RefereeGameTest, ComputerIsToldToLeaveOutTheLosingCheck) {
  game.StartGame({false, true, false}, Side::Red, FenBoard(RedChecks));
  PlayRedChecksAgainstTheComputer(6);
  // h9h8 would let Black's e8e9 bring the start back a third time.
  ASSERT_TRUE(thinker.running);
  EXPECT_EQ(thinker.running->excluded, Moves({"h9h8"}));
  ComputerPlays("h9g9");
  EXPECT_FALSE(game.GameOver());
}

TEST_F(RefereeGameTest, SwitchedOffTheGameGoesOnAsBefore) {
  menu.refereeOn = false;
  game.StartGame({false, true, false}, Side::Red, FenBoard(RedChecks));
  PlayRedChecksAgainstTheComputer(RedChecksGame.size());
  EXPECT_FALSE(game.GameOver());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(thinker.running) << "the computer plays on";
  EXPECT_TRUE(game.GameReferee().Judgement().Ended()) << "though the referee saw the end";

  // Turned on again, it judges from the next move on.
  game.ToggleReferee();
  EXPECT_TRUE(menu.refereeOn);
  ComputerPlays("h8h9");  // that position's third occurrence
  EXPECT_TRUE(game.GameOver());
  EXPECT_EQ(labels.statusText, "黑胜");
}

}  // namespace
}  // namespace vixdida::game
