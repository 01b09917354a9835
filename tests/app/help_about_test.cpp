// The help menu's two windows: modal, without owner, fixed in size and place,
// with their pictures decoded and shrunk without distortion, and texts that
// fit their boxes.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app_test_support.h"

namespace vixdida::app {
namespace {

using namespace testing;

// Where one window's picture label should sit and what it shows: box is the label's expected
// geometry inside its parent, and original is the picture's own pixel size, used only for the
// proportion check.
struct Picture {
  const char* parent;  // object name of the box's parent, or nullptr for the window
  QRect box;
  QSize original;
};

// One item of the help menu: its caption finds the action, the title is compared after
// translation, and the frame should reach this outer size at 50,50.
struct WindowCase {
  const char* menuItem;
  const char* title;
  QSize outer;
  Picture picture;
};

// The ASSERTs here only leave this helper, so a missing parent or label ends the picture check
// while the caller's own checks go on.
void CheckPicture(QWidget* window, const Picture& p) {
  QWidget* parent = p.parent ? window->findChild<QWidget*>(QString::fromUtf8(p.parent)) : window;
  ASSERT_NE(parent, nullptr);
  // Only direct children count, so a label of the same name deeper in the tree cannot stand in for
  // the picture box.
  auto* box = parent->findChild<QLabel*>(QStringLiteral("图片框1"), Qt::FindDirectChildrenOnly);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry(), p.box);
  const QPixmap pixmap = box->pixmap();
  ASSERT_FALSE(pixmap.isNull()) << "the JPEG was not decoded";
  // Shrunk straight to the screen's pixels, whatever its scale.
  EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), box->devicePixelRatio());
  // The pixmap's device pixels divided by its ratio, so every comparison below is in the box's
  // logical pixels.
  const QSizeF shown = pixmap.deviceIndependentSize();
  // Shrunk to touch the box on one side, in the picture's own proportions.
  EXPECT_TRUE(std::abs(shown.width() - p.box.width()) < 1 ||
              std::abs(shown.height() - p.box.height()) < 1);
  EXPECT_LE(shown.width(), p.box.width());
  EXPECT_LE(shown.height(), p.box.height());
  // Within a pixel of the original proportions.
  EXPECT_NEAR(shown.width() * p.original.height(), shown.height() * p.original.width(),
              std::max(p.original.width(), p.original.height()));
  EXPECT_TRUE(box->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(box->alignment() & Qt::AlignVCenter);
}

TEST(HelpAboutTest, WindowsOpenModalWithoutOwnerAndShowTheirPictures) {
  MainWindow window;
  ShowWithoutStartDialog(window);
  // The help picture sits inside the group box, while the about picture is a direct child of the
  // window, hence the nullptr parent.
  const WindowCase cases[] = {
      {"使用说明", "vixdida使用说明", {427, 313}, {"分组框1", {16, 16, 392, 240}, {504, 213}}},
      {"关于", "关于vixdida", {265, 260}, {nullptr, {33, 16, 211, 72}, {260, 60}}},
  };
  for (const WindowCase& c : cases) {
    // Only the first modal in each case is checked. After that the callback returns at once, and
    // seen must be true after trigger for the case to pass.
    bool seen = false;
    ModalAnswerer answerer([&](QWidget* modal) {
      if (seen) return;
      seen = true;
      // Translating with the modal's class name as context makes the expected title follow the
      // active language, as the dialog's own tr does.
      EXPECT_EQ(modal->windowTitle(),
                QCoreApplication::translate(modal->metaObject()->className(), c.title));
      EXPECT_EQ(modal->parentWidget(), nullptr) << "no owner";
      EXPECT_TRUE(modal->isModal());
      // The whole frame, title bar included, must land at 50,50 with the case's size within 2000
      // ms.
      EXPECT_TRUE(
          WaitUntil([&] { return modal->frameGeometry() == QRect(QPoint(50, 50), c.outer); }, 2000))
          << c.title;
      // Equal minimum and maximum sizes leave nothing to resize.
      EXPECT_EQ(modal->minimumSize(), modal->maximumSize()) << "fixed size";
      CheckPicture(modal, c.picture);
      // Closing ends this modal so the next case can open its own window.
      modal->close();
    });
    FindAction(window, QString::fromUtf8(c.menuItem))->trigger();
    EXPECT_TRUE(seen) << c.menuItem;
  }
}

TEST(HelpAboutTest, ComponentsAndTextsFitTheirBoxes) {
  MainWindow window;
  ShowWithoutStartDialog(window);
  bool seen = false;
  {
    ModalAnswerer answerer([&](QWidget* modal) {
      if (seen) return;
      seen = true;
      auto* group = modal->findChild<QGroupBox*>(QStringLiteral("分组框1"));
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->geometry(), QRect(22, 94, 226, 130));
      auto* label = group->findChild<QLabel*>(QStringLiteral("标签1"));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->geometry(), QRect(33, 26, 161, 64));
      // Comparing against the translated text keeps the layout checks below valid in either
      // language, while the name at its start stays the same.
      EXPECT_EQ(label->text(), AboutWindow::tr(AboutText));
      EXPECT_TRUE(label->text().startsWith(QStringLiteral("vix_didaV1.1")));
      // Every line on one line of its own, all of them inside the label.
      const QFontMetrics labelFont(label->font());
      // Each line must fit the label's width on its own, so none wraps onto a second row.
      for (const QString& line : label->text().split('\n'))
        EXPECT_LE(labelFont.horizontalAdvance(line), label->width()) << line.toStdString();
      // With n line breaks there are n+1 lines: n line spacings plus one font height must fit the
      // label's 64 pixels.
      EXPECT_LE(labelFont.lineSpacing() * label->text().count('\n') + labelFont.height(),
                label->height());

      auto* web = group->findChild<QLineEdit*>(QStringLiteral("编辑框1"));
      ASSERT_NE(web, nullptr);
      EXPECT_EQ(web->geometry(), QRect(34, 98, 152, 24));
      EXPECT_TRUE(web->isReadOnly());
      EXPECT_EQ(web->text(), AboutWindow::tr(AboutWebLine));
      // The whole text must fit 8 pixels short of the box's width.
      EXPECT_LE(QFontMetrics(web->font()).horizontalAdvance(web->text()), web->width() - 8)
          << "the line shows whole";
      modal->close();
    });
    FindAction(window, QStringLiteral("关于"))->trigger();
    EXPECT_TRUE(seen);
  }

  // The about answerer was scoped to the block above and is gone, so only helpAnswerer sees the
  // help window.
  seen = false;
  ModalAnswerer helpAnswerer([&](QWidget* modal) {
    if (seen) return;
    seen = true;
    auto* group = modal->findChild<QGroupBox*>(QStringLiteral("分组框1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->geometry(), QRect(0, 16, 416, 264));
    EXPECT_EQ(group->title(), HelpWindow::tr("亲,不会要认真看噢 ！"));
    modal->close();
  });
  // F1 is the only shortcut this test checks on the help item.
  EXPECT_EQ(FindAction(window, QStringLiteral("使用说明"))->shortcut(), QKeySequence(Qt::Key_F1));
  FindAction(window, QStringLiteral("使用说明"))->trigger();
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace vixdida::app
