// Small helpers for building test boards.
#pragma once

#include <initializer_list>
#include <utility>

#include "engine/fen.h"
#include "engine/types.h"

namespace vixdida::testing {

// A board holding exactly the given (square, piece) pairs.
inline Board BoardWith(std::initializer_list<std::pair<int, int>> pieces) {
  Board b{};
  for (auto [s, p] : pieces) b[s] = static_cast<PieceCode>(p);
  return b;
}

inline Board FenBoard(const char* fen) { return ParseFen(fen)->board; }

}  // namespace vixdida::testing
