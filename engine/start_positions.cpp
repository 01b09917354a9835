/*
 * Builds the starting boards: the standard one square by square, and each odds board by clearing
 * one more Red horse from the board before it.
 */
#include "engine/start_positions.h"

namespace vixdida {

Board StandardStart() {
  static constexpr PieceType BackRank[9] = {Chariot, Horse,    Elephant, Advisor, General,
                                            Advisor, Elephant, Horse,    Chariot};
  Board b{};
  for (int f = 0; f < 9; ++f) {
    b[0x33 + f] = BlackFlag + BackRank[f];
    b[0xC3 + f] = RedFlag + BackRank[f];
  }
  b[0x54] = b[0x5A] = BlackCannon;
  b[0xA4] = b[0xAA] = RedCannon;
  // Soldiers go on files 0, 2, 4, 6 and 8, five per side.
  for (int f = 0; f < 9; f += 2) {
    b[0x63 + f] = BlackSoldier;
    b[0x93 + f] = RedSoldier;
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
