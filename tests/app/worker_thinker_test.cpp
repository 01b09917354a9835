// The worker-thread thinker: reports and answers on the GUI thread, never
// reports or answers after Cancel, never runs two thinks at once.
#include "app/worker_thinker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "app_test_support.h"
#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/movegen.h"
#include "engine/start_positions.h"

namespace vixdida::app {
namespace {

using testing::WaitUntil;

// A search that reports `reports` iterations, then runs until it is stopped
// or `release` is set, and counts how many run at once.
struct ControlledSearch {
  std::atomic<bool> release{false};
  std::atomic<int> running{0};
  std::atomic<int> mostAtOnce{0};
  int reports = 0;

  WorkerThinker::SearchFunction Function() {
    return [this](const Board&, Side, int limit, SearchLevel, const game::GameSoFar&,
                  const std::vector<Move>&, const IterationCallback& report,
                  const std::atomic<bool>& stop) -> Move {
      for (int depth = 1; depth <= reports; ++depth) report({depth, 10 * depth, 0, 0, 0, {}});
      const int now = ++running;
      int seen = mostAtOnce.load();
      while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
      }
      while (!stop.load() && !release.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      --running;
      return stop.load() ? 0 : limit;  // the limit doubles as the "move"
    };
  }
};

TEST(WorkerThinkerTest, AnswersOnTheGuiThreadWithTheSearchedMove) {
  WorkerThinker thinker;  // the engine's own search
  const Board start = StandardStart();
  Move answer = -1;
  QThread* answeredOn = nullptr;
  std::vector<SearchIteration> reports;
  thinker.Start(
      start, Side::Red, 20, SearchLevel::Classic, {}, {},
      [&](const SearchIteration& it) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        EXPECT_EQ(answer, -1) << "a report after the answer";
        reports.push_back(it);
      },
      [&](Move m) {
        answer = m;
        answeredOn = QThread::currentThread();
      });
  ASSERT_TRUE(WaitUntil([&] { return answer != -1; }, 10000));
  EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
  EXPECT_TRUE(IsLegalMove(answer, start));
  EXPECT_EQ(start[MoveFrom(answer)] & 8, 8) << "a red piece moves";
  EXPECT_FALSE(thinker.Running());
  // Every iteration was reported, deepening by one, the last with the answer.
  ASSERT_FALSE(reports.empty());
  for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(reports[i].depth, int(i) + 1);
  EXPECT_EQ(reports.back().bestMove, answer);
  EXPECT_EQ(reports.back().pv.front(), answer);
}

TEST(WorkerThinkerTest, ReportsOfACancelledOrReplacedThinkAreDropped) {
  ControlledSearch search;
  search.reports = 3;
  WorkerThinker thinker(search.Function());
  int oldReports = 0, newReports = 0;
  thinker.Start(
      StandardStart(), Side::Red, 1, SearchLevel::Classic, {}, {},
      [&](const SearchIteration&) { ++oldReports; },
      [](Move) { ADD_FAILURE() << "a cancelled think answered"; });
  // The reports are posted but the event loop does not run before Cancel,
  // which drops them.
  while (search.running.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  thinker.Cancel();
  QTest::qWait(30);
  EXPECT_EQ(oldReports, 0);

  thinker.Start(
      StandardStart(), Side::Red, 1, SearchLevel::Classic, {}, {},
      [&](const SearchIteration&) { ++oldReports; },
      [](Move) { ADD_FAILURE() << "a replaced think answered"; });
  while (search.running.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Move answer = -1;
  thinker.Start(
      StandardStart(), Side::Red, 2, SearchLevel::Classic, {}, {},
      [&](const SearchIteration&) { ++newReports; }, [&](Move m) { answer = m; });
  search.release = true;
  ASSERT_TRUE(WaitUntil([&] { return answer != -1; }, 5000));
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(newReports, 3);
  EXPECT_EQ(oldReports, 0);
}

TEST(WorkerThinkerTest, TheSearchLeavesOutTheExcludedMoves) {
  // Red's best move here, h9h8, would repeat into a loss by perpetual check.
  const Position position = *ParseFen("7R1/4k4/9/9/9/9/9/9/9/3K5 w - - 6 1");
  const Move repeat = IccsToMove("h9h8");
  std::atomic<bool> stop{false};
  ASSERT_EQ(EngineSearch()(position.board, Side::Red, 20, SearchLevel::Classic, {}, {}, {}, stop),
            repeat);

  WorkerThinker thinker;
  Move answer = -1;
  thinker.Start(position.board, Side::Red, 20, SearchLevel::Classic, {}, {repeat}, {},
                [&](Move m) { answer = m; });
  ASSERT_TRUE(WaitUntil([&] { return answer != -1; }, 10000));
  EXPECT_NE(answer, repeat);
  EXPECT_TRUE(IsLegal(position, answer));
}

// The strong level through the real worker: it reads the game so far, so it
// does not repeat into its own perpetual check.
TEST(WorkerThinkerTest, StrongLevelJudgesTheGameSoFar) {
  const Position start = *ParseFen("7R1/4k4/9/9/9/9/9/9/9/3K5 w - - 0 1");
  const Move repeat = IccsToMove("h9h8");
  const game::GameSoFar checks{
      start, {repeat, IccsToMove("e8e9"), IccsToMove("h8h9"), IccsToMove("e9e8")}};
  std::atomic<bool> stop{false};
  const WorkerThinker::SearchFunction search = EngineSearch();
  ASSERT_EQ(search(start.board, Side::Red, 50, SearchLevel::Strong, {start, {}}, {}, {}, stop),
            repeat);

  WorkerThinker thinker;
  Move answer = -1;
  int reports = 0;
  thinker.Start(
      start.board, Side::Red, 200, SearchLevel::Strong, checks, {},
      [&](const SearchIteration&) { ++reports; }, [&](Move m) { answer = m; });
  ASSERT_TRUE(WaitUntil([&] { return answer != -1; }, 10000));
  EXPECT_NE(answer, repeat);
  EXPECT_TRUE(IsLegal(start, answer));
  EXPECT_GT(reports, 0);
}

TEST(WorkerThinkerTest, CancelledThinkNeverAnswers) {
  ControlledSearch search;
  WorkerThinker thinker(search.Function());
  int answers = 0;
  thinker.Start(StandardStart(), Side::Red, 7, SearchLevel::Classic, {}, {}, {},
                [&](Move) { ++answers; });
  QTest::qWait(20);
  thinker.Cancel();  // returns only once the search has stopped
  EXPECT_EQ(search.running.load(), 0);
  EXPECT_FALSE(thinker.Running());
  QTest::qWait(50);
  EXPECT_EQ(answers, 0);
}

TEST(WorkerThinkerTest, AnswerAlreadyPostedIsDroppedByCancel) {
  ControlledSearch search;
  search.release = true;
  WorkerThinker thinker(search.Function());
  int answers = 0;
  thinker.Start(StandardStart(), Side::Red, 7, SearchLevel::Classic, {}, {}, {},
                [&](Move) { ++answers; });
  // Let the worker finish and post its answer without running the loop.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  thinker.Cancel();
  QTest::qWait(50);
  EXPECT_EQ(answers, 0);
}

TEST(WorkerThinkerTest, NewThinkReplacesTheRunningOne) {
  ControlledSearch search;
  WorkerThinker thinker(search.Function());
  std::vector<Move> answers;
  thinker.Start(StandardStart(), Side::Red, 1, SearchLevel::Classic, {}, {}, {},
                [&](Move m) { answers.push_back(m); });
  QTest::qWait(10);
  thinker.Start(StandardStart(), Side::Red, 2, SearchLevel::Classic, {}, {}, {},
                [&](Move m) { answers.push_back(m); });
  QTest::qWait(10);
  search.release = true;
  ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }, 5000));
  QTest::qWait(30);
  EXPECT_EQ(answers, (std::vector<Move>{2}));
  EXPECT_EQ(search.mostAtOnce.load(), 1);
}

TEST(WorkerThinkerTest, DestroyingStopsAndJoinsTheWorker) {
  ControlledSearch search;
  {
    WorkerThinker thinker(search.Function());
    thinker.Start(StandardStart(), Side::Red, 1, SearchLevel::Classic, {}, {}, {},
                  [](Move) { ADD_FAILURE() << "answered after its end"; });
    QTest::qWait(10);
  }
  EXPECT_EQ(search.running.load(), 0);
  QTest::qWait(30);
}

}  // namespace
}  // namespace vixdida::app
