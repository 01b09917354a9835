/*
 * Adds Red pieces' and subtracts Black pieces' piece-square values, scanning squares 0x33 to 0xCB.
 */
#include "engine/evaluation.h"

namespace vixdida {

int EvaluateBoard(const Board& board) {
  int score = 0;
  for (int s = 0x33; s <= 0xCB; ++s) {
    PieceCode p = board[s];
    if (p == 0) continue;
    if (IsRed(p))
      score += PieceSquareValues[p][s];
    else
      score -= PieceSquareValues[p][s];
  }
  return score;
}

}  // namespace vixdida
