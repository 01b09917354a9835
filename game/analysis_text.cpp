/*
 * Turns search output into display texts. ScoreText words a score seen from Red's side. MoveText
 * and LineText write moves in the chosen notation, replaying them on a copy of the position, and
 * AnalysisText joins a depth-and-score heading with that line. Each move is checked for legality
 * where it stands before its text is written.
 */
#include "game/analysis_text.h"

#include <cstdlib>

#include "engine/legal_moves.h"
#include "game/game_texts.h"
#include "game/move_text.h"

namespace vixdida::game {

TranslatableText ScoreText(int redScore) {
  const int size = std::abs(redScore);
  const bool red = redScore > 0;
  if (size > MateStopThreshold) {
    // The mate falls at ply MateScore - size; the mating side moves on every
    // other ply, the first one when it is to move.
    const int moves = (MateScore - size + 1) / 2;
    // For example, a mate two plies away gives (2 + 1) / 2 = 1 move, while ply 0 gives 0 and the
    // plain win label.
    if (moves == 0) return red ? RedWinsLabel : BlackWinsLabel;
    return TranslatableText(red ? RedMatesPattern : BlackMatesPattern,
                            {TranslatableText::Verbatim(std::to_string(moves))});
  }
  // A score of zero lands here, so it never reads as Black ahead.
  if (size < EvenScoreBand) return EvenScoreText;
  return TranslatableText(red ? RedAheadPattern : BlackAheadPattern,
                          {TranslatableText::Verbatim(std::to_string(size))});
}

std::string MoveText(const Position& position, Move move, MoveNotation notation) {
  if (!IsLegal(position, move)) return {};
  return notation == MoveNotation::Chinese
             ? ChineseMoveText(MoveFrom(move), MoveTo(move), position.board)
             : WriteMoveText(position, move, MoveFormat::Wxf);
}

std::string LineText(const Position& position, int plyCount, const std::vector<Move>& line,
                     MoveNotation notation) {
  Position at = position;
  std::string text;
  int ply = plyCount;
  for (Move move : line) {
    // The moves before the first illegal one are kept, and `at` is not advanced past it.
    if (!IsLegal(at, move)) break;
    ++ply;
    if (!text.empty()) text += ' ';
    // Red's moves with their number as in the move list, Black's without
    // the move list's indent.
    text += at.side == Side::Red ? MoveLine(MoveFrom(move), MoveTo(move), at.board, ply, notation)
                                 : MoveText(at, move, notation);
    // Advances the copy so the next move's text and legality are judged in the position it is
    // played from.
    Play(at, move);
  }
  return text;
}

TranslatableText AnalysisText(const Position& position, int plyCount,
                              const SearchIteration& iteration, MoveNotation notation) {
  // The score is flipped by the root position's side to move, because the search reports it from
  // that side's view.
  const TranslatableText heading(AnalysisHeadingPattern,
                                 {TranslatableText::Verbatim(std::to_string(iteration.depth)),
                                  ScoreText(RedViewScore(iteration.score, position.side))});
  const std::string line = LineText(position, plyCount, iteration.pv, notation);
  if (line.empty()) return heading;
  return TranslatableText::Verbatim("%1\n%2", {heading, TranslatableText::Verbatim(line)});
}

}  // namespace vixdida::game
