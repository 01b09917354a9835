/*
 * Counts leaf nodes by making each pseudo-legal move, keeping it only when the mover's general is
 * not attacked, and undoing it, so the caller's board ends as it began.
 */
#include "engine/perft.h"

#include "engine/movegen.h"
#include "engine/rules.h"

namespace vixdida {

std::uint64_t Perft(Board& board, Side side, int depth) {
  if (depth <= 0) return 1;
  MoveList moves;
  GenerateMoves(side, board, moves);
  std::uint64_t nodes = 0;
  for (Move m : moves) {
    PieceCode captured = MakeMove(board, m);
    // At depth 1 each legal move counts one without generating its replies.
    if (!IsInCheck(side, board)) nodes += depth == 1 ? 1 : Perft(board, Opponent(side), depth - 1);
    UnmakeMove(board, m, captured);
  }
  return nodes;
}

std::vector<PerftEntry> PerftDivide(Board& board, Side side, int depth) {
  std::vector<PerftEntry> out;
  MoveList moves;
  GenerateMoves(side, board, moves);
  for (Move m : moves) {
    PieceCode captured = MakeMove(board, m);
    if (!IsInCheck(side, board)) out.push_back({m, Perft(board, Opponent(side), depth - 1)});
    UnmakeMove(board, m, captured);
  }
  return out;
}

}  // namespace vixdida
