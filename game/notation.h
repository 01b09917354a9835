// The Chinese notation of one move, as written in the move list.
#pragma once

#include <string>

#include "engine/types.h"

namespace vixdida::game {

// The notation of the move from -> to on `board` (the board before the move);
// n is the ply number of this move, counted from 1. Red's moves carry the
// move number n / 2 + 1 and Chinese numerals, Black's are indented by two
// blanks and use full-width digits. Only reads: the move is not checked.
// Empty when the from-square holds no piece or either square is off the playing
// area. UTF-8.
std::string MoveToNotation(Square from, Square to, const Board& board, int n);

// The same notation without the move number or indent ("炮二平五", "马８进７").
std::string ChineseMoveText(Square from, Square to, const Board& board);

// A number as `side` writes it: Chinese numerals for Red, full-width digits
// for Black.
std::string ChineseNumber(Side side, int value);

}  // namespace vixdida::game
