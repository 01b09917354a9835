// vixdida: Chinese chess against the computer.
#include <QApplication>

#include "app/chinese_translation.h"
#include "app/main_window.h"
#include "app/skin.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  vixdida::app::InstallChineseTranslation(app);
  vixdida::app::AttachSkin(vixdida::app::DefaultSkin);
  vixdida::app::MainWindow window;
  window.show();
  return app.exec();
}
