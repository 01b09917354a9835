#include "cli/think_plan.h"

#include <algorithm>

#include "engine/search.h"

namespace vixdida::cli {

ThinkPlan PlanThink(const GoRequest& go) {
  ThinkPlan plan;
  plan.depth = std::clamp(go.depth.value_or(MaxSearchDepth), 1, MaxSearchDepth);
  plan.nodes = go.nodes.value_or(0);
  if (go.infinite) return plan;

  if (go.moveTimeMs) {
    // A fixed time per move: use it all, less what the answer needs to arrive.
    const std::int64_t t = *go.moveTimeMs;
    plan.softMs = plan.hardMs = std::max<std::int64_t>(1, t - std::min(MoveOverheadMs, t / 2));
    return plan;
  }
  if (go.remainingMs) {
    const std::int64_t available = std::max<std::int64_t>(1, *go.remainingMs - MoveOverheadMs);
    const int moves = go.movesToGo && *go.movesToGo > 0 ? *go.movesToGo : DefaultMovesToGo;
    const std::int64_t increment = std::max<std::int64_t>(0, go.incrementMs);
    const std::int64_t budget = available / moves + increment / 2;
    // Never more than four fifths of the clock, whatever the increment.
    plan.hardMs = std::max<std::int64_t>(1, std::min(budget * 3, available * 4 / 5));
    plan.softMs = std::max<std::int64_t>(1, std::min(budget / 2, plan.hardMs));
  }
  return plan;
}

}  // namespace vixdida::cli
