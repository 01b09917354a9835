// Legal-move perft: a pseudo-legal move counts when it does not leave the
// mover in check.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace vixdida {

std::uint64_t Perft(Board& board, Side side, int depth);

struct PerftEntry {
  Move move;
  std::uint64_t nodes;
};

// One entry per legal root move in generation order.
std::vector<PerftEntry> PerftDivide(Board& board, Side side, int depth);

}  // namespace vixdida
