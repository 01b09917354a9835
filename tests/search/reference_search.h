// A plain, unoptimised transcription of the think, kept apart from the real
// one: every iteration of both must agree on move, score and node count.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"
#include "engine/tables.h"
#include "engine/types.h"

namespace vixdida::testing {

// One row per completed iteration, compared field by field with the real search's report.
struct ReferenceIteration {
  int depth;
  int score;
  Move best;
  std::uint64_t nodes;
};

// Keeps one incremental score, score_, always from Red's view. Each move adds or subtracts its
// Delta before recursing and reverses it after. Red nodes maximise and Black nodes minimise. Each
// side tries its ply's killers first, then the generated moves in history order.
class ReferenceSearch {
 public:
  // Iterations 1..maxDepth, stopping after a mate score like the driver.
  std::vector<ReferenceIteration> Run(const Board& board, Side side, int maxDepth) {
    // Run rebuilds every table, so one object can serve several independent runs.
    bestRootMove_ = 0;
    board_ = board;
    score_ = 0;
    // Starting score: the piece-square values of Red pieces minus those of Black pieces over
    // squares 0x33..0xCB.
    for (int s = 0x33; s <= 0xCB; ++s) {
      if (board_[s] == 0) continue;
      if (IsRed(board_[s]))
        score_ += PieceSquareValues[board_[s]][s];
      else
        score_ -= PieceSquareValues[board_[s]][s];
    }
    history_.assign(65536, 0);
    for (auto& row : killers_) row[1] = row[2] = 0;
    std::vector<ReferenceIteration> out;
    for (int depth = 1; depth <= maxDepth; ++depth) {
      // Nodes are counted per iteration, leaves included; root calls are not counted.
      nodes_ = 0;
      int score = side == Side::Red ? RootRed(depth) : RootBlack(depth);
      out.push_back({depth, score, bestRootMove_, nodes_});
      // A score beyond ±9900 is a mate, and deeper iterations are skipped.
      if (score > 9900 || score < -9900) break;
    }
    return out;
  }

 private:
  // For example, counters {3,3,7} for A,B,C end as C,B,A: only the 7 swaps forward at i=0, and the
  // equal 3s are left alone.
  void Sort(MoveList& l) {
    for (int i = 0; i < l.count - 1; ++i)
      for (int j = i + 1; j < l.count; ++j)
        if (history_[l.moves[i]] < history_[l.moves[j]]) std::swap(l.moves[i], l.moves[j]);
  }

  // Must be called before MakeMove, because it reads the from and to squares as they stand. The
  // result is the mover's gain: its own piece-square change, plus the captured piece's value at
  // the target.
  int Delta(Move m) {
    int from = MoveFrom(m), to = MoveTo(m);
    int moved = board_[from], captured = board_[to];
    int d = PieceSquareValues[moved][to] - PieceSquareValues[moved][from];
    if (captured != 0) d += PieceSquareValues[captured][to];
    return d;
  }

  // Full window: the child gets beta 10000 and the best so far as alpha. Note the (beta, alpha)
  // argument order. A move that leaves Red in check is skipped but is still unmade.
  int RootRed(int depth) {
    MoveList moves;
    GenerateMoves(Side::Red, board_, moves);
    Sort(moves);
    int best = -10000;
    for (int i = 0; i < moves.count; ++i) {
      Move m = moves.moves[i];
      int d = Delta(m);
      PieceCode cap = MakeMove(board_, m);
      if (!IsInCheck(Side::Red, board_)) {
        score_ += d;
        int v = SearchBlack(10000, best, depth - 1, 1);
        score_ -= d;
        if (v > best) {
          best = v;
          bestRootMove_ = m;
        }
      }
      UnmakeMove(board_, m, cap);
    }
    // With no legal move the root move stays 0, nothing is credited, and -10000 is returned.
    if (bestRootMove_ != 0) history_[bestRootMove_] += depth * depth;
    return best;
  }

  int RootBlack(int depth) {
    MoveList moves;
    GenerateMoves(Side::Black, board_, moves);
    Sort(moves);
    int best = 10000;
    for (int i = 0; i < moves.count; ++i) {
      Move m = moves.moves[i];
      int d = Delta(m);
      PieceCode cap = MakeMove(board_, m);
      if (!IsInCheck(Side::Black, board_)) {
        score_ -= d;
        int v = SearchRed(best, -10000, depth - 1, 1);
        score_ += d;
        if (v < best) {
          best = v;
          bestRootMove_ = m;
        }
      }
      UnmakeMove(board_, m, cap);
    }
    if (bestRootMove_ != 0) history_[bestRootMove_] += depth * depth;
    // Black minimises the Red-view score; negating it reports the score for the side to move.
    return -best;
  }

  int SearchRed(int beta, int alpha, int depth, int ply) {
    ++nodes_;
    if (depth == 0) return score_;
    // Starting at ply - 10000 makes a mate nearer the root score worse, so Red mated at ply 1
    // returns -9999. A node with no legal move returns this value.
    int best = ply - 10000;
    Move bestMove = 0;
    for (int slot = 1; slot <= 2; ++slot) {
      Move k = killers_[ply][slot];
      // A killer is only tried if a Red piece stands on its from square and IsLegalMove accepts it
      // for this board.
      if (!(k != 0 && IsRed(board_[MoveFrom(k)]) && IsLegalMove(k, board_))) continue;
      int d = Delta(k);
      PieceCode cap = MakeMove(board_, k);
      if (!IsInCheck(Side::Red, board_)) {
        score_ += d;
        int v = SearchBlack(beta, alpha, depth - 1, ply + 1);
        score_ -= d;
        if (v > best) {
          // A cutoff by a killer returns at once, without crediting history.
          if (v >= beta) {
            UnmakeMove(board_, k, cap);
            return v;
          }
          if (v > alpha) alpha = v;
          best = v;
        }
      }
      UnmakeMove(board_, k, cap);
    }
    MoveList moves;
    GenerateMoves(Side::Red, board_, moves);
    Sort(moves);
    for (int i = 0; i < moves.count; ++i) {
      Move m = moves.moves[i];
      // Moves equal to either killer of this ply are not searched again here.
      if (m == killers_[ply][1] || m == killers_[ply][2]) continue;
      int d = Delta(m);
      PieceCode cap = MakeMove(board_, m);
      if (!IsInCheck(Side::Red, board_)) {
        score_ += d;
        int v = SearchBlack(beta, alpha, depth - 1, ply + 1);
        score_ -= d;
        if (v > best) {
          if (v >= beta) {
            UnmakeMove(board_, m, cap);
            // A cutoff credits depth squared and shifts the killers, with the newest in slot 1.
            history_[m] += depth * depth;
            killers_[ply][2] = killers_[ply][1];
            killers_[ply][1] = m;
            return v;
          }
          if (v > alpha) alpha = v;
          best = v;
          bestMove = m;
        }
      }
      UnmakeMove(board_, m, cap);
    }
    // Only a move that raised best without a cutoff is credited here.
    if (bestMove > 0) history_[bestMove] += depth * depth;
    return best;
  }

  int SearchBlack(int beta, int alpha, int depth, int ply) {
    ++nodes_;
    if (depth == 0) return score_;
    // Mirror of SearchRed: Black mated at ply 1 returns 9999.
    int best = 10000 - ply;
    Move bestMove = 0;
    for (int slot = 1; slot <= 2; ++slot) {
      Move k = killers_[ply][slot];
      if (!(k != 0 && IsBlack(board_[MoveFrom(k)]) && IsLegalMove(k, board_))) continue;
      int d = Delta(k);
      PieceCode cap = MakeMove(board_, k);
      if (!IsInCheck(Side::Black, board_)) {
        score_ -= d;
        int v = SearchRed(beta, alpha, depth - 1, ply + 1);
        score_ += d;
        if (v < best) {
          // For Black a cutoff is a value at or below alpha.
          if (v <= alpha) {
            UnmakeMove(board_, k, cap);
            return v;
          }
          if (v < beta) beta = v;
          best = v;
        }
      }
      UnmakeMove(board_, k, cap);
    }
    MoveList moves;
    GenerateMoves(Side::Black, board_, moves);
    Sort(moves);
    for (int i = 0; i < moves.count; ++i) {
      Move m = moves.moves[i];
      if (m == killers_[ply][1] || m == killers_[ply][2]) continue;
      int d = Delta(m);
      PieceCode cap = MakeMove(board_, m);
      if (!IsInCheck(Side::Black, board_)) {
        score_ -= d;
        int v = SearchRed(beta, alpha, depth - 1, ply + 1);
        score_ += d;
        if (v < best) {
          if (v <= alpha) {
            UnmakeMove(board_, m, cap);
            history_[m] += depth * depth;
            killers_[ply][2] = killers_[ply][1];
            killers_[ply][1] = m;
            return v;
          }
          if (v < beta) beta = v;
          best = v;
          bestMove = m;
        }
      }
      UnmakeMove(board_, m, cap);
    }
    if (bestMove > 0) history_[bestMove] += depth * depth;
    return best;
  }

  Board board_{};
  int score_ = 0;
  Move bestRootMove_ = 0;
  std::vector<std::int32_t> history_;
  // Index 0 of both dimensions is unused; ply runs 1..50 and slot 1..2.
  Move killers_[51][3] = {};  // [ply 1..50][slot 1..2]
  std::uint64_t nodes_ = 0;
};

}  // namespace vixdida::testing
