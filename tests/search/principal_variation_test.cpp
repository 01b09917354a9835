// The line each iteration reports: legal move after move from the best move,
// as deep as the iteration unless it ends in a mate, and ending where the
// reported score comes from; collecting it changes no move, score or node
// count of the plain transcription of the think.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/bench_positions.h"
#include "engine/evaluation.h"
#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/search.h"
#include "reference_search.h"

namespace vixdida {
namespace {

// The line of iteration `it` searched from `root`.
void ExpectSoundLine(const Position& root, const SearchIteration& it) {
  ASSERT_FALSE(it.pv.empty());
  EXPECT_EQ(it.pv.front(), it.bestMove);
  Position p = root;
  for (size_t i = 0; i < it.pv.size(); ++i) {
    ASSERT_TRUE(IsLegal(p, it.pv[i])) << "move " << i + 1 << " " << MoveToIccs(it.pv[i]);
    Play(p, it.pv[i]);
  }
  if (it.score > MateStopThreshold || it.score < -MateStopThreshold) {
    // Mated after as many plies as the score says, the loser to move.
    EXPECT_EQ(static_cast<int>(it.pv.size()), MateScore - std::abs(it.score));
    EXPECT_EQ(LegalMoves(p).count, 0);
    EXPECT_EQ(p.side == root.side, it.score < 0);
  } else {
    // The leaf at the end of the full-depth line is worth the score.
    EXPECT_EQ(static_cast<int>(it.pv.size()), it.depth);
    EXPECT_EQ(root.side == Side::Red ? EvaluateBoard(p.board) : -EvaluateBoard(p.board), it.score);
  }
}

struct LineCase {
  std::string fen;
  int depth;
};

std::vector<LineCase> LineCases() {
  std::vector<LineCase> cases;
  for (const BenchPosition& b : BenchPositions()) cases.push_back({b.fen, std::min(b.depth, 6)});
  // Mates found before the depth, for each side to move.
  cases.push_back({"3k5/4a4/9/9/9/9/9/9/9/4K3R w - - 0 1", 8});
  cases.push_back({"5k3/9/9/9/9/9/9/9/r8/3K4r b - - 0 1", 6});
  cases.push_back({"4k4/9/9/9/9/9/9/9/9/3RK3R w - - 0 1", 8});
  return cases;
}

TEST(PrincipalVariationTest, LinesAreSoundAndChangeNoIteration) {
  Search search;  // one for all, so that nothing is left over from a think
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.fen);
    const Position root = *ParseFen(c.fen);
    testing::ReferenceSearch reference;
    const auto expected = reference.Run(root.board, root.side, c.depth);

    std::vector<SearchIteration> got;
    search.SearchToDepth(root.board, root.side, c.depth,
                         [&](const SearchIteration& it) { got.push_back(it); });

    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE("iteration " + std::to_string(i + 1));
      EXPECT_EQ(got[i].bestMove, expected[i].best);
      EXPECT_EQ(got[i].score, expected[i].score);
      EXPECT_EQ(got[i].nodes, expected[i].nodes);
      ExpectSoundLine(root, got[i]);
    }
  }
}

// With no legal move the only iteration reports a mate and an empty line.
TEST(PrincipalVariationTest, EmptyWhenTheSideToMoveHasNoMove) {
  const Position p = *ParseFen("4k4/9/9/9/9/9/9/9/r8/3K4r w - - 0 1");
  Search search;
  std::vector<SearchIteration> got;
  search.SearchToDepth(p.board, p.side, 4, [&](const SearchIteration& it) { got.push_back(it); });
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].bestMove, 0);
  EXPECT_TRUE(got[0].pv.empty());
}

}  // namespace
}  // namespace vixdida
