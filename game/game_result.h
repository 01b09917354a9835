// How a game stands or ended, as a record stores it and the referee judges it.
#pragma once

namespace vixdida::game {

enum class GameResult {
  Unfinished,  // "*": still going on, or left unfinished
  RedWins,     // "1-0"
  BlackWins,   // "0-1"
  Draw,        // "1/2-1/2"
};

}  // namespace vixdida::game
