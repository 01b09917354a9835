// The real main window: its layout and menus, the start dialog on first
// activation, a game played by mouse against the engine, turning the board,
// taking back, and a think that ends with the window.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/sprite_board.h"
#include "app/start_options_dialog.h"
#include "app/window_placement.h"
#include "app/worker_thinker.h"
#include "app_test_support.h"
#include "engine/piece.h"
#include "engine/start_positions.h"
#include "game/board_view.h"
#include "game/move_list.h"

namespace vixdida::app {
namespace {

using namespace testing;
using FirstMove = game::StartOptions::FirstMove;

// A text of the game logic as the window shows it, in the current language.
QString Text(std::string_view text) { return GameText(text); }

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { ShowWithoutStartDialog(window); }

  QAction* Action(const char* caption) {
    QAction* a = FindAction(window, QString::fromUtf8(caption));
    EXPECT_NE(a, nullptr) << caption;
    return a;
  }
  void StartGame(FirstMove first, game::SpeedLevel speed) {
    window.Controller().ApplyStartOptions({first, speed, StandardStart()});
  }
  void Press(Square viewSquare, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&window.Board(), button, {}, CellCenter(viewSquare));
  }
  // Every menu and item, a row each: its level, caption, shortcut and checks.
  std::vector<std::string> MenuTree() {
    std::vector<std::string> tree;
    std::function<void(QMenu*, int)> walk = [&](QMenu* menu, int level) {
      for (QAction* a : menu->actions()) {
        std::string row = std::to_string(level) + " ";
        if (a->isSeparator()) {
          tree.push_back(row + "-");
          continue;
        }
        row += a->text().toStdString();
        if (!a->shortcut().isEmpty()) {
          row += ' ';
          row += a->shortcut().toString().toStdString();
        }
        if (a->isCheckable()) row += " [ ]";
        if (a->isChecked()) row += " checked";
        if (!a->isEnabled()) row += " disabled";
        tree.push_back(row);
        if (a->menu() != nullptr) walk(a->menu(), level + 1);
      }
    };
    for (QAction* top : window.menuBar()->actions()) {
      tree.push_back("0 " + top->text().toStdString());
      walk(top->menu(), 1);
    }
    return tree;
  }
  std::vector<int> CheckedSpeeds() {
    std::vector<int> checked;
    const char* speeds[] = {"猎豹", "兔子", "蜗牛", "乌龟"};
    for (int i = 0; i < 4; ++i) {
      if (Action(speeds[i])->isChecked()) checked.push_back(i + 1);
    }
    return checked;
  }

  MainWindow window;
};

TEST_F(WindowFixture, ComponentsSitWhereTheyBelong) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("vix_didaV1.1"));
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.centralWidget()->size(), QSize(ClientWidth, ClientHeight));
  EXPECT_EQ(window.centralWidget()->y(), window.menuBar()->geometry().bottom() + 1);
  // Not resizable once the client size is fixed.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.size(), window.minimumSize());

  struct Component {
    const char* name;
    QRect geometry;
    int fontPixels;  // 0: not checked
    const char* text;
  };
  const Component components[] = {
      {"动画框1", {9, 27, 521, 577}, 0, nullptr},
      {"编辑框1", {536, 169, 120, 302}, 14, nullptr},
      {"标签1", {536, 142, 128, 25}, 19, "着法列表"},
      {"上标签", {32, 1, 500, 23}, 16, nullptr},
      {"下标签",
       {30, 609, 500, 23},
       16,
       "九     八     七     六      五     四     三     二     一"},
      {"透明标签1", {525, 77, 139, 55}, 21, "电脑思考中，请稍侯……"},
  };
  for (const Component& c : components) {
    auto* w = window.centralWidget()->findChild<QWidget*>(QString::fromUtf8(c.name));
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->parentWidget(), window.centralWidget()) << c.name;
    EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    if (c.fontPixels != 0) {
      EXPECT_EQ(w->font().pixelSize(), c.fontPixels) << c.name;
    }
    // (In English the language test checks them.)
    if (c.text != nullptr && CurrentLanguage() == Language::Chinese) {
      EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), QString::fromUtf8(c.text)) << c.name;
    }
  }
  auto* status = window.findChild<QLabel*>(QStringLiteral("透明标签1"));
  EXPECT_TRUE(status->isHidden());
  EXPECT_FALSE(status->autoFillBackground());
  EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText(),
            Text(game::MoveListText::StartText));
  EXPECT_EQ(window.Board().SpriteCount(), 0);
}

// The whole frame on the screen: at 50,50 where it fits there, else moved
// just onto it, to the screen's top where it is too tall for it. Run on an
// 800x600 screen too (see CMakeLists.txt), where it cannot stay at 50,50.
TEST_F(WindowFixture, WholeFrameOnTheScreen) {
  const QRect room = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  EXPECT_EQ(frame.topLeft(), FitInside(QPoint(50, 50), frame.size(), room));
  if (frame.height() <= room.height() && frame.width() <= room.width()) {
    EXPECT_TRUE(room.contains(frame));
  }
}

TEST_F(WindowFixture, MenuTreeCaptionsShortcutsAndChecks) {
  if (CurrentLanguage() != Language::Chinese) GTEST_SKIP() << "the captions in Chinese";
  const std::vector<std::string> expected = {
      "0 先点我..(&F)",
      "1 再来一局 F2",
      "1 -",
      "1 Zzz..退出(&X)",
      "0 亲,要干嘛呢..(&E)",
      "1 哼哼..(悔棋) F5",
      "1 哈哈..(翻转棋盘) F6 [ ]",
      "1 -",
      "1 上个厕所(保存棋局) Ctrl+S",
      "1 我回来了(读入棋局) Ctrl+F",
      "0 电脑(&V)",
      "1 棋颜色(红) [ ]",
      "1 棋颜色(黑) [ ]",
      "1 -",
      "1 速度",
      "2 猎豹 [ ]",
      "2 兔子 [ ]",
      "2 蜗牛 [ ]",
      "2 乌龟 [ ]",
      "1 -",
      "1 棋规裁判 [ ] checked",
      "1 强力引擎 [ ]",
      "1 提示 F3 disabled",
      "0 帮助(&H)",
      "1 使用说明 F1",
      "1 关于",
      "1 -",
      "1 语言 / Language",
      "2 中文 [ ] checked",
      "2 English [ ]",
      "0 棋谱(&G)",
      "1 保存棋谱… Ctrl+Shift+S",
      "1 打开棋谱… Ctrl+O",
      "1 -",
      "1 复制局面 FEN Ctrl+C",
      "1 粘贴局面/棋谱 Ctrl+V",
      "1 -",
      "1 第一步 Home",
      "1 上一步 Left",
      "1 下一步 Right",
      "1 最后一步 End",
      "1 -",
      "1 局势图",
  };
  EXPECT_EQ(MenuTree(), expected);
}

// The items of 语言 / Language put every text of the open window in the
// other language at once, the move list in its notation, Qt's own buttons
// too, and the pick is remembered. The title stays.
TEST_F(WindowFixture, LanguageItemsSwitchTheOpenWindowAtOnce) {
  const Language before = CurrentLanguage();
  StartGame(FirstMove::NoComputer, game::SpeedLevel::Rabbit);
  Press(0xAA);
  Press(0xA7);
  ASSERT_TRUE(WaitIdle(window, 5000));
  auto* moveList = window.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
  auto* heading = window.findChild<QLabel*>(QStringLiteral("标签1"));
  auto* bottom = window.findChild<QLabel*>(QStringLiteral("下标签"));
  auto pick = [&](const char* language, const char* fileCaption) {
    Action(language)->trigger();
    return WaitUntil([&] { return window.menuBar()->actions()[0]->text() == fileCaption; }, 2000);
  };

  ASSERT_TRUE(pick("English", "&First, click me.."));
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_EQ(SavedLanguage(), Language::English);
  const std::vector<std::string> english = {
      "0 &First, click me..",
      "1 One more game F2",
      "1 -",
      "1 Zzz.. E&xit",
      "0 &Er, what now..",
      "1 Hmph.. (take back) F5",
      "1 Haha.. (flip the board) F6 [ ]",
      "1 -",
      "1 Bathroom break (save the game) Ctrl+S",
      "1 I'm back (load a game) Ctrl+F",
      "0 &Computer",
      "1 Plays Red [ ]",
      "1 Plays Black [ ]",
      "1 -",
      "1 Speed",
      "2 Cheetah [ ]",
      "2 Rabbit [ ] checked",
      "2 Snail [ ]",
      "2 Tortoise [ ]",
      "1 -",
      "1 Referee (xiangqi rules) [ ] checked",
      "1 Strong engine [ ]",
      "1 Hint F3",
      "0 &Help",
      "1 How to play F1",
      "1 About",
      "1 -",
      "1 语言 / Language",
      "2 中文 [ ]",
      "2 English [ ] checked",
      "0 &Record",
      "1 Save record… Ctrl+Shift+S",
      "1 Open record… Ctrl+O",
      "1 -",
      "1 Copy position FEN Ctrl+C",
      "1 Paste position/record Ctrl+V",
      "1 -",
      "1 First move Home",
      "1 Previous move Left",
      "1 Next move Right",
      "1 Last move End",
      "1 -",
      "1 Score graph",
  };
  EXPECT_EQ(MenuTree(), english);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("vix_didaV1.1"));
  EXPECT_EQ(heading->text(), QStringLiteral("Move list"));
  EXPECT_EQ(moveList->toPlainText(), QStringLiteral("==Start==   \n1.C2.5 "));
  EXPECT_TRUE(bottom->text().startsWith(QStringLiteral("９"))) << bottom->text().toStdString();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

  ASSERT_TRUE(pick("中文", "先点我..(&F)"));
  EXPECT_EQ(SavedLanguage(), Language::Chinese);
  EXPECT_EQ(heading->text(), QStringLiteral("着法列表"));
  EXPECT_EQ(moveList->toPlainText(), QStringLiteral("==开始==   \n1.炮二平五 "));
  EXPECT_TRUE(bottom->text().startsWith(QStringLiteral("九"))) << bottom->text().toStdString();
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));

  SaveLanguage(before);
  ApplyLanguage(before);
  QCoreApplication::processEvents();
}

TEST_F(WindowFixture, SpeedAndColourItemsKeepTheirOwnChecks) {
  // Choosing a speed twice leaves it checked, and only it.
  Action("蜗牛")->trigger();
  Action("蜗牛")->trigger();
  EXPECT_EQ(CheckedSpeeds(), std::vector<int>{3});
  EXPECT_EQ(window.Controller().ThinkTimeLimit(), 800);
  Action("猎豹")->trigger();
  EXPECT_EQ(CheckedSpeeds(), std::vector<int>{1});

  Action("棋颜色(红)")->trigger();
  EXPECT_TRUE(Action("棋颜色(红)")->isChecked());
  Action("棋颜色(黑)")->trigger();
  EXPECT_TRUE(Action("棋颜色(黑)")->isChecked());
  EXPECT_FALSE(Action("棋颜色(红)")->isChecked());
  Action("棋颜色(黑)")->trigger();
  EXPECT_FALSE(Action("棋颜色(黑)")->isChecked());

  // The referee is on at start; each click turns it over.
  Action("棋规裁判")->trigger();
  EXPECT_FALSE(Action("棋规裁判")->isChecked());
  Action("棋规裁判")->trigger();
  EXPECT_TRUE(Action("棋规裁判")->isChecked());

  // The strong engine is off at start; each click turns it over.
  EXPECT_FALSE(Action("强力引擎")->isChecked());
  Action("强力引擎")->trigger();
  EXPECT_TRUE(Action("强力引擎")->isChecked());
  Action("强力引擎")->trigger();
  EXPECT_FALSE(Action("强力引擎")->isChecked());
}

TEST(MainWindowStartTest, FirstActivationOpensTheStartDialog) {
  MainWindow window;
  std::vector<QString> seen;
  bool confirm = false;
  std::vector<QString> messages;
  ModalAnswerer answerer([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages.push_back(box->windowTitle() + QStringLiteral(" ") + box->text());
      ClickMessageBox(modal, QMessageBox::Ok);
      return;
    }
    seen.push_back(modal->windowTitle());
    if (modal->windowTitle() != StartOptionsDialog::tr("开始参数")) {
      modal->close();
    } else if (confirm) {
      ConfirmStartOptions(modal, {"闪电"});
    } else {
      modal->findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
    }
  });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return !seen.empty(); }, 5000));
  EXPECT_TRUE(window.ClientSizeFixed());
  EXPECT_EQ(seen, std::vector<QString>{StartOptionsDialog::tr("开始参数")});
  // Cancelled: no game, no speed.
  EXPECT_EQ(window.Controller().PieceSpriteCount(), 0);
  EXPECT_EQ(window.Controller().ThinkTimeLimit(), 0);
  for (const char* speed : {"猎豹", "兔子", "蜗牛", "乌龟"}) {
    EXPECT_FALSE(FindAction(window, QString::fromUtf8(speed))->isChecked());
  }
  // The status label says how to begin, and there is nothing to save yet.
  auto* status = window.findChild<QLabel*>(QStringLiteral("透明标签1"));
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), Text(game::HowToBeginText));
  FindAction(window, QStringLiteral("上个厕所(保存棋局)"))->trigger();
  EXPECT_EQ(seen.size(), 1u) << "no file dialog";
  EXPECT_EQ(messages, std::vector<QString>{Text(game::InfoCaption) + QStringLiteral(" ") +
                                           Text(game::NothingToSaveMessage)});

  // "再来一局" and "确定" with 猎豹.
  confirm = true;
  FindAction(window, QStringLiteral("再来一局"))->trigger();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(window.Controller().ThinkTimeLimit(), 20);
  const char* speeds[] = {"猎豹", "兔子", "蜗牛", "乌龟"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(FindAction(window, QString::fromUtf8(speeds[i]))->isChecked(), i == 0) << speeds[i];
  }
  EXPECT_EQ(window.Controller().PieceSpriteCount(), 32);
  EXPECT_TRUE(FindAction(window, QStringLiteral("棋颜色(黑)"))->isChecked());
  EXPECT_FALSE(status->isVisible());
  EXPECT_EQ(BookkeepingFaults(window), "");

  // Cancelled once a game is on: the game and its label stay as they are.
  confirm = false;
  FindAction(window, QStringLiteral("再来一局"))->trigger();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(status->isVisible());
  EXPECT_EQ(window.Controller().PieceSpriteCount(), 32);
}

TEST_F(WindowFixture, MoveByMouseGlidesAndTheEngineAnswers) {
  StartGame(FirstMove::Player, game::SpeedLevel::Cheetah);
  ASSERT_EQ(window.Controller().PieceSpriteCount(), 32);
  ASSERT_EQ(BookkeepingFaults(window), "");

  Press(0xAA);  // red cannon, picked up
  EXPECT_EQ(window.Controller().SelectedSquare(), 0xAA);
  EXPECT_EQ(window.Board().SpriteCount(), 33) << "the pick-up mark";
  Press(0xA7, Qt::RightButton);  // the right button puts it down as well
  EXPECT_TRUE(window.Controller().PieceMoving());
  EXPECT_EQ(window.Controller().PlyCount(), 1);

  // The glide runs, then the engine answers at 20 ms and its glide ends.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return window.Controller().PlyCount() == 2 && !window.Controller().PieceMoving() &&
               !window.Controller().Thinking();
      },
      15000));
  EXPECT_EQ(window.Controller().GameBoard()[0xA7], 13);
  EXPECT_EQ(window.Controller().SideToMove(), 1);
  EXPECT_EQ(BookkeepingFaults(window), "");
  const QString moves = window.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText();
  EXPECT_EQ(moves.count(QLatin1Char('\n')), 2) << moves.toStdString();
  EXPECT_TRUE(Action("哼哼..(悔棋)")->isEnabled());

  // Taking back returns to the start with the player to move.
  Action("哼哼..(悔棋)")->trigger();
  EXPECT_EQ(window.Controller().PlyCount(), 0);
  EXPECT_EQ(window.Controller().GameBoard(), StandardStart());
  EXPECT_EQ(window.Controller().SideToMove(), 1);
  EXPECT_EQ(BookkeepingFaults(window), "");
  EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText(),
            Text(game::MoveListText::StartText));
}

// Two people on one board: each side moves by mouse in turn.
TEST_F(WindowFixture, TwoPlayersTakeTurnsByMouse) {
  StartGame(FirstMove::NoComputer, game::SpeedLevel::Rabbit);
  const std::pair<Square, Square> moves[] = {{0xAA, 0xA7}, {0x3A, 0x59}, {0xC4, 0xA5}};
  for (auto [from, to] : moves) {
    Press(from);
    Press(to);
    ASSERT_TRUE(WaitUntil([&] { return !window.Controller().PieceMoving(); }, 5000));
  }
  EXPECT_EQ(window.Controller().PlyCount(), 3);
  EXPECT_FALSE(window.Controller().Thinking());
  EXPECT_EQ(BookkeepingFaults(window), "");
}

TEST_F(WindowFixture, TurningTheBoardMovesSpritesAndLabels) {
  StartGame(FirstMove::NoComputer, game::SpeedLevel::Rabbit);
  auto* top = window.findChild<QLabel*>(QStringLiteral("上标签"));
  const QString topBefore = top->text();
  auto redGeneral = [&] {
    for (const game::PieceSprite& r : window.Controller().PieceSprites()) {
      if (window.Board().SpriteTemplate(r.sprite) == 8)
        return window.Board().SpritePosition(r.sprite);
    }
    return game::Point{-1, -1};
  };
  EXPECT_EQ(redGeneral(), (game::Point{231, 516}));
  Action("哈哈..(翻转棋盘)")->trigger();
  EXPECT_TRUE(Action("哈哈..(翻转棋盘)")->isChecked());
  EXPECT_EQ(redGeneral(), (game::Point{231, 3}));
  // (With digits for both sides the numbers read the same either way.)
  EXPECT_EQ(top->text().toStdString(),
            game::CoordinateTextsFor(true, NotationFor(CurrentLanguage())).top);
  EXPECT_EQ(BookkeepingFaults(window), "");

  // Flipped, a press on the red cannon's cell (now near the top) picks it up.
  Press(FlipSquare(0xAA));
  EXPECT_EQ(window.Controller().SelectedSquare(), 0xAA);

  Action("哈哈..(翻转棋盘)")->trigger();
  EXPECT_FALSE(Action("哈哈..(翻转棋盘)")->isChecked());
  EXPECT_EQ(redGeneral(), (game::Point{231, 516}));
  EXPECT_EQ(top->text(), topBefore);
  EXPECT_EQ(BookkeepingFaults(window), "");
}

TEST_F(WindowFixture, WhileTheComputerThinksTakeBackIsOffAndPressesAreIgnored) {
  StartGame(FirstMove::Computer,
            game::SpeedLevel::Tortoise);  // the computer plays Red at 2 s a move
  ASSERT_TRUE(window.Controller().Thinking());
  EXPECT_FALSE(Action("哼哼..(悔棋)")->isEnabled());
  EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("透明标签1"))->isVisible());
  Press(FlipSquare(0x33));  // the player's own black chariot: ignored
  EXPECT_EQ(window.Controller().SelectedSquare(), 0);
  // Turning the board is allowed during the think.
  Action("哈哈..(翻转棋盘)")->trigger();
  EXPECT_FALSE(Action("哈哈..(翻转棋盘)")->isChecked());
  EXPECT_TRUE(window.Controller().Thinking());
  EXPECT_TRUE(window.Thinker().Running());
}

TEST_F(WindowFixture, ClosingDuringAThinkEndsItPromptly) {
  StartGame(FirstMove::Computer, game::SpeedLevel::Tortoise);
  ASSERT_TRUE(window.Thinker().Running());
  QTest::qWait(50);
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(window.close());
  // Well before the 2 s the think was given.
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_FALSE(window.Thinker().Running());
  EXPECT_FALSE(window.Controller().Thinking());
  const int plies = window.Controller().PlyCount();
  QTest::qWait(100);
  EXPECT_EQ(window.Controller().PlyCount(), plies) << "a cancelled think played its move";
}

TEST_F(WindowFixture, ExitDuringAThinkLeavesNoWorker) {
  StartGame(FirstMove::ComputerVsComputer, game::SpeedLevel::Tortoise);
  ASSERT_TRUE(window.Thinker().Running());
  QTimer::singleShot(0, Action("Zzz..退出(&X)"), &QAction::trigger);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window.Thinker().Running());
  EXPECT_FALSE(window.Controller().Thinking());
}

}  // namespace
}  // namespace vixdida::app
