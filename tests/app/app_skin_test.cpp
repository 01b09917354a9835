// The skin: number 6 styles the program, any number outside 1..33 gives Qt's
// normal look.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenuBar>

#include "app/main_window.h"
#include "app/skin.h"
#include "app_test_support.h"
#include "engine/start_positions.h"

namespace vixdida::app {
namespace {

TEST(AppSkinTest, SkinSixStylesTheGameAndOtherNumbersGiveTheNormalLook) {
  MainWindow window;
  testing::ShowWithoutStartDialog(window);
  window.Controller().ApplyStartOptions(
      {game::StartOptions::FirstMove::NoComputer, game::SpeedLevel::Rabbit, StandardStart()});
  auto grabMenuBar = [&] {
    QApplication::processEvents();
    return window.menuBar()->grab().toImage();
  };

  AttachSkin(0);
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  const QImage plain = grabMenuBar();

  AttachSkin(DefaultSkin);
  QFile six(QStringLiteral(":/skins/skin6.qss"));
  ASSERT_TRUE(six.open(QIODevice::ReadOnly));
  EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8(six.readAll()));
  EXPECT_FALSE(qApp->styleSheet().isEmpty());
  EXPECT_NE(grabMenuBar(), plain) << "the skin changes how the window is drawn";

  AttachSkin(34);
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  EXPECT_EQ(grabMenuBar(), plain);

  AttachSkin(DefaultSkin);
}

}  // namespace
}  // namespace vixdida::app
