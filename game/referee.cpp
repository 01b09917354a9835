#include "game/referee.h"

#include <algorithm>
#include <array>

#include "engine/legal_moves.h"
#include "engine/piece.h"
#include "engine/rules.h"

namespace vixdida::game {

namespace {

// FNV-1a over the playing area and the side to move: a quick filter before
// boards are compared.
std::uint64_t PositionKey(const Position& position) {
  std::uint64_t key = 1469598103934665603ULL;
  for (int row = 3; row <= 12; ++row) {
    for (Square s = row * 16 + 3; s <= row * 16 + 11; ++s) {
      key = (key ^ position.board[s]) * 1099511628211ULL;
    }
  }
  return (key ^ static_cast<std::uint64_t>(position.side)) * 1099511628211ULL;
}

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
  for (Move m : captures) {
    if (MoveTo(m) != target) continue;
    const PieceCode attacker = board[MoveFrom(m)];
    const int type = PieceTypeOf(attacker);
    if (type == General || type == Soldier) continue;
    if (WinsByKind(attacker, board[target])) return true;
    Position after{board, side};
    ::vixdida::Play(after, m);
    const MoveList replies = LegalMoves(after);
    if (std::none_of(replies.begin(), replies.end(),
                     [target](Move r) { return MoveTo(r) == target; }))
      return true;
  }
  return false;
}

}  // namespace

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

std::vector<Square> ChasedSquares(const Position& before, Move move) {
  const Side mover = before.side;
  Board after = before.board;
  MakeMove(after, move);
  if (IsInCheck(Opponent(mover), after)) return {};
  const MoveList capturesBefore = MovesOf(before.board, mover);
  const MoveList capturesAfter = MovesOf(after, mover);
  std::vector<Square> chased;
  for (int row = 3; row <= 12; ++row) {
    for (Square s = row * 16 + 3; s <= row * 16 + 11; ++s) {
      const PieceCode piece = after[s];
      if (piece == 0 || SideOf(piece) == mover || !MayBeChased(piece, s)) continue;
      if (Threatened(after, mover, capturesAfter, s) &&
          !Threatened(before.board, mover, capturesBefore, s))
        chased.push_back(s);
    }
  }
  return chased;
}

Referee::Referee() : Referee(Position{}) {}

Referee::Referee(const Position& start) { Reset(start); }

void Referee::Reset(const Position& start) {
  moves_.clear();
  plies_.assign(1, Ply{start, PositionKey(start), 0, {}, {}});
  plies_.back().verdict = JudgeLast();
}

bool Referee::AddMove(Move move) {
  if (!IsLegal(Current(), move)) return false;
  Ply next{Current(), 0, plies_.back().firstComparable, {}, {}};
  const bool capture = ::vixdida::Play(next.position, move) != 0;
  next.key = PositionKey(next.position);
  if (capture) next.firstComparable = static_cast<int>(plies_.size());
  moves_.push_back(move);
  plies_.push_back(next);
  plies_.back().verdict = JudgeLast();
  return true;
}

void Referee::TakeBack(int plies) {
  const int n = std::clamp(plies, 0, Plies());
  moves_.resize(moves_.size() - n);
  plies_.resize(plies_.size() - n);
}

int Referee::EarlierOccurrences(const Position& position, std::uint64_t key, int index,
                                int firstComparable, int& first) const {
  int count = 0;
  // The side to move alternates, so only every second ply can match.
  for (int i = index - 2; i >= firstComparable; i -= 2) {
    if (plies_[i].key == key && SamePosition(plies_[i].position, position)) {
      ++count;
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
  if (EarlierOccurrences(position, last.key, index, last.firstComparable, first) >= 2)
    return JudgeRepetition(first);
  if (position.halfmoveClock >= MoveLimitPlies) return {GameResult::Draw, EndReason::MoveLimit};
  return {};
}

Verdict Referee::JudgeRepetition(int first) const {
  // Each piece is known by its square at the first occurrence.
  std::array<int, 256> identity;
  identity.fill(-1);
  for (Square s = 0; s < 256; ++s)
    if (plies_[first].position.board[s] != 0) identity[s] = s;

  struct Conduct {
    bool allChecks = true;
    std::optional<std::vector<int>> chased;  // pieces every move so far chased
  };
  std::array<Conduct, 2> conduct;
  const int last = static_cast<int>(plies_.size()) - 1;
  for (int k = first; k < last; ++k) {
    const Position& before = plies_[k].position;
    const Move move = moves_[k];
    Conduct& c = conduct[static_cast<int>(before.side)];
    const bool check = IsInCheck(Opponent(before.side), plies_[k + 1].position.board);
    std::vector<int> chasedNow;
    if (!check) {
      c.allChecks = false;
      std::optional<std::vector<Square>>& chased = plies_[k + 1].chased;
      if (!chased) chased = ChasedSquares(before, move);
      for (Square s : *chased) chasedNow.push_back(identity[s]);
    }
    identity[MoveTo(move)] = identity[MoveFrom(move)];
    identity[MoveFrom(move)] = -1;
    if (!c.chased) {
      c.chased = std::move(chasedNow);
    } else {
      std::erase_if(*c.chased, [&chasedNow](int id) {
        return std::find(chasedNow.begin(), chasedNow.end(), id) == chasedNow.end();
      });
    }
  }
  // 2 perpetual check, 1 perpetual chase, 0 neither.
  auto rank = [](const Conduct& c) { return c.allChecks ? 2 : c.chased->empty() ? 0 : 1; };
  const int red = rank(conduct[static_cast<int>(Side::Red)]);
  const int black = rank(conduct[static_cast<int>(Side::Black)]);
  if (red == black) return {GameResult::Draw, EndReason::Repetition};
  const Side loser = red > black ? Side::Red : Side::Black;
  return LossOf(loser,
                std::max(red, black) == 2 ? EndReason::PerpetualCheck : EndReason::PerpetualChase);
}

std::vector<Move> Referee::LosingMoves() const {
  const Side mover = Current().side;
  const MoveList legal = LegalMoves(Current());
  std::vector<Move> atOnce, byReply;
  Referee scratch = *this;
  for (Move m : legal) {
    scratch.AddMove(m);
    if (RuleLossOf(scratch.Judgement(), mover)) {
      atOnce.push_back(m);
    } else if (!scratch.Judgement().Ended()) {
      // Only a reply that repeats a position a third time can end the game by
      // these rules; the full judgement is run for those alone.
      const Ply& after = scratch.plies_.back();
      const int index = static_cast<int>(scratch.plies_.size());
      for (Move r : LegalMoves(after.position)) {
        Position next = after.position;
        const bool capture = ::vixdida::Play(next, r) != 0;
        int first = 0;
        if (capture || scratch.EarlierOccurrences(next, PositionKey(next), index,
                                                  after.firstComparable, first) < 2)
          continue;
        scratch.AddMove(r);
        const bool loses = RuleLossOf(scratch.Judgement(), mover);
        scratch.TakeBack(1);
        if (loses) {
          byReply.push_back(m);
          break;
        }
      }
    }
    scratch.TakeBack(1);
  }
  std::vector<Move> losing;
  for (Move m : legal) {
    if (std::find(atOnce.begin(), atOnce.end(), m) != atOnce.end() ||
        std::find(byReply.begin(), byReply.end(), m) != byReply.end())
      losing.push_back(m);
  }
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
