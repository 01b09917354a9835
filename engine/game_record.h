// The positions of a game as the strong search needs them to judge
// repetitions: each position's key, whether the side to move there is in
// check (the move into it gave check) and whether that move captured.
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
  bool chase =
      false;  // the piece that moved here attacks an enemy piece (not a general or soldier)
};

// Whether the piece on `s` could capture an enemy horse, chariot, cannon,
// advisor or elephant: a chase when every move of a repeating line does it.
bool ThreatensPiece(const Board& board, Square s);

// Every position from `start` on, the last one after all `moves`; the moves
// are played as given (the caller has checked them).
std::vector<RecordedPly> RecordGame(const Position& start, std::span<const Move> moves);

// The entry of one position alone; `movedTo` is where the last move went (0 = none).
RecordedPly RecordPosition(const Board& board, bool redToMove, bool capture, Square movedTo = 0);

}  // namespace vixdida
