// The computer player's think: iterative deepening of a minimax alpha-beta
// search (Red maximises, Black minimises) over a private copy of the board,
// ordered by a history table and two killer moves per ply.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/move_order.h"
#include "engine/pv_table.h"
#include "engine/types.h"

namespace vixdida {

inline constexpr int MateScore = 10000;
// An iteration scoring beyond this has found a forced mate and ends the think.
inline constexpr int MateStopThreshold = 9900;
// The deepest iteration the killer rows serve.
inline constexpr int MaxSearchDepth = KillerTable::MaxPly + 1;

// One completed iteration.
struct SearchIteration {
  int depth = 0;
  int score = 0;            // the root routine's result, side to move's view
  Move bestMove = 0;        // BestRootMove after the iteration, 0 = none
  std::uint64_t nodes = 0;  // calls of SearchRed and SearchBlack, leaves included
  std::int64_t timeMs = 0;  // since the think began
  // The line the iteration expects, from bestMove on, legal move after move;
  // shorter than `depth` only when it ends in a mate.
  std::vector<Move> pv;
};

struct SearchResult {
  Move move = 0;           // 0 = no move (none legal, no iteration ran, or cancelled)
  int score = 0;           // last completed iteration, side to move's view
  int depth = 0;           // last completed iteration, 0 = none
  bool cancelled = false;  // the stop flag ended the think; `move` is then 0
};

using IterationCallback = std::function<void(const SearchIteration&)>;

class Search {
 public:
  // `stop` (may be null) is owned by the caller and may be set from any
  // thread; the search polls it every few thousand nodes and between
  // iterations, then returns at once without a move.
  explicit Search(const std::atomic<bool>* stop = nullptr) : stop_(stop) {}

  // The timed think: deepens while less than `timeLimitMs` has passed at the
  // start of an iteration, until an iteration scores a mate or depth
  // MaxSearchDepth is done.
  SearchResult SearchDriver(Side side, int timeLimitMs, const Board& board,
                            const IterationCallback& onIteration = {});

  // The same deepening with a depth limit instead of the clock: iterations
  // 1..min(depth, MaxSearchDepth), also ending early on a mate score.
  SearchResult SearchToDepth(const Board& board, Side side, int depth,
                             const IterationCallback& onIteration = {});

  // Root moves the following thinks leave out as if they were illegal (a
  // client's banned moves). Empty, the default, changes nothing.
  void SetExcludedRootMoves(std::vector<Move> moves) { excludedRoot_ = std::move(moves); }

  // State of the last think, for inspection.
  const Board& SearchBoard() const { return board_; }
  int SearchScore() const { return score_; }
  Move BestRootMove() const { return bestRootMove_; }
  const HistoryTable& History() const { return history_; }
  const KillerTable& Killers() const { return killers_; }

 private:
  template <typename KeepGoing>
  SearchResult Think(Side side, const Board& board, const IterationCallback& onIteration,
                     KeepGoing keepGoing);

  void RecomputeSearchScore();
  int RootSearchRed(int depth);
  int RootSearchBlack(int depth);
  // A node with window (alpha, beta), alpha < beta, `depth` plies left,
  // `ply` plies below the root. Red maximises, Black minimises; the value is
  // fail-soft: beyond the bound it cut at when the node cut off.
  int SearchRed(int alpha, int beta, int depth, int ply);
  int SearchBlack(int alpha, int beta, int depth, int ply);

  template <bool Red>
  int RootSearch(int depth);

  // The steps of SearchNode, over the state of one node.
  template <bool Red>
  struct Node;
  enum class Improvement { None, Raised, Cutoff };
  template <bool Red>
  int SearchNode(int alpha, int beta, int depth, int ply);
  template <bool Red>
  int ChildValue(const Node<Red>& node, Move m);
  template <bool Red>
  Improvement Improve(Node<Red>& node, Move m, int v);
  template <bool Red>
  std::optional<int> SearchKillers(Node<Red>& node);
  template <bool Red>
  bool LeafValuesMayCut(const Node<Red>& node, const MoveList& list, int* values) const;
  template <bool Red>
  int SearchOrderedMoves(Node<Red>& node, MoveList& list);
  template <bool Red>
  int FrontierAllNode(const Node<Red>& node, MoveList& list, const int* values);
  void Poll();

  const std::atomic<bool>* stop_;
  Board board_{};
  int score_ = 0;
  Move bestRootMove_ = 0;
  HistoryTable history_;
  KillerTable killers_;
  PvTable<MaxSearchDepth> pv_;
  std::uint64_t nodes_ = 0;
  std::uint64_t nextPoll_ = 0;
  bool aborted_ = false;
  std::vector<Move> excludedRoot_;
};

}  // namespace vixdida
