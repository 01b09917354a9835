/*
 * Builds the window fonts at a pixel size and normal weight, with Linux CJK fallbacks.
 */
#include "app/app_fonts.h"

#include <QStringList>

namespace vixdida::app {

namespace {

QFont FontOf(const QStringList& families, int pixelSize) {
  QFont font;
  QStringList all = families;
  // The fallbacks follow the requested faces, so Qt turns to them only when those faces are
  // missing.
  all << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("Noto Sans CJK SC");
  font.setFamilies(all);
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

QFont SongFont(int pixelSize) {
  return FontOf({QStringLiteral("宋体"), QStringLiteral("SimSun")}, pixelSize);
}

QFont HeiFont(int pixelSize) {
  return FontOf({QStringLiteral("黑体"), QStringLiteral("SimHei")}, pixelSize);
}

}  // namespace vixdida::app
