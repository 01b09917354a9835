/*
 * Builds a key from scratch by XOR over every occupied square of the playing area.
 */
#include "engine/zobrist.h"

namespace vixdida {

std::uint64_t PositionKey(const Board& board, bool redToMove) {
  std::uint64_t key = redToMove ? ZobristRedToMove : 0;
  for (int s = 0x33; s <= 0xCB; ++s)
    if (board[s] != 0) key ^= ZobristPieceKeys[board[s]][s];
  return key;
}

}  // namespace vixdida
