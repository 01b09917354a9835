/*
 * Checks Perft against published counts. Perft counts the leaf positions reached by every move
 * sequence of a given depth, and PerftDivide splits that count by first move.
 */
#include "engine/perft.h"

#include <gtest/gtest.h>

#include "engine/fen.h"

namespace vixdida {
namespace {

// Published perft figures of the xiangqi community.
struct PerftCase {
  const char* fen;
  std::uint64_t nodes[4];
};

TEST(Perft, KnownCounts) {
  const PerftCase cases[] = {
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", {44, 1920, 79666, 3290240}},
      {"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
       {38, 1128, 43929, 1339047}},
  };
  for (const PerftCase& c : cases) {
    Board b = ParseFen(c.fen)->board;
    const Board before = b;
    // The side is passed as Red in every case here, so the FEN's side field is not used, and b
    // must come back unchanged after every depth.
    for (int depth = 1; depth <= 4; ++depth)
      EXPECT_EQ(Perft(b, Side::Red, depth), c.nodes[depth - 1]) << c.fen << " depth " << depth;
    EXPECT_EQ(b, before);
  }
}

TEST(Perft, DivideSumsToTotal) {
  Board b = ParseFen(StartFen)->board;
  auto entries = PerftDivide(b, Side::Red, 2);
  ASSERT_EQ(entries.size(), 44u);
  std::uint64_t total = 0;
  for (auto& e : entries) total += e.nodes;
  // The per-move counts at depth 2 must sum to the depth-2 total, and the first entry must be the
  // first generated move.
  EXPECT_EQ(total, 1920u);
  EXPECT_EQ(entries.front().move, MakeMoveCode(0x93, 0x83));
}

}  // namespace
}  // namespace vixdida
