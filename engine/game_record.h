// The positions of a game as the strong search needs them to judge
// repetitions: each position's key, whether the side to move there is in
// check (the move into it gave check), the move into it and whether that
// move captured.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/position.h"
#include "engine/types.h"

namespace vixdida {

struct RecordedPly {
  std::uint64_t key = 0;
  bool check = false;    // the side to move is in check
  bool capture = false;  // the move into this position captured (no earlier position recurs)
  Move move = 0;         // the move into this position; 0 for the first or when unknown
};

// Every position from `start` on, the last one after all `moves`; the moves
// are played as given (the caller has checked them).
std::vector<RecordedPly> RecordGame(const Position& start, std::span<const Move> moves);

}  // namespace vixdida
