#include "engine/game_record.h"

#include "engine/rules.h"
#include "engine/zobrist.h"

namespace vixdida {

RecordedPly RecordPosition(const Board& board, bool redToMove, bool capture) {
  return {PositionKey(board, redToMove), IsInCheck(redToMove ? 1 : 0, board), capture};
}

std::vector<RecordedPly> RecordGame(const Position& start, std::span<const Move> moves) {
  Board board = start.board;
  bool red = start.sideToMove != 0;
  std::vector<RecordedPly> plies;
  plies.reserve(moves.size() + 1);
  plies.push_back(RecordPosition(board, red, false));
  for (Move m : moves) {
    const bool capture = MakeMove(board, m) != 0;
    red = !red;
    plies.push_back(RecordPosition(board, red, capture));
  }
  return plies;
}

}  // namespace vixdida
