/*
 * Turns pseudo-legal generation into legal play by making each candidate on a board copy and
 * asking whether the mover's general is then attacked; the game's end is judged by material first,
 * then by the presence of a legal move.
 */
#include "engine/legal_moves.h"

#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"

namespace vixdida {

MoveList LegalMoves(const Position& position) {
  MoveList pseudo, legal;
  GenerateMoves(position.side, position.board, pseudo);
  // One copy serves every candidate, because each MakeMove is undone before the next one is tried.
  Board board = position.board;
  for (Move m : pseudo) {
    const PieceCode captured = MakeMove(board, m);
    if (!IsInCheck(position.side, board)) legal.moves[legal.count++] = m;
    UnmakeMove(board, m, captured);
  }
  return legal;
}

bool IsLegal(const Position& position, Move move) {
  // Move 0 and values beyond 16 bits are rejected before their squares index the board tables.
  if (move <= 0 || move > 0xFFFF) return false;
  const Square from = MoveFrom(move), to = MoveTo(move);
  if (!InBoardTable[from] || !InBoardTable[to]) return false;
  const PieceCode piece = position.board[from];
  if (!(position.side == Side::Red ? IsRed(piece) : IsBlack(piece))) return false;
  if (!IsLegalMove(move, position.board)) return false;
  Board after = position.board;
  MakeMove(after, move);
  return !IsInCheck(position.side, after);
}

PieceCode Play(Position& position, Move move) {
  const PieceCode captured = MakeMove(position.board, move);
  position.side = Opponent(position.side);
  position.halfmoveClock = captured != 0 ? 0 : position.halfmoveClock + 1;
  return captured;
}

bool GivesCheck(const Position& position, Move move) {
  Board after = position.board;
  MakeMove(after, move);
  return IsInCheck(Opponent(position.side), after);
}

bool HasNoLegalMove(Side side, const Board& board) {
  return LegalMoves(Position{board, side}).count == 0;
}

bool NoAttackingPieces(const Board& board) {
  // Spans rows 3..12: 0x33 is row 3, file 3, and 0xCB is row 12, file 11.
  for (int s = 0x33; s <= 0xCB; ++s)
    if (PieceTypeOf(board[s]) > Elephant) return false;
  return true;
}

Outcome GameOutcome(const Position& position) {
  // Tested first, so a position with neither attacking pieces nor a legal move is a draw, not a
  // loss.
  if (NoAttackingPieces(position.board)) return Outcome::NoAttackingPieces;
  if (HasNoLegalMove(position.side, position.board)) return Outcome::NoLegalMove;
  return Outcome::Ongoing;
}

}  // namespace vixdida
