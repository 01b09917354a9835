// Pseudo-legal move generation and the single-move rule test. Neither looks
// at check: callers make the move and ask IsInCheck afterwards.
#pragma once

#include "engine/types.h"

namespace vixdida {

// Fills `list` with every pseudo-legal move of `side`, from
// square 0x33 upwards, each piece's moves in its delta order, nearer first.
void GenerateMoves(Side side, const Board& board, MoveList& list);

// True when the move obeys the rules of the piece on its from-square. Both
// squares must lie on the playing area. Whose turn it is is not looked at.
bool IsLegalMove(Move move, const Board& board);

}  // namespace vixdida
