// vixdida: Chinese chess against the computer.
#include <QApplication>

#include "app/app_language.h"
#include "app/main_window.h"
#include "app/skin.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The saved language and the default skin are set before the window is built, so its constructor
  // already finds them in place.
  vixdida::app::ApplyLanguage(vixdida::app::SavedLanguage());
  vixdida::app::AttachSkin(vixdida::app::DefaultSkin);
  vixdida::app::MainWindow window;
  window.show();
  return app.exec();
}
