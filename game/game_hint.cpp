// The hint, the analysis line and the score history of GameController.
#include <algorithm>
#include <string>

#include "engine/legal_moves.h"
#include "game/analysis_text.h"
#include "game/game_controller.h"

namespace vixdida::game {

// False while a past ply is being browsed (browsedPly_ set), so a hint is only searched on the
// game's current end, and only once a game has begun and is not over.
bool GameController::HintAvailable() const {
  return gameBegun_ && !gameOver_ && !pieceMoving_ && !thinking_ && !hinting_ && !browsedPly_;
}

void GameController::RefreshHintEnabled() { menu_.SetHintEnabled(HintAvailable()); }

void GameController::RequestHint() {
  if (!HintAvailable()) return;
  ClearHint();
  // Set before RefreshHintEnabled so the menu item greys out for as long as the search runs;
  // OnHintDone clears it and refreshes again.
  hinting_ = true;
  RefreshHintEnabled();
  // The same search as the computer's think at the chosen speed.
  StartThinker([this](Move move) { OnHintDone(move); });
}

void GameController::OnThinkProgress(const SearchIteration& iteration) {
  // Only a computer think keeps the score, turned to Red's view; a hint's iterations update the
  // analysis line but leave thinkScore_ alone.
  if (thinking_) thinkScore_ = RedViewScore(iteration.score, position_.side);
  analysis_.SetAnalysisText(AnalysisText(position_, record_.PlyCount(), iteration, notation_));
}

void GameController::OnHintDone(Move move) {
  hinting_ = false;
  analysis_.SetAnalysisText({});
  // An empty move text counts as no usable move: no marks and no status text are shown, and
  // hintMove_ stays 0 as ClearHint left it.
  if (!MoveText(position_, move, notation_).empty()) {
    view_.ShowHintMarks(MoveFrom(move), MoveTo(move));
    hintMove_ = move;
    ShowHintText();
    labels_.SetStatusVisible(true);
  }
  RefreshHintEnabled();
}

void GameController::ShowHintText() {
  labels_.SetStatusText(TranslatableText(
      HintPattern, {TranslatableText::Verbatim(MoveText(position_, hintMove_, notation_))}));
}

void GameController::ClearHint() {
  // hintMove_ of 0 means no hint is on the board, so the marks and the status label are left as
  // they are.
  if (!hintMove_) return;
  hintMove_ = 0;
  view_.ShowHintMarks(0, 0);
  labels_.SetStatusVisible(false);
}

void GameController::KeepScoresUpTo(int ply) {
  // Drops every point played after `ply`: with points at plies 2, 4 and 6, KeepScoresUpTo(4) keeps
  // 2 and 4.
  std::erase_if(scoreHistory_, [ply](const ScorePoint& point) { return point.ply > ply; });
  analysis_.SetScoreHistory(scoreHistory_);
}

}  // namespace vixdida::game
