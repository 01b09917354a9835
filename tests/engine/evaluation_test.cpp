/*
 * Checks the static score. EvaluateBoard sums per-square piece values as Red minus Black, and
 * MoveScoreDelta gives a move's change for the side making it. The black half of PieceSquareValues
 * is the red half read through the mirror 254 - s.
 */
#include "engine/evaluation.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/piece.h"
#include "engine/start_positions.h"

namespace vixdida {
namespace {

using testing::BoardWith;

TEST(Evaluation, StandardStartIsBalanced) {
  const Board b = StandardStart();
  EXPECT_EQ(EvaluateBoard(b), 0);
  // Each side's set is worth 888 where it starts.
  Board redOnly = b;
  for (auto& p : redOnly)
    if (IsBlack(p)) p = 0;
  EXPECT_EQ(EvaluateBoard(redOnly), 888);
}

TEST(Evaluation, MirroredPositionsScoreZero) {
  // Swap colours and mirror every square: the score must not change sign.
  Board b = BoardWith({{0xC7, 8}, {0x95, 14}, {0x78, 12}, {0xA4, 11}, {0xA9, 13}});
  Board mirrored = b;
  for (int s = 0; s < 255; ++s)
    if (b[s]) mirrored[FlipSquare(s)] = static_cast<PieceCode>(b[s] ^ (8 | 16));
  EXPECT_EQ(EvaluateBoard(mirrored), 0);
}

TEST(Evaluation, MoveDeltas) {
  Board b = StandardStart();
  // The red horse is worth 85 on 0xC4 and 94 on 0xA5; Black's horse gets the same 9 because its
  // values mirror Red's.
  EXPECT_EQ(MoveScoreDelta(b, MakeMoveCode(0xC4, 0xA5)), 9);  // 94 - 85
  EXPECT_EQ(MoveScoreDelta(b, MakeMoveCode(0x3A, 0x59)), 9);  // Black subtracts it

  Board capture = BoardWith({{0x43, 12}, {0x33, 20}});
  EXPECT_EQ(PieceSquareValues[20][0x33], 194);
  // A capture adds the captured piece's value on the target square to the mover's own change of
  // square value.
  EXPECT_EQ(MoveScoreDelta(capture, MakeMoveCode(0x43, 0x33)),
            PieceSquareValues[12][0x33] - PieceSquareValues[12][0x43] + 194);
}

TEST(Evaluation, BlackValuesMirrorRed) {
  EXPECT_EQ(PieceSquareValues[22][0x87], 29);
  for (int type = 0; type < 7; ++type)
    for (int s = 0; s < 255; ++s)
      ASSERT_EQ(PieceSquareValues[16 + type][s], PieceSquareValues[8 + type][254 - s]);
  for (int code : {0, 1, 7, 15})
    for (int s = 0; s < 256; ++s) ASSERT_EQ(PieceSquareValues[code][s], 0);
  EXPECT_EQ(PieceSquareValues[12][0x47], 233);  // read unsigned
}

}  // namespace
}  // namespace vixdida
