/*
 * Loads qtbase_zh_CN from Qt's translations directory and installs it; the application owns it as
 * its parent.
 */
#include "app/chinese_translation.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace vixdida::app {

bool InstallChineseTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // On failure the translator is deleted, so no unused child stays on the application.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace vixdida::app
