// The computer's think on a worker thread. The reports of its iterations and
// its move come back to the GUI thread through the event loop. Every think
// gets a new generation; reports and answers of any other generation than
// the awaited one are dropped, so a cancelled or replaced think is never
// heard of again. Only one think runs at a time: a new one first stops and
// joins the old.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "game/ports.h"

namespace vixdida::app {

class WorkerThinker : public QObject, public game::Thinker {
  Q_OBJECT

 public:
  // The search run on the worker: board, side, time limit, level, the game
  // so far, root moves left out, the report of each completed iteration
  // (called on the worker), stop flag.
  using SearchFunction = std::function<Move(
      const Board&, Side, int, SearchLevel, const game::GameSoFar&, const std::vector<Move>&,
      const IterationCallback&, const std::atomic<bool>& stop)>;

  // Lives on the GUI thread; the default search is the engine's timed think.
  explicit WorkerThinker(QObject* parent = nullptr);
  WorkerThinker(SearchFunction search, QObject* parent = nullptr);
  ~WorkerThinker() override;

  void Start(const Board& board, Side side, int timeLimitMs, SearchLevel level,
             game::GameSoFar game, std::vector<Move> excluded, Progress progress,
             Done done) override;
  // Asks the running search to stop and waits for its thread.
  void Cancel() override;

  bool Running() const { return worker_.joinable(); }
  std::uint64_t StartedThinks() const { return generation_; }

 private:
  void Report(std::uint64_t generation, const SearchIteration& iteration);
  void Deliver(std::uint64_t generation, Move move);

  SearchFunction search_;
  std::thread worker_;
  std::unique_ptr<std::atomic<bool>> stop_;
  std::uint64_t generation_ = 0;  // the think whose answer is awaited
  bool awaiting_ = false;
  Progress progress_;
  Done done_;
};

// The engine's timed searches, without the `excluded` root moves, reporting
// each iteration; a stop request makes them answer 0. The classic level is
// the search of the four speeds; the strong level ends within the time
// limit, judges repetitions over the game so far and keeps its table from
// one think to the next.
WorkerThinker::SearchFunction EngineSearch();

}  // namespace vixdida::app
