/*
 * Tests move ordering. SortByHistory must produce exact orders from history counters, including
 * how it treats ties. KillerTable keeps two moves per ply, the newest in slot 1. HistoryTable
 * credits depth squared per call.
 */
#include "engine/move_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace vixdida {
namespace {

// Raises m's counter to `value` with depth * depth credits.
void SetCounter(HistoryTable& h, Move m, int value) {
  while (h[m] + 9 <= value) h.Credit(m, 3);
  while (h[m] + 4 <= value) h.Credit(m, 2);
  while (h[m] < value) h.Credit(m, 1);
}

// One parameter set; its name becomes the test name through the lambda passed at instantiation.
struct SortCase {
  const char* name;
  std::vector<int> counters;  // of moves A, B, C, ... in generation order
  std::vector<int> expected;  // indices into A, B, C, ...
};

class SortByHistoryTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortByHistoryTest, ReproducesTheExchangeSequence) {
  const SortCase& c = GetParam();
  HistoryTable h;
  MoveList list;
  for (size_t i = 0; i < c.counters.size(); ++i) {
    // Distinct from and to squares give each move its own counter.
    Move m = MakeMoveCode(0x33 + static_cast<int>(i), 0x80 + static_cast<int>(i));
    list.moves[list.count++] = m;
    SetCounter(h, m, c.counters[i]);
  }
  // The copy lets expected indices be checked against generation order.
  MoveList original = list;
  SortByHistory(list, h);
  ASSERT_EQ(list.count, static_cast<int>(c.expected.size()));
  for (int i = 0; i < list.count; ++i)
    EXPECT_EQ(list.moves[i], original.moves[c.expected[i]]) << "position " << i;
}

// The expected orders are those of an exchange sort that swaps position i with any later move
// holding a larger counter, so ties are not kept stable. Take TiesSwapped {0,5,5,9}: the pass at
// i=0 gives D,A,C,B; i=1 gives D,C,A,B; i=2 gives D,C,B,A, that is {3,2,1,0}.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortByHistoryTest,
    ::testing::Values(SortCase{"AllZeroKeepsOrder", {0, 0, 0, 0}, {0, 1, 2, 3}},
                      SortCase{"TiesSwapped", {0, 5, 5, 9}, {3, 2, 1, 0}},
                      SortCase{"EqualLeadersReversed", {3, 3, 7}, {2, 1, 0}},
                      SortCase{"AlreadyDescending", {9, 5, 5, 0}, {0, 1, 2, 3}},
                      SortCase{"ZeroBeforeTwoLeaders", {0, 4, 0, 4, 1}, {1, 3, 4, 0, 2}},
                      SortCase{"Empty", {}, {}}, SortCase{"Single", {7}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Recording pushes the slot-1 move into slot 2. Other plies stay 0, and MaxPly itself is a usable
// index.
TEST(KillerTableTest, RecordShiftsTheNewestIntoSlotOne) {
  KillerTable k;
  const Move x = 0x4535, y = 0x5646, m = 0x7767;
  k.Record(4, y);
  k.Record(4, x);
  ASSERT_EQ(k.Get(4, 1), x);
  ASSERT_EQ(k.Get(4, 2), y);
  k.Record(4, m);
  EXPECT_EQ(k.Get(4, 1), m);
  EXPECT_EQ(k.Get(4, 2), x);
  EXPECT_EQ(k.Get(3, 1), 0);
  EXPECT_EQ(k.Get(5, 1), 0);
  k.Record(KillerTable::MaxPly, m);
  EXPECT_EQ(k.Get(KillerTable::MaxPly, 1), m);
}

// Credits of 3 and 2 add 9 + 4 = 13; Clear zeroes the counter.
TEST(HistoryTableTest, CreditAddsDepthSquared) {
  HistoryTable h;
  const Move m = 0xCBCB;
  h.Credit(m, 3);
  h.Credit(m, 2);
  EXPECT_EQ(h[m], 13);
  h.Clear();
  EXPECT_EQ(h[m], 0);
}

}  // namespace
}  // namespace vixdida
