// One QApplication for all tests of a binary, on the offscreen platform
// unless another one is asked for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "app/app_language.h"
#include "app/skin.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Tests close windows and start event loops of their own.
  QApplication::setQuitOnLastWindowClosed(false);
  // The language of the system locale, whatever a player picked: the tests
  // run once in Chinese and once in English. A language picked in a test is
  // remembered in the test settings only.
  QStandardPaths::setTestModeEnabled(true);
  vixdida::app::ApplyLanguage(vixdida::app::SystemLanguage());
  vixdida::app::AttachSkin(vixdida::app::DefaultSkin);
  return RUN_ALL_TESTS();
}
