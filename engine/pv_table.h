// The principal variation of a search as it goes: for each ply, the line the
// node being searched there expects so far, built from its child's line each
// time a move raises the node's value inside its window (a triangular table).
#pragma once

#include <array>
#include <vector>

#include "engine/types.h"

namespace vixdida {

// Lines for plies 0..MaxPly-1, each at most MaxPly moves long.
template <int MaxPly>
class PvTable {
 public:
  // A node at `ply` starts its search: no line yet, and none below it until a
  // child begins (a leaf never does). A node that keeps none had no legal
  // move.
  void Begin(int ply) {
    length_[ply] = 0;
    length_[ply + 1] = 0;
  }

  // Move m raised the value of the node at `ply` inside its window: its line
  // becomes m, then the line of the child at ply + 1.
  void Set(int ply, Move m) {
    Move* line = lines_[ply].data();
    const Move* child = lines_[ply + 1].data();
    const int childLength = length_[ply + 1];
    line[0] = m;
    for (int i = 0; i < childLength; ++i) line[i + 1] = child[i];
    length_[ply] = childLength + 1;
  }

  std::vector<Move> Line(int ply) const {
    return {lines_[ply].begin(), lines_[ply].begin() + length_[ply]};
  }

 private:
  // Row MaxPly stays empty: the child row of the deepest node.
  std::array<std::array<Move, MaxPly>, MaxPly + 1> lines_{};
  std::array<int, MaxPly + 1> length_{};
};

}  // namespace vixdida
