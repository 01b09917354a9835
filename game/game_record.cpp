/*
 * Keeps a game as a start position plus a move list, and gets every later position by replaying
 * the moves in order on a copy of the start.
 */
#include "game/game_record.h"

#include <algorithm>

#include "engine/legal_moves.h"

namespace vixdida::game {

void GameRecord::Truncate(int plyCount) {
  moves_.resize(static_cast<std::size_t>(std::clamp(plyCount, 0, PlyCount())));
}

Position GameRecord::PositionAt(int ply) const {
  Position position = start_;
  // An out-of-range ply is clamped: -1 gives the start, 99 on a 10-move game the position after
  // all 10.
  const int last = std::clamp(ply, 0, PlyCount());
  for (int i = 0; i < last; ++i) Play(position, moves_[static_cast<std::size_t>(i)]);
  return position;
}

std::vector<Board> GameRecord::BoardsBeforeMoves() const {
  std::vector<Board> boards;
  boards.reserve(moves_.size());
  Position position = start_;
  for (Move move : moves_) {
    boards.push_back(position.board);
    Play(position, move);
  }
  return boards;
}

}  // namespace vixdida::game
