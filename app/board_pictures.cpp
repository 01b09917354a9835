#include "app/board_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QString>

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

QPixmap DrawnBoard() {
  QPixmap pixmap(BoardWidth, BoardHeight);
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

QPixmap DrawnPiece(int code) {
  static const QString redNames = QStringLiteral("帅仕相马车炮兵");
  static const QString blackNames = QStringLiteral("将士象马车炮卒");
  const bool red = IsRed(static_cast<PieceCode>(code));
  const QColor ink = red ? QColor(0xB0, 0x10, 0x10) : QColor(0x10, 0x10, 0x10);
  QPixmap pixmap(PieceSize, PieceSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ink, 2));
  painter.setBrush(QColor(0xF6, 0xE2, 0xB3));
  painter.drawEllipse(QRectF(3, 3, PieceSize - 6, PieceSize - 6));
  painter.drawEllipse(QRectF(7, 7, PieceSize - 14, PieceSize - 14));
  painter.setFont(SongFont(28));
  const QString& names = red ? redNames : blackNames;
  painter.drawText(pixmap.rect(), Qt::AlignCenter, names.mid(code & 7, 1));
  return pixmap;
}

QPixmap DrawnMark() {
  QPixmap pixmap(PieceSize, PieceSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(QColor(0x20, 0x60, 0xE0), 3));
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

QPixmap Loaded(const QString& path) {
  QPixmap pixmap;
  pixmap.load(path);
  return pixmap;
}

}  // namespace

QPixmap BoardPicture() {
  QPixmap pixmap = Loaded(QStringLiteral(":/board/board.png"));
  return pixmap.isNull() ? DrawnBoard() : pixmap;
}

QPixmap SpriteTemplatePicture(int spriteTemplate) {
  if (spriteTemplate == game::MarkTemplate) {
    QPixmap pixmap = Loaded(QStringLiteral(":/pieces/mark.png"));
    return pixmap.isNull() ? DrawnMark() : pixmap;
  }
  if (!IsPieceCode(static_cast<PieceCode>(spriteTemplate))) return {};
  QPixmap pixmap = Loaded(QStringLiteral(":/pieces/%1.png").arg(spriteTemplate));
  return pixmap.isNull() ? DrawnPiece(spriteTemplate) : pixmap;
}

QIcon WindowIcon() {
  QPixmap pixmap = Loaded(QStringLiteral(":/icon/vixdida.png"));
  if (pixmap.isNull())
    pixmap = DrawnPiece(8).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return QIcon(pixmap);
}

}  // namespace vixdida::app
