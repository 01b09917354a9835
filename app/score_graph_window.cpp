/*
 * Draws the score history as a line chart. SetPoints stores the points and asks for a repaint, and
 * paintEvent maps each point through PlotPosition, which puts ply on x and the clipped score on y
 * inside the margins that PlotArea leaves. The x scale runs to LastPly, so the axis grows with the
 * game but never shows fewer than twenty plies. The y scale runs from +GraphScoreLimit at the top
 * edge to its negative at the bottom.
 */
#include "app/score_graph_window.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/app_fonts.h"

namespace vixdida::app {

namespace {

constexpr int MarginLeft = 48, MarginRight = 16, MarginTop = 16, MarginBottom = 32;
// The x axis shows at least this many plies, so a young game is not stretched.
constexpr int MinPlies = 20;

}  // namespace

// Clamping keeps a mate score on the frame: with the limit at 500, a score of 3000 plots at 500
// and -3000 at -500.
int PlottedScore(int redScore) { return std::clamp(redScore, -GraphScoreLimit, GraphScoreLimit); }

ScoreGraphWindow::ScoreGraphWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("局势图"));
  setWindowTitle(tr("局势图"));
  resize(520, 300);
  setMinimumSize(300, 180);
}

void ScoreGraphWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setWindowTitle(tr("局势图"));
  QWidget::changeEvent(event);
}

void ScoreGraphWindow::SetPoints(std::vector<game::ScorePoint> points) {
  points_ = std::move(points);
  update();
}

QRectF ScoreGraphWindow::PlotArea() const {
  return QRectF(MarginLeft, MarginTop, width() - MarginLeft - MarginRight,
                height() - MarginTop - MarginBottom);
}

int ScoreGraphWindow::LastPly() const {
  return std::max(MinPlies, points_.empty() ? 0 : points_.back().ply);
}

QPointF ScoreGraphWindow::PlotPosition(const game::ScorePoint& point) const {
  const QRectF area = PlotArea();
  // x grows linearly with ply from the left edge, so ply 10 of LastPly 20 lies at mid-width.
  // LastPly is at least 20, so the division never divides by zero.
  const double x = area.left() + area.width() * point.ply / LastPly();
  // A score of 250 with limit 500 sits a quarter of the height above the centre. Red's advantage
  // goes up because screen y grows downward.
  const double y = area.center().y() - area.height() / 2 * PlottedScore(point.redScore) /
                                           static_cast<double>(GraphScoreLimit);
  return {x, y};
}

void ScoreGraphWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(0xFB, 0xF3, 0xE0));
  const QRectF area = PlotArea();
  p.setFont(SongFont(12));

  // Frame, the zero line and the score marks; Red's advantage is up.
  p.setPen(QPen(QColor(0x90, 0x80, 0x70), 1));
  p.drawRect(area);
  for (int score :
       {GraphScoreLimit, GraphScoreLimit / 2, 0, -GraphScoreLimit / 2, -GraphScoreLimit}) {
    // Ply 0 is passed only to reuse the y mapping for the mark's score.
    const double y = PlotPosition({0, score}).y();
    p.setPen(score == 0 ? QPen(QColor(0x30, 0x30, 0x30), 1.5)
                        : QPen(QColor(0xD8, 0xCC, 0xB8), 1, Qt::DashLine));
    // The two limit lines lie on the frame's top and bottom, so only the middle three lines are
    // drawn, but all five get labels.
    if (score != GraphScoreLimit && score != -GraphScoreLimit)
      p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(QColor(0x40, 0x40, 0x40));
    const QString text = score > 0   ? tr("红+%1").arg(score)
                         : score < 0 ? tr("黑+%1").arg(-score)
                                     : QStringLiteral("0");
    p.drawText(QRectF(0, y - 8, MarginLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter, text);
  }
  // Ply numbers along the x axis.
  const int last = LastPly();
  // Aims at about ten labels, rounded down to a multiple of five. With last 20, 29/10 gives 2,
  // then 0, so step 1; with last 57, 6 gives 5; with last 120, 12 gives 10.
  const int step = std::max(1, (last + 9) / 10 / 5 * 5);
  for (int ply = 0; ply <= last; ply += step) {
    const double x = PlotPosition({ply, 0}).x();
    p.drawText(QRectF(x - 20, area.bottom() + 2, 40, 14), Qt::AlignCenter, QString::number(ply));
  }
  p.drawText(QRectF(area.left(), area.bottom() + 16, area.width(), 14), Qt::AlignCenter,
             tr("着数（电脑走完每一着后的评分）"));

  if (points_.empty()) return;
  QPainterPath line;
  // The path starts at the first point, so the loop's first lineTo is a zero-length segment rather
  // than a line from the widget's origin.
  line.moveTo(PlotPosition(points_.front()));
  for (const game::ScorePoint& point : points_) line.lineTo(PlotPosition(point));
  p.setPen(QPen(QColor(0xB0, 0x20, 0x20), 2));
  p.drawPath(line);
  p.setBrush(QColor(0xB0, 0x20, 0x20));
  // Dots are drawn after the line, so each scored move stays visible on top of it.
  for (const game::ScorePoint& point : points_) p.drawEllipse(PlotPosition(point), 2.5, 2.5);
}

}  // namespace vixdida::app
