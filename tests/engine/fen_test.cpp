/*
 * Checks FEN reading and writing. ParseFen yields an optional position with board, side and
 * halfmove clock, or nothing plus a message through its error argument. ToFen writes a position
 * back in a form ParseFen reads. The ICCS helpers turn squares and moves into coordinate text such
 * as h2e2 and back.
 */
#include "engine/fen.h"

#include <gtest/gtest.h>

#include "engine/start_positions.h"

namespace vixdida {
namespace {

TEST(Fen, StartPositionBothWays) {
  auto pos = ParseFen(StartFen);
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->board, StandardStart());
  EXPECT_EQ(pos->side, Side::Red);
  EXPECT_EQ(ToFen(*pos), StartFen);

  const char* fen = "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 b - - 0 1";
  auto other = ParseFen(fen);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->side, Side::Black);
  EXPECT_EQ(ToFen(*other), fen);
}

TEST(Fen, SideAndCounters) {
  struct Case {
    const char* fen;
    int side;
    int halfmoveClock;
  };
  // Both w and r mean Red, surrounding spaces are skipped, and trailing fields may be left off, in
  // which case the clock reads zero; RawFromSide gives 1 for Red and 0 for Black.
  const Case cases[] = {
      {"4k4/9/9/9/9/9/9/9/9/4K4 w", 1, 0},
      {"4k4/9/9/9/9/9/9/9/9/4K4 r", 1, 0},
      {"4k4/9/9/9/9/9/9/9/9/4K4 b - - 12 40", 0, 12},
      {"  4k4/9/9/9/9/9/9/9/9/4K4   b", 0, 0},
      {"4k4/9/9/9/9/9/9/9/9/4K4 w - -", 1, 0},
  };
  for (const Case& c : cases) {
    auto pos = ParseFen(c.fen);
    ASSERT_TRUE(pos) << c.fen;
    EXPECT_EQ(RawFromSide(pos->side), c.side);
    EXPECT_EQ(pos->halfmoveClock, c.halfmoveClock);
    // ToFen writes one normal form, so reading it back must give an equal position even where the
    // input text differed.
    EXPECT_EQ(ParseFen(ToFen(*pos)), pos) << "written back as read";
    // Every case keeps the black general on e9 (0x37) and the red general on e0 (0xC7).
    EXPECT_EQ(pos->board[0x37], 16);
    EXPECT_EQ(pos->board[0xC7], 8);
  }
}

TEST(Fen, RefusalsSayWhatIsWrong) {
  struct Case {
    const char* fen;
    const char* mentions;
  };
  const Case cases[] = {
      {"", "empty"},
      {"4k4/9/9/9/9/9/9/9/4K4 w", "ranks"},
      {"4k4/9/9/9/9/9/9/9/9/9/4K4 w", "more than 10 ranks"},
      {"4k5/9/9/9/9/9/9/9/9/4K4 w", "more than 9 files"},
      {"4k3/9/9/9/9/9/9/9/9/4K4 w", "8 files"},
      {"4k4/9/9/9/9/9/9/9/9/4X4 w", "unknown letter 'X'"},
      {"4k4/9/9/9/9/9/9/9/9/4K4", "missing side"},
      {"4k4/9/9/9/9/9/9/9/9/4K4 x", "side to move"},
      {"3kk4/9/9/9/9/9/9/9/9/4K4 w", "too many black generals"},
      {"4k4/9/9/9/9/9/9/9/9/RRR1K4 w", "too many red chariots"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseFen(c.fen, &error)) << c.fen;
    // Only a phrase of the message is required, so other wording around it may change.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.fen << " -> " << error;
  }
}

TEST(Iccs, Coordinates) {
  // Files a to i are columns 3 to 11, and the rank digit is 12 minus the row: 0xAA is column 10,
  // row 10, so it reads h2.
  EXPECT_EQ(MoveToIccs(MakeMoveCode(0xAA, 0xA7)), "h2e2");
  EXPECT_EQ(IccsToMove("h2e2"), MakeMoveCode(0xAA, 0xA7));
  EXPECT_EQ(SquareToIccs(0x33), "a9");
  EXPECT_EQ(SquareToIccs(0xCB), "i0");
  // Text that is not exactly two in-range squares yields move 0.
  for (const char* bad : {"", "h2e", "j2e2", "h2e:", "h2e2x"}) EXPECT_EQ(IccsToMove(bad), 0) << bad;
}

}  // namespace
}  // namespace vixdida
