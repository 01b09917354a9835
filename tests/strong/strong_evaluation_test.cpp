// The strong evaluation: colour and left-right symmetry over real positions,
// and the blend of middlegame and endgame values by the attackers left.
#include "engine/strong_evaluation.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/piece.h"

namespace vixdida {
namespace {

int Evaluate(const StrongEvaluator& e, const Position& p) {
  return e.Evaluate(p.board, e.PieceSquareSum(p.board), p.side == Side::Red);
}

// The same position with the colours swapped (and the board turned), or
// mirrored left to right.
Position ColoursSwapped(const Position& p) {
  Position q = p;
  q.board = {};
  for (int s = 0; s < 256; ++s)
    if (OnPlayingArea(static_cast<Square>(s)) && p.board[s] != 0)
      q.board[FlipSquare(static_cast<Square>(s))] = static_cast<PieceCode>(p.board[s] ^ 24);
  q.side = p.side == Side::Red ? Side::Black : Side::Red;
  return q;
}

Position Mirrored(const Position& p) {
  Position q = p;
  q.board = {};
  for (int s = 0; s < 256; ++s)
    if (OnPlayingArea(static_cast<Square>(s)) && p.board[s] != 0)
      q.board[(s & 0xF0) | (14 - (s & 0x0F))] = p.board[s];
  return q;
}

TEST(StrongEvaluationTest, SwappedColoursAndMirroredBoardsScoreTheSame) {
  // Positions from random games, so every piece type meets many squares.
  const StrongEvaluator eval;
  std::mt19937 rng(5);
  int positions = 0;
  for (int game = 0; game < 20; ++game) {
    Position p = *ParseFen(StartFen);
    for (int ply = 0; ply < 120; ++ply) {
      const MoveList moves = LegalMoves(p);
      if (moves.count == 0) break;
      Play(p, moves.moves[rng() % moves.count]);
      const int score = Evaluate(eval, p);
      ASSERT_EQ(Evaluate(eval, ColoursSwapped(p)), score) << ToFen(p);
      ASSERT_EQ(Evaluate(eval, Mirrored(p)), score) << ToFen(p);
      ++positions;
    }
  }
  EXPECT_GT(positions, 1000);
}

TEST(StrongEvaluationTest, AttackersLeftBlendMiddlegameAndEndgameValues) {
  // A red soldier worth 100 more in the middlegame than in the endgame, on
  // every square; Black has the same pieces otherwise.
  EvalWeights w;
  for (auto& row : w.pieceSquare.middlegame[Soldier])
    for (auto& v : row) v = static_cast<std::int16_t>(v + 100);
  const EvalWeights plain;
  struct Case {
    const char* what;
    const char* fen;
    int middlegameShare;  // in sixteenths
  };
  const Case cases[] = {
      {"all attackers", "rnbakabnr/9/1c5c1/9/9/4P4/9/1C5C1/9/RNBAKABNR w - - 0 1", 16},
      {"a chariot and a horse each", "1n2k4/r8/9/9/9/4P4/9/9/9/R2K2N2 w - - 0 1", 6},
      {"none", "4k4/9/9/9/9/4P4/9/9/9/3K5 w - - 0 1", 0},
  };
  for (const Case& c : cases) {
    const Position p = *ParseFen(c.fen);
    const int gain = Evaluate(StrongEvaluator(w), p) - Evaluate(StrongEvaluator(plain), p);
    EXPECT_EQ(gain, 100 * c.middlegameShare / 16) << c.what;
  }
}

TEST(StrongEvaluationTest, EndingsTheSideAheadSeldomWinsScoreLess) {
  // The score with the scaling on, against off, without the tempo; Red is
  // ahead in each.
  EvalWeights off, on;
  off.lonePieceScale = off.chariotPairScale = 100;
  on.lonePieceScale = 46;
  on.chariotPairScale = 63;
  struct Case {
    const char* what;
    const char* fen;
    int percent;
  };
  const Case cases[] = {
      {"a lone horse", "3ak4/4a4/9/9/9/9/9/4N4/9/3AK4 w - - 0 1", on.lonePieceScale},
      {"a lone cannon, Black to move", "3ak4/9/9/9/9/9/9/4C4/9/3AK4 b - - 0 1", on.lonePieceScale},
      {"a lone horse and a soldier over the river", "3ak4/4a4/9/4P4/9/9/9/4N4/9/3AK4 w - - 0 1",
       100},
      {"a horse and a cannon", "3ak4/4a4/9/9/9/9/9/4N4/4C4/3AK4 w - - 0 1", 100},
      {"a chariot against none", "2bak4/4a4/9/9/9/9/9/4R4/4A4/2BAK4 w - - 0 1", 100},
      {"chariot and advisors against chariot", "3k5/9/9/r8/9/9/9/4R4/4A4/3AK4 w - - 0 1",
       on.chariotPairScale},
      {"chariot against a horse", "3k5/9/9/n8/9/9/9/4R4/4A4/3AK4 w - - 0 1", 100},
  };
  for (const Case& c : cases) {
    const Position p = *ParseFen(c.fen);
    const int plain = Evaluate(StrongEvaluator(off), p) - on.tempo;
    const int scaled = Evaluate(StrongEvaluator(on), p) - on.tempo;
    EXPECT_NEAR(scaled, plain * c.percent / 100, 1) << c.what;
  }
}

}  // namespace
}  // namespace vixdida
