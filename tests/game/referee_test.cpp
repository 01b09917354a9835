// The rules referee: one table of games with their verdicts, then the chase
// test, the incremental form and the moves the computer must leave out.
#include "game/referee.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/fen.h"

namespace vixdida::game {
namespace {

std::vector<Move> Moves(const std::string& iccs) {
  std::vector<Move> moves;
  std::istringstream in(iccs);
  for (std::string word; in >> word;) {
    moves.push_back(IccsToMove(word));
    EXPECT_NE(moves.back(), 0) << word;
  }
  return moves;
}

Position Fen(const char* fen) {
  auto position = ParseFen(fen);
  EXPECT_TRUE(position) << fen;
  return position.value_or(Position{});
}

// Twice round a four-ply cycle.
std::string Twice(const std::string& cycle) { return cycle + " " + cycle; }

// Red's chariot checks along rank 9 and rank 8; Black's general steps between e9 and e8.
constexpr const char* RedChecks = "4k4/7R1/9/9/9/9/9/9/9/3K5 w - - 0 1";
const std::string RedChecksCycle = "h8h9 e9e8 h9h8 e8e9";

struct Case {
  const char* name;
  const char* fen;
  std::string moves;
  const char* verdict;
};

const Case Cases[] = {
    {"red checks perpetually", RedChecks, Twice(RedChecksCycle), "black-wins perpetual-check"},
    {"one ply before the third occurrence", RedChecks, "h8h9 e9e8 h9h8 e8e9 h8h9 e9e8 h9h8",
     "ongoing"},
    {"black checks perpetually", "3k5/9/9/9/9/9/9/9/7r1/4K4 b - - 0 1",
     Twice("h1h0 e0e1 h0h1 e1e0"), "red-wins perpetual-check"},
    // The cycle holds two quiet chariot moves; the start position's third
    // occurrence comes at its end.
    {"checks with quiet moves among them", RedChecks, "h8h9 e9e8 h9h8 e8e9 h8g8 e9f9 g8h8 f9e9",
     "draw repetition"},
    // Each side's move blocks the check it is in and uncovers one of its own.
    {"both check perpetually", "3k5/5r3/9/9/5c3/3R5/9/3C5/9/5K3 b - - 0 1",
     Twice("f5d5 d4f4 d5f5 f4d4"), "draw repetition"},
    {"chariot chases an undefended cannon", "4k4/9/c8/9/9/9/1R7/9/9/3K5 w - - 0 1",
     Twice("b3a3 a7b7 a3b3 b7a7"), "black-wins perpetual-chase"},
    {"chariot attacks a defended cannon", "4k4/9/c7r/9/9/9/1R7/9/9/3K5 w - - 0 1",
     Twice("b3a3 a7b7 a3b3 b7a7"), "draw repetition"},
    {"horse chases a defended chariot", "5k3/9/9/1r6r/2N6/9/9/9/9/4K4 w - - 0 1",
     Twice("c5d7 b6a6 d7c5 a6b6"), "black-wins perpetual-chase"},
    {"general attacks an undefended cannon", "5k3/9/9/9/9/9/9/3c5/4K4/9 w - - 0 1",
     Twice("e1e2 d2d1 e2e1 d1d2"), "draw repetition"},
    {"soldier attacks an undefended cannon", "5k3/9/3c5/2P6/9/9/9/9/9/4K4 w - - 0 1",
     Twice("c6d6 d7c7 d6c6 c7d7"), "draw repetition"},
    // Red's horse uncovers and blocks its cannon's check; Black's chariot
    // blocks and unblocks it, attacking the undefended horse each time.
    {"checking loses to chasing", "4k4/9/4r4/4N4/4C4/9/9/9/9/3K5 w - - 0 1",
     Twice("e6g5 e7g7 g5e6 g7e7"), "black-wins perpetual-check"},
    {"both shuffle", "4k3r/9/9/9/9/9/9/9/9/R2K5 w - - 0 1", Twice("a0a1 i9i8 a1a0 i8i9"),
     "draw repetition"},
    {"119 plies without a capture", "4k3r/9/9/9/9/9/9/9/9/R2K5 w - - 118 1", "a0a1", "ongoing"},
    {"120 plies without a capture", "4k3r/9/9/9/9/9/9/9/9/R2K5 w - - 118 1", "a0a1 i9i8",
     "draw move-limit"},
    {"120th ply checks", "4k4/R8/9/9/9/9/9/9/1R7/3K5 w - - 119 1", "a8a9", "draw move-limit"},
    {"120th ply mates", "4k4/R8/9/9/9/9/9/9/1R7/3K5 w - - 119 1", "b1b9", "red-wins mate"},
    {"120th ply leaves no legal move", "3k5/9/9/9/4R4/9/9/9/9/5K3 w - - 119 1", "e5e8",
     "red-wins stalemate"},
    {"a capture restarts the count", "r3k4/9/9/9/9/9/9/9/9/R2K5 w - - 119 1", "a0a9 e9e8",
     "ongoing"},
    {"no attacking piece left", "4k4/9/9/9/9/9/9/9/3r5/3K5 w - - 0 1", "d0d1", "draw no-attackers"},
};

TEST(RefereeTest, JudgesEachGameOfTheTable) {
  for (const Case& c : Cases) {
    const std::vector<Move> moves = Moves(c.moves);
    EXPECT_EQ(VerdictText(Judge(Fen(c.fen), moves)), c.verdict) << c.name;
  }
}

Square At(const char* iccs) { return MoveFrom(IccsToMove(std::string(iccs) + "a0")); }

TEST(RefereeTest, ChasesAreNewThreatsByPiecesThatMayChase) {
  struct ChaseCase {
    const char* name;
    const char* fen;
    const char* move;
    std::vector<Square> chased;
  };
  const ChaseCase cases[] = {
      {"undefended cannon", "3k5/9/9/9/9/9/c8/4R4/9/4K4 w - - 0 1", "e2e3", {At("a3")}},
      // The chariot cannot leave the file without exposing its general.
      {"pinned chariot", "3k5/9/4r4/9/9/9/c8/4R4/9/4K4 w - - 0 1", "e2e3", {}},
      {"soldier on its own half", "4k4/9/9/p8/9/1R7/9/9/9/3K5 w - - 0 1", "b4a4", {}},
      {"soldier across the river", "4k4/9/9/9/9/p8/1R7/9/9/3K5 w - - 0 1", "b3a3", {At("a4")}},
      {"move that gives check", "c2k5/9/9/9/9/9/1R7/9/9/4K4 w - - 0 1", "b3b9", {}},
      {"already threatened before", "3k5/9/9/9/9/9/c8/R8/9/4K4 w - - 0 1", "a2a1", {}},
  };
  for (const ChaseCase& c : cases) {
    EXPECT_EQ(ChasedSquares(Fen(c.fen), IccsToMove(c.move)), c.chased) << c.name;
  }
}

TEST(RefereeTest, TakingBackRestoresTheGameAsItWas) {
  Referee referee(Fen(RedChecks));
  for (Move m : Moves(Twice(RedChecksCycle))) ASSERT_TRUE(referee.AddMove(m));
  EXPECT_EQ(VerdictText(referee.Judgement()), "black-wins perpetual-check");

  referee.TakeBack(1);
  EXPECT_EQ(referee.Judgement(), Verdict{});
  EXPECT_FALSE(referee.AddMove(IccsToMove("e8d8"))) << "into check";
  EXPECT_EQ(referee.Plies(), 7);
  ASSERT_TRUE(referee.AddMove(IccsToMove("e8e9")));
  EXPECT_EQ(VerdictText(referee.Judgement()), "black-wins perpetual-check");

  // Back to the second occurrence of the start; a cycle with quiet moves
  // then repeats it a third time with the earlier checks in the span.
  referee.TakeBack(4);
  for (Move m : Moves("h8g8 e9f9 g8h8")) ASSERT_TRUE(referee.AddMove(m));
  EXPECT_FALSE(referee.Judgement().Ended());
  ASSERT_TRUE(referee.AddMove(IccsToMove("f9e9")));
  EXPECT_EQ(VerdictText(referee.Judgement()), "draw repetition");

  referee.TakeBack(100);
  EXPECT_EQ(referee.Plies(), 0);
  EXPECT_EQ(referee.Current(), Fen(RedChecks));
}

TEST(RefereeTest, LosingMovesAreThoseThatLetTheRulesEndTheGameAgainstTheMover) {
  const std::vector<Move> game = Moves(Twice(RedChecksCycle));
  // Nothing repeats yet: nothing is left out.
  EXPECT_TRUE(LosingMoves(Fen(RedChecks), std::span(game).first(2)).empty());
  // After h9h8 Black's e8e9 would bring the start position back a third time.
  EXPECT_EQ(LosingMoves(Fen(RedChecks), std::span(game).first(6)), Moves("h9h8"));

  // Here Red's own check would be the third occurrence.
  const Position blackInCheck = Fen("4k2R1/9/9/9/9/9/9/9/9/3K5 b - - 0 1");
  const std::vector<Move> checks = Moves("e9e8 h9h8 e8e9 h8h9 e9e8 h9h8 e8e9");
  Referee referee(blackInCheck);
  for (Move m : checks) ASSERT_TRUE(referee.AddMove(m));
  EXPECT_EQ(referee.LosingMoves(), Moves("h8h9"));
  EXPECT_EQ(LosingMoves(blackInCheck, checks), Moves("h8h9"));
  // Black, the side checked, loses nothing by repeating.
  referee.TakeBack(1);
  EXPECT_TRUE(referee.LosingMoves().empty());
}

}  // namespace
}  // namespace vixdida::game
