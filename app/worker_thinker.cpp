#include "app/worker_thinker.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/game_record.h"
#include "engine/legal_moves.h"
#include "engine/search.h"
#include "engine/strong_search.h"

namespace vixdida::app {

namespace {

// A strong search score in the classic search's terms, which the window's
// analysis line reads: a mate keeps its distance, other scores stay below
// the classic mate scores.
int InClassicTerms(int strongScore) {
  if (IsMateScore(strongScore)) {
    const int plies = MateValue - std::abs(strongScore);
    return strongScore > 0 ? MateScore - plies : plies - MateScore;
  }
  return std::clamp(strongScore, -MateStopThreshold, MateStopThreshold);
}

Move StrongEngineSearch(StrongSearch& search, const Board& board, Side side, int timeLimitMs,
                        const game::GameSoFar& game, const std::vector<Move>& excluded,
                        const IterationCallback& onIteration, const std::atomic<bool>& stop) {
  search.SetStopFlag(&stop);
  search.SetExcludedRootMoves(excluded);
  StrongLimits limits;
  limits.timeMs = timeLimitMs;
  const auto report = [&onIteration](const StrongIteration& it) {
    if (onIteration)
      onIteration({it.depth, InClassicTerms(it.score), it.pv.empty() ? 0 : it.pv.front(), it.nodes,
                   it.timeMs, it.pv});
  };
  // The game so far also gives the plies since the last capture.
  Position current = game.start;
  for (Move m : game.moves) Play(current, m);
  return search
      .Think({board, side, current.halfmoveClock}, RecordGame(game.start, game.moves), limits,
             report)
      .move;
}

}  // namespace

WorkerThinker::SearchFunction EngineSearch() {
  // Made on the first strong think; one think runs at a time, and each starts
  // after the last one's thread was joined.
  auto strong = std::make_shared<std::unique_ptr<StrongSearch>>();
  return [strong](const Board& board, Side side, int timeLimitMs, SearchLevel level,
                  const game::GameSoFar& game, const std::vector<Move>& excluded,
                  const IterationCallback& onIteration, const std::atomic<bool>& stop) -> Move {
    if (level == SearchLevel::Strong) {
      const auto begin = std::chrono::steady_clock::now();
      if (!*strong) *strong = std::make_unique<StrongSearch>();
      // Making the table takes a while, which comes off this think's time.
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - begin)
                             .count();
      const int left = std::max(1, timeLimitMs - static_cast<int>(spent));
      return StrongEngineSearch(**strong, board, side, left, game, excluded, onIteration, stop);
    }
    Search search(&stop);
    search.SetExcludedRootMoves(excluded);
    return search.SearchDriver(side, timeLimitMs, board, onIteration).move;
  };
}

WorkerThinker::WorkerThinker(QObject* parent) : WorkerThinker(EngineSearch(), parent) {}

WorkerThinker::WorkerThinker(SearchFunction search, QObject* parent)
    : QObject(parent), search_(std::move(search)) {}

WorkerThinker::~WorkerThinker() { Cancel(); }

void WorkerThinker::Start(const Board& board, Side side, int timeLimitMs, SearchLevel level,
                          game::GameSoFar game, std::vector<Move> excluded, Progress progress,
                          Done done) {
  Cancel();
  const std::uint64_t generation = ++generation_;
  awaiting_ = true;
  progress_ = std::move(progress);
  done_ = std::move(done);
  stop_ = std::make_unique<std::atomic<bool>>(false);
  const std::atomic<bool>* stop = stop_.get();
  worker_ = std::thread([this, board, side, timeLimitMs, level, game = std::move(game),
                         excluded = std::move(excluded), stop, generation, search = search_] {
    // Reports and the answer are posted to this object's thread in order and
    // dropped with the object if it is gone.
    const IterationCallback report = [this, generation](const SearchIteration& iteration) {
      QMetaObject::invokeMethod(
          this, [this, generation, iteration] { Report(generation, iteration); },
          Qt::QueuedConnection);
    };
    const Move move = search(board, side, timeLimitMs, level, game, excluded, report, *stop);
    QMetaObject::invokeMethod(
        this, [this, generation, move] { Deliver(generation, move); }, Qt::QueuedConnection);
  });
}

void WorkerThinker::Cancel() {
  awaiting_ = false;
  progress_ = nullptr;
  done_ = nullptr;
  if (stop_) stop_->store(true);
  if (worker_.joinable()) worker_.join();
}

void WorkerThinker::Report(std::uint64_t generation, const SearchIteration& iteration) {
  if (!awaiting_ || generation != generation_ || !progress_) return;
  // A copy: the report may start or cancel a think, which replaces progress_.
  const Progress progress = progress_;
  progress(iteration);
}

void WorkerThinker::Deliver(std::uint64_t generation, Move move) {
  if (!awaiting_ || generation != generation_) return;
  // The worker has posted its answer and is about to return.
  if (worker_.joinable()) worker_.join();
  awaiting_ = false;
  progress_ = nullptr;
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(move);
}

}  // namespace vixdida::app
