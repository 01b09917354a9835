#include "app/assetgen/board_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/assetgen/asset_fonts.h"
#include "app/assetgen/wood_texture.h"

namespace vixdida::assetgen {

namespace {

const QColor kInk(44, 24, 10, 245);
const QColor kEngraveLight(255, 244, 214, 90);

// Centre of the pixel at (x, y): 1-pixel lines drawn here stay crisp.
QPointF Pixel(int x, int y) { return QPointF(x + 0.5, y + 0.5); }

// Darkens the picture towards its edges, like oiled wood under a lamp.
void Vignette(QImage& image) {
  const double cx = image.width() / 2.0;
  const double cy = image.height() / 2.0;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double dx = (x - cx) / cx;
      const double dy = (y - cy) / cy;
      const double k = 1.0 - 0.10 * std::pow(dx * dx + dy * dy, 1.5) / 2.83;
      const QRgb c = line[x];
      line[x] = qRgb(static_cast<int>(qRed(c) * k), static_cast<int>(qGreen(c) * k),
                     static_cast<int>(qBlue(c) * k));
    }
  }
}

// Bevelled edge of the plank: light on the top and left, dark on the others.
// Made of whole board pixels, so it covers the same ground at any pixel ratio.
void PaintBevel(QPainter& p, int w, int h, int width) {
  for (int i = 0; i < width; ++i) {
    const int a = 150 - 110 * i / width;
    const QColor light(255, 236, 200, a / 2);
    p.fillRect(QRect(i, i, w - 2 * i, 1), light);
    p.fillRect(QRect(i, i, 1, h - 2 * i), light);
    const QColor dark(40, 20, 5, a);
    p.fillRect(QRect(i, h - 1 - i, w - 2 * i, 1), dark);
    p.fillRect(QRect(w - 1 - i, i, 1, h - 2 * i), dark);
  }
  const QColor edge(30, 14, 4, 200);
  p.fillRect(QRect(0, 0, w, 1), edge);
  p.fillRect(QRect(0, h - 1, w, 1), edge);
  p.fillRect(QRect(0, 1, 1, h - 2), edge);
  p.fillRect(QRect(w - 1, 1, 1, h - 2), edge);
}

// A line cut into the wood: dark ink with a faint light edge below/right.
void EngravedLine(QPainter& p, QPointF a, QPointF b, double width) {
  const QPointF shift(0.0, 0.0 + width * 0.5 + 0.5);
  const QPointF shiftX(width * 0.5 + 0.5, 0.0);
  const bool horizontal = std::abs(a.y() - b.y()) < 0.01;
  const QPointF off = horizontal ? shift : shiftX;
  p.setPen(QPen(kEngraveLight, 1.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(a + off, b + off);
  p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(a, b);
}

// The little L-shaped marks round a soldier's or cannon's point.
void PointMarks(QPainter& p, const BoardGeometry& g, int f, int r) {
  const double s = g.Scale();
  const double gap = std::max(2.0, std::round(4 * s));
  const double arm = std::round(11 * s);
  const QPointF c = Pixel(g.PointX(f), g.PointY(r));
  p.setPen(
      QPen(kInk, std::max(1.0, std::round(1.6 * s)), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  for (int sx : {-1, 1}) {
    if ((f == 0 && sx < 0) || (f == 8 && sx > 0)) continue;
    for (int sy : {-1, 1}) {
      const QPointF corner = c + QPointF(sx * gap, sy * gap);
      QPainterPath path;
      path.moveTo(corner + QPointF(sx * arm, 0));
      path.lineTo(corner);
      path.lineTo(corner + QPointF(0, sy * arm));
      p.drawPath(path);
    }
  }
}

// One character of 楚河 / 汉界, centred on (cx, cy), carved into the river.
void RiverGlyph(QPainter& p, const QString& ch, QPointF centre, double size) {
  QPainterPath path;
  path.addText(0, 0, ChineseFont(size), ch);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 240, 205, 110));
  p.drawPath(path.translated(0.8 * size / 30, 1.0 * size / 30));
  p.setBrush(QColor(92, 48, 18, 225));
  p.drawPath(path);
}

}  // namespace

QImage PaintBoard(const BoardGeometry& g, int pixelRatio) {
  const double s = g.Scale();
  QImage image =
      PaintWoodTexture(g.width * pixelRatio, g.height * pixelRatio,
                       {QColor(230, 186, 124), QColor(178, 118, 60)}, 0x5EED0B0AU, s * pixelRatio);
  Vignette(image);
  // From here on the painter works in the board's own pixels.
  image.setDevicePixelRatio(pixelRatio);

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  const int left = g.PointX(0);
  const int right = g.PointX(8);
  const int top = g.PointY(0);
  const int bottom = g.PointY(9);
  const int riverTop = g.PointY(4);
  const int riverBottom = g.PointY(5);

  // A slightly lighter, smoother playing field inside the frame.
  const int pad = static_cast<int>(std::round(7 * s));
  p.fillRect(QRect(left - pad, top - pad, right - left + 2 * pad + 1, bottom - top + 2 * pad + 1),
             QColor(255, 238, 200, 28));
  // The river gets a faint cooler wash.
  p.fillRect(QRect(left + 1, riverTop + 1, right - left - 1, riverBottom - riverTop - 1),
             QColor(120, 80, 40, 16));

  // Frame: a heavy line just outside the grid.
  const double frameWidth = std::max(2.0, std::round(3 * s));
  const double frameGap = std::round(6 * s);
  {
    const double o = frameGap + frameWidth / 2;
    const QRectF frame(left + 0.5 - o, top + 0.5 - o, right - left + 2 * o, bottom - top + 2 * o);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kEngraveLight, 1.0));
    p.drawRect(frame.adjusted(-frameWidth / 2 - 0.5, -frameWidth / 2 - 0.5, frameWidth / 2 + 0.5,
                              frameWidth / 2 + 0.5));
    p.setPen(QPen(kInk, frameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(frame);
  }

  // Grid: rows all across; files broken by the river except the two edges.
  const double lineWidth = 1.0;
  for (int r = 0; r < 10; ++r) {
    EngravedLine(p, Pixel(left, g.PointY(r)), Pixel(right, g.PointY(r)), lineWidth);
  }
  for (int f = 0; f < 9; ++f) {
    const int x = g.PointX(f);
    if (f == 0 || f == 8) {
      EngravedLine(p, Pixel(x, top), Pixel(x, bottom), lineWidth);
    } else {
      EngravedLine(p, Pixel(x, top), Pixel(x, riverTop), lineWidth);
      EngravedLine(p, Pixel(x, riverBottom), Pixel(x, bottom), lineWidth);
    }
  }
  // The two edge files a touch heavier so the grid reads as one block.
  p.setPen(QPen(kInk, 2.0 * std::max(1.0, s), Qt::SolidLine, Qt::SquareCap));
  p.drawRect(QRectF(left + 0.5, top + 0.5, right - left, bottom - top));

  // Palaces.
  p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::FlatCap));
  for (int r0 : {0, 7}) {
    p.drawLine(Pixel(g.PointX(3), g.PointY(r0)), Pixel(g.PointX(5), g.PointY(r0 + 2)));
    p.drawLine(Pixel(g.PointX(5), g.PointY(r0)), Pixel(g.PointX(3), g.PointY(r0 + 2)));
  }

  for (int r : {3, 6}) {
    for (int f = 0; f < 9; f += 2) PointMarks(p, g, f, r);
  }
  for (int r : {2, 7}) {
    for (int f : {1, 7}) PointMarks(p, g, f, r);
  }

  // River: 楚河 on the left, 汉界 on the right.
  const double glyph = 34 * s;
  const double cy = (riverTop + riverBottom) / 2.0 + 0.5;
  const double cell = g.cell;
  RiverGlyph(p, QStringLiteral("楚"), QPointF(left + 0.5 + 1.5 * cell, cy), glyph);
  RiverGlyph(p, QStringLiteral("河"), QPointF(left + 0.5 + 2.5 * cell, cy), glyph);
  RiverGlyph(p, QStringLiteral("汉"), QPointF(left + 0.5 + 5.5 * cell, cy), glyph);
  RiverGlyph(p, QStringLiteral("界"), QPointF(left + 0.5 + 6.5 * cell, cy), glyph);

  PaintBevel(p, g.width, g.height, std::max(2, static_cast<int>(std::round(3 * s))));
  p.end();
  return image;
}

}  // namespace vixdida::assetgen
