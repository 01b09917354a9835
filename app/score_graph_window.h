// "局势图": a line plot of the computer's score (Red's view) after each of its
// moves over the game so far, with a zero line. The main window owns it and
// feeds it the game's score history; closing it only hides it.
#pragma once

#include <QWidget>
#include <vector>

#include "game/ports.h"

namespace vixdida::app {

// The plot shows scores up to this size; larger ones (mates) sit on the edge.
inline constexpr int GraphScoreLimit = 500;

// A score as the plot draws it: clipped to +-GraphScoreLimit.
int PlottedScore(int redScore);

class ScoreGraphWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ScoreGraphWindow(QWidget* parent = nullptr);

  void SetPoints(std::vector<game::ScorePoint> points);
  const std::vector<game::ScorePoint>& Points() const { return points_; }
  // Where a point lies in the plot area of the current size.
  QPointF PlotPosition(const game::ScorePoint& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRectF PlotArea() const;
  // The ply at the right end of the x axis.
  int LastPly() const;

  std::vector<game::ScorePoint> points_;
};

}  // namespace vixdida::app
