// The set-up window's editing: picking, putting down, refusing, the spares.
#include "game/position_setup.h"

#include <gtest/gtest.h>

#include "engine/start_positions.h"

namespace vixdida::game {
namespace {

using Outcome = PositionSetup::Outcome;

Square At(const char* iccs) { return 16 * (12 - (iccs[1] - '0')) + (iccs[0] - 'a') + 3; }

constexpr PieceCode RedHorse = 11, RedElephant = 10, RedSoldier = 14, BlackChariot = 20;

TEST(PositionSetupTest, StartsFromTheBoardWithTheRestOfTheSetAsSpares) {
  PositionSetup standard(StandardStart());
  EXPECT_EQ(standard.Position(), StandardStart());
  for (PieceCode p : {8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22})
    EXPECT_EQ(standard.SpareCount(p), 0) << int(p);

  PositionSetup odds(TwoHorseOddsStart());
  EXPECT_EQ(odds.SpareCount(RedHorse), 2);

  // Off-area pieces, non-pieces and pieces where they cannot stand are
  // dropped; so is what the set does not hold.
  Board odd = StandardStart();
  odd[0x02] = 12;
  odd[At("e4")] = 15;
  odd[At("e5")] = 8;
  PositionSetup cleaned(odd);
  EXPECT_EQ(cleaned.Position(), StandardStart());
  odd[At("e5")] = RedSoldier;
  PositionSetup sixSoldiers(odd);
  int soldiers = 0;
  for (PieceCode p : sixSoldiers.Position()) soldiers += p == RedSoldier;
  EXPECT_EQ(soldiers, 5);
  EXPECT_EQ(sixSoldiers.SpareCount(RedSoldier), 0);
  EXPECT_EQ(PositionSetup(Board{}).SpareCount(RedSoldier), 5);
}

TEST(PositionSetupTest, PickThenPutDown) {
  PositionSetup setup(StandardStart());
  EXPECT_EQ(setup.PressSquare(At("e4")), Outcome::Nothing) << "an empty square picks nothing";
  EXPECT_EQ(setup.PressSquare(At("b0")), Outcome::Picked);
  EXPECT_EQ(setup.PickedSquare(), At("b0"));
  EXPECT_EQ(setup.PressSquare(At("c2")), Outcome::Placed);
  EXPECT_EQ(setup.Position()[At("c2")], RedHorse);
  EXPECT_EQ(setup.Position()[At("b0")], 0);
  EXPECT_EQ(setup.PickedSquare(), 0);

  // The same square again lets go.
  EXPECT_EQ(setup.PressSquare(At("c2")), Outcome::Picked);
  EXPECT_EQ(setup.PressSquare(At("c2")), Outcome::Dropped);
  EXPECT_EQ(setup.PickedSquare(), 0);

  // A square with a piece picks that one instead; nothing moves.
  const Board before = setup.Position();
  EXPECT_EQ(setup.PressSquare(At("c2")), Outcome::Picked);
  EXPECT_EQ(setup.PressSquare(At("a9")), Outcome::Picked);
  EXPECT_EQ(setup.PickedSquare(), At("a9"));
  EXPECT_EQ(setup.Position(), before);
}

TEST(PositionSetupTest, RefusedSquareChangesNothing) {
  PositionSetup setup(StandardStart());
  ASSERT_EQ(setup.PressSquare(At("c0")), Outcome::Picked);
  const Board before = setup.Position();
  EXPECT_EQ(setup.PressSquare(At("d1")), Outcome::Refused);
  EXPECT_EQ(setup.Position(), before);
  EXPECT_EQ(setup.PickedSquare(), At("c0")) << "the piece stays picked";
  EXPECT_EQ(setup.PressSquare(At("e2")), Outcome::Placed);
  EXPECT_EQ(setup.Position()[At("e2")], RedElephant);

  // A spare is refused the same way.
  ASSERT_EQ(setup.PressSquare(At("a3")), Outcome::Picked);
  ASSERT_EQ(setup.PressSpares(0), Outcome::Returned);
  ASSERT_EQ(setup.PressSpares(RedSoldier), Outcome::Picked);
  const Board withSpare = setup.Position();
  EXPECT_EQ(setup.PressSquare(At("a1")), Outcome::Refused);
  EXPECT_EQ(setup.Position(), withSpare);
  EXPECT_EQ(setup.PickedSpare(), RedSoldier);
  EXPECT_EQ(setup.SpareCount(RedSoldier), 1);
}

TEST(PositionSetupTest, SparesTakeAndGiveBack) {
  PositionSetup setup(StandardStart());
  // Nothing spare yet: a press there picks nothing.
  EXPECT_EQ(setup.PressSpares(BlackChariot), Outcome::Nothing);
  EXPECT_EQ(setup.PressSpares(0), Outcome::Nothing);

  // A board piece goes back wherever the spares are pressed.
  ASSERT_EQ(setup.PressSquare(At("a9")), Outcome::Picked);
  EXPECT_EQ(setup.PressSpares(RedHorse), Outcome::Returned);
  EXPECT_EQ(setup.Position()[At("a9")], 0);
  EXPECT_EQ(setup.SpareCount(BlackChariot), 1);

  // Picked from the spares, let go by pressing it again or beside the kinds.
  EXPECT_EQ(setup.PressSpares(BlackChariot), Outcome::Picked);
  EXPECT_EQ(setup.PressSpares(BlackChariot), Outcome::Dropped);
  EXPECT_EQ(setup.PressSpares(BlackChariot), Outcome::Picked);
  EXPECT_EQ(setup.PressSpares(0), Outcome::Dropped);
  EXPECT_EQ(setup.PickedSpare(), 0);

  // Put on the board it leaves the spares.
  ASSERT_EQ(setup.PressSpares(BlackChariot), Outcome::Picked);
  EXPECT_EQ(setup.PressSquare(At("e4")), Outcome::Placed);
  EXPECT_EQ(setup.Position()[At("e4")], BlackChariot);
  EXPECT_EQ(setup.SpareCount(BlackChariot), 0);
  EXPECT_EQ(setup.PickedSpare(), 0);

  // A picked spare gives way to a board piece pressed next.
  ASSERT_EQ(setup.PressSquare(At("e4")), Outcome::Picked);
  ASSERT_EQ(setup.PressSpares(0), Outcome::Returned);
  ASSERT_EQ(setup.PressSpares(BlackChariot), Outcome::Picked);
  EXPECT_EQ(setup.PressSquare(At("e0")), Outcome::Picked);
  EXPECT_EQ(setup.PickedSpare(), 0);
  EXPECT_EQ(setup.PickedSquare(), At("e0"));
}

}  // namespace
}  // namespace vixdida::game
