// Zobrist hashing of positions: one random key per piece code and square,
// one for Red to move. A position's key is the exclusive or of the keys of
// its pieces, and of the side key when Red moves.
#pragma once

#include <array>
#include <cstdint>

#include "engine/types.h"

namespace vixdida {

namespace detail {

constexpr std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

constexpr std::array<std::array<std::uint64_t, 256>, 23> BuildPieceKeys() {
  std::array<std::array<std::uint64_t, 256>, 23> keys{};
  std::uint64_t state = 0x76697864696461ULL;
  for (auto& row : keys)
    for (auto& k : row) k = SplitMix(state);
  return keys;
}

}  // namespace detail

// ZobristPieceKeys[code][square]; codes that are no piece are never used.
inline constexpr std::array<std::array<std::uint64_t, 256>, 23> ZobristPieceKeys =
    detail::BuildPieceKeys();
inline constexpr std::uint64_t ZobristRedToMove = 0x3C6EF372FE94F82BULL;

// The key of a board with the given side to move (non-zero = Red).
std::uint64_t PositionKey(const Board& board, bool redToMove);

}  // namespace vixdida
