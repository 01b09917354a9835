#include "engine/start_positions.h"

namespace vixdida {

Board StandardStart() {
  static constexpr PieceCode BackRank[9] = {4, 3, 2, 1, 0, 1, 2, 3, 4};
  Board b{};
  for (int f = 0; f < 9; ++f) {
    b[0x33 + f] = 16 + BackRank[f];
    b[0xC3 + f] = 8 + BackRank[f];
  }
  b[0x54] = b[0x5A] = 21;
  b[0xA4] = b[0xAA] = 13;
  for (int f = 0; f < 9; f += 2) {
    b[0x63 + f] = 22;
    b[0x93 + f] = 14;
  }
  return b;
}

Board OneHorseOddsStart() {
  Board b = StandardStart();
  b[0xC4] = 0;
  return b;
}

Board TwoHorseOddsStart() {
  Board b = OneHorseOddsStart();
  b[0xCA] = 0;
  return b;
}

}  // namespace vixdida
