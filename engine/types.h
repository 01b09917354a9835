// Basic engine types: squares on a 16x16 mailbox, piece codes, moves.
#pragma once

#include <array>
#include <cstdint>

namespace vixdida {

// Index 0..255; row = square >> 4, file = square & 0x0F. The playing area is
// rows 3..12, files 3..11; everything else is border and always holds 0.
using Square = int;

constexpr bool OnPlayingArea(Square s) {
  const int row = s >> 4, file = s & 0x0F;
  return s >= 0 && s < 256 && row >= 3 && row <= 12 && file >= 3 && file <= 11;
}

// Mirror through the centre of the playing area: row r -> 15 - r, file f -> 14 - f.
constexpr Square FlipSquare(Square s) { return 254 - s; }

// 0 empty, Red 8..14, Black 16..22; type = code & 7.
using PieceCode = std::uint8_t;

// The two sides. Files and the game's raw turn value store an int where any
// non-zero value means Red; SideFromRaw reads it.
enum class Side : std::uint8_t { Black = 0, Red = 1 };

constexpr Side Opponent(Side s) { return s == Side::Red ? Side::Black : Side::Red; }
constexpr Side SideFromRaw(int raw) { return raw != 0 ? Side::Red : Side::Black; }
constexpr int RawFromSide(Side s) { return s == Side::Red ? 1 : 0; }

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

// Every piece code by name.
inline constexpr PieceCode RedGeneral = RedFlag + General, RedAdvisor = RedFlag + Advisor,
                           RedElephant = RedFlag + Elephant, RedHorse = RedFlag + Horse,
                           RedChariot = RedFlag + Chariot, RedCannon = RedFlag + Cannon,
                           RedSoldier = RedFlag + Soldier;
inline constexpr PieceCode BlackGeneral = BlackFlag + General, BlackAdvisor = BlackFlag + Advisor,
                           BlackElephant = BlackFlag + Elephant, BlackHorse = BlackFlag + Horse,
                           BlackChariot = BlackFlag + Chariot, BlackCannon = BlackFlag + Cannon,
                           BlackSoldier = BlackFlag + Soldier;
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
