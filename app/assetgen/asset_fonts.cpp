/*
 * Finds one Chinese font family for the picture generator and builds fonts of it. The search runs
 * once, and its result serves every later call.
 */
#include "app/assetgen/asset_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

namespace vixdida::assetgen {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

QString FindFamily() {
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontPath));
  if (id >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) return families.first();
  }
  std::fprintf(stderr, "assetgen: %s not found (install fonts-wqy-microhei); falling back\n",
               kFontPath);
  const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  if (!chinese.isEmpty()) return chinese.first();
  return QGuiApplication::font().family();
}

}  // namespace

QString ChineseFontFamily() {
  // A function-local static: the font file is registered, and any warning printed, only on the
  // first call.
  static const QString family = FindFamily();
  return family;
}

QFont ChineseFont(double pixelSize, bool bold) {
  QFont font(ChineseFontFamily());
  // Rounds to the nearest whole pixel, e.g. 12.5 becomes 13 and 11.4 becomes 11.
  font.setPixelSize(static_cast<int>(pixelSize + 0.5));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace vixdida::assetgen
