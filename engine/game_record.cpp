/*
 * Replays the moves on a copy of the start board, recording for each resulting position its key
 * with the side to move, whether that side is in check, and whether the move into it captured.
 */
#include "engine/game_record.h"

#include "engine/rules.h"
#include "engine/zobrist.h"

namespace vixdida {

std::vector<RecordedPly> RecordGame(const Position& start, std::span<const Move> moves) {
  Board board = start.board;
  bool red = start.side == Side::Red;
  std::vector<RecordedPly> plies;
  plies.reserve(moves.size() + 1);
  plies.push_back({PositionKey(board, red), IsInCheck(red ? Side::Red : Side::Black, board)});
  for (Move m : moves) {
    const bool capture = MakeMove(board, m) != 0;
    red = !red;
    plies.push_back(
        {PositionKey(board, red), IsInCheck(red ? Side::Red : Side::Black, board), capture, m});
  }
  return plies;
}

}  // namespace vixdida
