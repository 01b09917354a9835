// The search against a plain transcription of its rules, iteration by
// iteration, on positions reached by random play from the start.
#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "engine/bench_positions.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "engine/start_positions.h"
#include "reference_search.h"

namespace vixdida {
namespace {

// Plays up to `plies` random legal moves; stops early when the side to move
// has none.
Position RandomPlay(std::mt19937& rng, int plies) {
  Position p{StandardStart(), Side::Red};
  for (int i = 0; i < plies; ++i) {
    MoveList moves;
    GenerateMoves(p.side, p.board, moves);
    Move legal[MaxMoves];
    int n = 0;
    for (Move m : moves) {
      Board b = p.board;
      MakeMove(b, m);
      if (!IsInCheck(p.side, b)) legal[n++] = m;
    }
    if (n == 0) break;
    MakeMove(p.board, legal[rng() % n]);
    p.side = Opponent(p.side);
  }
  return p;
}

void ExpectAgreement(const Position& p, int depth) {
  testing::ReferenceSearch reference;
  auto expected = reference.Run(p.board, p.side, depth);

  std::atomic<bool> stop = false;  // never raised: must change nothing
  Search search(&stop);
  std::vector<SearchIteration> got;
  SearchResult r = search.SearchToDepth(p.board, p.side, depth,
                                        [&](const SearchIteration& it) { got.push_back(it); });

  const std::string where = ToFen(p);
  ASSERT_EQ(got.size(), expected.size()) << where;
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(where + " iteration " + std::to_string(i + 1));
    EXPECT_EQ(got[i].depth, expected[i].depth);
    EXPECT_EQ(got[i].bestMove, expected[i].best);
    EXPECT_EQ(got[i].score, expected[i].score);
    EXPECT_EQ(got[i].nodes, expected[i].nodes);
  }
  EXPECT_EQ(r.move, expected.back().best);
  EXPECT_EQ(r.score, expected.back().score);
}

TEST(ReferenceAgreementTest, RandomPlayPositions) {
  std::mt19937 rng(20240611);
  for (int game = 0; game < 40; ++game) {
    Position p = RandomPlay(rng, 2 + static_cast<int>(rng() % 80));
    ExpectAgreement(p, 5);
    if (HasFailure()) return;
  }
}

TEST(ReferenceAgreementTest, BenchPositionsAtDepthFive) {
  for (const BenchPosition& b : BenchPositions()) {
    ExpectAgreement(*ParseFen(b.fen), 5);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace vixdida
