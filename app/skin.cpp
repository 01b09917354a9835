#include "app/skin.h"

#include <QApplication>
#include <QFile>

namespace vixdida::app {

void AttachSkin(int number) {
  // An empty sheet is Qt's normal look.
  QString sheet;
  if (number >= 1 && number <= SkinCount) {
    QFile file(QStringLiteral(":/skins/skin%1.qss").arg(number));
    if (file.open(QIODevice::ReadOnly)) sheet = QString::fromUtf8(file.readAll());
  }
  qApp->setStyleSheet(sheet);
}

}  // namespace vixdida::app
