/*
 * Judges chases by comparing the mover's threats before and after a move, both generated as if the
 * mover were to move; the line judge then follows pieces by their first-position square and keeps,
 * per side, whether every move checked and which pieces every move chased.
 */
#include "engine/perpetual_rules.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/legal_moves.h"
#include "engine/piece.h"
#include "engine/rules.h"

namespace vixdida {

namespace {

// The general is never chased, nor a soldier still on its own half.
bool MayBeChased(PieceCode piece, Square square) {
  const int type = PieceTypeOf(piece);
  if (type == General) return false;
  return type != Soldier || !OnOwnHalf(square, piece);
}

bool WinsByKind(PieceCode attacker, PieceCode target) {
  const int a = PieceTypeOf(attacker), t = PieceTypeOf(target);
  if (a == Horse || a == Cannon) return t == Chariot;
  if (a == Advisor || a == Elephant) return t == Chariot || t == Horse || t == Cannon;
  return false;
}

// The legal moves of `side` on `board`, as if it were its turn.
MoveList MovesOf(const Board& board, Side side) { return LegalMoves(Position{board, side}); }

// Whether the side owning `captures` threatens to win the piece on `target`.
bool Threatened(const Board& board, Side side, const MoveList& captures, Square target) {
  // Only captures landing on the target matter; a capture by a general or soldier never makes a
  // threat.
  for (Move m : captures) {
    if (MoveTo(m) != target) continue;
    const PieceCode attacker = board[MoveFrom(m)];
    const int type = PieceTypeOf(attacker);
    if (type == General || type == Soldier) continue;
    if (WinsByKind(attacker, board[target])) return true;
    // Otherwise the capture is played, and the target counts as undefended when no legal reply
    // lands on its square.
    Position after{board, side};
    Play(after, m);
    const MoveList replies = LegalMoves(after);
    if (std::none_of(replies.begin(), replies.end(),
                     [target](Move r) { return MoveTo(r) == target; }))
      return true;
  }
  return false;
}

}  // namespace

std::vector<Square> ChasedSquares(const Position& before, Move move) {
  const Side mover = before.side;
  Board after = before.board;
  MakeMove(after, move);
  if (IsInCheck(Opponent(mover), after)) return {};
  // Both lists are the mover's legal moves, on the board before the move and after it; Threatened
  // looks only at those landing on the square it tests.
  const MoveList capturesBefore = MovesOf(before.board, mover);
  const MoveList capturesAfter = MovesOf(after, mover);
  std::vector<Square> chased;
  for (int row = 3; row <= 12; ++row) {
    for (Square s = row * 16 + 3; s <= row * 16 + 11; ++s) {
      const PieceCode piece = after[s];
      if (piece == 0 || SideOf(piece) == mover || !MayBeChased(piece, s)) continue;
      // Only a threat absent before the move counts, so an attack the mover already had is no
      // chase.
      if (Threatened(after, mover, capturesAfter, s) &&
          !Threatened(before.board, mover, capturesBefore, s))
        chased.push_back(s);
    }
  }
  return chased;
}

RepetitionRuling JudgeRepeatedLine(const Position& first, std::span<const Move> moves,
                                   const ChasedLookup& chased) {
  // Each piece is known by its square in the first position.
  std::array<int, 256> identity;
  identity.fill(-1);
  for (Square s = 0; s < 256; ++s)
    if (first.board[s] != 0) identity[s] = s;

  struct Conduct {
    bool allChecks = true;
    std::optional<std::vector<int>> chased;  // pieces every move so far chased
  };
  std::array<Conduct, 2> conduct;
  Position position = first;
  for (int k = 0; k < static_cast<int>(moves.size()); ++k) {
    const Move move = moves[k];
    const Position before = position;
    Play(position, move);
    // conduct is indexed by the mover's side; check tells whether the opponent, now to move, is in
    // check.
    Conduct& c = conduct[static_cast<int>(before.side)];
    const bool check = IsInCheck(position.side, position.board);
    std::vector<int> chasedNow;
    if (!check) {
      c.allChecks = false;
      // Once a side has missed a chase, its later moves cannot make it one.
      if (!c.chased || !c.chased->empty())
        for (Square s : chased ? chased(k, before) : ChasedSquares(before, move))
          chasedNow.push_back(identity[s]);
    }
    // Chased pieces are the opponent's and the move captures nothing, so their identities were
    // read correctly before the moved piece's identity is carried to its new square.
    identity[MoveTo(move)] = identity[MoveFrom(move)];
    identity[MoveFrom(move)] = -1;
    // A side's first move sets its chased set and each later move keeps only pieces it chases too;
    // a checking move contributes none, so mixing checks and chases ranks None.
    if (!c.chased) {
      c.chased = std::move(chasedNow);
    } else {
      std::erase_if(*c.chased, [&chasedNow](int id) {
        return std::find(chasedNow.begin(), chasedNow.end(), id) == chasedNow.end();
      });
    }
  }
  // Example: Red checks on every move and ranks Check, Black chases one chariot on every move and
  // ranks Chase, so Red loses with breach Check.
  auto rank = [](const Conduct& c) {
    return c.allChecks                      ? Perpetual::Check
           : !c.chased || c.chased->empty() ? Perpetual::None
                                            : Perpetual::Chase;
  };
  const Perpetual red = rank(conduct[static_cast<int>(Side::Red)]);
  const Perpetual black = rank(conduct[static_cast<int>(Side::Black)]);
  // The comparison relies on None < Chase < Check in declaration order.
  if (red == black) return {};
  return {std::max(red, black), red > black ? Side::Red : Side::Black};
}

}  // namespace vixdida
