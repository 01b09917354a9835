// Move ordering of the search: history counters and two killer moves per ply.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/types.h"

namespace vixdida {

// One signed counter per Move code, shared by both sides and all plies.
class HistoryTable {
 public:
  static constexpr int Size = 65536;

  HistoryTable() : counters_(Size, 0) {}

  void Clear() { counters_.assign(Size, 0); }
  std::int32_t operator[](Move m) const { return counters_[static_cast<std::uint16_t>(m)]; }
  const std::int32_t* data() const { return counters_.data(); }

  // Adds depth * depth. Wraps instead of overflowing, so a very long think
  // stays well defined.
  void Credit(Move m, int depth) {
    std::int32_t& c = counters_[static_cast<std::uint16_t>(m)];
    c = static_cast<std::int32_t>(static_cast<std::uint32_t>(c) +
                                  static_cast<std::uint32_t>(depth * depth));
  }

 private:
  std::vector<std::int32_t> counters_;
};

// Rows for plies 1..MaxPly, slot 1 the newest killer, slot 2 the one before.
class KillerTable {
 public:
  static constexpr int MaxPly = 50;

  void Clear() { rows_ = {}; }
  // slot is 1 or 2.
  Move Get(int ply, int slot) const { return rows_[ply][slot - 1]; }
  void Record(int ply, Move m) {
    rows_[ply][1] = rows_[ply][0];
    rows_[ply][0] = m;
  }

 private:
  std::array<std::array<Move, 2>, MaxPly + 1> rows_{};  // row 0 unused
};

// Orders the list by descending counter with the exchange sort
//   for i, for j > i: swap when H[m_i] < H[m_j],
// whose exact exchange sequence decides the order among equal counters.
void SortByHistory(MoveList& list, const HistoryTable& history);

// Pass `i` of that exchange sort on moves with their counters gathered in
// `keys`: afterwards position i holds its final move. Passes 0..i-1 must have
// run before; running them one at a time lets a node stop at a cutoff.
inline void SortPass(Move* moves, std::int32_t* keys, int count, int i) {
  std::int32_t top = keys[i];
  Move topMove = moves[i];
  for (int j = i + 1; j < count; ++j) {
    if (top < keys[j]) {
      std::int32_t k = keys[j];
      Move m = moves[j];
      keys[j] = top;
      moves[j] = topMove;
      top = k;
      topMove = m;
    }
  }
  keys[i] = top;
  moves[i] = topMove;
}

}  // namespace vixdida
