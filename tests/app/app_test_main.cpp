// One QApplication for all tests of a binary, on the offscreen platform
// unless another one is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/chinese_translation.h"
#include "app/skin.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Tests close windows and start event loops of their own.
  QApplication::setQuitOnLastWindowClosed(false);
  vixdida::app::InstallChineseTranslation(app);
  vixdida::app::AttachSkin(vixdida::app::DefaultSkin);
  return RUN_ALL_TESTS();
}
