#include "engine/search.h"

#include <algorithm>
#include <chrono>

#include "engine/check_guard.h"
#include "engine/evaluation.h"
#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"

namespace vixdida {

namespace {

// Node calls between two looks at the stop flag.
constexpr std::uint64_t PollInterval = 4096;

}  // namespace

void Search::RecomputeSearchScore() { score_ = EvaluateBoard(board_); }

void Search::Poll() {
  nextPoll_ = nodes_ + PollInterval;
  if (stop_ && stop_->load(std::memory_order_relaxed)) aborted_ = true;
}

template <bool Red>
int Search::SearchNode(int beta, int alpha, int depth, int ply) {
  ++nodes_;
  if (depth == 0) return score_;
  if (nodes_ >= nextPoll_) {
    Poll();
    if (aborted_) return 0;
  }

  constexpr Side side = Red ? Side::Red : Side::Black;
  constexpr PieceCode own = Red ? RedFlag : BlackFlag;
  std::uint8_t* b = board_.data();
  int best = Red ? ply - MateScore : MateScore - ply;
  Move bestMove = 0;
  const CheckGuard<Red> guard(board_);

  // Whether m, pseudo-legal, keeps the mover's general unattacked.
  auto isLegal = [&](Move m) {
    const int from = MoveFrom(m), to = MoveTo(m);
    if (!guard.MayExpose(from, to)) return true;
    const PieceCode moved = b[from], captured = b[to];
    b[to] = moved;
    b[from] = 0;
    const bool legal = !guard.Attacked(board_, from, to);
    b[from] = moved;
    b[to] = captured;
    return legal;
  };

  // Searches m when it is legal and sets v; false when it is not.
  auto tryMove = [&](Move m, int& v) {
    if (!isLegal(m)) return false;
    const int delta = MoveScoreDelta(board_, m);
    if (depth == 1) {
      ++nodes_;
      v = Red ? score_ + delta : score_ - delta;
      return true;
    }
    const int from = MoveFrom(m), to = MoveTo(m);
    const PieceCode moved = b[from], captured = b[to];
    b[to] = moved;
    b[from] = 0;
    score_ += Red ? delta : -delta;
    v = Red ? SearchBlack(beta, alpha, depth - 1, ply + 1)
            : SearchRed(beta, alpha, depth - 1, ply + 1);
    score_ -= Red ? delta : -delta;
    b[from] = moved;
    b[to] = captured;
    return true;
  };

  // Killer phase: improvements narrow the window but are never credited.
  const Move killer1 = killers_.Get(ply, 1), killer2 = killers_.Get(ply, 2);
  for (Move k : {killer1, killer2}) {
    if (k == 0 || !(b[MoveFrom(k)] & own) || !IsLegalMove(k, board_)) continue;
    int v;
    if (!tryMove(k, v)) continue;
    if (aborted_) return 0;
    if (Red ? v > best : v < best) {
      if (Red ? v >= beta : v <= alpha) return v;
      if (Red) {
        if (v > alpha) alpha = v;
      } else {
        if (v < beta) beta = v;
      }
      best = v;
    }
  }

  MoveList list;
  GenerateMoves(side, board_, list);
  const int n = list.count;
  Move* moves = list.moves;
  const std::int32_t* h = history_.data();

  if (depth == 1) {
    // Every child is a leaf worth the score after the move. Unless some move
    // reaches the cutoff bound, all legal moves get searched whatever their
    // order, and the order only decides which of the best ones is credited.
    int values[MaxMoves];
    bool mayCut = false;
    for (int i = 0; i < n; ++i) {
      const Move m = moves[i];
      const int delta = MoveScoreDelta(board_, m);
      const int v = values[i] = Red ? score_ + delta : score_ - delta;
      if ((Red ? v >= beta : v <= alpha) && m != killer1 && m != killer2) mayCut = true;
    }
    if (!mayCut) return FrontierAllNode<Red>(moves, values, n, best, killer1, killer2, isLegal);
  }

  std::int32_t keys[MaxMoves];
  for (int i = 0; i < n; ++i) keys[i] = h[moves[i]];
  for (int i = 0; i < n; ++i) {
    SortPass(moves, keys, n, i);
    const Move m = moves[i];
    if (m == killer1 || m == killer2) continue;
    int v;
    if (!tryMove(m, v)) continue;
    if (aborted_) return 0;
    if (Red ? v > best : v < best) {
      if (Red ? v >= beta : v <= alpha) {
        history_.Credit(m, depth);
        killers_.Record(ply, m);
        return v;
      }
      if (Red) {
        if (v > alpha) alpha = v;
      } else {
        if (v < beta) beta = v;
      }
      best = v;
      bestMove = m;
    }
  }
  if (bestMove > 0) history_.Credit(bestMove, depth);
  return best;
}

// A node at depth 1 in which no move can cut off: every legal move other
// than the killers is a leaf call, the result is the best value, and the
// move credited is the first in history order among those reaching it, if
// it beats what the killers gave.
template <bool Red, typename IsLegal>
int Search::FrontierAllNode(Move* moves, const int* values, int n, int best, Move killer1,
                            Move killer2, const IsLegal& isLegal) {
  bool legal[MaxMoves];
  int top = best;
  std::uint64_t leaves = 0;
  for (int i = 0; i < n; ++i) {
    legal[i] = moves[i] != killer1 && moves[i] != killer2 && isLegal(moves[i]);
    if (!legal[i]) continue;
    ++leaves;
    if (Red ? values[i] > top : values[i] < top) top = values[i];
  }
  nodes_ += leaves;
  if (top == best) return best;

  // The first in sorted order is among those with the highest counter; only
  // a tie there needs the exchange sort itself.
  const std::int32_t* h = history_.data();
  std::int32_t topKey = -1;
  int first = -1, ties = 0;
  for (int i = 0; i < n; ++i) {
    if (!legal[i] || values[i] != top) continue;
    const std::int32_t key = h[moves[i]];
    if (first < 0 || key > topKey) {
      topKey = key;
      first = i;
      ties = 1;
    } else if (key == topKey) {
      ++ties;
    }
  }
  Move chosen = moves[first];
  if (ties > 1) {
    constexpr Move tag = 1 << 16;
    std::int32_t keys[MaxMoves];
    for (int i = 0; i < n; ++i) {
      keys[i] = h[moves[i]];
      if (legal[i] && values[i] == top && keys[i] == topKey) moves[i] |= tag;
    }
    for (int i = 0;; ++i) {
      SortPass(moves, keys, n, i);
      if (moves[i] & tag) {
        chosen = moves[i] & (tag - 1);
        break;
      }
    }
  }
  history_.Credit(chosen, 1);
  return top;
}

int Search::SearchRed(int beta, int alpha, int depth, int ply) {
  return SearchNode<true>(beta, alpha, depth, ply);
}

int Search::SearchBlack(int beta, int alpha, int depth, int ply) {
  return SearchNode<false>(beta, alpha, depth, ply);
}

template <bool Red>
int Search::RootSearch(int depth) {
  constexpr Side side = Red ? Side::Red : Side::Black;
  MoveList list;
  GenerateMoves(side, board_, list);
  SortByHistory(list, history_);
  int best = Red ? -MateScore : MateScore;
  for (Move m : list) {
    if (!excludedRoot_.empty() &&
        std::find(excludedRoot_.begin(), excludedRoot_.end(), m) != excludedRoot_.end())
      continue;
    const int delta = MoveScoreDelta(board_, m);
    const PieceCode captured = MakeMove(board_, m);
    if (!IsInCheck(side, board_)) {
      score_ += Red ? delta : -delta;
      const int v = Red ? SearchBlack(MateScore, best, depth - 1, 1)
                        : SearchRed(best, -MateScore, depth - 1, 1);
      score_ -= Red ? delta : -delta;
      if (aborted_) {
        UnmakeMove(board_, m, captured);
        return 0;
      }
      if (Red ? v > best : v < best) {
        best = v;
        bestRootMove_ = m;
      }
    }
    UnmakeMove(board_, m, captured);
  }
  if (bestRootMove_ != 0) history_.Credit(bestRootMove_, depth);
  return Red ? best : -best;
}

int Search::RootSearchRed(int depth) { return RootSearch<true>(depth); }
int Search::RootSearchBlack(int depth) { return RootSearch<false>(depth); }

template <typename KeepGoing>
SearchResult Search::Think(Side side, const Board& board, const IterationCallback& onIteration,
                           KeepGoing keepGoing) {
  using Clock = std::chrono::steady_clock;
  bestRootMove_ = 0;
  board_ = board;
  RecomputeSearchScore();
  history_.Clear();
  killers_.Clear();
  aborted_ = false;
  const auto start = Clock::now();
  auto elapsedMs = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  };

  SearchResult result;
  for (int depth = 1; depth <= MaxSearchDepth; ++depth) {
    if (!keepGoing(depth, elapsedMs())) break;
    if (stop_ && stop_->load(std::memory_order_relaxed)) {
      aborted_ = true;
      break;
    }
    nodes_ = 0;
    nextPoll_ = PollInterval;
    const int score = side == Side::Red ? RootSearchRed(depth) : RootSearchBlack(depth);
    if (aborted_) break;
    result.depth = depth;
    result.score = score;
    result.move = bestRootMove_;
    if (onIteration) onIteration({depth, score, bestRootMove_, nodes_, elapsedMs()});
    if (score > MateStopThreshold || score < -MateStopThreshold) break;
  }
  if (aborted_) {
    result.move = 0;
    result.cancelled = true;
  }
  return result;
}

SearchResult Search::SearchDriver(Side side, int timeLimitMs, const Board& board,
                                  const IterationCallback& onIteration) {
  return Think(side, board, onIteration,
               [timeLimitMs](int, std::int64_t elapsed) { return elapsed < timeLimitMs; });
}

SearchResult Search::SearchToDepth(const Board& board, Side side, int depth,
                                   const IterationCallback& onIteration) {
  return Think(side, board, onIteration, [depth](int d, std::int64_t) { return d <= depth; });
}

}  // namespace vixdida
