// The strong computer player: a principal-variation alpha-beta search with
// iterative deepening and aspiration windows, a transposition table,
// quiescence on captures and check evasions, null-move pruning, late-move
// reductions, check extensions and futility pruning, ordered by the table's
// move, captures (most valuable victim first), killers, counter-moves and
// history. Repetitions are judged inside the search: a line repeating into
// one side's perpetual check loses for that side, failing that one side's
// perpetual chase (every move attacking a piece) does, any other repetition
// is a draw. Independent of the classic Search.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/game_record.h"
#include "engine/mate_score.h"
#include "engine/perpetual_rules.h"
#include "engine/position.h"
#include "engine/strong_evaluation.h"
#include "engine/transposition_table.h"
#include "engine/types.h"

namespace vixdida {

inline constexpr int StrongMaxDepth = 64;

struct StrongLimits {
  int depth = StrongMaxDepth;  // deepest iteration, 1..StrongMaxDepth
  std::int64_t timeMs = 0;     // 0 none; else the think ends at this time, mid-iteration if need be
  std::int64_t softMs = 0;     // 0 none; else no iteration starts once this much time has passed
  std::uint64_t nodes = 0;     // 0 none; else the think ends after about this many nodes
};

// One completed iteration.
struct StrongIteration {
  int depth = 0;
  int selDepth = 0;         // deepest ply reached
  int score = 0;            // side to move's view; see mate_score.h
  std::uint64_t nodes = 0;  // of the whole think so far
  std::int64_t timeMs = 0;  // since the think began
  std::vector<Move> pv;     // principal variation, best move first
};

struct StrongResult {
  Move move = 0;  // 0 = no move: none legal, or cancelled
  int score = 0;
  int depth = 0;  // last completed iteration
  std::uint64_t nodes = 0;
  std::vector<Move> pv;
  bool cancelled = false;  // the stop flag ended the think; `move` is then 0
};

using StrongIterationCallback = std::function<void(const StrongIteration&)>;

class StrongSearch {
 public:
  // `stop` (may be null) is owned by the caller and may be set from any
  // thread: the think then returns within a millisecond or so, without a move.
  explicit StrongSearch(const std::atomic<bool>* stop = nullptr,
                        std::size_t hashMb = DefaultHashMb);

  // Thinks on `position`. `history` is the game so far, oldest first, its
  // last entry `position` itself (see RecordGame); an empty history, or one
  // ending elsewhere, is read as a game starting at `position`. A think
  // stopped by its time or node limit returns the best move found so far;
  // the returned move is always legal.
  StrongResult Think(const Position& position, const std::vector<RecordedPly>& history,
                     const StrongLimits& limits, const StrongIterationCallback& onIteration = {});

  // Root moves the following thinks leave out (a client's banned moves).
  void SetExcludedRootMoves(std::vector<Move> moves) { excludedRoot_ = std::move(moves); }
  // The flag the following thinks watch instead of the constructor's.
  void SetStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
  void SetHashSize(std::size_t mb) { table_.Resize(mb); }
  void SetEvalWeights(const EvalWeights& weights) { eval_ = StrongEvaluator(weights); }
  // Forgets everything learnt: the table and the ordering statistics.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;

  struct PathEntry {
    std::uint64_t key;
    bool check;
    bool irreversible;  // a capture or a null move led here
    Move move;          // the move that led here; 0 when unknown
    int clock;          // plies since the last capture
  };

  // A judged repeated line, known by the keys of its positions.
  struct RulingEntry {
    std::uint64_t lineKey = 0;
    RepetitionRuling ruling;
  };

  int Node(int alpha, int beta, int depth, int ply, bool nullAllowed);
  int Quiesce(int alpha, int beta, int ply);

  PieceCode Play(Move m);
  void Unplay(Move m, PieceCode captured);
  bool Repetition(int& score);
  // The score of a position the move limit ends, for the side to move.
  int MoveLimitScore(int ply);
  // A stored score may come from a line that the move limit cut short, or
  // did not: near the limit it is not trusted.
  bool NearMoveLimit() const { return path_.back().clock >= MoveLimitPlies - 20; }
  RepetitionRuling JudgeLine(int first);
  int DrawScore() const;
  void Poll();
  void ScoreMoves(const MoveList& list, int* scores, Move hashMove, int ply, Move previous) const;
  void RewardQuiet(Move m, int depth, int ply, Move previous, const Move* tried, int triedCount);
  void UpdatePv(int ply, Move m);
  std::int64_t ElapsedMs() const;
  bool IsLegalAtRoot(Move m) const;

  const std::atomic<bool>* stop_;
  TranspositionTable table_;
  StrongEvaluator eval_;
  std::vector<Move> excludedRoot_;

  // The position searched.
  Board board_{};
  bool red_ = true;
  std::uint64_t key_ = 0;
  int pieceSquare_ = 0;
  int attackers_[2] = {0, 0};  // horses, chariots and cannons: Black, Red
  std::vector<PathEntry> path_;
  std::vector<RulingEntry> rulings_;             // judged lines, by lineKey
  std::array<Move, MaxStrongPly + 2> moveAt_{};  // the move that led to each ply

  // Ordering statistics.
  std::array<std::array<Move, 2>, MaxStrongPly + 2> killers_{};
  std::vector<std::int32_t> history_;  // [side][move & 0xFFFF]
  std::vector<Move> counterMoves_;     // [previous move & 0xFFFF]

  // Principal variation, triangular.
  std::array<std::array<Move, MaxStrongPly + 2>, MaxStrongPly + 2> pv_{};
  std::array<int, MaxStrongPly + 2> pvLength_{};

  // The think.
  Clock::time_point start_;
  StrongLimits limits_;
  std::uint64_t nodes_ = 0;
  std::uint64_t nextPoll_ = 0;
  bool aborted_ = false;
  bool cancelled_ = false;
  int rootDepth_ = 0;
  int selDepth_ = 0;
  bool rootRed_ = true;
  int contempt_ = 0;
  Move iterationBest_ = 0;
  int iterationScore_ = 0;
  std::vector<Move> iterationPv_;
};

}  // namespace vixdida
