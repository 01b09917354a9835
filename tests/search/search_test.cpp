#include "engine/search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/bench_positions.h"
#include "engine/evaluation.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/legal_moves.h"
#include "engine/rules.h"

namespace vixdida {
namespace {

Position Fen(const char* fen) {
  auto pos = ParseFen(fen);
  EXPECT_TRUE(pos.has_value()) << fen;
  return pos.value_or(Position{});
}

// The same position turned through the centre with the colours exchanged.
Position Mirrored(const Position& p) {
  Position m;
  for (int s = 0; s < 255; ++s)
    if (p.board[s]) m.board[254 - s] = static_cast<PieceCode>(p.board[s] ^ (RedFlag | BlackFlag));
  m.side = Opponent(p.side);
  return m;
}

std::vector<SearchIteration> Iterations(Search& search, const Position& p, int depth) {
  std::vector<SearchIteration> out;
  search.SearchToDepth(p.board, p.side, depth,
                       [&](const SearchIteration& it) { out.push_back(it); });
  return out;
}

bool SameIterations(const std::vector<SearchIteration>& a, const std::vector<SearchIteration>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].depth != b[i].depth || a[i].score != b[i].score || a[i].bestMove != b[i].bestMove ||
        a[i].nodes != b[i].nodes)
      return false;
  return true;
}

constexpr const char* MiddleGame =
    "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1";

// Iteration 1 sees only leaves: the legal move with the largest change of
// score for the mover, the first in generation order among equals.
struct DepthOneCase {
  const char* fen;
  const char* best;  // nullptr: the first largest change found by scanning
};

class DepthOneTest : public ::testing::TestWithParam<DepthOneCase> {};

TEST_P(DepthOneTest, PicksTheLargestChangeFirstInGenerationOrder) {
  for (bool mirror : {false, true}) {
    Position p = Fen(GetParam().fen);
    if (mirror) p = Mirrored(p);
    const int sign = p.side == Side::Red ? 1 : -1;
    MoveList moves;
    GenerateMoves(p.side, p.board, moves);
    Move expected = 0;
    int expectedGain = 0;
    for (Move m : moves) {
      Board b = p.board;
      const int gain = MoveScoreDelta(b, m);
      MakeMove(b, m);
      if (IsInCheck(p.side, b)) continue;
      if (expected == 0 || gain > expectedGain) expected = m, expectedGain = gain;
    }
    if (GetParam().best && !mirror) {
      ASSERT_EQ(MoveToIccs(expected), GetParam().best);
    }

    Search search;
    auto it = Iterations(search, p, 1);
    ASSERT_EQ(it.size(), 1u);
    EXPECT_EQ(it[0].bestMove, expected) << "mirror " << mirror;
    EXPECT_EQ(it[0].score, sign * EvaluateBoard(p.board) + expectedGain);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, DepthOneTest,
    ::testing::Values(
        // Both cannons take a horse for the same gain; the left one comes first.
        DepthOneCase{"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "b2b9"},
        DepthOneCase{"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "b7b0"},
        DepthOneCase{MiddleGame, nullptr},
        DepthOneCase{"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 b", nullptr}));

// Positions decided by mate, each also searched mirrored with the other side
// to move. `iterations` is where the deepening must stop, however deep or
// long it was allowed to go.
struct MateCase {
  const char* name;
  const char* fen;
  int iterations;
  int score;
};

class MateTest : public ::testing::TestWithParam<MateCase> {};

TEST_P(MateTest, DeepeningStopsAtTheMateScore) {
  const MateCase& c = GetParam();
  for (bool mirror : {false, true}) {
    Position p = Fen(c.fen);
    if (mirror) p = Mirrored(p);
    SCOPED_TRACE(mirror ? "mirrored" : "as given");

    Search search;
    auto it = Iterations(search, p, 20);
    ASSERT_EQ(static_cast<int>(it.size()), c.iterations);
    EXPECT_EQ(it.back().score, c.score);
    for (size_t i = 0; i + 1 < it.size(); ++i) EXPECT_LE(std::abs(it[i].score), 9900);

    SearchResult timed = search.SearchDriver(p.side, 600000, p.board);
    EXPECT_EQ(timed.depth, c.iterations);
    EXPECT_EQ(timed.score, c.score);
    EXPECT_EQ(timed.move, it.back().bestMove);
    EXPECT_FALSE(timed.cancelled);

    if (c.score == -MateScore) {
      EXPECT_EQ(timed.move, 0);
      continue;
    }
    ASSERT_NE(timed.move, 0);
    Board after = p.board;
    MakeMove(after, timed.move);
    EXPECT_FALSE(IsInCheck(p.side, after));
    if (c.score > 0) {
      EXPECT_TRUE(HasNoLegalMove(Opponent(p.side), after));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, MateTest,
    ::testing::Values(
        // The chariot to e8 leaves Black's general no move: seen by iteration 2.
        MateCase{"MateInOne", "3k5/R8/9/9/9/9/9/9/9/2R1K4 w", 2, 9999},
        // Every Red move allows h2h0 mate: seen by iteration 3.
        MateCase{"MatedInOne", "P4k3/9/9/9/9/9/9/7r1/8r/3K5 w", 3, -9998},
        MateCase{"NoLegalMove", "5k3/9/9/9/9/9/9/9/8r/3K4r w", 1, -MateScore}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchTest, NoIterationStartsWithoutTime) {
  Search search;
  Position p = Fen(MiddleGame);
  int calls = 0;
  SearchResult r =
      search.SearchDriver(p.side, 0, p.board, [&](const SearchIteration&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r.move, 0);
  EXPECT_EQ(r.depth, 0);
  EXPECT_FALSE(r.cancelled);
}

TEST(SearchTest, FirstIterationCreditsOnlyTheChosenRootMove) {
  for (const char* fen : {StartFen.data(), MiddleGame}) {
    for (bool mirror : {false, true}) {
      Position p = Fen(fen);
      if (mirror) p = Mirrored(p);
      Search search;
      search.SearchToDepth(p.board, p.side, 1);
      ASSERT_NE(search.BestRootMove(), 0);
      for (int m = 0; m < HistoryTable::Size; ++m)
        ASSERT_EQ(search.History()[m], m == search.BestRootMove() ? 1 : 0) << std::hex << m;
    }
  }
}

TEST(SearchTest, LeavesItsBoardAndScoreAsCopied) {
  for (const BenchPosition& b : BenchPositions()) {
    Position p = Fen(b.fen);
    Search search;
    search.SearchToDepth(p.board, p.side, 4);
    EXPECT_EQ(search.SearchBoard(), p.board) << b.fen;
    EXPECT_EQ(search.SearchScore(), EvaluateBoard(p.board)) << b.fen;
  }
}

TEST(SearchTest, AnyNonZeroSideIsRed) {
  Position p = Fen(MiddleGame);
  Search a, b;
  auto red = Iterations(a, p, 4);
  p.side = SideFromRaw(7);
  EXPECT_TRUE(SameIterations(red, Iterations(b, p, 4)));
}

TEST(SearchTest, ThinksShareNoTables) {
  Position first = Fen(StartFen.data());
  Position second = Fen(MiddleGame);
  Search reused;
  Iterations(reused, first, 5);
  auto afterOther = Iterations(reused, second, 5);
  Search fresh;
  EXPECT_TRUE(SameIterations(afterOther, Iterations(fresh, second, 5)));
}

TEST(SearchTest, CancelledThinkReturnsPromptlyWithoutMove) {
  std::atomic<bool> stop = false;
  Search search(&stop);
  Position p = Fen(StartFen.data());
  auto pending = std::async(std::launch::async, [&] {
    return search.SearchToDepth(p.board, p.side, MaxSearchDepth);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  stop = true;
  // A liveness bound, generous enough for any machine.
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  SearchResult r = pending.get();
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.move, 0);

  // A stop flag raised before the start cancels at once; once lowered, the
  // same object thinks as a fresh one.
  EXPECT_TRUE(search.SearchDriver(p.side, 600000, p.board).cancelled);
  stop = false;
  Search fresh;
  EXPECT_TRUE(SameIterations(Iterations(search, p, 4), Iterations(fresh, p, 4)));
}

// The node total of `vixdida-cli bench`. Any change to a choice, an ordering
// or a credit of the search changes it.
TEST(SearchTest, BenchSignature) {
  std::uint64_t total = 0;
  for (const BenchPosition& b : BenchPositions()) {
    Position p = Fen(b.fen);
    Search search;
    search.SearchToDepth(p.board, p.side, b.depth,
                         [&](const SearchIteration& it) { total += it.nodes; });
  }
  EXPECT_EQ(total, 58887206u);
}

}  // namespace
}  // namespace vixdida
