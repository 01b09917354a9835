// Basic engine types: squares on a 16x16 mailbox, piece codes, moves.
#pragma once

#include <array>
#include <cstdint>

namespace vixdida {

// Index 0..255; row = square >> 4, file = square & 0x0F. The playing area is
// rows 3..12, files 3..11; everything else is border and always holds 0.
using Square = int;

// 0 empty, Red 8..14, Black 16..22; type = code & 7.
using PieceCode = std::uint8_t;

// 1 = Red, 0 = Black. Any non-zero value is read as Red.
using Side = int;

// to * 256 + from; 0 = no move.
using Move = std::int32_t;

using Board = std::array<std::uint8_t, 256>;

enum PieceType : int {
  General = 0,
  Advisor = 1,
  Elephant = 2,
  Horse = 3,
  Chariot = 4,
  Cannon = 5,
  Soldier = 6,
};

inline constexpr PieceCode RedFlag = 8;
inline constexpr PieceCode BlackFlag = 16;
inline constexpr int MaxMoves = 128;

constexpr Square MoveFrom(Move m) { return m & 0xFF; }
constexpr Square MoveTo(Move m) { return (m >> 8) & 0xFF; }
constexpr Move MakeMoveCode(Square from, Square to) { return to * 256 + from; }

// The pseudo-legal moves of one side, in generation order.
struct MoveList {
  Move moves[MaxMoves];
  int count = 0;

  const Move* begin() const { return moves; }
  const Move* end() const { return moves + count; }
};

}  // namespace vixdida
