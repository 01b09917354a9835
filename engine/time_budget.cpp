#include "engine/time_budget.h"

#include <algorithm>

namespace vixdida {

MoveTime TimeForMove(const GameClock& clock) {
  constexpr int AssumedMovesToGo = 30;
  const std::int64_t usable = std::max<std::int64_t>(1, clock.remainingMs - ClockReserveMs);
  const std::int64_t increment = std::max<std::int64_t>(0, clock.incrementMs);
  const int movesToGo = clock.movesToGo > 0 ? std::min(clock.movesToGo, 50) : AssumedMovesToGo;
  // A little less than an even share: a think often runs past its soft limit.
  const std::int64_t share = usable / (movesToGo + 3) + increment * 3 / 4;
  const std::int64_t ceiling = movesToGo == 1 ? usable * 4 / 5 : usable / 5;
  MoveTime t;
  t.hardMs = std::clamp<std::int64_t>(share * 2, 1, std::max<std::int64_t>(1, ceiling));
  t.softMs = std::clamp<std::int64_t>(share * 45 / 100, 1, t.hardMs);
  return t;
}

}  // namespace vixdida
