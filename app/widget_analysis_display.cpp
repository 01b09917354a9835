#include "app/widget_analysis_display.h"

namespace vixdida::app {

WidgetAnalysisDisplay::WidgetAnalysisDisplay(QLabel* line, ScoreGraphWindow* graph)
    : line_(line), graph_(graph) {}

void WidgetAnalysisDisplay::SetAnalysisText(const std::string& text) {
  line_->setText(QString::fromStdString(text));
}

void WidgetAnalysisDisplay::SetScoreHistory(const std::vector<game::ScorePoint>& points) {
  graph_->SetPoints(points);
}

}  // namespace vixdida::app
