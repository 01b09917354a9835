#include "engine/search.h"

#include <algorithm>
#include <chrono>
#include <optional>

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

// Whether the move (from, to), pseudo-legal, leaves the mover's general
// attacked: the full test, made on the board and taken back.
template <bool Red>
bool ExposesGeneral(const CheckGuard<Red>& guard, Board& board, int from, int to) {
  const Move m = MakeMoveCode(from, to);
  const PieceCode captured = MakeMove(board, m);
  const bool attacked = guard.Attacked(board, from, to);
  UnmakeMove(board, m, captured);
  return attacked;
}

// Whether m, pseudo-legal, keeps the mover's general unattacked; most moves
// are settled by the guard alone.
template <bool Red>
inline bool KeepsGeneralSafe(const CheckGuard<Red>& guard, Board& board, Move m) {
  const int from = MoveFrom(m), to = MoveTo(m);
  return !guard.MayExpose(from, to) || !ExposesGeneral(guard, board, from, to);
}

}  // namespace

void Search::RecomputeSearchScore() { score_ = EvaluateBoard(board_); }

void Search::Poll() {
  nextPoll_ = nodes_ + PollInterval;
  if (stop_ && stop_->load(std::memory_order_relaxed)) aborted_ = true;
}

// What the steps of one node share: its window, its running result and its
// killers. Red raises alpha, Black lowers beta.
template <bool Red>
struct Search::Node {
  Node(const Board& board, int alpha, int beta, int depth, int ply, Move killer1, Move killer2)
      : alpha(alpha),
        beta(beta),
        depth(depth),
        ply(ply),
        best(Red ? ply - MateScore : MateScore - ply),
        killer1(killer1),
        killer2(killer2),
        guard(board) {}

  int alpha;
  int beta;
  const int depth;
  const int ply;
  int best;           // the best value so far; at first, being mated here
  Move bestMove = 0;  // the best move of the ordered phase, credited in history
  const Move killer1;
  const Move killer2;
  const CheckGuard<Red> guard;
};

template <bool Red>
int Search::SearchNode(int alpha, int beta, int depth, int ply) {
  ++nodes_;
  if (depth == 0) return score_;
  if (nodes_ >= nextPoll_) {
    Poll();
    if (aborted_) return 0;
  }
  pv_.Begin(ply);
  Node<Red> node(board_, alpha, beta, depth, ply, killers_.Get(ply, 1), killers_.Get(ply, 2));
  if (const std::optional<int> end = SearchKillers(node)) return *end;

  MoveList list;
  GenerateMoves(Red ? Side::Red : Side::Black, board_, list);
  if (depth == 1) {
    int values[MaxMoves];
    if (!LeafValuesMayCut(node, list, values)) return FrontierAllNode(node, list, values);
  }
  return SearchOrderedMoves(node, list);
}

// The value of legal move m for the side to move at the node: the score after
// it when the node is at depth 1 (a leaf, counted here), else the search of
// the child with the node's window.
template <bool Red>
int Search::ChildValue(const Node<Red>& node, Move m) {
  const int delta = MoveScoreDelta(board_, m);
  if (node.depth == 1) {
    ++nodes_;
    return Red ? score_ + delta : score_ - delta;
  }
  const PieceCode captured = MakeMove(board_, m);
  score_ += Red ? delta : -delta;
  const int v = Red ? SearchBlack(node.alpha, node.beta, node.depth - 1, node.ply + 1)
                    : SearchRed(node.alpha, node.beta, node.depth - 1, node.ply + 1);
  score_ -= Red ? delta : -delta;
  UnmakeMove(board_, m, captured);
  return v;
}

// Takes value v of move m into the node: a cutoff when it reaches the bound
// of the mover's opponent; otherwise, when better than the best so far, it
// becomes the best, and if it lies inside the window it narrows the window
// and m with the child's line becomes the node's line.
template <bool Red>
Search::Improvement Search::Improve(Node<Red>& node, Move m, int v) {
  if (Red ? v <= node.best : v >= node.best) return Improvement::None;
  if (Red ? v >= node.beta : v <= node.alpha) return Improvement::Cutoff;
  if (Red ? v > node.alpha : v < node.beta) {
    (Red ? node.alpha : node.beta) = v;
    pv_.Set(node.ply, m);
  }
  node.best = v;
  return Improvement::Raised;
}

// The killer phase: this ply's killers, when they are legal here, go first.
// Their improvements narrow the window but are never credited. Returns the
// node's value when the node ends here: a cutoff, or 0 when the think was
// stopped.
template <bool Red>
std::optional<int> Search::SearchKillers(Node<Red>& node) {
  constexpr PieceCode own = Red ? RedFlag : BlackFlag;
  for (Move k : {node.killer1, node.killer2}) {
    if (k == 0 || !(board_[MoveFrom(k)] & own) || !IsLegalMove(k, board_)) continue;
    if (!KeepsGeneralSafe(node.guard, board_, k)) continue;
    const int v = ChildValue(node, k);
    if (aborted_) return 0;
    if (Improve(node, k, v) == Improvement::Cutoff) return v;
  }
  return std::nullopt;
}

// At depth 1 every child is a leaf worth the score after the move: fills
// `values` with them for every move of the list, and tells whether one that
// is not a killer reaches the cutoff bound. Unless one does, all legal moves
// get searched whatever their order, and the order only decides which of the
// best ones is credited.
template <bool Red>
bool Search::LeafValuesMayCut(const Node<Red>& node, const MoveList& list, int* values) const {
  bool mayCut = false;
  for (int i = 0; i < list.count; ++i) {
    const Move m = list.moves[i];
    const int delta = MoveScoreDelta(board_, m);
    const int v = values[i] = Red ? score_ + delta : score_ - delta;
    if ((Red ? v >= node.beta : v <= node.alpha) && m != node.killer1 && m != node.killer2)
      mayCut = true;
  }
  return mayCut;
}

// The ordered phase: the moves other than the killers in history order, each
// sort pass run just before its move so that a cutoff saves the rest. A
// cutoff credits its move and makes it this ply's newest killer; otherwise
// the best move found here, if any, is credited.
template <bool Red>
int Search::SearchOrderedMoves(Node<Red>& node, MoveList& list) {
  const int n = list.count;
  Move* moves = list.moves;
  const std::int32_t* h = history_.data();
  std::int32_t keys[MaxMoves];
  for (int i = 0; i < n; ++i) keys[i] = h[moves[i]];
  for (int i = 0; i < n; ++i) {
    SortPass(moves, keys, n, i);
    const Move m = moves[i];
    if (m == node.killer1 || m == node.killer2) continue;
    if (!KeepsGeneralSafe(node.guard, board_, m)) continue;
    const int v = ChildValue(node, m);
    if (aborted_) return 0;
    switch (Improve(node, m, v)) {
      case Improvement::Cutoff:
        history_.Credit(m, node.depth);
        killers_.Record(node.ply, m);
        return v;
      case Improvement::Raised:
        node.bestMove = m;
        break;
      case Improvement::None:
        break;
    }
  }
  if (node.bestMove > 0) history_.Credit(node.bestMove, node.depth);
  return node.best;
}

// A node at depth 1 in which no move can cut off: every legal move other
// than the killers is a leaf call, the result is the best value, and the
// move credited is the first in history order among those reaching it, if
// it beats what the killers gave. That move is also the one the ordered
// phase would have made the node's line.
template <bool Red>
int Search::FrontierAllNode(const Node<Red>& node, MoveList& list, const int* values) {
  const int n = list.count;
  Move* moves = list.moves;
  bool legal[MaxMoves];
  int top = node.best;
  std::uint64_t leaves = 0;
  for (int i = 0; i < n; ++i) {
    legal[i] = moves[i] != node.killer1 && moves[i] != node.killer2 &&
               KeepsGeneralSafe(node.guard, board_, moves[i]);
    if (!legal[i]) continue;
    ++leaves;
    if (Red ? values[i] > top : values[i] < top) top = values[i];
  }
  nodes_ += leaves;
  if (top == node.best) return top;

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
  if (Red ? top > node.alpha : top < node.beta) pv_.Set(node.ply, chosen);
  return top;
}

int Search::SearchRed(int alpha, int beta, int depth, int ply) {
  return SearchNode<true>(alpha, beta, depth, ply);
}

int Search::SearchBlack(int alpha, int beta, int depth, int ply) {
  return SearchNode<false>(alpha, beta, depth, ply);
}

template <bool Red>
int Search::RootSearch(int depth) {
  constexpr Side side = Red ? Side::Red : Side::Black;
  MoveList list;
  GenerateMoves(side, board_, list);
  SortByHistory(list, history_);
  pv_.Begin(0);
  int best = Red ? -MateScore : MateScore;
  for (Move m : list) {
    if (!excludedRoot_.empty() &&
        std::find(excludedRoot_.begin(), excludedRoot_.end(), m) != excludedRoot_.end())
      continue;
    const int delta = MoveScoreDelta(board_, m);
    const PieceCode captured = MakeMove(board_, m);
    if (!IsInCheck(side, board_)) {
      score_ += Red ? delta : -delta;
      const int v = Red ? SearchBlack(best, MateScore, depth - 1, 1)
                        : SearchRed(-MateScore, best, depth - 1, 1);
      score_ -= Red ? delta : -delta;
      if (aborted_) {
        UnmakeMove(board_, m, captured);
        return 0;
      }
      if (Red ? v > best : v < best) {
        best = v;
        bestRootMove_ = m;
        pv_.Set(0, m);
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
    if (onIteration) onIteration({depth, score, bestRootMove_, nodes_, elapsedMs(), pv_.Line(0)});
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
