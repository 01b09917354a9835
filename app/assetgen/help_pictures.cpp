/*
 * Paints the help and about pictures in logical pixels on images whose device pixel ratio is
 * already set, so one layout serves ratios 1 to 3. The help picture lays a paper texture and a
 * double frame. Five numbered steps go on the left, where each Step returns the y at which the
 * next starts. Menu tabs, entries and keycaps go on the right. The about picture paints wood, a
 * bevel, two pieces and a shadowed title.
 */
#include "app/assetgen/help_pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/assetgen/asset_fonts.h"
#include "app/assetgen/noise.h"
#include "app/assetgen/piece_painter.h"
#include "app/assetgen/wood_texture.h"

namespace vixdida::assetgen {

namespace {

const QColor kText(52, 34, 20);
const QColor kHeading(140, 28, 19);
const QColor kWood(132, 86, 44);
const QColor kRule(150, 110, 70);

// Swaps ChineseFont's no-hinting preference for vertical hinting in the text of these pictures.
QFont TextFont(double px, bool bold = false) {
  QFont font = ChineseFont(px, bold);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

// Rice paper: warm off-white with faint long fibres; w x h logical pixels
// with pixelRatio device pixels to each.
QImage PaperTexture(int w, int h, int pixelRatio) {
  QImage image(w * pixelRatio, h * pixelRatio, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Noise is sampled in logical pixels, so the pattern is the same at any ratio, only finer.
    const double py = static_cast<double>(y) / pixelRatio;
    for (int x = 0; x < image.width(); ++x) {
      const double px = static_cast<double>(x) / pixelRatio;
      // Two layers: a slow blotchy one and one stretched along x (0.4 against 0.03) that forms
      // long horizontal fibres.
      const double n = FractalNoise(px * 0.05, py * 0.05, 3, 0x9A9E2U) - 0.5;
      const double f = FractalNoise(px * 0.4, py * 0.03, 2, 0x9A9E3U) - 0.5;
      const double k = 6 * n + 4 * f;
      // k shifts all three channels together, blue slightly more, around the base colour (249,
      // 241, 222).
      line[x] = qRgb(static_cast<int>(249 + k), static_cast<int>(241 + k),
                     static_cast<int>(222 + 1.2 * k));
    }
  }
  // Set only after the loop, which works in device pixels; painters on this image then use logical
  // coordinates.
  image.setDevicePixelRatio(pixelRatio);
  return image;
}

void Heading(QPainter& p, const QString& text, double x, double y, double width) {
  p.setFont(TextFont(15, true));
  p.setPen(kHeading);
  p.drawText(QPointF(x, y), text);
  p.setPen(QPen(kRule, 1.0));
  // The rule runs 5.5 below the baseline; the .5 puts the 1-pixel line on pixel centres.
  p.drawLine(QPointF(x, y + 5.5), QPointF(x + width, y + 5.5));
}

// A menu title as it looks on the menu bar: a small wooden tab.
void MenuTab(QPainter& p, const QString& text, double x, double baseline, double width) {
  const QFont font = TextFont(11.5, true);
  const QFontMetricsF fm(font);
  // The tab reaches 3 pixels above the ascent, and its height is the font height plus 5.
  const QRectF tab(x, baseline - fm.ascent() - 3, width, fm.height() + 5);
  QLinearGradient gradient(tab.topLeft(), tab.bottomLeft());
  gradient.setColorAt(0, QColor(168, 116, 66));
  gradient.setColorAt(1, QColor(120, 76, 36));
  p.setPen(QPen(QColor(86, 52, 22), 1.0));
  p.setBrush(gradient);
  p.drawRoundedRect(tab.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  p.setFont(font);
  p.setPen(QColor(255, 244, 222));
  p.drawText(tab, Qt::AlignCenter, text);
}

// A shortcut key as a keycap, right-aligned at `right`.
void KeyCap(QPainter& p, const QString& key, double right, double baseline) {
  const QFont font = TextFont(11, true);
  const QFontMetricsF fm(font);
  // Width is the text advance plus 5 pixels on each side; MenuEntry repeats this sum to stop its
  // leader before the cap.
  const double w = fm.horizontalAdvance(key) + 10;
  const QRectF cap(right - w, baseline - fm.ascent() - 2, w, fm.height() + 3);
  p.setPen(QPen(QColor(140, 104, 70), 1.0));
  p.setBrush(QColor(255, 252, 244));
  p.drawRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  p.setPen(QPen(QColor(190, 160, 120), 1.0));
  p.drawLine(QPointF(cap.left() + 2.5, cap.bottom() - 1.0),
             QPointF(cap.right() - 2.5, cap.bottom() - 1.0));
  p.setFont(font);
  p.setPen(kText);
  p.drawText(cap.adjusted(0, 0, 0, -1), Qt::AlignCenter, key);
}

// One menu entry: its caption, a dotted leader and its key.
void MenuEntry(QPainter& p, const QString& caption, const QString& key, double x, double right,
               double baseline) {
  const QFont font = TextFont(12.5);
  p.setFont(font);
  p.setPen(kText);
  p.drawText(QPointF(x, baseline), caption);
  // An empty key draws the caption alone, with no leader or cap, as for the 电脑 entry.
  if (key.isEmpty()) return;
  const double start = x + QFontMetricsF(font).horizontalAdvance(caption) + 5;
  // Must match KeyCap's width (same font, +10) so the dotted leader ends 5 pixels short of the
  // cap.
  const double keyWidth = QFontMetricsF(TextFont(11, true)).horizontalAdvance(key) + 10;
  p.setPen(QPen(QColor(170, 140, 105), 1.0, Qt::DotLine));
  p.drawLine(QPointF(start, baseline - 3.5), QPointF(right - keyWidth - 5, baseline - 3.5));
  KeyCap(p, key, right, baseline);
}

// A numbered step: a red disc with the number, then wrapped text.
double Step(QPainter& p, int number, const QString& text, double x, double y, double width) {
  const double r = 7;
  p.setPen(Qt::NoPen);
  p.setBrush(kHeading);
  p.drawEllipse(QPointF(x + r, y + 8.5), r, r);
  p.setFont(TextFont(10.5, true));
  p.setPen(QColor(255, 246, 230));
  p.drawText(QRectF(x, y + 1.5, 2 * r, 2 * r), Qt::AlignCenter, QString::number(number));
  p.setFont(TextFont(12.5));
  p.setPen(kText);
  // The 200 height is only a bound; the caller gets the height the wrapped text actually used.
  const QRectF box(x + 2 * r + 5, y, width - 2 * r - 5, 200);
  QRectF used;
  p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &used);
  // The next step begins 2 pixels below the bottom of this step's text.
  return used.bottom() + 2;
}

}  // namespace

QImage PaintHelpPicture(int pixelRatio) {
  constexpr int kW = 504;
  constexpr int kH = 213;
  QImage image = PaperTexture(kW, kH, pixelRatio);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  // Frame: a wooden line and a fine inner rule.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kWood, 3.0));
  // The 3-wide pen centred 1.5 in covers pixels 0 to 3, so the frame meets the picture edge; the
  // inner rule at 5.5 sits just inside it.
  p.drawRect(QRectF(1.5, 1.5, kW - 3, kH - 3));
  p.setPen(QPen(kRule, 1.0));
  p.drawRect(QRectF(5.5, 5.5, kW - 11, kH - 11));

  // Left: playing.
  const double lx = 16;
  const double lw = 220;
  Heading(p, QStringLiteral("怎样走棋"), lx, 27, lw);
  double y = 38;
  const char16_t* const steps[] = {
      u"单击自己的棋子，把它拿起来，\n棋子四角出现蓝色框。",
      u"再单击要去的位置，放下棋子。\n鼠标左键、右键都可以。",
      u"不合规则的着法走不出去，\n走后被将军的着法也不行。",
      u"每局开始前，先选谁先走、\n让子和电脑的速度。",
      u"电脑思考时请稍候；它的颜色\n和速度可在“电脑”菜单里改。",
  };
  int number = 1;
  // Each Step returns where the next begins, so a longer text pushes the later steps down.
  for (const char16_t* text : steps) y = Step(p, number++, QString::fromUtf16(text), lx, y, lw);

  p.setPen(QPen(kRule, 1.0));
  // The divider at x 247.5 lies between the left column's end (16 + 220 = 236) and the right
  // column's start at 259.
  p.drawLine(QPointF(247.5, 16), QPointF(247.5, kH - 16));

  // Right: menus and keys.
  const double rx = 259;
  const double rr = 488;
  Heading(p, QStringLiteral("菜单与快捷键"), rx, 27, rr - rx);
  const double tab = 88;
  // Entries start 8 pixels right of the 88-wide tabs: 259 + 88 + 8 = 355.
  const double ix = rx + tab + 8;
  const double row = 22.5;
  // b is a baseline moved 22.5 down per row; only a menu's first entry gets a tab, so its later
  // entries line up beneath it.
  double b = 55;
  MenuTab(p, QStringLiteral("先点我.."), rx, b, tab);
  MenuEntry(p, QStringLiteral("再来一局"), QStringLiteral("F2"), ix, rr, b);
  b += row;
  MenuTab(p, QStringLiteral("亲,要干嘛呢.."), rx, b, tab);
  MenuEntry(p, QStringLiteral("悔棋"), QStringLiteral("F5"), ix, rr, b);
  b += row;
  MenuEntry(p, QStringLiteral("翻转棋盘"), QStringLiteral("F6"), ix, rr, b);
  b += row;
  MenuEntry(p, QStringLiteral("保存棋局"), QStringLiteral("Ctrl+S"), ix, rr, b);
  b += row;
  MenuEntry(p, QStringLiteral("读入棋局"), QStringLiteral("Ctrl+F"), ix, rr, b);
  b += row;
  MenuTab(p, QStringLiteral("电脑"), rx, b, tab);
  MenuEntry(p, QStringLiteral("棋颜色（红/黑）、速度"), QString(), ix, rr, b);
  b += row;
  MenuTab(p, QStringLiteral("帮助"), rx, b, tab);
  MenuEntry(p, QStringLiteral("使用说明"), QStringLiteral("F1"), ix, rr, b);
  p.end();
  return image;
}

QImage PaintAboutPicture(int pixelRatio) {
  constexpr int kW = 260;
  constexpr int kH = 60;
  QImage image =
      PaintWoodTexture(kW * pixelRatio, kH * pixelRatio, {QColor(150, 96, 50), QColor(92, 52, 22)},
                       0xAB07U, 0.6 * pixelRatio);
  // The texture is drawn in device pixels; setting the ratio afterwards lets the painter use the
  // 260x60 layout.
  image.setDevicePixelRatio(pixelRatio);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  // Bevel.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 226, 180, 110), 1.0));
  p.drawLine(QPointF(0.5, 0.5), QPointF(kW - 0.5, 0.5));
  p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, kH - 0.5));
  p.setPen(QPen(QColor(30, 14, 4, 160), 1.0));
  p.drawLine(QPointF(0.5, kH - 0.5), QPointF(kW - 0.5, kH - 0.5));
  p.drawLine(QPointF(kW - 0.5, 0.5), QPointF(kW - 0.5, kH - 0.5));

  // A 48-pixel red piece at the left; the 36-pixel black one sits 44 from the right edge and 16
  // down, ending at 52 within the 60-pixel height.
  p.drawImage(QPointF(7, 6), PaintPiece(48, PieceCharacter(8), PieceColour::Red, pixelRatio));
  p.drawImage(QPointF(kW - 44, 16),
              PaintPiece(36, PieceCharacter(16), PieceColour::Black, pixelRatio));

  QPainterPath title;
  title.addText(0, 0, ChineseFont(24, true), QStringLiteral("vix_didaV1.1"));
  // addText puts the baseline at y 0, so this translation puts the title's baseline at (62, 30).
  title.translate(QPointF(62, 30) - QPointF(0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 14, 4, 150));
  // The shadow goes first, 1.2 right and 1.5 down, and the light title is painted over it.
  p.drawPath(title.translated(1.2, 1.5));
  p.setBrush(QColor(255, 236, 196));
  p.drawPath(title);

  p.setFont(TextFont(12));
  p.setPen(QColor(246, 214, 160));
  // The subtitle's baseline is at 49, starting two pixels right of the title.
  p.drawText(QPointF(64, 49), QStringLiteral("vixdida  ·  中国象棋"));
  p.end();
  return image;
}

}  // namespace vixdida::assetgen
