/*
 * Paints the text one character at a time from the left of the contents area, centred vertically,
 * and steps each blank by a fixed half width instead of the face's own space width.
 */
#include "app/file_number_label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vixdida::app {

void FileNumberLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QFontMetricsF metrics(font());
  const QRectF area = contentsRect();
  // Half the font's pixel size, so 16 px gives 8; a font sized in points has no pixel size, so
  // half the line height is used instead.
  const qreal blank = font().pixelSize() > 0 ? font().pixelSize() / 2.0 : metrics.height() / 2.0;
  const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
  qreal x = area.left();
  for (const QChar c : text()) {
    if (c == QLatin1Char(' ')) {
      x += blank;
      continue;
    }
    painter.drawText(QPointF(x, baseline), QString(c));
    x += metrics.horizontalAdvance(c);
  }
}

}  // namespace vixdida::app
