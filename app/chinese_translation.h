// Qt's own Chinese texts for the standard buttons and dialogs.
#pragma once

#include <QCoreApplication>

namespace vixdida::app {

// Installs Qt's zh_CN translation on the application; false when the
// translation files are not installed.
bool InstallChineseTranslation(QCoreApplication& app);

}  // namespace vixdida::app
