/*
 * Checks the game-level rules. IsInCheck is tested for either side over hand-built boards, and
 * HasNoLegalMove for mate, stalemate and a missing general. NoAttackingPieces is tested on
 * positions reduced to defenders, and MakeMove and UnmakeMove must undo each other. MakeMove
 * returns the captured code, and UnmakeMove needs that code to put the piece back.
 */
#include "engine/rules.h"
#include "engine/legal_moves.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/start_positions.h"

namespace vixdida {
namespace {

using testing::BoardWith;

TEST(Rules, StandardStartIsQuiet) {
  Board b = StandardStart();
  for (Side side : {Side::Black, Side::Red}) {
    EXPECT_FALSE(IsInCheck(side, b));
    EXPECT_FALSE(HasNoLegalMove(side, b));
  }
  // The start has chariots, horses, cannons and soldiers on both sides.
  EXPECT_FALSE(NoAttackingPieces(b));
}

TEST(Rules, MakeAndUnmakeRestoreTheBoard) {
  Board b = BoardWith({{0xC7, 8}, {0x37, 16}, {0xA3, 12}, {0x73, 21}});
  const Board before = b;
  Move m = MakeMoveCode(0xA3, 0x73);
  PieceCode captured = MakeMove(b, m);
  // The black cannon (21) on a5 is returned as the capture and must be handed back to UnmakeMove.
  EXPECT_EQ(captured, 21);
  EXPECT_EQ(b[0x73], 12);
  EXPECT_EQ(b[0xA3], 0);
  UnmakeMove(b, m, captured);
  EXPECT_EQ(b, before);
}

struct CheckCase {
  const char* name;
  Board board;
  bool redInCheck;
  bool blackInCheck;
};

TEST(IsInCheck, Attacks) {
  // In most cases Red's general is on e0 and Black's on d9, off the e-file, so only the piece
  // under test gives check, while facing generals count as check for both. A cannon needs exactly
  // one screen of either colour. A black soldier attacks forward and sideways but not backwards,
  // and a horse needs its leg square empty. A missing general, or one outside its palace, is
  // reported as in check.
  const CheckCase cases[] = {
      {"generals face on an open file", BoardWith({{0xC7, 8}, {0x37, 16}}), true, true},
      {"a piece between the generals", BoardWith({{0xC7, 8}, {0x37, 16}, {0x77, 14}}), false,
       false},
      {"cannon over one red screen", BoardWith({{0xC7, 8}, {0x36, 16}, {0x77, 21}, {0x97, 14}}),
       true, false},
      {"cannon over one black screen", BoardWith({{0xC7, 8}, {0x36, 16}, {0x77, 21}, {0x97, 22}}),
       true, false},
      {"cannon over two screens",
       BoardWith({{0xC7, 8}, {0x36, 16}, {0x77, 21}, {0x97, 14}, {0xB7, 9}}), false, false},
      {"chariot on the open file", BoardWith({{0xC7, 8}, {0x36, 16}, {0x97, 20}}), true, false},
      {"chariot blocked by an advisor", BoardWith({{0xC7, 8}, {0x36, 16}, {0x97, 20}, {0xB7, 9}}),
       false, false},
      {"chariot along the rank", BoardWith({{0xC7, 8}, {0x36, 16}, {0xC3, 20}}), true, false},
      {"chariot behind the general", BoardWith({{0xB7, 8}, {0x36, 16}, {0xC7, 20}}), true, false},
      {"cannon behind over a screen", BoardWith({{0xA7, 8}, {0x36, 16}, {0xB7, 9}, {0xC7, 21}}),
       true, false},
      {"soldier to the left", BoardWith({{0xC7, 8}, {0x36, 16}, {0xC6, 22}}), true, false},
      {"soldier to the right", BoardWith({{0xC7, 8}, {0x36, 16}, {0xC8, 22}}), true, false},
      {"soldier in front", BoardWith({{0xC7, 8}, {0x36, 16}, {0xB7, 22}}), true, false},
      {"soldier behind", BoardWith({{0xB7, 8}, {0x36, 16}, {0xC7, 22}}), false, false},
      {"red soldier in front of black", BoardWith({{0xC6, 8}, {0x37, 16}, {0x47, 14}}), false,
       true},
      {"horse with a free blocking square", BoardWith({{0xC7, 8}, {0x36, 16}, {0xA6, 19}}), true,
       false},
      {"horse with a blocked blocking square",
       BoardWith({{0xC7, 8}, {0x36, 16}, {0xA6, 19}, {0xB6, 9}}), false, false},
      {"own horse does not check", BoardWith({{0xC7, 8}, {0x36, 16}, {0xA6, 11}}), false, false},
      {"no red general", BoardWith({{0x36, 16}, {0x93, 14}}), true, false},
      {"red general outside its palace", BoardWith({{0x93, 8}, {0x36, 16}}), true, false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsInCheck(Side::Red, c.board), c.redInCheck);
    EXPECT_EQ(IsInCheck(Side::Black, c.board), c.blackInCheck);
    EXPECT_EQ(IsInCheck(SideFromRaw(7), c.board), c.redInCheck) << "any non-zero stored side is Red";
  }
}

TEST(HasNoLegalMove, MateStalemateAndMissingGeneral) {
  // Black general boxed in: d8 is covered by the chariot, e9 would face the
  // red general. Not in check, yet no legal move: a loss all the same.
  Board stalemate = BoardWith({{0x36, 16}, {0xC7, 8}, {0x4B, 12}});
  EXPECT_FALSE(IsInCheck(Side::Black, stalemate));
  EXPECT_TRUE(HasNoLegalMove(Side::Black, stalemate));
  EXPECT_FALSE(HasNoLegalMove(Side::Red, stalemate));

  // Two chariots mate the black general on its back rank.
  Board mate = BoardWith({{0x37, 16}, {0xC6, 8}, {0x33, 12}, {0x43, 12}});
  EXPECT_TRUE(IsInCheck(Side::Black, mate));
  EXPECT_TRUE(HasNoLegalMove(Side::Black, mate));

  // Red with no general on the board counts as having no legal move.
  Board noGeneral = BoardWith({{0x36, 16}, {0x93, 14}});
  EXPECT_TRUE(HasNoLegalMove(Side::Red, noGeneral));

  const Board before = stalemate;
  // Searching for a legal move must leave the board exactly as it found it.
  HasNoLegalMove(Side::Black, stalemate);
  EXPECT_EQ(stalemate, before);
}

TEST(NoAttackingPieces, OnlyDefendersLeft) {
  // Only generals, advisors (9, 17) and elephants (10, 18) remain.
  Board b = BoardWith({{0xC7, 8}, {0x37, 16}, {0xC6, 9}, {0xA7, 10}, {0x38, 17}, {0x35, 18}});
  EXPECT_TRUE(NoAttackingPieces(b));
  // Codes 11 to 14 and 19 to 22 are the horse, chariot, cannon and soldier of each side, and any
  // one of them, of either colour, counts as attacking material.
  for (int attacker : {11, 12, 13, 14, 19, 20, 21, 22}) {
    Board with = b;
    with[0x93] = static_cast<PieceCode>(attacker);
    EXPECT_FALSE(NoAttackingPieces(with)) << attacker;
  }
}

}  // namespace
}  // namespace vixdida
