/*
 * Checks the pseudo-legal move generator and the single-move rule test. MovesFrom narrows
 * GenerateMoves' full list to one square and prints it as ICCS text. Each case therefore pins both
 * which moves a piece gets and the order they come out in. Most boards go through WithGenerals,
 * which adds both generals on different files so they cannot face each other. IsLegalMove is then
 * checked on its own against moves it must refuse or accept.
 */
#include "engine/movegen.h"

#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"
#include "engine/fen.h"
#include "engine/start_positions.h"

namespace vixdida {
namespace {

using testing::BoardWith;

// The generated moves of the piece on `from`, in order, as ICCS text.
std::string MovesFrom(const Board& b, Side side, int from) {
  MoveList list;
  GenerateMoves(side, b, list);
  std::string out;
  for (Move m : list) {
    // Moves of other pieces are skipped, but the remaining moves keep their generated order.
    if (MoveFrom(m) != from) continue;
    if (!out.empty()) out += ' ';
    out += MoveToIccs(m);
  }
  return out;
}

TEST(GenerateMoves, StandardStart) {
  MoveList list;
  GenerateMoves(Side::Red, StandardStart(), list);
  // The start has 44 moves for either side. Red's list begins with the a-file soldier's step and
  // Black's with its a-file chariot, so the first move depends on the side.
  ASSERT_EQ(list.count, 44);
  EXPECT_EQ(list.moves[0], MakeMoveCode(0x93, 0x83));
  GenerateMoves(Side::Black, StandardStart(), list);
  EXPECT_EQ(list.count, 44);
  EXPECT_EQ(list.moves[0], MakeMoveCode(0x33, 0x43));  // Black's chariot first
  // Any non-zero stored side is Red.
  GenerateMoves(SideFromRaw(5), StandardStart(), list);
  EXPECT_EQ(list.moves[0], MakeMoveCode(0x93, 0x83));
}

// Each case: a board with the generals tucked away, the piece under test and
// any blockers, the side, the square, and the expected moves in order.
struct PieceCase {
  const char* name;
  Board board;
  Side side;
  int from;
  const char* moves;
};

Board WithGenerals(std::initializer_list<std::pair<int, int>> pieces) {
  Board b = BoardWith(pieces);
  // d0 and f9 lie on different files, so the added generals cannot face each other or interfere
  // with the piece under test; a case that puts its own piece on either square keeps it.
  if (!b[0xC6]) b[0xC6] = 8;
  if (!b[0x38]) b[0x38] = 16;
  return b;
}

TEST(GenerateMoves, PieceRules) {
  // Directions come out up, left, right, down, matching the horse legs. So the free horse lists d5
  // f5, then c4 c2, g4 g2, d1 f1, and a blocked leg drops exactly its pair. The advisor on e1
  // lacks d0 only because WithGenerals put Red's general there. A chariot or cannon ray stops at
  // the first piece, taking it only when it is an enemy that the piece may capture.
  const PieceCase cases[] = {
      {"red soldier on own half: forward only", WithGenerals({{0x93, 14}}), Side::Red, 0x93, "a3a4"},
      {"red soldier on row 8: forward only", WithGenerals({{0x85, 14}}), Side::Red, 0x85, "c4c5"},
      {"red soldier across the river", WithGenerals({{0x75, 14}}), Side::Red, 0x75, "c5c6 c5b5 c5d5"},
      {"red soldier at the edge file", WithGenerals({{0x73, 14}}), Side::Red, 0x73, "a5a6 a5b5"},
      {"red soldier on black's back rank", WithGenerals({{0x3B, 14}}), Side::Red, 0x3B, "i9h9"},
      {"black soldier across the river", WithGenerals({{0x8B, 22}}), Side::Black, 0x8B, "i4i3 i4h4"},
      {"black soldier on own half", WithGenerals({{0x65, 22}}), Side::Black, 0x65, "c6c5"},
      {"horse, free", WithGenerals({{0x97, 11}}), Side::Red, 0x97,
       "e3d5 e3f5 e3c4 e3c2 e3g4 e3g2 e3d1 e3f1"},
      {"horse, leg blocked by own piece", WithGenerals({{0x97, 11}, {0x87, 14}}), Side::Red, 0x97,
       "e3c4 e3c2 e3g4 e3g2 e3d1 e3f1"},
      {"horse, leg blocked by enemy piece", WithGenerals({{0x97, 11}, {0x96, 22}}), Side::Red, 0x97,
       "e3d5 e3f5 e3g4 e3g2 e3d1 e3f1"},
      {"horse at the corner", WithGenerals({{0xC3, 11}}), Side::Red, 0xC3, "a0b2 a0c1"},
      {"elephant never crosses the river", WithGenerals({{0x85, 10}}), Side::Red, 0x85, "c4a2 c4e2"},
      {"elephant with a blocked eye", WithGenerals({{0xA7, 10}, {0x96, 14}}), Side::Red, 0xA7,
       "e2g4 e2c0 e2g0"},
      {"black elephant", WithGenerals({{0x55, 18}}), Side::Black, 0x55, "c7a9 c7e9 c7a5 c7e5"},
      {"advisor in the palace centre", WithGenerals({{0xB7, 9}}), Side::Red, 0xB7, "e1d2 e1f2 e1f0"},
      {"advisor in a corner", WithGenerals({{0xA8, 9}}), Side::Red, 0xA8, "f2e1"},
      {"general steps", BoardWith({{0xB7, 8}, {0x38, 16}}), Side::Red, 0xB7, "e1e2 e1d1 e1f1 e1e0"},
      {"general on the palace edge", BoardWith({{0xC6, 8}, {0x38, 16}}), Side::Red, 0xC6, "d0d1 d0e0"},
      {"chariot, nearer squares first, capture ends a ray",
       WithGenerals({{0xA3, 12}, {0x83, 22}, {0xA5, 14}}), Side::Red, 0xA3, "a2a3 a2a4 a2b2 a2a1 a2a0"},
      {"cannon next to a lone enemy cannot capture", WithGenerals({{0xC4, 13}, {0xB4, 22}}), Side::Red,
       0xC4, "b0a0 b0c0"},
      {"cannon captures over one screen, no quiet moves beyond",
       WithGenerals({{0xC4, 13}, {0xB4, 14}, {0x64, 20}}), Side::Red, 0xC4, "b0b6 b0a0 b0c0"},
      {"cannon never captures an own piece", WithGenerals({{0xC4, 13}, {0xB4, 14}, {0x64, 12}}), Side::Red,
       0xC4, "b0a0 b0c0"},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MovesFrom(c.board, c.side, c.from), c.moves);
  }
}

TEST(GenerateMoves, FacingGeneralsAreNotCaptures) {
  // The generals face each other on the open e-file. Each may step, but the capture straight along
  // the file is neither generated nor accepted by IsLegalMove.
  Board b = BoardWith({{0xC7, 8}, {0x37, 16}});
  EXPECT_EQ(MovesFrom(b, Side::Red, 0xC7), "e0e1 e0d0 e0f0");
  EXPECT_EQ(MovesFrom(b, Side::Black, 0x37), "e9d9 e9f9 e9e8");
  EXPECT_FALSE(IsLegalMove(MakeMoveCode(0xC7, 0x37), b));
}

TEST(IsLegalMove, Refusals) {
  // Red has a chariot on a0, a cannon on b0, soldiers on b1 and a4 and an advisor on e2; Black has
  // a soldier on b3 and a chariot on b6.
  const Board b = WithGenerals(
      {{0xC3, 12}, {0xC4, 13}, {0xB4, 14}, {0x94, 22}, {0x64, 20}, {0xA7, 9}, {0x83, 14}});
  struct Case {
    const char* name;
    int from, to;
    bool legal;
  };
  const Case cases[] = {
      {"empty from-square", 0x55, 0x56, false},
      {"onto an own piece", 0xC3, 0xC4, false},
      {"chariot around a corner", 0xC3, 0xB5, false},
      {"chariot along a clear file", 0xC3, 0x93, true},
      {"chariot through a piece", 0xC3, 0x73, false},
      {"cannon quiet move over a piece", 0xC4, 0x84, false},
      {"cannon capture over one screen", 0xC4, 0x94, true},
      {"cannon capture over two pieces", 0xC4, 0x64, false},
      {"advisor off the palace", 0xA7, 0x96, false},
      {"from equals to", 0xC3, 0xC3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsLegalMove(MakeMoveCode(c.from, c.to), b), c.legal);
  }
}

TEST(IsLegalMove, OnlyTheMovingCannonJumps) {
  // A chariot with a cannon standing between it and an enemy: the screen
  // being a cannon must not let the chariot jump.
  Board b = WithGenerals({{0xC3, 12}, {0xA3, 13}, {0x73, 20}});
  // The a0 chariot is stopped at a2 by its own cannon even with an enemy on a5, while the cannon
  // itself, with the a3 soldier as screen, may take that enemy.
  EXPECT_FALSE(IsLegalMove(MakeMoveCode(0xC3, 0x73), b));
  EXPECT_TRUE(IsLegalMove(MakeMoveCode(0xA3, 0x73),
                          WithGenerals({{0xC3, 12}, {0xA3, 13}, {0x93, 14}, {0x73, 20}})));
}

}  // namespace
}  // namespace vixdida
