#include "app/worker_thinker.h"

#include <QMetaObject>
#include <QPointer>

#include "engine/search.h"

namespace vixdida::app {

Move EngineSearch(const Board& board, Side side, int timeLimitMs, const std::vector<Move>& excluded,
                  const IterationCallback& onIteration, const std::atomic<bool>& stop) {
  Search search(&stop);
  search.SetExcludedRootMoves(excluded);
  return search.SearchDriver(side, timeLimitMs, board, onIteration).move;
}

WorkerThinker::WorkerThinker(QObject* parent) : WorkerThinker(EngineSearch, parent) {}

WorkerThinker::WorkerThinker(SearchFunction search, QObject* parent)
    : QObject(parent), search_(std::move(search)) {}

WorkerThinker::~WorkerThinker() { Cancel(); }

void WorkerThinker::Start(const Board& board, Side side, int timeLimitMs,
                          std::vector<Move> excluded, Progress progress, Done done) {
  Cancel();
  const std::uint64_t generation = ++generation_;
  awaiting_ = true;
  progress_ = std::move(progress);
  done_ = std::move(done);
  stop_ = std::make_unique<std::atomic<bool>>(false);
  const std::atomic<bool>* stop = stop_.get();
  worker_ = std::thread([this, board, side, timeLimitMs, excluded = std::move(excluded), stop,
                         generation, search = search_] {
    // Reports and the answer are posted to this object's thread in order and
    // dropped with the object if it is gone.
    const IterationCallback report = [this, generation](const SearchIteration& iteration) {
      QMetaObject::invokeMethod(
          this, [this, generation, iteration] { Report(generation, iteration); },
          Qt::QueuedConnection);
    };
    const Move move = search(board, side, timeLimitMs, excluded, report, *stop);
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
