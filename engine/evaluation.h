// Piece-square evaluation: Red's values minus Black's.
#pragma once

#include "engine/piece.h"
#include "engine/tables.h"
#include "engine/types.h"

namespace vixdida {

// The full score of a board, positive for Red.
int EvaluateBoard(const Board& board);

// The change of the score magnitude caused by `m` on the board before the
// move: a Red move adds it, a Black move subtracts it.
inline int MoveScoreDelta(const Board& board, Move m) {
  const int from = MoveFrom(m), to = MoveTo(m);
  const PieceCode moved = board[from], captured = board[to];
  int delta = PieceSquareValues[moved][to] - PieceSquareValues[moved][from];
  if (captured != 0) delta += PieceSquareValues[captured][to];
  return delta;
}

}  // namespace vixdida
