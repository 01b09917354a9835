// The analysis line below the move list and the score graph window.
#pragma once

#include <QLabel>

#include "app/score_graph_window.h"
#include "game/ports.h"

namespace vixdida::app {

class WidgetAnalysisDisplay : public game::AnalysisDisplay {
 public:
  WidgetAnalysisDisplay(QLabel* line, ScoreGraphWindow* graph);

  void SetAnalysisText(const game::TranslatableText& text) override;
  void SetScoreHistory(const std::vector<game::ScorePoint>& points) override;

 private:
  QLabel* line_;
  ScoreGraphWindow* graph_;
};

}  // namespace vixdida::app
