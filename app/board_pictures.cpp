/*
 * Loads resource pictures for a device pixel ratio. PictureRatio rounds the ratio up to a carried
 * one, VariantPath names that file, and CarriedPicture falls back to the 1x file when the variant
 * fails to load. Sprite templates map to mark, hint or piece files, and the icon collects every
 * variant.
 */
#include "app/board_pictures.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "engine/piece.h"
#include "game/ports.h"

namespace vixdida::app {

namespace {

// "board.png" at ratio 2 is "board@2x.png".
QString VariantPath(const QString& path, int ratio) {
  if (ratio == 1) return path;
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return path.left(dot) + QStringLiteral("@%1x").arg(ratio) + path.mid(dot);
}

QPixmap LoadedVariant(const QString& path, int ratio) {
  QPixmap pixmap;
  // The ratio is set only after a successful load; a failed load stays a null pixmap.
  if (pixmap.load(VariantPath(path, ratio))) pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace

// For example, 1.25 gives 2, 2.0000001 gives 2, 4 is clamped to 3, and 0 or below is clamped to 1.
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
  return CarriedPicture(QStringLiteral(":/board/board.png"), devicePixelRatio);
}

QPixmap SpriteTemplatePicture(int spriteTemplate, qreal devicePixelRatio) {
  if (spriteTemplate == game::MarkTemplate)
    return CarriedPicture(QStringLiteral(":/pieces/mark.png"), devicePixelRatio);
  if (spriteTemplate == game::HintMarkTemplate)
    return CarriedPicture(QStringLiteral(":/pieces/hint.png"), devicePixelRatio);
  if (!IsPieceCode(static_cast<PieceCode>(spriteTemplate))) return {};
  return CarriedPicture(QStringLiteral(":/pieces/%1.png").arg(spriteTemplate), devicePixelRatio);
}

QIcon WindowIcon() {
  // An icon is a set of pixel sizes (48, 96 and 144); the desktop picks one.
  QIcon icon;
  for (int ratio = 1; ratio <= MaxPictureRatio; ++ratio) {
    QPixmap pixmap = LoadedVariant(QStringLiteral(":/icon/vixdida.png"), ratio);
    // Resetting the ratio to 1 makes each variant register under its real pixel size.
    pixmap.setDevicePixelRatio(1);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace vixdida::app
