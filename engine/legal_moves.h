// The legal moves of a position, playing one, and whether the game is over:
// the one place outside the search that turns pseudo-legal generation into
// legal play.
#pragma once

#include "engine/position.h"
#include "engine/types.h"

namespace vixdida {

// The moves of the side to move that do not leave its general attacked, in
// generation order.
MoveList LegalMoves(const Position& position);

// True when `move` moves a piece of the side to move by its rules and does
// not leave that side's general attacked. Any Move value is accepted.
bool IsLegal(const Position& position, Move move);

// Plays a move (the caller has checked it), passes the turn and counts the
// halfmove clock. Returns the captured code, 0 when none.
PieceCode Play(Position& position, Move move);

// Whether the side to move gives check with `move` played on `position`.
bool GivesCheck(const Position& position, Move move);

// True when every pseudo-legal move of `side` leaves its general attacked.
bool HasNoLegalMove(Side side, const Board& board);

// True when no horse, chariot, cannon or soldier is left on the playing area.
bool NoAttackingPieces(const Board& board);

enum class Outcome {
  Ongoing,
  NoLegalMove,        // the side to move has lost
  NoAttackingPieces,  // neither side can win: a draw
};

// A position with no horse, chariot, cannon or soldier left is a draw;
// otherwise a side to move without a legal move has lost.
Outcome GameOutcome(const Position& position);

}  // namespace vixdida
