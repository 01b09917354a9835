// Move texts of game records in the three formats other xiangqi programs
// write: ICCS ("H2-E2"), Chinese ("炮二平五", "马８进７") and WXF ("C2.5",
// "H8+7", "C+.1" for the front of two cannons on one file).
#pragma once

#include <string>
#include <string_view>

#include "engine/position.h"
#include "engine/types.h"

namespace vixdida::game {

enum class MoveFormat { Iccs, Chinese, Wxf };

// The text of `move` (legal in `position`) in `format`, without a move
// number. Chinese is the move list's notation, except where two files each
// hold several soldiers of the mover: then the file replaces the piece's
// name ("前七进一") so that the text names one move.
std::string WriteMoveText(const Position& position, Move move, MoveFormat format);

enum class MoveTextError {
  None,
  Unreadable,  // not a move text in any of the formats
  NoSuchMove,  // reads as a move, but no legal move of the position fits it
  Ambiguous,   // several legal moves fit it
};

struct MoveReading {
  Move move = 0;  // 0 unless error is None
  MoveTextError error = MoveTextError::None;
};

// The unique legal move of `position` that `text` names, in any of the three
// formats whatever the record claims, and "h2e2" too. Reads half- and
// full-width digits and letters, Chinese numerals for either side, 进/退/平,
// 前/中/后 and 一..五 for pieces on one file, the traditional characters and
// WXF's "=" for "." and G/B/N/S for K/E/H/P.
MoveReading ReadMoveText(const Position& position, std::string_view text);

}  // namespace vixdida::game
