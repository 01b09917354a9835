/*
 * Plays out the exchange on one square of a copied board. CheapestAttacker picks the next
 * recapturer for the side to move, and StaticExchange records each side's running balance. It then
 * folds that list back, so either side may stop instead of recapturing at a loss.
 */
#include "engine/static_exchange.h"

#include <algorithm>

#include "engine/piece.h"
#include "engine/tables.h"

namespace vixdida {

namespace {

// The square of the cheapest piece of the side with `flag` that attacks t,
// or 0 when none does.
Square CheapestAttacker(const std::uint8_t* b, Square t, PieceCode flag) {
  const bool red = flag == RedFlag;
  const PieceCode soldier = flag + Soldier;
  // A soldier attacks from the square just behind the target in its direction of travel, and
  // sideways only after it has crossed to the enemy half.
  if (b[t + (red ? 16 : -16)] == soldier) return static_cast<Square>(t + (red ? 16 : -16));
  for (int side : {-1, 1}) {
    const Square s = static_cast<Square>(t + side);
    if (b[s] == soldier && !OnOwnHalf(s, soldier)) return s;
  }
  if (InPalaceTable[t]) {
    for (int d : DiagonalDeltas)
      if (b[t + d] == flag + Advisor) return static_cast<Square>(t + d);
  }
  if (OnOwnHalf(t, flag + Elephant)) {
    for (int d : ElephantDeltas)
      if (InBoardTable[t + d] && b[t + d] == flag + Elephant && b[t + d / 2] == 0)
        return static_cast<Square>(t + d);
  }
  for (int k = 0; k < 4; ++k) {
    if (b[t + DiagonalDeltas[k]] != 0) continue;
    for (int d : HorseAttackDeltas[k])
      if (InBoardTable[t + d] && b[t + d] == flag + Horse) return static_cast<Square>(t + d);
  }
  // Along the lines: the first piece may be a chariot, the second a cannon.
  Square chariot = 0;
  for (int d : OrthogonalDeltas) {
    int q = t + d;
    while (InBoardTable[q] && b[q] == 0) q += d;
    if (!InBoardTable[q]) continue;
    if (b[q] == flag + Chariot && chariot == 0) chariot = static_cast<Square>(q);
    // Past the screen, a cannon returns at once, so it is preferred to a chariot; the chariot is
    // returned only after all four lines are checked.
    for (q += d; InBoardTable[q] && b[q] == 0; q += d) {
    }
    if (InBoardTable[q] && b[q] == flag + Cannon) return static_cast<Square>(q);
  }
  if (chariot) return chariot;
  if (InPalaceTable[t]) {
    for (int d : OrthogonalDeltas)
      if (b[t + d] == flag + General) return static_cast<Square>(t + d);
  }
  return 0;
}

}  // namespace

int StaticExchange(const Board& board, Move m) {
  Board b = board;
  const Square to = MoveTo(m), from = MoveFrom(m);
  int gain[40];
  gain[0] = b[to] ? ExchangeValue[b[to] & 7] : 0;
  PieceCode occupant = b[from];
  b[to] = occupant;
  b[from] = 0;
  PieceCode flag = IsRed(occupant) ? BlackFlag : RedFlag;
  int d = 0;
  while (d < 39) {
    const Square a = CheapestAttacker(b.data(), to, flag);
    if (a == 0) break;
    ++d;
    gain[d] = ExchangeValue[occupant & 7] - gain[d - 1];
    // When neither stopping nor capturing pays off for this side, deeper captures cannot change
    // the result.
    if (std::max(-gain[d - 1], gain[d]) < 0) break;
    occupant = b[a];
    b[to] = occupant;
    b[a] = 0;
    flag = flag == RedFlag ? BlackFlag : RedFlag;
  }
  // Example: a 200 piece is taken by a 450 piece, a soldier retakes, and nothing else attacks. The
  // gains are 200 and 250, and folding yields -max(-200, 250) = -250.
  while (d > 0) {
    gain[d - 1] = -std::max(-gain[d - 1], gain[d]);
    --d;
  }
  return gain[0];
}

}  // namespace vixdida
