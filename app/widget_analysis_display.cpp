/*
 * Passes the game's analysis output to two widgets given at construction. Translated analysis text
 * goes to the label and score points go to the graph; both are held as raw pointers and must
 * outlive this object.
 */
#include "app/widget_analysis_display.h"

#include "app/app_language.h"

namespace vixdida::app {

WidgetAnalysisDisplay::WidgetAnalysisDisplay(QLabel* line, ScoreGraphWindow* graph)
    : line_(line), graph_(graph) {}

void WidgetAnalysisDisplay::SetAnalysisText(const game::TranslatableText& text) {
  line_->setText(TranslatedText(text));
}

void WidgetAnalysisDisplay::SetScoreHistory(const std::vector<game::ScorePoint>& points) {
  graph_->SetPoints(points);
}

}  // namespace vixdida::app
