// Small predicates on piece codes and squares.
#pragma once

#include "engine/types.h"

namespace vixdida {

constexpr bool IsRed(PieceCode p) { return (p & 8) != 0; }
constexpr bool IsBlack(PieceCode p) { return (p & 16) != 0; }

// Colour is compared through IsRed only; the first argument is a real piece.
constexpr bool CanMoveTo(PieceCode piece, PieceCode target) {
  return target == 0 || IsRed(piece) != IsRed(target);
}

constexpr bool SameRow(Square a, Square b) { return ((a ^ b) & 0xF0) == 0; }
constexpr bool SameFile(Square a, Square b) { return ((a ^ b) & 0x0F) == 0; }

// For a Red piece: rows 8..12; for a Black piece: rows 3..7.
constexpr bool OnOwnHalf(Square to, PieceCode piece) { return (to >> 7) != (piece >> 4); }

constexpr int PieceTypeOf(PieceCode p) { return p & 7; }

// True for the fourteen codes that may stand on a board.
constexpr bool IsPieceCode(int p) { return (p >= 8 && p <= 14) || (p >= 16 && p <= 22); }

// The piece of `side` of this type.
constexpr PieceCode MakePiece(Side side, PieceType type) {
  return static_cast<PieceCode>((side == Side::Red ? RedFlag : BlackFlag) + type);
}
constexpr Side SideOf(PieceCode p) { return IsRed(p) ? Side::Red : Side::Black; }

// How many pieces of each type one side owns in the standard set.
inline constexpr int PiecesPerSide[7] = {1, 2, 2, 2, 2, 2, 5};
// How many of this piece the standard set holds; 0 for a non-piece.
constexpr int StandardSetCount(int p) { return IsPieceCode(p) ? PiecesPerSide[p & 7] : 0; }

}  // namespace vixdida
