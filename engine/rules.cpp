/*
 * Tests whether a side's general is attacked by looking outward from it: find the general in its
 * palace, then look for adjacent enemy soldiers, horses past an empty leg, and chariot, facing
 * general or cannon along the four lines.
 */
#include "engine/rules.h"

#include "engine/tables.h"

namespace vixdida {

namespace {

// forward points towards the enemy: -16 for Red, whose back rank is row 12.
struct CheckSide {
  PieceCode general;
  const Square* palace;
  PieceCode soldier, horse, chariot, cannon, enemyGeneral;
  int forward, backward;
};

constexpr CheckSide RedCheck = {RedGeneral,
                                RedPalaceSquares.data(),
                                BlackSoldier,
                                BlackHorse,
                                BlackChariot,
                                BlackCannon,
                                BlackGeneral,
                                -16,
                                16};
constexpr CheckSide BlackCheck = {BlackGeneral, BlackPalaceSquares.data(),
                                  RedSoldier,   RedHorse,
                                  RedChariot,   RedCannon,
                                  RedGeneral,   16,
                                  -16};

// Walks `length` squares from k; the first piece is tested for the chariot
// (and, on the forward line, the facing general), the second for the cannon.
inline bool LineAttacked(const std::uint8_t* b, int k, int step, int length, const CheckSide& c,
                         bool forward) {
  int q = k;
  int n = 0;
  for (;;) {
    // length stops the walk at the board's edge: from a palace, 5 squares sideways, 2 backward and
    // 9 forward reach it; a Red general on row 12 reaches row 3 after 9 forward steps.
    if (++n > length) return false;
    q += step;
    if (b[q] != 0) break;
  }
  if (b[q] == c.chariot || (forward && b[q] == c.enemyGeneral)) return true;
  for (;;) {
    if (++n > length) return false;
    q += step;
    if (b[q] != 0) return b[q] == c.cannon;
  }
}

inline bool InCheck(const CheckSide& c, const std::uint8_t* b) {
  int k = -1;
  for (int i = 0; i < 9; ++i) {
    if (b[c.palace[i]] == c.general) {
      k = c.palace[i];
      break;
    }
  }
  // A board without this general in its palace counts as in check.
  if (k < 0) return true;

  // An enemy soldier is looked for beside the general and on the square ahead of it; the square
  // behind is not tested.
  if (b[k + 1] == c.soldier || b[k - 1] == c.soldier || b[k + c.forward] == c.soldier) return true;

  for (int i = 0; i < 4; ++i) {
    // An occupied diagonal neighbour is the horse's leg for both attack squares paired with it, so
    // neither can attack.
    if (b[k + DiagonalDeltas[i]] != 0) continue;
    if (b[k + HorseAttackDeltas[i][0]] == c.horse || b[k + HorseAttackDeltas[i][1]] == c.horse)
      return true;
  }

  return LineAttacked(b, k, 1, 5, c, false) || LineAttacked(b, k, -1, 5, c, false) ||
         LineAttacked(b, k, c.backward, 2, c, false) || LineAttacked(b, k, c.forward, 9, c, true);
}

}  // namespace

bool IsInCheck(Side side, const Board& board) {
  return InCheck(side == Side::Red ? RedCheck : BlackCheck, board.data());
}

}  // namespace vixdida
