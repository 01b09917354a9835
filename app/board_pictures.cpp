#include "app/board_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>

#include "app/app_fonts.h"
#include "engine/piece.h"
#include "game/ports.h"

namespace vixdida::app {

namespace {

constexpr int Cell = 57;
constexpr int FirstCell = 3;

QPointF Crossing(int file, int row) {
  return {FirstCell + Cell * file + Cell / 2.0, FirstCell + Cell * row + Cell / 2.0};
}

// An empty pixmap of `width` x `height` logical pixels for drawing at `ratio`.
QPixmap Canvas(int width, int height, int ratio) {
  QPixmap pixmap(width * ratio, height * ratio);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

QPixmap DrawnBoard(int ratio) {
  QPixmap pixmap = Canvas(BoardWidth, BoardHeight, ratio);
  pixmap.fill(QColor(0xE8, 0xC3, 0x7E));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x5A, 0x3A, 0x1A), 1.5));
  for (int row = 0; row < 10; ++row) painter.drawLine(Crossing(0, row), Crossing(8, row));
  for (int file = 0; file < 9; ++file) {
    if (file == 0 || file == 8) {
      painter.drawLine(Crossing(file, 0), Crossing(file, 9));
    } else {
      painter.drawLine(Crossing(file, 0), Crossing(file, 4));
      painter.drawLine(Crossing(file, 5), Crossing(file, 9));
    }
  }
  for (int top : {0, 7}) {
    painter.drawLine(Crossing(3, top), Crossing(5, top + 2));
    painter.drawLine(Crossing(5, top), Crossing(3, top + 2));
  }
  painter.setFont(SongFont(30));
  const QRectF river(Crossing(0, 4), Crossing(8, 5));
  painter.drawText(river, Qt::AlignCenter, QStringLiteral("楚 河          汉 界"));
  return pixmap;
}

QPixmap DrawnPiece(int code, int ratio) {
  static const QString redNames = QStringLiteral("帅仕相马车炮兵");
  static const QString blackNames = QStringLiteral("将士象马车炮卒");
  const bool red = IsRed(static_cast<PieceCode>(code));
  const QColor ink = red ? QColor(0xB0, 0x10, 0x10) : QColor(0x10, 0x10, 0x10);
  QPixmap pixmap = Canvas(PieceSize, PieceSize, ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ink, 2));
  painter.setBrush(QColor(0xF6, 0xE2, 0xB3));
  painter.drawEllipse(QRectF(3, 3, PieceSize - 6, PieceSize - 6));
  painter.drawEllipse(QRectF(7, 7, PieceSize - 14, PieceSize - 14));
  painter.setFont(SongFont(28));
  const QString& names = red ? redNames : blackNames;
  painter.drawText(QRect(0, 0, PieceSize, PieceSize), Qt::AlignCenter, names.mid(code & 7, 1));
  return pixmap;
}

QPixmap DrawnMark(int ratio, const QColor& colour) {
  QPixmap pixmap = Canvas(PieceSize, PieceSize, ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(colour, 3));
  const int a = 2, b = PieceSize - 3, len = 14;
  for (int x : {a, b}) {
    for (int y : {a, b}) {
      const int dx = x == a ? len : -len, dy = y == a ? len : -len;
      painter.drawLine(x, y, x + dx, y);
      painter.drawLine(x, y, x, y + dy);
    }
  }
  return pixmap;
}

// "board.png" at ratio 2 is "board@2x.png".
QString VariantPath(const QString& path, int ratio) {
  if (ratio == 1) return path;
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return path.left(dot) + QStringLiteral("@%1x").arg(ratio) + path.mid(dot);
}

QPixmap LoadedVariant(const QString& path, int ratio) {
  QPixmap pixmap;
  if (pixmap.load(VariantPath(path, ratio))) pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace

int PictureRatio(qreal devicePixelRatio) {
  // A hair of tolerance: 2.0000001 from a float scale factor is still 2.
  return std::clamp(static_cast<int>(std::ceil(devicePixelRatio - 1e-6)), 1, MaxPictureRatio);
}

QPixmap CarriedPicture(const QString& path, qreal devicePixelRatio) {
  const int ratio = PictureRatio(devicePixelRatio);
  QPixmap pixmap = LoadedVariant(path, ratio);
  return pixmap.isNull() && ratio != 1 ? LoadedVariant(path, 1) : pixmap;
}

QPixmap BoardPicture(qreal devicePixelRatio) {
  QPixmap pixmap = CarriedPicture(QStringLiteral(":/board/board.png"), devicePixelRatio);
  return pixmap.isNull() ? DrawnBoard(PictureRatio(devicePixelRatio)) : pixmap;
}

QPixmap SpriteTemplatePicture(int spriteTemplate, qreal devicePixelRatio) {
  const int ratio = PictureRatio(devicePixelRatio);
  if (spriteTemplate == game::MarkTemplate) {
    QPixmap pixmap = CarriedPicture(QStringLiteral(":/pieces/mark.png"), devicePixelRatio);
    return pixmap.isNull() ? DrawnMark(ratio, QColor(0x20, 0x60, 0xE0)) : pixmap;
  }
  if (spriteTemplate == game::HintMarkTemplate) {
    QPixmap pixmap = CarriedPicture(QStringLiteral(":/pieces/hint.png"), devicePixelRatio);
    return pixmap.isNull() ? DrawnMark(ratio, QColor(0x20, 0xB0, 0x30)) : pixmap;
  }
  if (!IsPieceCode(static_cast<PieceCode>(spriteTemplate))) return {};
  QPixmap pixmap =
      CarriedPicture(QStringLiteral(":/pieces/%1.png").arg(spriteTemplate), devicePixelRatio);
  return pixmap.isNull() ? DrawnPiece(spriteTemplate, ratio) : pixmap;
}

QIcon WindowIcon() {
  // An icon is a set of pixel sizes (48, 96 and 144); the desktop picks one.
  constexpr int kIconSize = 48;
  QIcon icon;
  for (int ratio = 1; ratio <= MaxPictureRatio; ++ratio) {
    QPixmap pixmap = LoadedVariant(QStringLiteral(":/icon/vixdida.png"), ratio);
    if (pixmap.isNull()) {
      pixmap = DrawnPiece(8, ratio).scaled(QSize(kIconSize, kIconSize) * ratio, Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(1);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace vixdida::app
