// The strong search's table, its mate-score conversion and the clock sharing.
#include "engine/transposition_table.h"

#include <gtest/gtest.h>

#include "engine/mate_score.h"
#include "engine/time_budget.h"

namespace vixdida {
namespace {

TEST(MateScoreTest, TableScoresCountFromTheNode) {
  struct Case {
    int score, ply, stored;
  };
  const Case cases[] = {
      {MateValue - 7, 3, MateValue - 4},  // mate in 7 plies from the root, 4 from the node
      {-(MateValue - 6), 2, -(MateValue - 4)},
      {MateBound, 5, MateBound + 5},
      {MateBound - 1, 5, MateBound - 1},  // not a mate: unchanged
      {-PerpetualCheckValue, 9, -PerpetualCheckValue},
      {0, 40, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreToTable(c.score, c.ply), c.stored) << c.score;
    EXPECT_EQ(ScoreFromTable(c.stored, c.ply), c.score) << c.score;
  }
  // Found 4 plies below one node, read again 10 plies below the root.
  EXPECT_EQ(ScoreFromTable(ScoreToTable(MateValue - 6, 2), 10), MateValue - 14);
  EXPECT_EQ(MateInMoves(MateValue - 1), 1);
  EXPECT_EQ(MateInMoves(MateValue - 3), 2);
  EXPECT_EQ(MateInMoves(-(MateValue - 2)), -1);
  EXPECT_EQ(MateInMoves(-MateValue), 0);
}

TEST(TranspositionTableTest, KeepsTheDeeperResultAndTheNewest) {
  TranspositionTable table(1);
  const std::uint64_t a = 0x100000000ULL | 5, b = 0x200000000ULL | 5, c = 0x300000000ULL | 5;
  table.Store(a, 0x1234, ScoreToTable(MateValue - 9, 4), 10, 8, Bound::Exact);
  table.Store(b, 0x2345, 50, 20, 2, Bound::Lower);   // shallower: the second slot
  table.Store(c, 0x3456, -70, 30, 3, Bound::Upper);  // replaces b
  ASSERT_NE(table.Probe(a), nullptr);
  EXPECT_EQ(table.Probe(a)->depth, 8);
  EXPECT_EQ(ScoreFromTable(table.Probe(a)->score, 6), MateValue - 11);
  EXPECT_EQ(table.Probe(b), nullptr);
  ASSERT_NE(table.Probe(c), nullptr);
  EXPECT_EQ(table.Probe(c)->move, 0x3456);

  // A later think may replace the deep entry; the old one moves aside.
  table.NewSearch();
  table.Store(b, 0x2345, 50, 20, 1, Bound::Lower);
  EXPECT_NE(table.Probe(a), nullptr);
  EXPECT_NE(table.Probe(b), nullptr);

  // A result without a move keeps the move known for the position.
  table.Store(b, 0, 40, 20, 3, Bound::Upper);
  EXPECT_EQ(table.Probe(b)->move, 0x2345);

  table.Clear();
  EXPECT_EQ(table.Probe(a), nullptr);
}

TEST(TranspositionTableTest, SizeFollowsMegabytes) {
  TranspositionTable table(1);
  EXPECT_EQ(table.SizeBytes(), 1u << 20);
  table.Resize(3);
  EXPECT_EQ(table.SizeBytes(), 2u << 20);  // powers of two only
  table.Resize(0);
  EXPECT_EQ(table.SizeBytes(), 1u << 20);
}

TEST(TimeForMoveTest, SharesTheClock) {
  struct Case {
    GameClock clock;
    std::int64_t soft, hard;
  };
  const Case cases[] = {
      {{30000, 0, 40}, 313, 1392},  // 40 moves in 30 s, at the start
      {{30000, 0, 0}, 408, 1814},   // no count: 30 assumed
      {{10000, 1000, 0},
       472,
       1990},                     // increment: three quarters added; a fifth of the clock at most
      {{3000, 0, 1}, 331, 1474},  // last move before the control
      {{40, 0, 10}, 1, 1},        // less than the reserve
      {{-500, 0, 0}, 1, 1},       // flag already fallen
      {{600000, 0, 200}, 5093, 22638},  // counts beyond 50 are read as 50
  };
  for (const Case& c : cases) {
    const MoveTime t = TimeForMove(c.clock);
    EXPECT_EQ(t.softMs, c.soft) << c.clock.remainingMs << " " << c.clock.movesToGo;
    EXPECT_EQ(t.hardMs, c.hard) << c.clock.remainingMs << " " << c.clock.movesToGo;
    EXPECT_LE(t.softMs, t.hardMs);
  }
}

}  // namespace
}  // namespace vixdida
