// The Chinese names of the pieces and the numbers of the files, as the move
// list, the board's file labels and the piece pictures write them (UTF-8).
#pragma once

#include <array>
#include <string_view>

#include "engine/piece.h"
#include "engine/types.h"

namespace vixdida::game {

// By piece type: general, advisor, elephant, horse, chariot, cannon, soldier.
inline constexpr std::array<std::string_view, 7> RedPieceNames = {"帅", "仕", "相", "马",
                                                                  "车", "炮", "兵"};
inline constexpr std::array<std::string_view, 7> BlackPieceNames = {"将", "士", "象", "马",
                                                                    "车", "炮", "卒"};

constexpr std::string_view PieceName(PieceCode piece) {
  return IsRed(piece) ? RedPieceNames[PieceTypeOf(piece)] : BlackPieceNames[PieceTypeOf(piece)];
}

// Red counts in Chinese numerals, Black in full-width digits; index = value.
inline constexpr std::array<std::string_view, 10> ChineseNumerals = {"〇", "一", "二", "三", "四",
                                                                     "五", "六", "七", "八", "九"};
inline constexpr std::array<std::string_view, 10> FullWidthDigits = {"０", "１", "２", "３", "４",
                                                                     "５", "６", "７", "８", "９"};

}  // namespace vixdida::game
