// The fixed positions of `vixdida-cli bench`. Their summed node count is a
// signature of each search: any change of a move choice or an ordering shows.
#pragma once

#include <span>

namespace vixdida {

struct BenchPosition {
  const char* fen;
  int depth;        // of the classic search
  int strongDepth;  // of the strong search (`bench --level strong`)
};

std::span<const BenchPosition> BenchPositions();

}  // namespace vixdida
