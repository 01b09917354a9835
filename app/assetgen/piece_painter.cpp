/*
 * Paints piece sprites and marks into images. PaintPiece starts from PaintDisc's 4x4-supersampled
 * disc with its shadow, rim and face, painted at device size. It then draws in logical units
 * through the device pixel ratio: an engraved ring, then the character, each given depth by
 * Engrave's three offset copies. PaintMark draws four corner brackets scaled from a 57-pixel
 * design. Both convert from premultiplied to plain ARGB32 before returning.
 */
#include "app/assetgen/piece_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/assetgen/asset_fonts.h"
#include "app/assetgen/noise.h"
#include "engine/piece.h"
#include "game/chinese_names.h"

namespace vixdida::assetgen {

namespace {

struct Rgb {
  double r, g, b;
};

// t = 0 gives a and t = 1 gives b. t is not clamped, so callers clamp it.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

QRgb Premultiplied(Rgb c, double alpha) {
  const auto ch = [&](double v) {
    return static_cast<int>(std::lround(Clamp01(v / 255) * alpha * 255));
  };
  return qRgba(ch(c.r), ch(c.g), ch(c.b), static_cast<int>(std::lround(alpha * 255)));
}

// Shadow, wooden rim and ivory face, shaded as lit from the upper left.
QImage PaintDisc(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  const double c = size / 2.0;
  // At size 57 these give a radius of 26.3, a face radius of 22.6, a shadow offset of (1.6, 2.6)
  // and a blur of 2.85.
  const double radius = size * 0.462;
  const double face = radius * 0.86;
  const double shadowDx = size * 0.028;
  const double shadowDy = size * 0.045;
  const double blur = size * 0.05;

  const Rgb faceLight{250, 236, 204};
  const Rgb faceDark{222, 188, 132};
  const Rgb rimLight{214, 164, 98};
  const Rgb rimDark{120, 72, 30};

  // 4x4 supersampling keeps every edge smooth at small sizes.
  constexpr int kSub = 4;
  for (int y = 0; y < size; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size; ++x) {
      double sr = 0, sg = 0, sb = 0, sa = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const double px = x + (sx + 0.5) / kSub;
          const double py = y + (sy + 0.5) / kSub;
          const double dx = px - c;
          const double dy = py - c;
          const double d = std::hypot(dx, dy);
          double r = 0, g = 0, b = 0, a = 0;
          // Soft shadow below and to the right.
          const double ds = std::hypot(dx - shadowDx, dy - shadowDy);
          // The shadow falls linearly from 0.55, at radius - blur from the offset centre, to 0 at
          // radius + blur.
          const double shadow = 0.55 * Clamp01((radius + blur - ds) / (2 * blur));
          // Inside the disc a subsample is opaque and hides the shadow. Outside it, only the
          // shadow's alpha counts, with black colour.
          if (d <= radius) {
            Rgb colour;
            // This is the cosine between the direction from the centre and the upper-left
            // diagonal: 1 facing upper left and -1 facing lower right. The 1e-6 floor avoids
            // dividing by zero at the centre.
            const double lightDir = (-dx - dy) / (std::max(d, 1e-6) * std::sqrt(2.0));
            if (d > face) {
              // Rounded rim: brightest where it faces the light.
              const double t = (d - face) / (radius - face);
              const double bulge = std::sin(t * 3.14159265);
              const double lit = Clamp01(0.5 + 0.45 * lightDir * (0.4 + bulge));
              colour = Mix(rimDark, rimLight, lit * (0.55 + 0.45 * (1 - t)));
            } else {
              // Slightly domed face with a soft highlight and fine grain.
              const double hx = dx + radius * 0.35;
              const double hy = dy + radius * 0.40;
              const double highlight = std::exp(-(hx * hx + hy * hy) / (radius * radius * 0.45));
              const double edge = std::pow(d / face, 3.0);
              const double grain =
                  FractalNoise(px / size * 4.0, py / size * 40.0, 3, 0xB0A2DU) - 0.5;
              colour = Mix(faceDark, faceLight, Clamp01(0.55 + 0.45 * highlight - 0.35 * edge));
              colour = Mix(colour, faceDark, Clamp01(0.35 * grain + 0.08));
              // A dark seam where face meets rim.
              const double seam = Clamp01(1.0 - (face - d) / (size * 0.02));
              colour = Mix(colour, rimDark, 0.55 * seam);
            }
            r = colour.r;
            g = colour.g;
            b = colour.b;
            a = 1;
          } else {
            a = shadow;
          }
          // Colour is summed weighted by alpha, so transparent subsamples do not darken the
          // average.
          sr += r * a;
          sg += g * a;
          sb += b * a;
          sa += a;
        }
      }
      constexpr double n = kSub * kSub;
      const double alpha = sa / n;
      if (alpha <= 0) {
        line[x] = 0;
      } else {
        // Dividing by sa gives the coverage-weighted colour, and alpha is the mean coverage. For
        // example, 8 of 16 subsamples opaque with no shadow gives alpha 0.5.
        line[x] = Premultiplied({sr / sa, sg / sa, sb / sa}, alpha);
      }
    }
  }
  return image;
}

// Groove: a dark stroke with a light rim on its lower right.
void Engrave(QPainter& p, const QPainterPath& path, const QColor& ink, double depth, bool fill) {
  // The light copy goes down-right by depth and the dark copy up-left by 0.6 depth, then the ink
  // covers both, so only slivers of each show. Strokes reuse the caller's pen width.
  const QColor light(255, 250, 235, 170);
  const QColor dark(60, 30, 10, 110);
  if (fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(path.translated(depth, depth));
    p.setBrush(dark);
    p.drawPath(path.translated(-depth * 0.6, -depth * 0.6));
    p.setBrush(ink);
    p.drawPath(path);
  } else {
    p.setBrush(Qt::NoBrush);
    const double w = p.pen().widthF();
    p.setPen(QPen(light, w));
    p.drawPath(path.translated(depth, depth));
    p.setPen(QPen(dark, w));
    p.drawPath(path.translated(-depth * 0.6, -depth * 0.6));
    p.setPen(QPen(ink, w));
    p.drawPath(path);
  }
}

}  // namespace

QImage PaintPiece(int size, const QString& character, PieceColour colour, int pixelRatio) {
  // The disc is painted at device size. Once the ratio is set, the painter works in logical units,
  // so the size-based coordinates below stay logical.
  QImage image = PaintDisc(size * pixelRatio);
  image.setDevicePixelRatio(pixelRatio);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);

  const QColor ink = colour == PieceColour::Red ? QColor(178, 22, 24) : QColor(28, 24, 20);
  const double c = size / 2.0;
  // At size 57 the depth is 0.8; it never falls below half a logical pixel.
  const double depth = std::max(0.5, size * 0.014);

  // Engraved ring.
  const double ring = size * 0.462 * 0.74;
  QPainterPath ringPath;
  ringPath.addEllipse(QPointF(c, c), ring, ring);
  // The pen is set here because Engrave takes the stroke width from it.
  p.setPen(QPen(ink, std::max(1.0, size * 0.022)));
  Engrave(p, ringPath, ink, depth, false);

  // Character, centred by its outline rather than by font metrics.
  QPainterPath glyph;
  // Sizes 57 and 48 get a bold glyph; 38 does not.
  const bool bold = size >= 40;
  glyph.addText(0, 0, ChineseFont(size * 0.5, bold), character);
  const QRectF box = glyph.boundingRect();
  // The glyph's bounding box is centred on the disc, whatever the font's baseline and bearings.
  glyph.translate(QPointF(c, c) - box.center());
  Engrave(p, glyph, ink, depth, true);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage PaintMark(int size, int pixelRatio, MarkKind kind) {
  QImage image(size * pixelRatio, size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // At 57 this gives an inset of 2.5, an arm of 14 and a width of 3.2. At 38, s is 0.667, so the
  // inset is 1.67, the arm 9.33 and the width max(2, 2.13).
  const double s = size / 57.0;
  const double inset = 2.5 * s;
  const double arm = 14.0 * s;
  const double width = std::max(2.0, 3.2 * s);
  QPainterPath path;
  const double lo = inset;
  const double hi = size - inset;
  // Bit 0 selects the right side and bit 1 the bottom; sx and sy turn the arms inward. For
  // example, corner 3 is bottom-right, with arms running left and up.
  for (int corner = 0; corner < 4; ++corner) {
    const double x = (corner & 1) ? hi : lo;
    const double y = (corner & 2) ? hi : lo;
    const double sx = (corner & 1) ? -1 : 1;
    const double sy = (corner & 2) ? -1 : 1;
    path.moveTo(x + sx * arm, y);
    path.lineTo(x, y);
    path.lineTo(x, y + sy * arm);
  }
  p.setBrush(Qt::NoBrush);
  const bool hint = kind == MarkKind::Hint;
  const QColor outline = hint ? QColor(10, 50, 15, 170) : QColor(10, 30, 60, 170);
  const QColor line = hint ? QColor(60, 220, 70) : QColor(40, 190, 255);
  // The outline is drawn 2 wider first, so the coloured line keeps a dark edge of one pixel on
  // each side.
  p.setPen(QPen(outline, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  p.drawPath(path);
  p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
  p.drawPath(path);
  p.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QString PieceCharacter(int code) {
  // Anything that is not a piece code returns empty before the cast.
  if (!IsPieceCode(code)) return QString();
  const std::string_view name = game::PieceName(static_cast<PieceCode>(code));
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace vixdida::assetgen
