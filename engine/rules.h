// Making and unmaking moves, and the check test.
#pragma once

#include "engine/types.h"

namespace vixdida {

// Plays the move in place and returns the captured code (0 when none).
inline PieceCode MakeMove(Board& board, Move m) {
  const int from = MoveFrom(m), to = MoveTo(m);
  const PieceCode captured = board[to];
  board[to] = board[from];
  board[from] = 0;
  return captured;
}

inline void UnmakeMove(Board& board, Move m, PieceCode captured) {
  const int from = MoveFrom(m), to = MoveTo(m);
  board[from] = board[to];
  board[to] = captured;
}

// True when the general of `side` is attacked, faces the other general on an
// open file, or is missing from its palace.
bool IsInCheck(Side side, const Board& board);

}  // namespace vixdida
