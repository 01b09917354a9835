/*
 * Holds the edited board and a single pick, either a board square or a spare kind, and never both.
 * Spare counts are recomputed from the board rather than stored, so every placement or return
 * changes them at once.
 */
#include "game/position_setup.h"

#include "engine/piece.h"
#include "game/setup_rules.h"

namespace vixdida::game {

// Squares are scanned upward, so when `start` holds more of a code than the standard set allows,
// the lowest-numbered squares keep theirs.
PositionSetup::PositionSetup(const Board& start) {
  int placed[32] = {};
  for (Square s = 0; s < 256; ++s) {
    const PieceCode piece = start[s];
    if (!CanStandOn(piece, s) || placed[piece] >= StandardSetCount(piece)) continue;
    ++placed[piece];
    board_[s] = piece;
  }
}

int PositionSetup::SpareCount(PieceCode piece) const {
  int onBoard = 0;
  for (PieceCode p : board_) onBoard += p == piece;
  const int spare = StandardSetCount(piece) - onBoard;
  return spare > 0 ? spare : 0;
}

PositionSetup::Outcome PositionSetup::PressSquare(Square square) {
  if (!OnPlayingArea(square)) return Outcome::Nothing;
  const PieceCode there = board_[square];
  if (pickedSquare_ == 0 && pickedSpare_ == 0) {
    if (there == 0) return Outcome::Nothing;
    pickedSquare_ = square;
    return Outcome::Picked;
  }
  if (square == pickedSquare_) {
    pickedSquare_ = 0;
    return Outcome::Dropped;
  }
  // With a spare picked, an occupied square also switches the pick to that board piece, and the
  // spare stays unused.
  if (there != 0) {
    pickedSquare_ = square;
    pickedSpare_ = 0;
    return Outcome::Picked;
  }
  const PieceCode piece = pickedSquare_ != 0 ? board_[pickedSquare_] : pickedSpare_;
  // A refused drop keeps the pick, so the next press can try another square.
  if (!CanStandOn(piece, square)) return Outcome::Refused;
  board_[square] = piece;
  if (pickedSquare_ != 0) board_[pickedSquare_] = 0;
  pickedSquare_ = 0;
  pickedSpare_ = 0;
  return Outcome::Placed;
}

PositionSetup::Outcome PositionSetup::PressSpares(PieceCode kind) {
  if (pickedSquare_ != 0) {
    // Clearing the square raises SpareCount of that code by one.
    board_[pickedSquare_] = 0;
    pickedSquare_ = 0;
    return Outcome::Returned;
  }
  if (kind != 0 && kind == pickedSpare_) {
    pickedSpare_ = 0;
    return Outcome::Dropped;
  }
  if (IsPieceCode(kind) && SpareCount(kind) > 0) {
    pickedSpare_ = kind;
    return Outcome::Picked;
  }
  // A press on a kind with no spares left, or beside every kind, lets go of a picked spare.
  if (pickedSpare_ != 0) {
    pickedSpare_ = 0;
    return Outcome::Dropped;
  }
  return Outcome::Nothing;
}

}  // namespace vixdida::game
