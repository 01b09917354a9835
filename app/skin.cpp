#include "app/skin.h"

#include <QApplication>
#include <QFile>

namespace vixdida::app {

void AttachSkin(int number) {
  if (number < 1 || number > SkinCount) return;
  QFile file(QStringLiteral(":/skins/skin%1.qss").arg(number));
  if (!file.open(QIODevice::ReadOnly)) return;
  qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}

}  // namespace vixdida::app
