// How long to think on one move of a game played on a clock.
#pragma once

#include <cstdint>

namespace vixdida {

// The clock of the side to move, as the protocols' go commands give it.
struct GameClock {
  std::int64_t remainingMs = 0;
  std::int64_t incrementMs = 0;
  int movesToGo = 0;  // moves until the next time control; 0 = unknown (sudden death)
};

struct MoveTime {
  std::int64_t softMs = 0;  // no new iteration starts after this
  std::int64_t hardMs = 0;  // the think ends here, mid-iteration if need be
};

// Kept back from the clock for the pipe, the client and scheduling.
inline constexpr std::int64_t ClockReserveMs = 50;

// Shares the remaining time among the moves to go (30 assumed when unknown)
// and adds most of the increment; the soft limit is under half a share, the
// hard limit two shares but never more than a fifth of the clock, or four
// fifths on the last move before the control. Both are at least 1 ms and
// soft <= hard.
MoveTime TimeForMove(const GameClock& clock);

}  // namespace vixdida
