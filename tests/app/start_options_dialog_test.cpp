// "开始参数": layout and initial choices, what each choice hands over, the
// hints, and that cancelling hands over nothing.
#include "app/start_options_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <optional>

#include "app_test_support.h"
#include "engine/start_positions.h"

namespace vixdida::app {
namespace {

using FirstMove = game::StartOptions::FirstMove;
using game::SpeedLevel;
using testing::WaitUntil;

// Records what the dialog hands over. The callbacks write into applied and activations, and dialog
// is declared after them, so it is destroyed first, while both fields it writes to still exist.
struct DialogFixture : ::testing::Test {
  std::optional<game::StartOptions> applied;
  int activations = 0;
  std::unique_ptr<StartOptionsDialog> dialog = MakeDialog();

  // Each call builds a fresh dialog in its default state, wired to the same fixture fields. A test
  // that replaces dialog must reset applied itself if it matters.
  std::unique_ptr<StartOptionsDialog> MakeDialog() {
    return std::make_unique<StartOptionsDialog>(
        [this](const game::StartOptions& o) { applied = o; }, [this] { ++activations; });
  }
  // A missing object name is recorded as a non-fatal failure naming it, but nullptr is still
  // returned. A caller that goes on to use the button first checks it with ASSERT_NE.
  QRadioButton* Radio(const char* name) {
    auto* r = dialog->findChild<QRadioButton*>(QString::fromUtf8(name));
    EXPECT_NE(r, nullptr) << name;
    return r;
  }
  // Unlike Radio, returns nullptr with no failure recorded.
  QPushButton* Button(const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromUtf8(name));
  }
};

TEST_F(DialogFixture, LayoutAndInitialChoices) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("开始参数"));
  struct Group {
    const char* name;
    const char* title;
    QRect geometry;
  };
  // Group geometries are in the dialog's own coordinates: x, y, width, height.
  for (const Group& g : {Group{"分组框1", "谁先走", {16, 16, 120, 120}},
                         Group{"分组框2", "先走让子", {143, 16, 91, 120}},
                         Group{"分组框3", "走棋速度", {243, 16, 80, 120}}}) {
    auto* box = dialog->findChild<QGroupBox*>(QString::fromUtf8(g.name));
    ASSERT_NE(box, nullptr) << g.name;
    EXPECT_EQ(box->title(), QString::fromUtf8(g.title));
    EXPECT_EQ(box->geometry(), g.geometry) << g.name;
  }
  struct RadioRow {
    const char* name;
    const char* group;
    const char* caption;
    QPoint pos;
    bool checked;
  };
  // Object names and captions differ for some buttons, so lookups go by name and captions are
  // checked apart. Exactly one button per group starts checked: 我先走, 不让子 and 傻瓜.
  const RadioRow radios[] = {
      {"我先走", "分组框1", "我先走", {9, 18}, true},
      {"电脑先走", "分组框1", "电脑先走", {9, 41}, false},
      {"不用电脑", "分组框1", "自己VS自己", {9, 65}, false},
      {"电脑对局", "分组框1", "电脑VS电脑", {9, 90}, false},
      {"不让子", "分组框2", "不让子", {15, 20}, true},
      {"让单马", "分组框2", "让单马", {15, 46}, false},
      {"让双马", "分组框2", "让双马", {15, 69}, false},
      {"自定义", "分组框2", "自定义", {15, 90}, false},
      {"闪电", "分组框3", "猎豹", {5, 23}, false},
      {"傻瓜", "分组框3", "兔子", {5, 48}, true},
      {"菜鸟", "分组框3", "蜗牛", {5, 70}, false},
      {"慢棋", "分组框3", "乌龟", {5, 95}, false},
  };
  for (const RadioRow& r : radios) {
    QRadioButton* radio = Radio(r.name);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->parent()->objectName(), QString::fromUtf8(r.group)) << r.name;
    EXPECT_EQ(radio->text(), QString::fromUtf8(r.caption)) << r.name;
    EXPECT_EQ(radio->pos(), r.pos) << r.name;
    EXPECT_EQ(radio->isChecked(), r.checked) << r.name;
    const QRect inGroup = radio->geometry();
    // geometry() is in the group box's coordinates, so it is compared against a rectangle from (0,
    // 0) of the box's size.
    EXPECT_TRUE(QRect(QPoint(0, 0), radio->parentWidget()->size()).contains(inGroup)) << r.name;
  }
  EXPECT_EQ(Radio("我先走")->size(), QSize(97, 24));
  EXPECT_EQ(Button("按钮1")->text(), QStringLiteral("确定"));
  EXPECT_EQ(Button("按钮1")->geometry(), QRect(72, 144, 80, 32));
  EXPECT_EQ(Button("按钮2")->text(), QStringLiteral("取消"));
  EXPECT_EQ(Button("按钮2")->geometry(), QRect(168, 144, 80, 32));
  // Before any click or show, the start position is the standard one.
  EXPECT_EQ(dialog->StartPosition(), StandardStart());

  dialog->show();
  dialog->activateWindow();
  // Focus lands only once the dialog is shown and active, so this waits up to 2000 ms rather than
  // checking at once.
  EXPECT_TRUE(WaitUntil([&] { return dialog->focusWidget() == Button("按钮1"); }, 2000));
  EXPECT_EQ(dialog->frameGeometry().topLeft(), QPoint(50, 50));
  EXPECT_EQ(dialog->frameGeometry().size(), QSize(336, 222));
}

TEST_F(DialogFixture, ChoicesHandedOverByConfirm) {
  struct Case {
    std::vector<const char*> clicks;
    FirstMove firstMove;
    SpeedLevel speed;
    Board start;
  };
  // Clicks in one group replace each other. In the fourth case, 不让子 after 让双马 leaves
  // StandardStart().
  const Case cases[] = {
      {{}, FirstMove::Player, SpeedLevel::Rabbit, StandardStart()},
      {{"电脑先走", "闪电", "让单马"}, FirstMove::Computer, SpeedLevel::Cheetah, OneHorseOddsStart()},
      {{"不用电脑", "菜鸟", "让双马"}, FirstMove::NoComputer, SpeedLevel::Snail, TwoHorseOddsStart()},
      {{"电脑对局", "慢棋", "让双马", "不让子"}, FirstMove::ComputerVsComputer, SpeedLevel::Tortoise,
       StandardStart()},
      // 自定义 opens the set-up window, which hands back nothing until its
      // own "确定"; leaving it open hands over the board chosen before.
      {{"让单马", "自定义"}, FirstMove::Player, SpeedLevel::Rabbit, OneHorseOddsStart()},
  };
  // A new dialog per case, so every case starts from the defaults and not from the previous case's
  // clicks.
  for (const Case& c : cases) {
    applied.reset();
    dialog = MakeDialog();
    for (const char* name : c.clicks) Radio(name)->click();
    Button("按钮1")->click();
    ASSERT_TRUE(applied.has_value());
    EXPECT_EQ(applied->firstMove, c.firstMove);
    EXPECT_EQ(applied->speedLevel, c.speed);
    EXPECT_EQ(applied->startPosition, c.start);
    // Confirming also closes the dialog as accepted, not only calls the callback.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
  }
}

TEST_F(DialogFixture, CancelHandsOverNothingAndReopeningStartsFresh) {
  Radio("让单马")->click();
  EXPECT_EQ(dialog->StartPosition(), OneHorseOddsStart());
  Button("按钮2")->click();
  EXPECT_FALSE(applied.has_value());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // Replacing the dialog destroys the cancelled one. By then the activation callback has run
  // exactly once.
  dialog = MakeDialog();
  EXPECT_EQ(activations, 1) << "the owner is activated when the dialog goes";
  EXPECT_TRUE(Radio("不让子")->isChecked());
  EXPECT_EQ(dialog->StartPosition(), StandardStart());
}

TEST_F(DialogFixture, SlowAndComputerMatchChoicesShowTheirHints) {
  dialog->show();
  dialog->activateWindow();
  // Hints appear as tooltips, checked only after the dialog is active.
  ASSERT_TRUE(WaitUntil([&] { return dialog->isActiveWindow(); }, 2000));
  struct Case {
    const char* radio;
    QString hint;
  };
  // The two radios sit in different groups, so both choices stay set and confirm hands over
  // Tortoise with ComputerVsComputer.
  for (const Case& c : {Case{"慢棋", SlowLevelHint}, Case{"电脑对局", ComputerMatchHint}}) {
    Radio(c.radio)->click();
    EXPECT_TRUE(
        WaitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == c.hint; }, 2000))
        << c.radio;
  }
  // The last tooltip is hidden so it does not linger past this test.
  QToolTip::hideText();
  Button("按钮1")->click();
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(applied->firstMove, FirstMove::ComputerVsComputer);
  EXPECT_EQ(applied->speedLevel, SpeedLevel::Tortoise);
}

}  // namespace
}  // namespace vixdida::app
