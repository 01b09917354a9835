// Tells which moves of one side may leave its own general attacked, so that
// the search runs the full IsInCheck test only for those.
//
// When the side is not in check, a move of a piece other than its general
// can only attack the general through a line or a horse leg that it opens or
// a cannon screen that it creates. Own moves bring no enemy piece anywhere,
// so only lines holding an enemy chariot or cannon (or, ahead, the enemy
// general) and legs with an enemy horse behind them can matter. For every
// other move the full test would answer false.
#pragma once

#include <cstdint>

#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"
#include "engine/types.h"

namespace vixdida {

template <bool Red>
class CheckGuard {
 public:
  explicit CheckGuard(const Board& board) {
    constexpr PieceCode own = Red ? RedFlag : BlackFlag, enemy = Red ? BlackFlag : RedFlag;
    const std::uint8_t* b = board.data();
    const auto& palace = Red ? RedPalaceSquares : BlackPalaceSquares;
    general_ = -1;
    for (Square s : palace) {
      if (b[s] == own + General) {
        general_ = s;
        break;
      }
    }
    always_ = IsInCheck(Red ? Side::Red : Side::Black, board);
    if (always_) return;
    const int k = general_;
    for (int r = 0; r < 4; ++r) {
      for (int q = k + Step(r); InBoardTable[q]; q += Step(r)) {
        const PieceCode p = b[q];
        if (p == enemy + Chariot || p == enemy + Cannon || (r == 3 && p == enemy + General)) {
          rays_ |= 1 << r;
          break;
        }
      }
    }
    for (int i = 0; i < 4; ++i) {
      if (b[k + HorseAttackDeltas[i][0]] == enemy + Horse ||
          b[k + HorseAttackDeltas[i][1]] == enemy + Horse)
        legs_ |= 1 << i;
    }
  }

  // False when the move (from, to), whatever the board, certainly leaves
  // the general unattacked.
  bool MayExpose(int from, int to) const {
    if (always_ || from == general_) return true;
    if ((RayBit(from) | RayBit(to)) & rays_) return true;
    return legs_ && LegIndex(from) >= 0;
  }

  // IsInCheck for the side after the move (from, to) has been made on `b`,
  // looking only at what the move can have changed.
  bool Attacked(const Board& board, int from, int to) const {
    if (always_ || from == general_) return IsInCheck(Red ? Side::Red : Side::Black, board);
    constexpr PieceCode enemy = Red ? 16 : 8;
    const std::uint8_t* b = board.data();
    const int k = general_;
    const int leg = LegIndex(from);
    if (leg >= 0 && (legs_ >> leg & 1) &&
        (b[k + HorseAttackDeltas[leg][0]] == enemy + Horse ||
         b[k + HorseAttackDeltas[leg][1]] == enemy + Horse))
      return true;
    const int rays = (RayBit(from) | RayBit(to)) & rays_;
    for (int r = 0; r < 4; ++r) {
      if (!(rays >> r & 1)) continue;
      int q = k + Step(r);
      while (InBoardTable[q] && b[q] == 0) q += Step(r);
      if (!InBoardTable[q]) continue;
      if (b[q] == enemy + Chariot || (r == 3 && b[q] == enemy + General)) return true;
      for (q += Step(r); InBoardTable[q]; q += Step(r)) {
        if (b[q] == 0) continue;
        if (b[q] == enemy + Cannon) return true;
        break;
      }
    }
    return false;
  }

 private:
  static constexpr int Forward = Red ? -16 : 16;
  // Right, left, behind, ahead.
  static constexpr int Step(int r) {
    return r == 0 ? 1 : r == 1 ? -1 : r == 2 ? -Forward : Forward;
  }

  // Which of the general's four horse legs q is, or -1.
  int LegIndex(int q) const {
    const int d = q - general_;
    for (int i = 0; i < 4; ++i)
      if (d == DiagonalDeltas[i]) return i;
    return -1;
  }

  // The line from the general that q lies on: bit 0 right, 1 left, 2 behind,
  // 3 ahead; 0 when q is on none.
  int RayBit(int q) const {
    if (SameRow(q, general_)) return q > general_ ? 1 : 2;
    if (SameFile(q, general_)) return (Red ? q > general_ : q < general_) ? 4 : 8;
    return 0;
  }

  int general_;
  bool always_;
  std::uint8_t rays_ = 0;
  std::uint8_t legs_ = 0;
};

}  // namespace vixdida
