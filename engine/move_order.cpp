/*
 * Gathers every move's counter into keys once, then runs each exchange-sort pass in turn.
 */
#include "engine/move_order.h"

namespace vixdida {

void SortByHistory(MoveList& list, const HistoryTable& history) {
  std::int32_t keys[MaxMoves];
  for (int i = 0; i < list.count; ++i) keys[i] = history[list.moves[i]];
  for (int i = 0; i + 1 < list.count; ++i) SortPass(list.moves, keys, list.count, i);
}

}  // namespace vixdida
