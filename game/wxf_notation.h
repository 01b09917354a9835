// The WXF notation of one move, as the move list writes it in English:
// a piece letter (K A E H R C P), the file it leaves (1..9 from the mover's
// right), '+' forward, '-' backward or '.' sideways, then the file reached
// (advisors, elephants, horses and sideways moves) or the ranks moved.
#pragma once

#include <string>

#include "engine/types.h"

namespace vixdida::game {

// "C2.5", "H8+7", "R1-2". Two pieces of one kind on one file are told apart
// by '+' (front) or '-' (rear) in place of the file ("C+.1"); soldiers, three
// or more on one file, by '+', the file and '-' for front, middle and rear
// ("P+.4", "P7.4", "P-.4"), and front-to-rear numbers past three ("P2.6").
// Empty when the from-square holds no piece or either square is off the
// playing area. Only reads: the move is not checked.
std::string WxfMoveText(Square from, Square to, const Board& board);

}  // namespace vixdida::game
