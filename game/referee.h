// The rules referee: how a game given as its start position and its moves
// stands — going on, or ended by mate, stalemate, no attacking pieces,
// perpetual check, perpetual chase, repetition or the move limit.
//
// Positions compare by board and side to move; the start position is the
// first occurrence of itself. When a position occurs for the third time the
// moves since its first occurrence are judged by the perpetual check and
// chase rules (engine/perpetual_rules.h). 120 plies in a row without a
// capture draw, unless that ply leaves the opponent without a legal move.
//
// Choices where the rules leave room:
// - Both checking, both chasing and neither are draws by repetition.
// - The move limit counts from the start position's halfmove clock (a FEN's
//   halfmove field); checks count like any other ply. A start position whose
//   clock is already at the limit has ended.
// - On one ply, a position without legal moves or attacking pieces decides
//   first, then a third occurrence, then the move limit.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/perpetual_rules.h"
#include "engine/position.h"
#include "engine/types.h"
#include "game/game_result.h"

namespace vixdida::game {

enum class EndReason {
  None,
  Mate,
  Stalemate,    // no legal move while not in check: a loss as well
  NoAttackers,  // no horse, chariot, cannon or soldier left
  PerpetualCheck,
  PerpetualChase,
  Repetition,
  MoveLimit,
};

struct Verdict {
  GameResult result = GameResult::Unfinished;
  EndReason reason = EndReason::None;
  bool Ended() const { return result != GameResult::Unfinished; }
  bool operator==(const Verdict&) const = default;
};

// "ongoing", or the result and the reason as the command line writes them,
// e.g. "black-wins perpetual-check".
std::string VerdictText(const Verdict& verdict);

// A game fed move by move; every ply keeps its verdict, so taking plies back
// is cheap.
class Referee {
 public:
  // An empty board until Reset.
  Referee();
  explicit Referee(const Position& start);

  // Starts afresh from `start`, its first occurrence.
  void Reset(const Position& start);
  // Plays a legal move; an illegal one is refused (false) and changes
  // nothing. Moves after an end are accepted: a caller that stops at an end
  // checks Judgement first.
  bool AddMove(Move move);
  // Removes the last `plies` moves (all of them when there are fewer).
  void TakeBack(int plies);

  int Plies() const { return static_cast<int>(moves_.size()); }
  const Position& Start() const { return plies_.front().position; }
  const Position& Current() const { return plies_.back().position; }
  std::span<const Move> Moves() const { return moves_; }
  // The verdict on the current position.
  Verdict Judgement() const { return plies_.back().verdict; }

  // The legal moves of the side to move that lose by perpetual check or
  // chase: at once, or because the opponent can then repeat a third time
  // with the loss on this side. Empty when no repetition is in sight, and
  // when every move is such a move; if only the replies make every move
  // losing, just the moves that lose at once.
  std::vector<Move> LosingMoves() const;

 private:
  struct Ply {
    Position position;
    std::uint64_t key = 0;
    int firstComparable = 0;  // the oldest ply that may hold the same position
    Verdict verdict;
    // ChasedSquares of the move that led here, once a repetition asked.
    mutable std::optional<std::vector<Square>> chased;
  };

  // How many plies from firstComparable up to (not including) `index` hold
  // the position `position`; `first` receives the oldest of them.
  int EarlierOccurrences(const Position& position, std::uint64_t key, int index,
                         int firstComparable, int& first) const;
  Verdict JudgeLast() const;
  Verdict JudgeRepetition(int first) const;

  std::vector<Ply> plies_;
  std::vector<Move> moves_;  // moves_[i] leads from plies_[i] to plies_[i + 1]
};

// The verdict after `moves` (all legal) from `start`; moves stop being read
// at the first illegal one.
Verdict Judge(const Position& start, std::span<const Move> moves);

// Referee::LosingMoves after `moves` from `start`.
std::vector<Move> LosingMoves(const Position& start, std::span<const Move> moves);

}  // namespace vixdida::game
