// The strong search: mates, legal answers, repetitions, its bench signature.
#include "engine/strong_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/bench_positions.h"
#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/start_positions.h"
#include "engine/zobrist.h"

namespace vixdida {
namespace {

std::vector<Move> Legal(const Position& p) {
  const MoveList list = LegalMoves(p);
  return {list.begin(), list.end()};
}

Position After(Position p, Move m) {
  Play(p, m);
  return p;
}

// The same position with the colours exchanged and the board turned round.
Position Flipped(const Position& p) {
  Position f;
  for (int s = 0x33; s <= 0xCB; ++s) {
    const PieceCode c = p.board[s];
    if (c) f.board[FlipSquare(s)] = static_cast<PieceCode>(IsRed(c) ? c + 8 : c - 8);
  }
  f.side = Opponent(p.side);
  return f;
}

Move FlippedMove(Move m) { return MakeMoveCode(FlipSquare(MoveFrom(m)), FlipSquare(MoveTo(m))); }

StrongResult ThinkToDepth(const Position& p, int depth,
                          const std::vector<RecordedPly>& history = {}) {
  StrongSearch search(nullptr, 8);
  StrongLimits limits;
  limits.depth = depth;
  return search.Think(p, history, limits);
}

struct MateCase {
  const char* fen;  // Red to move and mate
  int moves;
};

// Each checked by an exhaustive search to mate in exactly `moves` and no sooner.
constexpr MateCase MateCases[] = {
    {"3k5/9/6P2/5R2P/9/9/9/9/9/4K4 w - - 0 1", 1},
    {"C1b2a3/9/3k5/2R6/9/9/p8/4K4/9/9 w - - 0 1", 1},
    {"3ak4/9/N8/9/9/9/9/5K3/9/6R2 w - - 0 1", 2},
    {"3k5/9/9/3P5/9/9/6C2/3K5/6R2/9 w - - 0 1", 2},
    {"3a3R1/3k5/7P1/9/9/9/9/5K3/9/9 w - - 0 1", 3},
    {"3a1a3/4N3C/5k3/9/9/N8/9/9/4K4/9 w - - 0 1", 3},
    {"2Na1a3/9/4k4/6C2/9/9/4N4/5K3/9/9 w - - 0 1", 4},
    {"9/4k4/9/9/5C3/1N7/9/9/5K3/9 w - - 0 1", 4},
};

TEST(StrongSearchTest, FindsShortestMatesForBothSides) {
  for (const MateCase& c : MateCases) {
    const Position red = *ParseFen(c.fen);
    for (const Position& p : {red, Flipped(red)}) {
      SCOPED_TRACE(ToFen(p));
      const StrongResult r = ThinkToDepth(p, 2 * c.moves + 2);
      ASSERT_TRUE(IsLegal(p, r.move));
      EXPECT_EQ(MateInMoves(r.score), c.moves);
      ASSERT_FALSE(r.pv.empty());
      EXPECT_EQ(r.pv.front(), r.move);
      if (c.moves == 1) {
        EXPECT_TRUE(Legal(After(p, r.move)).empty());
      }
    }
  }
}

TEST(StrongSearchTest, MatedSideSeesItsMateAndNoMoveMeansNone) {
  // After the mating move of a mate in one, the mated side has no move.
  const Position p = *ParseFen(MateCases[0].fen);
  const Position mated = After(p, ThinkToDepth(p, 3).move);
  const StrongResult r = ThinkToDepth(mated, 3);
  EXPECT_EQ(r.move, 0);
  EXPECT_FALSE(r.cancelled);
  // One move from mate in two, the defender knows it is lost in one.
  const Position q = *ParseFen(MateCases[2].fen);
  const Position defending = After(q, ThinkToDepth(q, 6).move);
  EXPECT_EQ(MateInMoves(ThinkToDepth(defending, 6).score), -1);
}

TEST(StrongSearchTest, AnswersLegalMovesInRandomPositions) {
  std::mt19937 rng(16);
  StrongSearch search(nullptr, 4);
  int searched = 0;
  for (int game = 0; game < 20; ++game) {
    Position p;
    p.board = StandardStart();
    for (int ply = 0; ply < 120; ++ply) {
      const auto legal = Legal(p);
      if (legal.empty()) break;
      if (ply % 6 == 0) {
        StrongLimits limits;
        limits.depth = 1 + static_cast<int>(rng() % 4);
        // Node limits cut iterations short at arbitrary points.
        if (rng() % 2) limits.nodes = 200 + rng() % 3000;
        const StrongResult r = search.Think(p, {}, limits);
        ASSERT_TRUE(IsLegal(p, r.move)) << ToFen(p) << " " << r.move;
        ++searched;
      }
      p = After(p, legal[rng() % legal.size()]);
    }
  }
  EXPECT_GT(searched, 200);
}

TEST(StrongSearchTest, ExcludedRootMovesAreNeverAnswered) {
  const Position p = *ParseFen(StartFen);
  StrongSearch search(nullptr, 4);
  std::vector<Move> excluded = Legal(p);
  const Move kept = excluded.back();
  excluded.pop_back();
  search.SetExcludedRootMoves(excluded);
  StrongLimits limits;
  limits.depth = 4;
  EXPECT_EQ(search.Think(p, {}, limits).move, kept);
  excluded.push_back(kept);
  search.SetExcludedRootMoves(excluded);
  EXPECT_EQ(search.Think(p, {}, limits).move, 0);
}

TEST(StrongSearchTest, RaisedStopFlagCancelsWithoutMove) {
  std::atomic<bool> stop = true;
  StrongSearch search(&stop, 4);
  StrongLimits limits;
  limits.depth = 30;
  const StrongResult r = search.Think(*ParseFen(StartFen), {}, limits);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.move, 0);
}

// Red, two chariots down, can check with its chariot (i8-i9). The history
// makes that check return to a position seen before: if Red's earlier move
// in the cycle was a check too, it is a perpetual check and loses; if not,
// it is a plain repetition, a draw, which Red gladly takes.
class RepetitionTest : public ::testing::TestWithParam<bool> {};

TEST_P(RepetitionTest, PerpetualCheckLosesPlainRepetitionDraws) {
  const bool perpetual = GetParam();
  const Position red = *ParseFen("3k5/8R/9/9/9/rr7/9/9/9/5K3 w - - 0 1");
  const Move check = IccsToMove("i8i9");
  for (bool flip : {false, true}) {
    const Position p = flip ? Flipped(red) : red;
    const Move m = flip ? FlippedMove(check) : check;
    const Position q = After(p, m);
    SCOPED_TRACE(ToFen(p));
    ASSERT_TRUE(IsInCheck(q.side, q.board));
    // q, then two reversible moves, then p: playing m repeats q.
    const std::vector<RecordedPly> history = {
        {PositionKey(q.board, q.side == Side::Red), true, false},
        {0x1234, false, false},
        {0x5678, perpetual, false},
        {PositionKey(p.board, p.side == Side::Red), false, false},
    };
    const StrongResult r = ThinkToDepth(p, 4, history);
    ASSERT_TRUE(IsLegal(p, r.move));
    if (perpetual) {
      EXPECT_NE(r.move, m);
      EXPECT_GT(r.score, -PerpetualCheckValue);
      EXPECT_LT(r.score, -500);
    } else {
      EXPECT_EQ(r.move, m);
      EXPECT_GE(r.score, 0);
      EXPECT_LT(r.score, 100);
    }
    // Without the history the check is only a check.
    EXPECT_LT(ThinkToDepth(p, 4).score, -500);
  }
}

INSTANTIATE_TEST_SUITE_P(OwnChecks, RepetitionTest, ::testing::Bool());

// Red, a lone chariot against a chariot and a cannon, has driven Black's
// cannon between b7 and c7 with its chariot; c1-b1 now repeats the line.
// With the cannon unguarded every such move was a chase, so repeating loses
// for Red; with Black's chariot on i7 guarding both squares nothing was
// chased and the repetition is a draw, which Red gladly takes.
struct ChaseCase {
  const char* fen;
  bool chase;
};

class ChaseRepetitionTest : public ::testing::TestWithParam<ChaseCase> {};

TEST_P(ChaseRepetitionTest, PerpetualChaseLosesGuardedPieceIsNoChase) {
  const ChaseCase c = GetParam();
  const std::vector<Move> line = {IccsToMove("c1b1"), IccsToMove("b7c7"), IccsToMove("b1c1"),
                                  IccsToMove("c7b7")};
  for (bool flip : {false, true}) {
    const Position start = flip ? Flipped(*ParseFen(c.fen)) : *ParseFen(c.fen);
    std::vector<Move> moves;
    for (Move m : line) moves.push_back(flip ? FlippedMove(m) : m);
    SCOPED_TRACE(ToFen(start));
    Position p = start;
    for (Move m : moves) {
      ASSERT_TRUE(IsLegal(p, m));
      Play(p, m);
    }
    const StrongResult r = ThinkToDepth(p, 4, RecordGame(start, moves));
    ASSERT_TRUE(IsLegal(p, r.move));
    if (c.chase) {
      EXPECT_NE(r.move, moves[0]);
      EXPECT_GT(r.score, -PerpetualCheckValue);
      EXPECT_LT(r.score, -300);
    } else {
      EXPECT_EQ(r.move, moves[0]);
      EXPECT_GE(r.score, 0);
      EXPECT_LT(r.score, 100);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    GuardedOrNot, ChaseRepetitionTest,
    ::testing::Values(ChaseCase{"3akr3/4a4/1c7/9/9/9/9/9/2R6/3K5 w - - 0 1", true},
                      ChaseCase{"3ak4/4a4/1c6r/9/9/9/9/9/2R6/3K5 w - - 0 1", false}),
    // Names of their own: the default prints the case's bytes, a pointer
    // among them, so the names would differ from run to run.
    [](const ::testing::TestParamInfo<ChaseCase>& info) {
      return std::string(info.param.chase ? "Unguarded" : "Guarded");
    });

// One ply before the move limit (119 plies without a capture) every quiet
// move draws, unless it mates: the losing side settles for the draw, the
// winning side captures first, and a mate still counts. At clock 0 the same
// positions play on as usual.
struct MoveLimitCase {
  const char* name;
  const char* fen;  // without its clocks
  const char* nearLimitMove;
  int nearLimitMin, nearLimitMax;
  const char* freshMove;  // at clock 0
  int freshMin, freshMax;
};

constexpr MoveLimitCase MoveLimitCases[] = {
    {"losing side takes the draw", "3akr3/4a4/1c7/9/9/9/9/9/2R6/3K5 w", nullptr, -100, 100, nullptr,
     -MateValue, -300},
    {"winning side captures first", "3ak4/4a4/9/9/9/9/9/9/4R3p/R2K5 w", "e1i1", MateValue - 20,
     MateValue, "a0a9", MateValue - 20, MateValue},
    {"a quiet mate still mates", "3k5/9/6P2/5R2P/9/9/9/9/9/4K4 w", nullptr, MateValue - 1,
     MateValue, nullptr, MateValue - 1, MateValue},
};

TEST(StrongSearchTest, MoveLimitDrawsQuietLinesButNotMates) {
  for (const MoveLimitCase& c : MoveLimitCases) {
    for (bool flip : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (flip ? " (black)" : ""));
      auto at = [&](int clock) {
        Position p = *ParseFen(std::string(c.fen) + " - - 0 1");
        if (flip) p = Flipped(p);
        p.halfmoveClock = clock;
        return p;
      };
      auto move = [&](const char* iccs) {
        return flip ? FlippedMove(IccsToMove(iccs)) : IccsToMove(iccs);
      };
      const StrongResult nearLimit = ThinkToDepth(at(MoveLimitPlies - 1), 8);
      ASSERT_TRUE(IsLegal(at(0), nearLimit.move));
      EXPECT_GE(nearLimit.score, c.nearLimitMin);
      EXPECT_LE(nearLimit.score, c.nearLimitMax);
      if (c.nearLimitMove) {
        EXPECT_EQ(nearLimit.move, move(c.nearLimitMove));
      }
      const StrongResult fresh = ThinkToDepth(at(0), 8);
      EXPECT_GE(fresh.score, c.freshMin);
      EXPECT_LE(fresh.score, c.freshMax);
      if (c.freshMove) {
        EXPECT_EQ(fresh.move, move(c.freshMove));
      }
    }
  }
}

TEST(StrongSearchTest, RecordGameMarksChecksCapturesAndMoves) {
  const Position start = *ParseFen(StartFen);
  // Cannon takes the horse with check... of nothing: b2b9 captures; h2e2 is quiet.
  const std::vector<Move> moves = {IccsToMove("h2e2"), IccsToMove("h9g7"), IccsToMove("b2b9")};
  const auto record = RecordGame(start, moves);
  ASSERT_EQ(record.size(), 4u);
  EXPECT_EQ(record[0].key, PositionKey(start.board, true));
  EXPECT_FALSE(record[1].capture);
  EXPECT_TRUE(record[3].capture);
  EXPECT_EQ(record[0].move, 0);
  EXPECT_EQ(record[3].move, moves[2]);
  Position p = start;
  for (Move m : moves) p = After(p, m);
  EXPECT_EQ(record[3].key, PositionKey(p.board, false));
  EXPECT_EQ(record[3].check, IsInCheck(Side::Black, p.board));
}

// The node count of `bench --level strong`: any change of the search's
// pruning, ordering or evaluation shows here. Update it deliberately.
TEST(StrongSearchTest, BenchSignature) {
  std::uint64_t total = 0;
  StrongSearch search;
  for (const BenchPosition& b : BenchPositions()) {
    search.Clear();
    StrongLimits limits;
    limits.depth = b.strongDepth;
    total += search.Think(*ParseFen(b.fen), {}, limits).nodes;
  }
  EXPECT_EQ(total, 362480u);
}

}  // namespace
}  // namespace vixdida
