// FEN positions and ICCS move text, as the xiangqi world writes them.
//
// FEN ranks run from Black's back rank (row 3) down to Red's (row 12), files
// a..i are board files 3..11. Letters K A B N R C P are Red's general,
// advisor, elephant, horse, chariot, cannon and soldier; lower case Black's.
// ICCS: file letter then rank 0..9, rank = 12 - row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/position.h"
#include "engine/types.h"

namespace vixdida {

// Parses a FEN; the halfmove field, when present, fills the halfmove clock. On failure returns nothing and, if `error` is given, says
// what is wrong; nothing is half-filled.
std::optional<Position> ParseFen(std::string_view fen, std::string* error = nullptr);

// The position as FEN ("- - <halfmove clock> 1").
std::string ToFen(const Position& position);

inline constexpr std::string_view StartFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// "h2e2" style; Square arguments must be on the playing area.
std::string SquareToIccs(Square s);
std::string MoveToIccs(Move m);
// 0 when the text is not four characters naming two playing squares.
Move IccsToMove(std::string_view text);

// One FEN letter for a piece code, or '?'.
char PieceToFenChar(PieceCode p);

}  // namespace vixdida
