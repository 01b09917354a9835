/*
 * Checks the constant tables and square helpers that the engine builds on. Squares are numbered 16
 * to a row, with the row in the high nibble and the file in the low one. The 90 playing squares
 * lie on rows 3 to 12 and files 3 to 11. FlipSquare is checked as the point mirror from s to 254 -
 * s, and the predicates against hand-picked squares. The span and horse-leg tables are read at
 * diff + 256, and the three start boards are compared with a fixed layout.
 */
#include <gtest/gtest.h>

#include "engine/piece.h"
#include "engine/start_positions.h"
#include "engine/tables.h"

namespace vixdida {
namespace {

TEST(SquarePredicates, Examples) {
  // 0x33 is 51 and 0xCB is 203, and each pair here sums to 254, so the flip reflects a square
  // through the board's centre.
  EXPECT_EQ(FlipSquare(0x33), 0xCB);
  EXPECT_EQ(FlipSquare(0x77), 0x87);
  for (int s = 0; s < 255; ++s) EXPECT_EQ(FlipSquare(FlipSquare(s)), s);
  for (int s = 0; s < 256; ++s) {
    if (!InBoardTable[s]) continue;
    EXPECT_NE(FlipSquare(s), s);
    EXPECT_TRUE(InBoardTable[FlipSquare(s)]);
  }

  // Row 7 (0x7B) counts as Black's half and row 8 (0x83) as Red's, so the river lies between rows
  // 7 and 8; 18 is the black elephant and 10 the red one.
  EXPECT_TRUE(OnOwnHalf(0x7B, 18));
  EXPECT_FALSE(OnOwnHalf(0x83, 18));
  EXPECT_FALSE(OnOwnHalf(0x7B, 10));
  EXPECT_TRUE(OnOwnHalf(0x83, 10));

  EXPECT_TRUE(SameRow(0x33, 0x3B));
  EXPECT_FALSE(SameRow(0x3B, 0x43));
  EXPECT_TRUE(SameFile(0x33, 0xC3));
  EXPECT_FALSE(SameFile(0x33, 0x34));

  // The first argument is the mover: an empty square (0) or an enemy piece is a target, while a
  // piece of the mover's own colour (12 for red 13, 16 for black 20) is not.
  EXPECT_TRUE(CanMoveTo(13, 0));
  EXPECT_TRUE(CanMoveTo(13, 20));
  EXPECT_FALSE(CanMoveTo(13, 12));
  EXPECT_FALSE(CanMoveTo(20, 16));
}

TEST(ConstantTables, AreaAndPalaces) {
  int board = 0, palace = 0;
  for (int s = 0; s < 256; ++s) {
    board += InBoardTable[s];
    palace += InPalaceTable[s];
    if (InPalaceTable[s]) {
      EXPECT_TRUE(InBoardTable[s]);
    }
  }
  // Ten ranks of nine files give 90 squares, and each palace is 3 by 3, so the two together give
  // 18.
  EXPECT_EQ(board, 90);
  EXPECT_EQ(palace, 18);
  EXPECT_TRUE(InBoardTable[0x33] && InBoardTable[0xCB]);
  EXPECT_FALSE(InBoardTable[0x32] || InBoardTable[0x3C] || InBoardTable[0x23] ||
               InBoardTable[0xD3]);
  for (Square s : RedPalaceSquares) EXPECT_TRUE(InPalaceTable[s]);
  for (Square s : BlackPalaceSquares) EXPECT_TRUE(InPalaceTable[s]);
}

TEST(ConstantTables, SpanAndHorseLeg) {
  struct Case {
    int diff, span, leg;
  };
  // Diffs are to minus from. Span 1 is a one-step orthogonal move, 2 a one-step diagonal and 3 a
  // two-step diagonal. A nonzero leg marks a horse jump and gives the offset of the square that
  // must be empty; for example -33 (up two, left one) has leg -16.
  const Case cases[] = {
      {-16, 1, 0},   {-1, 1, 0},    {1, 1, 0},    {16, 1, 0},  {-17, 2, 0}, {-15, 2, 0},
      {15, 2, 0},    {17, 2, 0},    {-34, 3, 0},  {-30, 3, 0}, {30, 3, 0},  {34, 3, 0},
      {-33, 0, -16}, {-31, 0, -16}, {-18, 0, -1}, {14, 0, -1}, {-14, 0, 1}, {18, 0, 1},
      {31, 0, 16},   {33, 0, 16},   {0, 0, 0},    {2, 0, 0},   {32, 0, 0},  {48, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diff);
    EXPECT_EQ(LegalSpanTable[c.diff + 256], c.span);
    EXPECT_EQ(HorseLegTable[c.diff + 256], c.leg);
  }
  int nonZeroSpan = 0, nonZeroLeg = 0;
  for (int i = 0; i < 512; ++i) {
    nonZeroSpan += LegalSpanTable[i] != 0;
    nonZeroLeg += HorseLegTable[i] != 0;
  }
  // Only the twelve span diffs and the eight horse jumps listed above are nonzero; every other
  // entry, such as 0, 2, 32 and 48, reads zero.
  EXPECT_EQ(nonZeroSpan, 12);
  EXPECT_EQ(nonZeroLeg, 8);
}

TEST(ConstantTables, HorseDeltasPairWithTheirLegs) {
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 2; ++j) {
      // HorseDeltas[k] holds the two jumps whose leg runs along OrthogonalDeltas[k].
      EXPECT_EQ(HorseLegTable[HorseDeltas[k][j] + 256], OrthogonalDeltas[k]);
      // An attacker on t + a passes the blocking square t + DiagonalDeltas[k]:
      // the leg of the horse's move from t + a to t is that square.
      int a = HorseAttackDeltas[k][j];
      EXPECT_EQ(a + HorseLegTable[-a + 256], DiagonalDeltas[k]);
    }
}

TEST(StartBoards, Layout) {
  // Red's back rank is row 12 starting at 0xC3 and Black's is row 3 at 0x33; a black piece's code
  // is the red code plus 8.
  Board std = StandardStart();
  const int back[9] = {12, 11, 10, 9, 8, 9, 10, 11, 12};
  for (int f = 0; f < 9; ++f) {
    EXPECT_EQ(std[0xC3 + f], back[f]);
    EXPECT_EQ(std[0x33 + f], back[f] + 8);
  }
  int pieces = 0;
  for (int s = 0; s < 256; ++s) {
    if (std[s]) ++pieces;
    if (!InBoardTable[s]) {
      EXPECT_EQ(std[s], 0);
    }
  }
  EXPECT_EQ(pieces, 32);
  // Rows 4 and 11 are the empty ranks in front of the back ranks, and rows 7 and 8 are the two
  // ranks on either side of the river.
  for (int row : {4, 7, 8, 11})
    for (int f = 3; f <= 11; ++f) EXPECT_EQ(std[row * 16 + f], 0);

  Board one = OneHorseOddsStart(), two = TwoHorseOddsStart();
  // One-horse odds removes only Red's horse on 0xC4; two-horse odds also removes the one on 0xCA.
  EXPECT_EQ(one[0xC4], 0);
  EXPECT_EQ(one[0xCA], 11);
  EXPECT_EQ(two[0xC4], 0);
  EXPECT_EQ(two[0xCA], 0);
  Board expected = std;
  expected[0xC4] = 0;
  EXPECT_EQ(one, expected);
}

}  // namespace
}  // namespace vixdida
