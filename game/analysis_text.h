// The texts of the computer's thinking: the score from Red's side, the line
// it expects in the move list's notation, and the analysis line that joins
// them.
#pragma once

#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/search.h"
#include "engine/types.h"
#include "game/notation.h"
#include "game/translatable_text.h"

namespace vixdida::game {

// Scores closer to zero than this read "均势": less than a tenth of a horse,
// which the evaluation itself moves by when a piece steps forward.
inline constexpr int EvenScoreBand = 10;

// A search score (side to move's view) from Red's side.
constexpr int RedViewScore(int score, Side sideToMove) {
  return sideToMove == Side::Red ? score : -score;
}

// "红优 35", "黑优 12", "均势" for |redScore| < EvenScoreBand; a mate score
// (MateScore less the ply of the mate) reads "红方 3 步杀" / "黑方 2 步杀",
// counted in the mating side's moves, and "红胜" / "黑胜" when the side to
// move has no move at all.
TranslatableText ScoreText(int redScore);

// The moves of `line` played from `position` in the move list's notation,
// separated by blanks: Red's moves carry their move number, counted on from
// the `plyCount` plies already played ("3.炮二平五 马８进７ 4.马二进三",
// in WXF "3.C2.5 H8+7 4.H2+3"). Stops before the first move that is not
// legal where it stands.
std::string LineText(const Position& position, int plyCount, const std::vector<Move>& line,
                     MoveNotation notation);

// One move without number or indent ("炮二平五", "C2.5"); empty when it is
// not legal.
std::string MoveText(const Position& position, Move move, MoveNotation notation);

// The analysis line for one reported iteration of a think on `position`:
// "深度 7  红优 35" and the line below it.
TranslatableText AnalysisText(const Position& position, int plyCount,
                              const SearchIteration& iteration, MoveNotation notation);

}  // namespace vixdida::game
