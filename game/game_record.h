// The record of one game: where it started, the moves played since, and the
// tags that name it. The controller's history, taking back, browsing and the
// game files all read this one record.
#pragma once

#include <string>
#include <vector>

#include "engine/position.h"
#include "game/game_result.h"
#include "engine/types.h"

namespace vixdida::game {

struct GameTags {
  std::string event;
  std::string date;  // "YYYY.MM.DD"
  std::string red;   // who played Red
  std::string black;
  GameResult result = GameResult::Unfinished;
  bool operator==(const GameTags&) const = default;
};

class GameRecord {
 public:
  GameRecord() = default;
  explicit GameRecord(const Position& start) : start_(start) {}

  const Position& Start() const { return start_; }
  const std::vector<Move>& Moves() const { return moves_; }
  int PlyCount() const { return static_cast<int>(moves_.size()); }

  // Adds a move played on PositionAt(PlyCount()); the caller has checked it.
  void Append(Move move) { moves_.push_back(move); }
  // Keeps the first `plyCount` moves (0..PlyCount()).
  void Truncate(int plyCount);

  // The position after the first `ply` moves (0..PlyCount()), replayed from
  // the start.
  Position PositionAt(int ply) const;
  // The boards before each move, in order: one per ply.
  std::vector<Board> BoardsBeforeMoves() const;

  GameTags tags;
  bool operator==(const GameRecord&) const = default;

 private:
  Position start_;
  std::vector<Move> moves_;
};

}  // namespace vixdida::game
