// The board of the set-up window "局面设置" while the player edits it: the
// pieces on the board, the spare pieces of the standard set that are not on
// it, and the piece the player has picked. One press picks a piece, the next
// puts it down; the window only draws what this holds.
#pragma once

#include "engine/types.h"

namespace vixdida::game {

class PositionSetup {
 public:
  enum class Outcome {
    Nothing,   // the press changed nothing
    Picked,    // a piece is picked (or another one instead)
    Dropped,   // the picked piece is let go where it was
    Placed,    // the picked piece now stands on the pressed square
    Returned,  // the picked board piece went back to the spares
    Refused,   // the picked piece can never stand on the pressed square
  };

  // Pieces of `start` on squares where they can stand, as far as the
  // standard set has them; the rest of the set starts as spares.
  explicit PositionSetup(const Board& start);

  // A press on a playing square. With nothing picked it picks the piece
  // there. With a piece picked: the same place lets it go, an empty square
  // takes it if it may stand there, a square with a piece picks that piece
  // instead.
  Outcome PressSquare(Square square);
  // A press on the spares, on the place of `kind` (a piece code), or beside
  // every kind (0). A picked board piece goes back to the spares wherever
  // the press was; otherwise a spare of the pressed kind is picked, or let go
  // when it was picked already.
  Outcome PressSpares(PieceCode kind);

  const Board& Position() const { return board_; }
  int SpareCount(PieceCode piece) const;
  // What is picked: a board square, or a spare kind; 0 when that is not it.
  Square PickedSquare() const { return pickedSquare_; }
  PieceCode PickedSpare() const { return pickedSpare_; }

 private:
  Board board_{};
  Square pickedSquare_ = 0;
  PieceCode pickedSpare_ = 0;
};

}  // namespace vixdida::game
