// A position of a game: the board, whose turn it is, and how many plies have
// passed since the last capture.
#pragma once

#include "engine/types.h"

namespace vixdida {

struct Position {
  Board board{};
  Side side = Side::Red;
  int halfmoveClock = 0;  // plies since the last capture (the FEN's halfmove field)
  bool operator==(const Position&) const = default;
};

// Plies in a row without a capture after which the rules draw the game.
inline constexpr int MoveLimitPlies = 120;

}  // namespace vixdida
