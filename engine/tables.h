// Constant tables of the rules and the evaluation. They are computed at
// compile time, so every thread may read them from the first instruction on.
#pragma once

#include <array>
#include <cstdint>

#include "engine/types.h"

namespace vixdida {

namespace detail {

// True for the two 3x3 palaces, files 6..8 on rows 3..5 or rows 10..12; these are the squares
// listed in BlackPalaceSquares and RedPalaceSquares.
constexpr bool InEitherPalace(int s) {
  int row = s >> 4, file = s & 0x0F;
  return file >= 6 && file <= 8 && ((row >= 3 && row <= 5) || (row >= 10 && row <= 12));
}

// Base piece-square values, written from Red's side: rows 3..12 top to
// bottom, files 3..11 left to right.
using BaseTable = std::array<std::array<std::uint8_t, 9>, 10>;

// clang-format off
inline constexpr BaseTable GeneralBase = {{
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 1, 1, 1, 0, 0, 0},
  {0, 0, 0, 2, 2, 2, 0, 0, 0},
  {0, 0, 0, 11, 15, 11, 0, 0, 0},
}};
// Non-zero only on the five palace points an advisor can reach, with the centre highest.
inline constexpr BaseTable AdvisorBase = {{
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 20, 0, 20, 0, 0, 0},
  {0, 0, 0, 0, 23, 0, 0, 0, 0},
  {0, 0, 0, 20, 0, 20, 0, 0, 0},
}};
// Non-zero only on the seven points an elephant can reach on its own side of the river.
inline constexpr BaseTable ElephantBase = {{
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 20, 0, 0, 0, 20, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {18, 0, 0, 0, 23, 0, 0, 0, 18},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 20, 0, 0, 0, 20, 0, 0},
}};
inline constexpr BaseTable HorseBase = {{
  {90, 90, 90, 96, 90, 96, 90, 90, 90},
  {90, 96, 103, 97, 94, 97, 103, 96, 90},
  {92, 98, 99, 103, 99, 103, 99, 98, 92},
  {93, 108, 100, 107, 100, 107, 100, 108, 93},
  {90, 100, 99, 103, 104, 103, 99, 100, 90},
  {90, 98, 101, 102, 103, 102, 101, 98, 90},
  {92, 94, 98, 95, 98, 95, 98, 94, 92},
  {93, 92, 94, 95, 92, 95, 94, 92, 93},
  {85, 90, 92, 93, 78, 93, 92, 90, 85},
  {88, 85, 90, 88, 90, 88, 90, 85, 88},
}};
inline constexpr BaseTable ChariotBase = {{
  {206, 208, 207, 213, 214, 213, 207, 208, 206},
  {206, 212, 209, 216, 233, 216, 209, 212, 206},
  {206, 208, 207, 214, 216, 214, 207, 208, 206},
  {206, 213, 213, 216, 216, 216, 213, 213, 206},
  {208, 211, 211, 214, 215, 214, 211, 211, 208},
  {208, 212, 212, 214, 215, 214, 212, 212, 208},
  {204, 209, 204, 212, 214, 212, 204, 209, 204},
  {198, 208, 204, 212, 212, 212, 204, 208, 198},
  {200, 208, 206, 212, 200, 212, 206, 208, 200},
  {194, 206, 204, 212, 200, 212, 204, 206, 194},
}};
inline constexpr BaseTable CannonBase = {{
  {100, 100, 96, 91, 90, 91, 96, 100, 100},
  {98, 98, 96, 92, 89, 92, 96, 98, 98},
  {97, 97, 96, 91, 92, 91, 96, 97, 97},
  {96, 99, 99, 98, 100, 98, 99, 99, 96},
  {96, 96, 96, 96, 100, 96, 96, 96, 96},
  {95, 96, 99, 96, 100, 96, 99, 96, 95},
  {96, 96, 96, 96, 96, 96, 96, 96, 96},
  {97, 96, 100, 99, 101, 99, 100, 96, 97},
  {96, 97, 98, 98, 98, 98, 98, 97, 96},
  {96, 96, 97, 99, 99, 99, 97, 96, 96},
}};
// Values rise toward the far side. Behind the river only the five starting files score, since a
// soldier cannot move sideways there, and the last three rows are zero because a soldier never
// moves backward.
inline constexpr BaseTable SoldierBase = {{
  {9, 9, 9, 11, 13, 11, 9, 9, 9},
  {19, 24, 34, 42, 44, 42, 34, 24, 19},
  {19, 24, 32, 37, 37, 37, 32, 24, 19},
  {19, 23, 27, 29, 30, 29, 27, 23, 19},
  {14, 18, 20, 27, 29, 27, 20, 18, 14},
  {7, 0, 13, 0, 16, 0, 13, 0, 7},
  {7, 0, 7, 0, 15, 0, 7, 0, 7},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0, 0, 0, 0},
}};
// clang-format on

constexpr std::uint8_t BaseValue(const BaseTable& t, int s) {
  // Maps a mailbox square to the 10x9 table by taking off the three border rows and three border
  // files. For example 0xC7, row 12 file 7, reads t[9][4], which is 15 in GeneralBase. Squares off
  // the playing area read 0.
  return OnPlayingArea(s) ? t[(s >> 4) - 3][(s & 0x0F) - 3] : 0;
}

// Rows are indexed directly by piece code, so 23 rows are needed to reach Black's highest code,
// 22; rows 0..7 and 15 stay all zero.
constexpr std::array<std::array<std::uint8_t, 256>, 23> BuildPieceSquareValues() {
  // In PieceType order, so bases[type] is the table for that type.
  const BaseTable* bases[7] = {&GeneralBase, &AdvisorBase, &ElephantBase, &HorseBase,
                               &ChariotBase, &CannonBase,  &SoldierBase};
  std::array<std::array<std::uint8_t, 256>, 23> v{};
  for (int type = 0; type < 7; ++type)
    for (int s = 0; s < 255; ++s) {
      v[8 + type][s] = BaseValue(*bases[type], s);
      // Black reads Red's table at the mirrored square: a Black general on 0x37 gets the value of
      // 0xC7, which is 15.
      v[16 + type][s] = BaseValue(*bases[type], FlipSquare(s));
    }
  return v;
}

// Differences run from -255 to 255, so adding 256 gives an index in 1..511. For example, 0xB7 to
// 0xA6 is -17, index 239, which holds 2, an advisor's diagonal step. Only the difference is looked
// at, not the squares themselves.
constexpr std::array<std::uint8_t, 512> BuildLegalSpanTable() {
  std::array<std::uint8_t, 512> t{};
  for (int d : {-16, -1, 1, 16}) t[d + 256] = 1;
  for (int d : {-17, -15, 15, 17}) t[d + 256] = 2;
  for (int d : {-34, -30, 30, 34}) t[d + 256] = 3;
  return t;
}

// For each of the eight horse moves, the leg is one orthogonal step in the direction of the move's
// two-square part. So -33 (two rows up, one file left) is blocked at from - 16, and -18 (one row
// up, two files left) at from - 1.
constexpr std::array<std::int16_t, 512> BuildHorseLegTable() {
  std::array<std::int16_t, 512> t{};
  t[-33 + 256] = -16;
  t[-31 + 256] = -16;
  t[-18 + 256] = -1;
  t[14 + 256] = -1;
  t[-14 + 256] = 1;
  t[18 + 256] = 1;
  t[31 + 256] = 16;
  t[33 + 256] = 16;
  return t;
}

// Evaluates Pred on all 256 squares at compile time and stores 1 or 0, so callers index a byte
// table instead of calling the predicate.
template <bool (*Pred)(int)>
constexpr std::array<std::uint8_t, 256> BuildSquareTable() {
  std::array<std::uint8_t, 256> t{};
  for (int s = 0; s < 256; ++s) t[s] = Pred(s) ? 1 : 0;
  return t;
}

}  // namespace detail

// Built from OnPlayingArea, so entry s is 1 exactly for rows 3..12, files 3..11.
inline constexpr std::array<std::uint8_t, 256> InBoardTable =
    detail::BuildSquareTable<OnPlayingArea>();
inline constexpr std::array<std::uint8_t, 256> InPalaceTable =
    detail::BuildSquareTable<detail::InEitherPalace>();

// Rows 10..12, files 6..8, listed row by row.
inline constexpr std::array<Square, 9> RedPalaceSquares = {0xA6, 0xA7, 0xA8, 0xB6, 0xB7,
                                                           0xB8, 0xC6, 0xC7, 0xC8};
// Rows 3..5, files 6..8; each is FlipSquare of an entry in RedPalaceSquares.
inline constexpr std::array<Square, 9> BlackPalaceSquares = {0x36, 0x37, 0x38, 0x46, 0x47,
                                                             0x48, 0x56, 0x57, 0x58};

// The order of every delta list fixes the generation and scan order.
inline constexpr std::array<std::int16_t, 4> OrthogonalDeltas = {-16, -1, 1, 16};
// One row and one file at once: -17 is up-left and 15 is down-left.
inline constexpr std::array<std::int16_t, 4> DiagonalDeltas = {-17, -15, 15, 17};
// Each entry is twice the DiagonalDeltas entry at the same position, so the elephant's blocking
// point is from + delta / 2.
inline constexpr std::array<std::int16_t, 4> ElephantDeltas = {-34, -30, 30, 34};
// Row k: the two horse moves whose leg is from + OrthogonalDeltas[k].
inline constexpr std::array<std::array<std::int16_t, 2>, 4> HorseDeltas = {
    {{-33, -31}, {-18, 14}, {-14, 18}, {31, 33}}};
// Row k: where a horse attacking t stands when it passes t + DiagonalDeltas[k].
inline constexpr std::array<std::array<std::int16_t, 2>, 4> HorseAttackDeltas = {
    {{-33, -18}, {-31, -14}, {14, 31}, {18, 33}}};

// Indexed by (to - from + 256): 1 general step, 2 advisor step, 3 elephant step.
inline constexpr std::array<std::uint8_t, 512> LegalSpanTable = detail::BuildLegalSpanTable();
// Indexed by (to - from + 256): offset of the horse's leg, 0 = not a horse move.
inline constexpr std::array<std::int16_t, 512> HorseLegTable = detail::BuildHorseLegTable();

// PieceSquareValues[code][square], unsigned. Black's rows are Red's mirrored.
inline constexpr std::array<std::array<std::uint8_t, 256>, 23> PieceSquareValues =
    detail::BuildPieceSquareValues();

}  // namespace vixdida
