/*
 * Searches a position for the strong player's move. Think builds the board, hash key, piece-square
 * sum, attacker counts and path from the game record, then deepens one ply per iteration with
 * aspiration windows around Node, which calls Quiesce at depth zero. Play and Unplay update the
 * board state in step, so each Play must be undone by its Unplay in reverse order. path_ gets one
 * entry per move played and is read by Repetition and JudgeLine; the killers, history and
 * counter-moves that RewardQuiet fills are read by ScoreMoves. Once Poll sets aborted_, every call
 * returns 0 and Think discards that iteration's scores.
 */
#include "engine/strong_search.h"

#include <algorithm>
#include <cmath>

#include "engine/movegen.h"
#include "engine/perpetual_rules.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/static_exchange.h"
#include "engine/zobrist.h"

namespace vixdida {

namespace {

// One above MateValue, so every real score, mates included, lies strictly inside the full window.
constexpr int Infinity = MateValue + 1;
// Node visits between two looks at the clock and the stop flag.
constexpr std::uint64_t PollInterval = 1024;

// Rough values for ordering captures and pruning them, by piece type.
constexpr int OrderValue[8] = {1000, 20, 20, 40, 90, 45, 10, 0};
// Used by delta pruning in Quiesce; index 0 gets MateValue, so a capture of that type always
// passes the delta test.
constexpr int CaptureGain[8] = {MateValue, 70, 70, 290, 620, 290, 70, 0};

// Ordering tiers: table move, then good captures, then killers and counter-move, then bad
// captures, then quiet moves by history. History values stay near ±HistoryLimit, far below
// BadCaptureOrder, so they never rise above a bad capture.
constexpr int HashMoveOrder = 1 << 30;
constexpr int GoodCaptureOrder = 1 << 28;
constexpr int KillerOrder = 1 << 27;
constexpr int BadCaptureOrder = 1 << 26;
constexpr int HistoryLimit = 1 << 14;
// Judged repeated lines remembered (a power of two).
constexpr std::size_t RulingCount = 4096;

// Half-width of the first window around the last score, used from depth 5 on and doubled after
// each failure.
constexpr int AspirationWindow = 35;
// Multiplied by the remaining depth in the futility test.
constexpr int FutilityMargin = 110;
constexpr int ReverseFutilityMargin = 90;
// Added to the stand-pat score and the victim's gain before a capture counts as hopeless.
constexpr int DeltaMargin = 120;
// Quiet moves searched at depth 1, 2, 3 before the rest are left out.
constexpr int LateMoveCount[4] = {0, 6, 10, 18};

// Adapters from the search's bool side to Side.
bool SideInCheck(const Board& board, bool red) {
  return IsInCheck(red ? Side::Red : Side::Black, board);
}

void GenerateFor(const Board& board, bool red, MoveList& list) {
  GenerateMoves(red ? Side::Red : Side::Black, board, list);
}

// Horse, chariot or cannon, found by type range; attackers_ counts these, and null move needs the
// side to move to have one.
bool IsAttackingPiece(PieceCode p) { return (p & 7) >= Horse && (p & 7) <= Cannon; }

// r = round(ln d · ln m / 2.2); row and column 0 stay 0. For depth 8 and move 10: 2.079 · 2.303 /
// 2.2 = 2.18, plus 0.5, truncated to 2.
struct ReductionTable {
  std::array<std::array<std::int8_t, 64>, 64> r{};
  ReductionTable() {
    for (int d = 1; d < 64; ++d)
      for (int m = 1; m < 64; ++m)
        r[d][m] = static_cast<std::int8_t>(0.5 + std::log(d) * std::log(m) / 2.2);
  }
};

// Built once on first use; depth and move number past 63 use the last row or column.
int Reduction(int depth, int moveNumber) {
  static const ReductionTable table;
  return table.r[std::min(depth, 63)][std::min(moveNumber, 63)];
}

// Moves the highest-ordered remaining move to position i.
void PickNext(MoveList& list, int* scores, int i) {
  // One selection step per move, so moves after a cutoff are never sorted.
  int best = i;
  for (int j = i + 1; j < list.count; ++j)
    if (scores[j] > scores[best]) best = j;
  std::swap(list.moves[i], list.moves[best]);
  std::swap(scores[i], scores[best]);
}

}  // namespace

// history_ holds one 65536-entry half per side, indexed by the low 16 bits of the move;
// counterMoves_ is indexed by the low 16 bits of the previous move.
StrongSearch::StrongSearch(const std::atomic<bool>* stop, std::size_t hashMb)
    : stop_(stop),
      table_(hashMb),
      rulings_(RulingCount),
      history_(2 * 65536, 0),
      counterMoves_(65536, 0) {}

void StrongSearch::Clear() {
  table_.Clear();
  std::fill(history_.begin(), history_.end(), 0);
  std::fill(counterMoves_.begin(), counterMoves_.end(), 0);
  std::fill(rulings_.begin(), rulings_.end(), RulingEntry{});
  killers_ = {};
}

std::int64_t StrongSearch::ElapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

// Schedules the next poll first. The stop flag also sets cancelled_, so Think returns no move; the
// node and time limits set only aborted_ and keep the best move found.
void StrongSearch::Poll() {
  nextPoll_ = nodes_ + PollInterval;
  if (stop_ && stop_->load(std::memory_order_relaxed)) {
    aborted_ = cancelled_ = true;
    return;
  }
  if (limits_.nodes && nodes_ >= limits_.nodes) aborted_ = true;
  if (limits_.timeMs && ElapsedMs() >= limits_.timeMs) aborted_ = true;
}

// Updates key, piece-square sum and the captured side's attacker count along with the board; the
// returned capture is what Unplay needs.
PieceCode StrongSearch::Play(Move m) {
  const int from = MoveFrom(m), to = MoveTo(m);
  const PieceCode moved = board_[from], captured = board_[to];
  key_ ^= ZobristPieceKeys[moved][from] ^ ZobristPieceKeys[moved][to] ^ ZobristRedToMove;
  pieceSquare_ += eval_.PieceSquare(moved, to) - eval_.PieceSquare(moved, from);
  if (captured) {
    key_ ^= ZobristPieceKeys[captured][to];
    pieceSquare_ -= eval_.PieceSquare(captured, to);
    if (IsAttackingPiece(captured)) --attackers_[IsRed(captured) ? 1 : 0];
  }
  board_[to] = moved;
  board_[from] = 0;
  red_ = !red_;
  return captured;
}

// The exact reverse of Play; it needs the piece that Play returned, and the moves must be undone
// last first.
void StrongSearch::Unplay(Move m, PieceCode captured) {
  const int from = MoveFrom(m), to = MoveTo(m);
  const PieceCode moved = board_[to];
  board_[from] = moved;
  board_[to] = captured;
  red_ = !red_;
  key_ ^= ZobristPieceKeys[moved][from] ^ ZobristPieceKeys[moved][to] ^ ZobristRedToMove;
  pieceSquare_ -= eval_.PieceSquare(moved, to) - eval_.PieceSquare(moved, from);
  if (captured) {
    key_ ^= ZobristPieceKeys[captured][to];
    pieceSquare_ += eval_.PieceSquare(captured, to);
    if (IsAttackingPiece(captured)) ++attackers_[IsRed(captured) ? 1 : 0];
  }
}

// contempt_ is in the root side's view: with contempt 30, a draw scores -30 wherever the root side
// moves and +30 wherever the opponent moves.
int StrongSearch::DrawScore() const { return red_ == rootRed_ ? -contempt_ : contempt_; }

// Whether the current position (the last of the path) occurred before with
// only reversible moves since; then `score` is its value for the side to move.
bool StrongSearch::Repetition(int& score) {
  // n is the current position; j steps back two at a time, since only positions with the same side
  // to move can repeat, and the scan ends at the first capture or null move.
  const int n = static_cast<int>(path_.size()) - 1;
  for (int j = n - 2; j >= 0; j -= 2) {
    if (path_[j + 1].irreversible || path_[j + 2].irreversible) return false;
    if (path_[j].key != key_) continue;
    // Moves into n, n-2, ... were the opponent's; into n-1, n-3, ... ours.
    // Checks alone decide most lines without a look at the board.
    bool opponentChecks = true, ownChecks = true;
    for (int k = n; k > j; k -= 2) opponentChecks = opponentChecks && path_[k].check;
    for (int k = n - 1; k > j; k -= 2) ownChecks = ownChecks && path_[k].check;
    const Side us = red_ ? Side::Red : Side::Black;
    RepetitionRuling ruling;
    // A side checking on every move of the cycle while the other did not loses by perpetual check.
    // When both checked on every move, the ruling stays default-constructed and no judge is asked;
    // when neither did, the full rules decide.
    if (ownChecks != opponentChecks)
      ruling = {Perpetual::Check, ownChecks ? us : Opponent(us)};
    else if (!ownChecks)
      ruling = JudgeLine(j);
    if (ruling.breach == Perpetual::None)
      score = DrawScore();
    else
      score = ruling.loser == us ? -PerpetualCheckValue : PerpetualCheckValue;
    return true;
  }
  return false;
}

// The ruling on the line from path_[first] to the current position, by the
// full rules: remembered, since the search meets the same lines again and again.
RepetitionRuling StrongSearch::JudgeLine(int first) {
  const int n = static_cast<int>(path_.size()) - 1;
  // Mixes the line's length and each key with its offset, so the same positions in another order
  // or count give another key. The mask needs rulings_ to be a power of two, and a collision just
  // overwrites the slot.
  std::uint64_t lineKey = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(n - first);
  for (int k = first; k <= n; ++k)
    lineKey = (lineKey ^ path_[k].key) * 0x100000001B3ULL + k - first;
  RulingEntry& entry = rulings_[lineKey & (rulings_.size() - 1)];
  if (entry.lineKey == lineKey) return entry.ruling;

  // Back from the current board to the line's first position; no move of
  // the line captured.
  std::vector<Move> moves(n - first);
  // The line has no capture, so moving each piece back and emptying its target rebuilds the first
  // position; moves are stored oldest first.
  Board board = board_;
  for (int k = n; k > first; --k) {
    const Move m = path_[k].move;
    if (m == 0) return {};  // a history without its moves: judged a plain repetition
    moves[k - first - 1] = m;
    board[MoveFrom(m)] = board[MoveTo(m)];
    board[MoveTo(m)] = 0;
  }
  entry = {lineKey, JudgeRepeatedLine({board, red_ ? Side::Red : Side::Black}, moves)};
  return entry.ruling;
}

// A draw, unless the side to move has no legal move: that loses first.
int StrongSearch::MoveLimitScore(int ply) {
  // Tries pseudo-legal moves until one leaves the mover out of check; with none, the side to move
  // is mated at this ply.
  MoveList list;
  GenerateFor(board_, red_, list);
  const bool mover = red_;
  for (Move m : list) {
    const PieceCode captured = Play(m);
    const bool legal = !SideInCheck(board_, mover);
    Unplay(m, captured);
    if (legal) return DrawScore();
  }
  return -MateValue + ply;
}

void StrongSearch::ScoreMoves(const MoveList& list, int* scores, Move hashMove, int ply,
                              Move previous) const {
  const int sideBase = red_ ? 65536 : 0;
  const Move counter = previous ? counterMoves_[previous & 0xFFFF] : 0;
  for (int i = 0; i < list.count; ++i) {
    const Move m = list.moves[i];
    const PieceCode victim = board_[MoveTo(m)];
    if (m == hashMove) {
      scores[i] = HashMoveOrder;
    } else if (victim) {
      const int v = OrderValue[victim & 7], a = OrderValue[board_[MoveFrom(m)] & 7];
      // Good when the victim is worth at least the attacker or the exchange does not lose. Within
      // a tier, victim·16 minus attacker: a piece valued 90 taking one valued 20, if good, scores
      // GoodCaptureOrder + 320 − 90.
      const bool good = v >= a || StaticExchange(board_, m) >= 0;
      scores[i] = (good ? GoodCaptureOrder : BadCaptureOrder) + v * 16 - a;
    } else if (m == killers_[ply][0]) {
      scores[i] = KillerOrder + 3;
    } else if (m == killers_[ply][1]) {
      scores[i] = KillerOrder + 2;
    } else if (m == counter) {
      scores[i] = KillerOrder + 1;
    } else {
      scores[i] = history_[sideBase + (m & 0xFFFF)];
    }
  }
}

void StrongSearch::RewardQuiet(Move m, int depth, int ply, Move previous, const Move* tried,
                               int triedCount) {
  // Shifts the killers only for a new move, so both slots never hold the same move.
  if (killers_[ply][0] != m) {
    killers_[ply][1] = killers_[ply][0];
    killers_[ply][0] = m;
  }
  if (previous) counterMoves_[previous & 0xFFFF] = m;
  const int sideBase = red_ ? 65536 : 0;
  // Bonus depth², capped at 400. The update shrinks as |h| nears HistoryLimit: h = 8192 with bonus
  // 400 gains 400 − 200 = 200. Quiet moves tried earlier without a cutoff lose the same amount.
  const int bonus = std::min(depth * depth, 400);
  auto update = [&](Move q, int delta) {
    std::int32_t& h = history_[sideBase + (q & 0xFFFF)];
    h += delta - h * std::abs(delta) / HistoryLimit;
  };
  update(m, bonus);
  for (int i = 0; i < triedCount; ++i)
    if (tried[i] != m) update(tried[i], -bonus);
}

// Triangular PV: this ply's line is m followed by the child's line; the length is at least ply +
// 1.
void StrongSearch::UpdatePv(int ply, Move m) {
  pv_[ply][ply] = m;
  const int childEnd = pvLength_[ply + 1];
  for (int i = ply + 1; i < childEnd; ++i) pv_[ply][i] = pv_[ply + 1][i];
  pvLength_[ply] = std::max(childEnd, ply + 1);
}

// Repetition and the move limit are checked before the table, because their scores depend on the
// path. Any stored entry can cut here, whatever its depth.
int StrongSearch::Quiesce(int alpha, int beta, int ply) {
  pvLength_[ply] = ply;
  ++nodes_;
  if (nodes_ >= nextPoll_) Poll();
  if (aborted_) return 0;
  if (ply > selDepth_) selDepth_ = ply;
  int repetition;
  if (Repetition(repetition)) return repetition;
  if (path_.back().clock >= MoveLimitPlies) return MoveLimitScore(ply);
  const bool inCheck = path_.back().check;
  if (ply >= MaxStrongPly) return inCheck ? 0 : eval_.Evaluate(board_, pieceSquare_, red_);

  Move hashMove = 0;
  int staticEval = -Infinity;
  if (const TableEntry* entry = table_.Probe(key_)) {
    hashMove = entry->move;
    const int s = ScoreFromTable(entry->score, ply);
    if (!NearMoveLimit() &&
        (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && s >= beta) ||
         (entry->bound == Bound::Upper && s <= alpha)))
      return s;
    staticEval = entry->eval;
  }

  const int originalAlpha = alpha;
  // In check with no legal evasion, this mated score is returned.
  int best = -MateValue + ply;
  int standPat = 0;
  if (!inCheck) {
    if (staticEval == -Infinity) staticEval = eval_.Evaluate(board_, pieceSquare_, red_);
    standPat = best = staticEval;
    if (best >= beta) return best;
    alpha = std::max(alpha, best);
  }

  MoveList list;
  GenerateFor(board_, red_, list);
  // Out of check only captures are searched; in check every evasion is.
  if (!inCheck) {
    int n = 0;
    for (int i = 0; i < list.count; ++i)
      if (board_[MoveTo(list.moves[i])] != 0) list.moves[n++] = list.moves[i];
    list.count = n;
  }
  int scores[MaxMoves];
  ScoreMoves(list, scores, hashMove, ply, 0);
  const bool mover = red_;
  Move bestMove = 0;
  for (int i = 0; i < list.count; ++i) {
    PickNext(list, scores, i);
    const Move m = list.moves[i];
    const PieceCode victim = board_[MoveTo(m)];
    if (!inCheck) {
      // For example, stand pat −300, gain 70, margin 120 give −110, which is not above alpha −100,
      // so the capture is skipped.
      if (standPat + CaptureGain[victim & 7] + DeltaMargin <= alpha) continue;
      // A capture that loses material in the exchange is left out.
      if (scores[i] < GoodCaptureOrder) continue;
    }
    const PieceCode captured = Play(m);
    // Moves are pseudo-legal; one leaving the mover in check is undone and skipped.
    if (SideInCheck(board_, mover)) {
      Unplay(m, captured);
      continue;
    }
    path_.push_back(
        {key_, SideInCheck(board_, red_), captured != 0, m, captured ? 0 : path_.back().clock + 1});
    const int v = -Quiesce(-beta, -alpha, ply + 1);
    path_.pop_back();
    Unplay(m, captured);
    if (aborted_) return 0;
    if (v > best) {
      best = v;
      if (v > alpha) {
        alpha = v;
        bestMove = m;
        UpdatePv(ply, m);
        if (v >= beta) break;
      }
    }
  }
  const Bound bound = best >= beta           ? Bound::Lower
                      : best > originalAlpha ? Bound::Exact
                                             : Bound::Upper;
  // Stored with depth 0; perpetual scores are kept out, as in Node.
  if (std::abs(best) != PerpetualCheckValue)
    table_.Store(key_, bestMove, ScoreToTable(best, ply), inCheck ? 0 : staticEval, 0, bound);
  return best;
}

int StrongSearch::Node(int alpha, int beta, int depth, int ply, bool nullAllowed) {
  if (depth <= 0) return Quiesce(alpha, beta, ply);
  pvLength_[ply] = ply;
  ++nodes_;
  if (nodes_ >= nextPoll_) Poll();
  if (aborted_) return 0;
  if (ply > selDepth_) selDepth_ = ply;

  const bool root = ply == 0;
  // A window wider than one point marks a PV node; null-window searches elsewhere are cut more
  // freely.
  const bool pvNode = beta - alpha > 1;
  const bool inCheck = path_.back().check;
  if (!root) {
    int repetition;
    if (Repetition(repetition)) return repetition;
    if (path_.back().clock >= MoveLimitPlies) return MoveLimitScore(ply);
    if (ply >= MaxStrongPly) return inCheck ? 0 : eval_.Evaluate(board_, pieceSquare_, red_);
    // No mate found below can beat one already found nearer the root.
    alpha = std::max(alpha, -MateValue + ply);
    beta = std::min(beta, MateValue - ply - 1);
    if (alpha >= beta) return alpha;
  }

  Move hashMove = 0;
  int staticEval = -Infinity;
  const TableEntry* entry = table_.Probe(key_);
  if (entry) {
    hashMove = entry->move;
    // Cuts only outside PV nodes, with enough stored depth and away from the move limit.
    if (!pvNode && entry->depth >= depth && !NearMoveLimit()) {
      const int s = ScoreFromTable(entry->score, ply);
      if (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && s >= beta) ||
          (entry->bound == Bound::Upper && s <= alpha))
        return s;
    }
    // In check, staticEval stays −Infinity; every pruning test below needs the side not to be in
    // check.
    if (!inCheck) staticEval = entry->eval;
  } else if (!inCheck) {
    staticEval = eval_.Evaluate(board_, pieceSquare_, red_);
  }

  // Skipped near mate bounds, so a static score never replaces a mate. Reverse futility at depth
  // 2: eval 300 − 180 = 120 ≥ beta 100 returns 300.
  if (!pvNode && !inCheck && !IsMateScore(beta)) {
    // The position stands so well that a shallow search would not find a reply.
    if (depth <= 3 && staticEval - ReverseFutilityMargin * depth >= beta) return staticEval;
    // Null move: passing still holds beta, so a real move will too.
    if (nullAllowed && depth >= 2 && staticEval >= beta && attackers_[red_ ? 1 : 0] > 0) {
      // Reduction 2 + depth/4 + up to 2 for the surplus: depth 8 with eval beta + 450 gives 2 + 2
      // + 2 = 6, so the child searches at depth 1.
      const int r = 2 + depth / 4 + std::min(2, (staticEval - beta) / 200);
      key_ ^= ZobristRedToMove;
      red_ = !red_;
      // The pass is marked irreversible so Repetition stops there, and moveAt_ 0 gives the reply
      // no counter-move.
      path_.push_back({key_, false, true, 0, path_.back().clock + 1});
      moveAt_[ply + 1] = 0;
      const int v = -Node(-beta, -beta + 1, depth - 1 - r, ply + 1, false);
      path_.pop_back();
      red_ = !red_;
      key_ ^= ZobristRedToMove;
      if (aborted_) return 0;
      // A mate found after a pass is not proven by a real move, so beta is returned instead.
      if (v >= beta) return IsMateScore(v) ? beta : v;
    }
  }

  // Without a table move, a shallower search of this node finds one.
  if (pvNode && hashMove == 0 && depth >= 5) {
    // Only its table entry is used; the shallow search overwrote this ply's PV length, which is
    // reset.
    Node(alpha, beta, depth - 3, ply, false);
    if (aborted_) return 0;
    if (const TableEntry* e = table_.Probe(key_)) hashMove = e->move;
    pvLength_[ply] = ply;
  }

  MoveList list;
  GenerateFor(board_, red_, list);
  int scores[MaxMoves];
  const Move previous = moveAt_[ply];
  ScoreMoves(list, scores, hashMove, ply, previous);

  const bool mover = red_;
  const int originalAlpha = alpha;
  int best = -Infinity;
  Move bestMove = 0;
  int legal = 0;
  Move quiets[MaxMoves];
  int quietCount = 0;
  for (int i = 0; i < list.count; ++i) {
    PickNext(list, scores, i);
    const Move m = list.moves[i];
    if (root && !excludedRoot_.empty() &&
        std::find(excludedRoot_.begin(), excludedRoot_.end(), m) != excludedRoot_.end())
      continue;
    const PieceCode captured = Play(m);
    if (SideInCheck(board_, mover)) {
      Unplay(m, captured);
      continue;
    }
    const bool givesCheck = SideInCheck(board_, red_);
    const bool quiet = captured == 0;
    ++legal;

    // The first legal move, check evasions, checking moves and mate-bounded windows are never
    // pruned.
    if (!pvNode && !inCheck && !givesCheck && legal > 1 && !IsMateScore(alpha)) {
      // Futility: a quiet move near the leaves cannot lift a hopeless score.
      const bool futile = quiet && depth <= 2 && staticEval + FutilityMargin * depth <= alpha;
      // Late moves: near the leaves, quiet moves this far down the order seldom matter.
      const bool late = quiet && depth <= 3 && quietCount >= LateMoveCount[depth];
      // A capture losing material in the exchange, near the leaves.
      const bool losing = !quiet && depth <= 2 && scores[i] < GoodCaptureOrder;
      if (futile || late || losing) {
        Unplay(m, captured);
        continue;
      }
    }

    path_.push_back({key_, givesCheck, !quiet, m, quiet ? path_.back().clock + 1 : 0});
    moveAt_[ply + 1] = m;
    // Check extensions stop at ply 2·rootDepth_ + 4 (ply 16 at depth 6), so checks cannot lengthen
    // a line without end.
    const int extension = givesCheck && ply < 2 * rootDepth_ + 4 ? 1 : 0;
    const int newDepth = depth - 1 + extension;
    int v;
    if (legal == 1) {
      v = -Node(-beta, -alpha, newDepth, ply + 1, true);
    } else {
      int r = 0;
      // Only quiet moves after the third legal one, below the killers. Depth 6, move 8: 1.792 ·
      // 2.079 / 2.2 + 0.5 gives 2, one less in a PV node, one more with negative history; the
      // clamp keeps the child at depth 1 or more.
      if (depth >= 3 && quiet && !inCheck && !givesCheck && legal > 3 && scores[i] < KillerOrder) {
        r = Reduction(depth, legal) - (pvNode ? 1 : 0);
        if (scores[i] < 0) ++r;
        r = std::clamp(r, 0, newDepth - 1);
      }
      v = -Node(-alpha - 1, -alpha, newDepth - r, ply + 1, true);
      if (v > alpha && r > 0) v = -Node(-alpha - 1, -alpha, newDepth, ply + 1, true);
      // In a non-PV node beta is alpha + 1, so this full-window search runs only in PV nodes.
      if (v > alpha && v < beta) v = -Node(-beta, -alpha, newDepth, ply + 1, true);
    }
    path_.pop_back();
    Unplay(m, captured);
    if (aborted_) return 0;

    if (v > best) {
      best = v;
      if (v > alpha) {
        alpha = v;
        bestMove = m;
        UpdatePv(ply, m);
        // Kept so that an iteration cut short can still give its best move so far.
        if (root) {
          iterationBest_ = m;
          iterationScore_ = v;
          iterationPv_.assign(pv_[0].begin(), pv_[0].begin() + pvLength_[0]);
        }
        if (v >= beta) {
          // quiets holds only the quiet moves tried before this one, since m is added after this
          // point.
          if (quiet) RewardQuiet(m, depth, ply, previous, quiets, quietCount);
          break;
        }
      }
    }
    if (quiet) quiets[quietCount++] = m;
  }

  if (legal == 0) return -MateValue + ply;  // no legal move loses, in check or not

  const Bound bound = best >= beta           ? Bound::Lower
                      : best > originalAlpha ? Bound::Exact
                                             : Bound::Upper;
  // A perpetual's score belongs to the line that led here, not to the position.
  if (std::abs(best) != PerpetualCheckValue)
    table_.Store(key_, bestMove, ScoreToTable(best, ply), inCheck ? 0 : staticEval, depth, bound);
  return best;
}

// Rejects 0, excluded moves, moves not generated here, and moves leaving the mover in check; it
// works on a copy, so the search board is untouched.
bool StrongSearch::IsLegalAtRoot(Move m) const {
  if (m == 0) return false;
  if (std::find(excludedRoot_.begin(), excludedRoot_.end(), m) != excludedRoot_.end()) return false;
  MoveList list;
  GenerateFor(board_, red_, list);
  if (std::find(list.begin(), list.end(), m) == list.end()) return false;
  Board copy = board_;
  MakeMove(copy, m);
  return !SideInCheck(copy, red_);
}

StrongResult StrongSearch::Think(const Position& position, const std::vector<RecordedPly>& history,
                                 const StrongLimits& limits,
                                 const StrongIterationCallback& onIteration) {
  start_ = Clock::now();
  limits_ = limits;
  // Out-of-range depths are clamped to 1..StrongMaxDepth.
  const int maxDepth = std::clamp(limits.depth, 1, StrongMaxDepth);

  board_ = position.board;
  red_ = position.side == Side::Red;
  key_ = PositionKey(board_, red_);
  pieceSquare_ = eval_.PieceSquareSum(board_);
  attackers_[0] = attackers_[1] = 0;
  for (int s = 0x33; s <= 0xCB; ++s)
    if (board_[s] && IsAttackingPiece(board_[s])) ++attackers_[IsRed(board_[s]) ? 1 : 0];
  path_.clear();
  // The record is used only when its last key matches this position; its entries get clock 0
  // except the last, set below.
  if (!history.empty() && history.back().key == key_) {
    for (const RecordedPly& p : history) path_.push_back({p.key, p.check, p.capture, p.move, 0});
  } else {
    path_.push_back({key_, SideInCheck(board_, red_), false, 0, 0});
  }
  path_.front().irreversible = true;  // nothing before the first known position
  path_.back().clock = position.halfmoveClock;

  nodes_ = 0;
  nextPoll_ = PollInterval;
  aborted_ = cancelled_ = false;
  table_.NewSearch();
  killers_ = {};
  // History is quartered, not cleared, and the table is kept across thinks.
  for (std::int32_t& h : history_) h /= 4;
  moveAt_ = {};
  rootRed_ = red_;
  const int rootEval = eval_.Evaluate(board_, pieceSquare_, red_);
  // Over +150 the root side pays 30 for a draw; under −150 it gains 30; otherwise draws score 0.
  contempt_ = rootEval > 150 ? 30 : rootEval < -150 ? -30 : 0;

  StrongResult result;
  Move fallback = 0;
  {
    MoveList list;
    GenerateFor(board_, red_, list);
    for (Move m : list)
      if (IsLegalAtRoot(m)) {
        fallback = m;
        break;
      }
  }
  if (fallback == 0) return result;  // no legal move

  int score = 0;
  for (int depth = 1; depth <= maxDepth; ++depth) {
    // Soft time is checked only before an iteration starts, and never before depth 1.
    if (depth > 1 && limits_.softMs && ElapsedMs() >= limits_.softMs) break;
    rootDepth_ = depth;
    selDepth_ = 0;
    iterationBest_ = 0;
    int delta = AspirationWindow;
    int alpha = -Infinity, beta = Infinity;
    if (depth >= 5 && !IsMateScore(score)) {
      alpha = score - delta;
      beta = score + delta;
    }
    int v = 0;
    for (;;) {
      v = Node(alpha, beta, depth, 0, false);
      if (aborted_) break;
      // Fail low pulls beta to the old midpoint and lowers alpha; fail high raises beta. Score 50
      // gives window 15..85; v = 10 sets beta 50, alpha −25, then delta 70. Past 600 the window
      // opens fully.
      if (v <= alpha) {
        beta = (alpha + beta) / 2;
        alpha = std::max(v - delta, -Infinity);
      } else if (v >= beta) {
        beta = std::min(v + delta, Infinity);
      } else {
        break;
      }
      delta *= 2;
      if (delta > 600) alpha = -Infinity, beta = Infinity;
    }
    if (aborted_) {
      // A move of the unfinished iteration replaces the last iteration's only
      // when it scored at least as well: after a fail low, the first move to
      // lift the reopened window may be poor.
      if (iterationBest_ && !cancelled_ && (result.depth == 0 || iterationScore_ >= result.score)) {
        result.move = iterationBest_;
        result.score = iterationScore_;
        result.pv = iterationPv_;
      }
      break;
    }
    score = v;
    // iterationBest_ stays 0 when no root move raised alpha; the earlier move is then kept.
    result.move = iterationBest_ ? iterationBest_ : result.move;
    result.score = v;
    result.depth = depth;
    result.pv = iterationPv_;
    if (onIteration) onIteration({depth, selDepth_, v, nodes_, ElapsedMs(), result.pv});
    // A mate within the full-width depth is proven: deeper iterations find no other.
    if (IsMateScore(v) && MateValue - std::abs(v) <= depth) break;
  }
  result.nodes = nodes_;
  // A cancelled think gives no move and no PV, even after completed iterations.
  if (cancelled_) {
    result.move = 0;
    result.pv.clear();
    result.cancelled = true;
    return result;
  }
  // Covers a move of 0 or one no longer legal at the root.
  if (!IsLegalAtRoot(result.move)) {
    result.move = fallback;
    result.pv = {fallback};
  }
  return result;
}

}  // namespace vixdida
