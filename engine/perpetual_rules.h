// The rules that decide a line of play that came back to where it started:
// whether one side checked or chased perpetually, and so loses, or the
// repetition is a draw. The referee judges games by them and the strong
// search judges the lines it looks at by them.
//
// A side all of whose moves in the line gave check checks perpetually;
// otherwise a side all of whose moves chased one and the same enemy piece
// chases perpetually. Checking outranks chasing, chasing outranks neither:
// the side with the higher rank loses; equal ranks draw.
//
// Choices where the rules leave room:
// - A chase is a move that does not give check after which the mover has a
//   threat it did not have before the move. A threat on an enemy piece other
//   than the general (and other than a soldier still on its own half) is a
//   legal capture of it by a piece other than the general or a soldier, where
//   either the piece has no defender (no enemy move could legally recapture
//   on its square after that capture) or the capture wins by kind: a horse or
//   cannon taking a chariot, an advisor or elephant taking a chariot, horse or
//   cannon. Captures are legal ones, so a pinned piece attacks nothing; a
//   threat that only appears because the move cut a defender off counts.
// - A chased piece is followed as it moves: pieces keep their identity from
//   the line's first position through the moves made. No capture lies inside
//   a repeated line (material never comes back).
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/position.h"
#include "engine/types.h"

namespace vixdida {

// The squares of the enemy pieces that `move`, legal in `before`, chases;
// empty when it gives check.
std::vector<Square> ChasedSquares(const Position& before, Move move);

// What the losing side of a repeated line did, by rank.
enum class Perpetual { None, Chase, Check };

struct RepetitionRuling {
  Perpetual breach = Perpetual::None;  // None: the repetition is a draw
  Side loser = Side::Red;              // when breach is not None
  bool operator==(const RepetitionRuling&) const = default;
};

// ChasedSquares of the move at `index` of a line, played from `before`; a
// caller that judges the same moves often may keep them.
using ChasedLookup = std::function<std::vector<Square>(int index, const Position& before)>;

// Judges the legal, capture-free `moves` played from `first`, the line
// between two occurrences of one position (or more cycles of it).
RepetitionRuling JudgeRepeatedLine(const Position& first, std::span<const Move> moves,
                                   const ChasedLookup& chased = {});

}  // namespace vixdida
