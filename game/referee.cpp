/*
 * Judges a game ply by ply. Each ply keeps its position, a hash key, the oldest ply a repeat may
 * reach and its own verdict, so AddMove judges only the new ply and TakeBack only truncates. A
 * capture moves that oldest comparable ply forward. JudgeLast checks a finished outcome first,
 * then a third occurrence, then the move limit. A third occurrence hands the moves since the first
 * one to JudgeRepeatedLine, which asks for chased squares through a callback whose results are
 * cached on the plies. LosingMoves replays candidate moves and replies on a copy of the referee.
 */
#include "game/referee.h"

#include <algorithm>

#include "engine/legal_moves.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/zobrist.h"

namespace vixdida::game {

namespace {

// The position's hash key: a quick filter before boards are compared.
std::uint64_t KeyOf(const Position& position) {
  return PositionKey(position.board, position.side == Side::Red);
}

// The halfmove clock is ignored, so the same board with the same side to move is a repeat however
// many plies apart.
bool SamePosition(const Position& a, const Position& b) {
  return a.side == b.side && a.board == b.board;
}

Verdict LossOf(Side loser, EndReason reason) {
  return {loser == Side::Red ? GameResult::BlackWins : GameResult::RedWins, reason};
}

// A loss of `side` that only the referee's rules bring about.
bool RuleLossOf(const Verdict& verdict, Side side) {
  return verdict == LossOf(side, EndReason::PerpetualCheck) ||
         verdict == LossOf(side, EndReason::PerpetualChase);
}

}  // namespace

// A verdict that is still Unfinished gives "ongoing", whatever its reason holds.
std::string VerdictText(const Verdict& verdict) {
  std::string_view result, reason;
  switch (verdict.result) {
    case GameResult::Unfinished:
      return "ongoing";
    case GameResult::RedWins:
      result = "red-wins";
      break;
    case GameResult::BlackWins:
      result = "black-wins";
      break;
    case GameResult::Draw:
      result = "draw";
      break;
  }
  switch (verdict.reason) {
    case EndReason::None:
      break;
    case EndReason::Mate:
      reason = "mate";
      break;
    case EndReason::Stalemate:
      reason = "stalemate";
      break;
    case EndReason::NoAttackers:
      reason = "no-attackers";
      break;
    case EndReason::PerpetualCheck:
      reason = "perpetual-check";
      break;
    case EndReason::PerpetualChase:
      reason = "perpetual-chase";
      break;
    case EndReason::Repetition:
      reason = "repetition";
      break;
    case EndReason::MoveLimit:
      reason = "move-limit";
      break;
  }
  return std::string(result) + " " + std::string(reason);
}

Referee::Referee() : Referee(Position{}) {}

Referee::Referee(const Position& start) { Reset(start); }

void Referee::Reset(const Position& start) {
  moves_.clear();
  // The start is ply 0 and the oldest comparable ply. Judging it at once lets a start that is
  // already mated, stalemated or at the move limit count as ended.
  plies_.assign(1, Ply{start, KeyOf(start), 0, {}, {}});
  plies_.back().verdict = JudgeLast();
}

bool Referee::AddMove(Move move) {
  if (!IsLegal(Current(), move)) return false;
  // The new ply starts as a copy of the current one and inherits its oldest comparable ply; Play
  // then changes the copy, and a nonzero result is treated as a capture.
  Ply next{Current(), 0, plies_.back().firstComparable, {}, {}};
  const bool capture = ::vixdida::Play(next.position, move) != 0;
  next.key = KeyOf(next.position);
  // After a capture the new ply becomes the oldest comparable one; its index is the vector's size
  // before the push.
  if (capture) next.firstComparable = static_cast<int>(plies_.size());
  // The move is stored and the ply pushed before JudgeLast, which reads plies_.back() and, on a
  // repetition, moves_.
  moves_.push_back(move);
  plies_.push_back(next);
  plies_.back().verdict = JudgeLast();
  return true;
}

void Referee::TakeBack(int plies) {
  // Verdicts are kept per ply, so shrinking both vectors restores the earlier judgement without
  // recomputing it; a negative count removes nothing.
  const int n = std::clamp(plies, 0, Plies());
  moves_.resize(moves_.size() - n);
  plies_.resize(plies_.size() - n);
}

int Referee::EarlierOccurrences(const Position& position, std::uint64_t key, int index,
                                int firstComparable, int& first) const {
  int count = 0;
  // The side to move alternates, so only every second ply can match.
  for (int i = index - 2; i >= firstComparable; i -= 2) {
    // The key filters out most plies before the full board comparison.
    if (plies_[i].key == key && SamePosition(plies_[i].position, position)) {
      ++count;
      // Scanning backwards, first ends at the oldest match.
      first = i;
    }
  }
  return count;
}

Verdict Referee::JudgeLast() const {
  const Ply& last = plies_.back();
  const Position& position = last.position;
  switch (GameOutcome(position)) {
    case Outcome::NoAttackingPieces:
      return {GameResult::Draw, EndReason::NoAttackers};
    case Outcome::NoLegalMove:
      return LossOf(position.side, IsInCheck(position.side, position.board) ? EndReason::Mate
                                                                            : EndReason::Stalemate);
    case Outcome::Ongoing:
      break;
  }
  int first = 0;
  const int index = static_cast<int>(plies_.size()) - 1;
  // Two earlier occurrences make this the third. For example, the same position at plies 0, 4 and
  // 8 gives a count of 2 and first 0.
  if (EarlierOccurrences(position, last.key, index, last.firstComparable, first) >= 2)
    return JudgeRepetition(first);
  if (position.halfmoveClock >= MoveLimitPlies) return {GameResult::Draw, EndReason::MoveLimit};
  return {};
}

Verdict Referee::JudgeRepetition(int first) const {
  const int last = static_cast<int>(plies_.size()) - 1;
  // These are the moves from the first occurrence up to now: first 0 and last 8 give moves_[0..7],
  // which lead back to the same position.
  const RepetitionRuling ruling = JudgeRepeatedLine(
      plies_[first].position, std::span(moves_).subspan(first, last - first),
      [this, first](int index, const Position& before) {
        // Move first+index leads to ply first+index+1, whose mutable cache stores the chased
        // squares, so later repetitions over the same plies reuse them.
        std::optional<std::vector<Square>>& chased = plies_[first + index + 1].chased;
        if (!chased) chased = ChasedSquares(before, moves_[first + index]);
        return *chased;
      });
  switch (ruling.breach) {
    case Perpetual::Check:
      return LossOf(ruling.loser, EndReason::PerpetualCheck);
    case Perpetual::Chase:
      return LossOf(ruling.loser, EndReason::PerpetualChase);
    case Perpetual::None:
      break;
  }
  // When no perpetual breach is found, a third occurrence is a draw.
  return {GameResult::Draw, EndReason::Repetition};
}

std::vector<Move> Referee::LosingMoves() const {
  const Side mover = Current().side;
  const MoveList legal = LegalMoves(Current());
  std::vector<Move> atOnce, byReply;
  // Moves are tried on a copy so this referee stays unchanged; every AddMove below is paired with
  // a TakeBack.
  Referee scratch = *this;
  for (Move m : legal) {
    scratch.AddMove(m);
    if (RuleLossOf(scratch.Judgement(), mover)) {
      atOnce.push_back(m);
    } else if (!scratch.Judgement().Ended()) {
      // Only a reply that repeats a position a third time can end the game by
      // these rules; the full judgement is run for those alone.
      const Ply& after = scratch.plies_.back();
      // This is the index the reply's ply would take, so EarlierOccurrences starts two plies below
      // it.
      const int index = static_cast<int>(scratch.plies_.size());
      for (Move r : LegalMoves(after.position)) {
        Position next = after.position;
        const bool capture = ::vixdida::Play(next, r) != 0;
        int first = 0;
        // A capturing reply would move the oldest comparable ply up to itself, so it cannot be a
        // third occurrence.
        if (capture ||
            scratch.EarlierOccurrences(next, KeyOf(next), index, after.firstComparable, first) < 2)
          continue;
        scratch.AddMove(r);
        const bool loses = RuleLossOf(scratch.Judgement(), mover);
        scratch.TakeBack(1);
        if (loses) {
          byReply.push_back(m);
          // One losing reply is enough to mark m.
          break;
        }
      }
    }
    scratch.TakeBack(1);
  }
  std::vector<Move> losing;
  // The result keeps the order of the legal moves.
  for (Move m : legal) {
    if (std::find(atOnce.begin(), atOnce.end(), m) != atOnce.end() ||
        std::find(byReply.begin(), byReply.end(), m) != byReply.end())
      losing.push_back(m);
  }
  // Of 5 legal moves, say 2 lose at once and 3 by reply: all 5 lose, so only the 2 are returned.
  // If all 5 lost at once, nothing is returned.
  if (static_cast<int>(losing.size()) < legal.count) return losing;
  if (static_cast<int>(atOnce.size()) < legal.count) return atOnce;
  return {};
}

Verdict Judge(const Position& start, std::span<const Move> moves) {
  Referee referee(start);
  for (Move m : moves)
    if (!referee.AddMove(m)) break;
  return referee.Judgement();
}

std::vector<Move> LosingMoves(const Position& start, std::span<const Move> moves) {
  Referee referee(start);
  for (Move m : moves)
    if (!referee.AddMove(m)) break;
  return referee.LosingMoves();
}

}  // namespace vixdida::game
