// How long the engine thinks for one `go` of the engine protocols.
//
// The search reads no clock inside an iteration, so time is kept by two
// bounds: no new iteration starts once `softMs` has passed (an iteration
// often costs several times all the earlier ones together, hence half the
// budget), and a timer raises the stop flag at `hardMs`, whereupon the move
// of the last completed iteration is played.
#pragma once

#include <cstdint>
#include <optional>

namespace vixdida::cli {

// A `go` command as parsed, times in milliseconds.
struct GoRequest {
  std::optional<int> depth;
  std::optional<std::uint64_t> nodes;
  std::optional<std::int64_t> remainingMs;  // the engine's own clock
  std::int64_t incrementMs = 0;
  std::optional<int> movesToGo;
  std::optional<std::int64_t> moveTimeMs;
  bool infinite = false;
  bool ponder = false;
};

struct ThinkPlan {
  int depth = 0;            // deepest iteration
  std::uint64_t nodes = 0;  // 0 none; else no iteration starts once this many were searched
  std::int64_t softMs = 0;  // 0 none; else no iteration starts once this much time has passed
  std::int64_t hardMs = 0;  // 0 none; else the think is cancelled at this time
};

// Kept back from the clock for the pipe, the client and scheduling.
inline constexpr std::int64_t MoveOverheadMs = 30;
// Moves the remaining time is shared among when the client gives no count.
inline constexpr int DefaultMovesToGo = 30;

ThinkPlan PlanThink(const GoRequest& go);

}  // namespace vixdida::cli
