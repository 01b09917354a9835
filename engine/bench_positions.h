// The fixed positions of `vixdida-cli bench`. Their summed node count is a
// signature of the search: any change of a move choice or an ordering shows.
#pragma once

#include <span>

namespace vixdida {

struct BenchPosition {
  const char* fen;
  int depth;
};

std::span<const BenchPosition> BenchPositions();

}  // namespace vixdida
