#include "game/analysis_text.h"

#include <cstdlib>

#include "engine/legal_moves.h"
#include "game/game_texts.h"
#include "game/notation.h"

namespace vixdida::game {

std::string ScoreText(int redScore) {
  const int size = std::abs(redScore);
  const bool red = redScore > 0;
  if (size > MateStopThreshold) {
    // The mate falls at ply MateScore - size; the mating side moves on every
    // other ply, the first one when it is to move.
    const int moves = (MateScore - size + 1) / 2;
    if (moves == 0) return std::string(red ? RedWinsLabel : BlackWinsLabel);
    return std::string(red ? "红方 " : "黑方 ") + std::to_string(moves) + " 步杀";
  }
  if (size < EvenScoreBand) return "均势";
  return std::string(red ? "红优 " : "黑优 ") + std::to_string(size);
}

std::string MoveText(const Position& position, Move move) {
  if (!IsLegal(position, move)) return {};
  return ChineseMoveText(MoveFrom(move), MoveTo(move), position.board);
}

std::string LineText(const Position& position, int plyCount, const std::vector<Move>& line) {
  Position at = position;
  std::string text;
  int ply = plyCount;
  for (Move move : line) {
    if (!IsLegal(at, move)) break;
    ++ply;
    if (!text.empty()) text += ' ';
    // Red's moves with their number as in the move list, Black's without
    // the move list's indent.
    text += at.side == Side::Red ? MoveToNotation(MoveFrom(move), MoveTo(move), at.board, ply)
                                 : ChineseMoveText(MoveFrom(move), MoveTo(move), at.board);
    Play(at, move);
  }
  return text;
}

std::string AnalysisText(const Position& position, int plyCount, const SearchIteration& iteration) {
  std::string text = "深度 " + std::to_string(iteration.depth) + "  " +
                     ScoreText(RedViewScore(iteration.score, position.side));
  const std::string line = LineText(position, plyCount, iteration.pv);
  if (!line.empty()) text += "\n" + line;
  return text;
}

}  // namespace vixdida::game
