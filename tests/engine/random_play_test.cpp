// Properties over positions reached by random legal play.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/evaluation.h"
#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/fen.h"
#include "engine/legal_moves.h"
#include "engine/rules.h"
#include "engine/start_positions.h"
#include "engine/tables.h"

namespace vixdida {
namespace {

std::vector<Move> LegalMovesOf(Side side, const Board& b) {
  // The position is built from board and side only, so its halfmove clock is left at zero.
  const MoveList list = LegalMoves(Position{b, side});
  return {list.begin(), list.end()};
}

bool BorderIsEmpty(const Board& b) {
  // Squares outside the 90 playing squares must stay empty; a move that wrote into the padding
  // would show up here.
  for (int s = 0; s < 256; ++s)
    if (!InBoardTable[s] && b[s] != 0) return false;
  return true;
}

// Every generated move passes IsLegalMove, and every move IsLegalMove accepts
// for a piece of the side is generated.
void ExpectGeneratorAndRuleTestAgree(Side side, const Board& b) {
  MoveList list;
  GenerateMoves(side, b, list);
  std::vector<Move> generated(list.begin(), list.end());
  // First, everything generated must be accepted; the sort then makes the reverse lookup a binary
  // search.
  for (Move m : generated) ASSERT_TRUE(IsLegalMove(m, b)) << std::hex << m;
  std::sort(generated.begin(), generated.end());
  // 0x33 to 0xCB spans every playing square, and InBoardTable skips the padding inside that range.
  for (int from = 0x33; from <= 0xCB; ++from) {
    if (!InBoardTable[from] || b[from] == 0 || SideOf(b[from]) != side) continue;
    for (int to = 0x33; to <= 0xCB; ++to) {
      if (!InBoardTable[to]) continue;
      Move m = MakeMoveCode(from, to);
      if (!IsLegalMove(m, b)) continue;
      ASSERT_TRUE(std::binary_search(generated.begin(), generated.end(), m))
          << "accepted but not generated: " << std::hex << m;
    }
  }
}

TEST(RandomPlay, GeneratorAndRuleTestAgree) {
  // Fixed seeds make every run play the same games, so a failure can be replayed.
  std::mt19937 rng(20261212);
  int positions = 0;
  for (int game = 0; game < 12; ++game) {
    Board b = game % 3 == 0   ? StandardStart()
              : game % 3 == 1 ? OneHorseOddsStart()
                              : TwoHorseOddsStart();
    Side side = Side::Red;
    // Each game runs up to 150 plies, and a side with no legal move ends it early.
    for (int ply = 0; ply < 150; ++ply) {
      ExpectGeneratorAndRuleTestAgree(side, b);
      ASSERT_TRUE(BorderIsEmpty(b));
      ++positions;
      auto moves = LegalMovesOf(side, b);
      if (moves.empty()) break;
      MakeMove(b, moves[rng() % moves.size()]);
      side = Opponent(side);
    }
  }
  // Guards against games ending so soon that the check covers little.
  EXPECT_GT(positions, 500);
}

// IsLegal accepts exactly the moves LegalMoves lists, whatever the move
// value; Play passes the turn and counts plies since the last capture.
TEST(RandomPlay, LegalMoveApiAgreesWithItself) {
  std::mt19937 rng(1212);
  for (int game = 0; game < 6; ++game) {
    Position p{game % 2 ? StandardStart() : OneHorseOddsStart(), Side::Red, 0};
    for (int ply = 0; ply < 120; ++ply) {
      const MoveList legal = LegalMoves(p);
      std::vector<Move> sorted(legal.begin(), legal.end());
      std::sort(sorted.begin(), sorted.end());
      // All 65536 from/to pairs, off-board ones included, must agree with membership in
      // LegalMoves.
      for (int from = 0; from < 256; ++from) {
        for (int to = 0; to < 256; ++to) {
          const Move m = MakeMoveCode(from, to);
          ASSERT_EQ(IsLegal(p, m), std::binary_search(sorted.begin(), sorted.end(), m))
              << ToFen(p) << " " << std::hex << m;
        }
      }
      EXPECT_FALSE(IsLegal(p, 0));
      // Values outside one from/to code are refused too, including a legal move with a bit above
      // the low 16 set.
      EXPECT_FALSE(IsLegal(p, -1));
      EXPECT_FALSE(IsLegal(p, 0x10000 + legal.moves[0]));
      const Outcome outcome = GameOutcome(p);
      // A position with no legal move must report some outcome other than Ongoing.
      if (legal.count == 0) {
        EXPECT_NE(outcome, Outcome::Ongoing);
        break;
      }
      const Position before = p;
      const Move m = legal.moves[rng() % legal.count];
      const PieceCode captured = Play(p, m);
      EXPECT_EQ(captured, before.board[MoveTo(m)]);
      EXPECT_EQ(p.side, Opponent(before.side));
      // A capture resets the clock to zero, and any other move adds one.
      EXPECT_EQ(p.halfmoveClock, captured ? 0 : before.halfmoveClock + 1);
      // A move is still played on a position reported as having no attacking pieces, and then the
      // game stops.
      if (outcome == Outcome::NoAttackingPieces) break;
    }
  }
}

TEST(RandomPlay, RunningScoreFollowsMadeAndUnmadeMoves) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 40; ++trial) {
    Board b = StandardStart();
    // The score is kept from Red's point of view: MoveScoreDelta is for the mover, so Red adds it
    // and Black subtracts it.
    int score = EvaluateBoard(b);
    struct Made {
      Move move;
      PieceCode captured;
      int delta;
    };
    std::vector<Made> stack;
    Side side = Side::Red;
    for (int step = 0; step < 300; ++step) {
      // Mostly forward, sometimes back, so that unmaking is exercised deep
      // in the game as well.
      if (!stack.empty() && rng() % 4 == 0) {
        Made made = stack.back();
        stack.pop_back();
        side = Opponent(side);
        // The side is switched back first so that it names the mover of the undone move, and then
        // the same signed amount is taken off.
        UnmakeMove(b, made.move, made.captured);
        score -= side == Side::Red ? made.delta : -made.delta;
      } else {
        auto moves = LegalMovesOf(side, b);
        if (moves.empty()) break;
        Move m = moves[rng() % moves.size()];
        // The delta is read before MakeMove, while the piece to be captured is still on the board.
        int delta = MoveScoreDelta(b, m);
        PieceCode captured = MakeMove(b, m);
        score += side == Side::Red ? delta : -delta;
        stack.push_back({m, captured, delta});
        side = Opponent(side);
      }
      // After every step, forward or back, the running score must equal a full evaluation.
      ASSERT_EQ(score, EvaluateBoard(b)) << "trial " << trial << " step " << step;
      ASSERT_TRUE(BorderIsEmpty(b));
    }
  }
}

}  // namespace
}  // namespace vixdida
