// "局面设置" behind the start dialog's "自定义": opened without waiting on the
// handicap's board, pieces moved by presses, refusals that change nothing,
// and what "确定" and closing hand back to the dialog.
#include "app/setup_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <optional>

#include "app/app_language.h"
#include "app/main_window.h"
#include "app/sprite_board.h"
#include "app/start_options_dialog.h"
#include "app/window_placement.h"
#include "app_test_support.h"
#include "engine/start_positions.h"
#include "game/game_texts.h"
#include "game/setup_rules.h"

namespace vixdida::app {
namespace {

using testing::WaitUntil;

Square At(const char* iccs) { return 16 * (12 - (iccs[1] - '0')) + (iccs[0] - 'a') + 3; }

// A text of the game logic as the window shows it, in the current language.
QString Text(std::string_view text) { return GameText(text); }

// A board with pieces moved: {from, to} pairs of ICCS squares.
Board Moved(Board board, std::initializer_list<std::pair<const char*, const char*>> moves) {
  for (auto [from, to] : moves) {
    board[At(to)] = board[At(from)];
    board[At(from)] = 0;
  }
  return board;
}

struct SetupFixture : ::testing::Test {
  std::optional<game::StartOptions> applied;
  std::unique_ptr<StartOptionsDialog> dialog = std::make_unique<StartOptionsDialog>(
      [this](const game::StartOptions& o) { applied = o; }, nullptr);

  void SetUp() override {
    dialog->show();
    dialog->activateWindow();
    WaitUntil([&] { return dialog->isActiveWindow(); }, 2000);
  }
  void TearDown() override { QToolTip::hideText(); }

  QRadioButton* Radio(const char* name) {
    return dialog->findChild<QRadioButton*>(QString::fromUtf8(name));
  }
  SetupWindow* Open() {
    Radio("自定义")->click();
    SetupWindow* setup = dialog->OpenedSetupWindow();
    EXPECT_NE(setup, nullptr);
    // A tip goes when a window is activated; the player sees the window
    // active before pressing on it.
    if (setup) {
      EXPECT_TRUE(WaitUntil([&] { return setup->isActiveWindow(); }, 2000));
    }
    return setup;
  }
  static void Press(SetupWindow* setup, const QPoint& pixel) {
    QTest::mouseClick(&setup->Surface(), Qt::LeftButton, {}, pixel);
  }
  static void PressSquare(SetupWindow* setup, const char* iccs) {
    Press(setup, SetupWindow::CellRect(At(iccs)).center());
  }
  static void PressSpares(SetupWindow* setup, PieceCode kind = 0) {
    Press(setup, kind ? SetupWindow::SpareRect(kind).center() : QPoint(480, 375));
  }
  static void Confirm(SetupWindow* setup) {
    setup->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
  }
  static bool HintShown(const QString& hint) {
    return WaitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == hint; }, 2000);
  }
};

TEST_F(SetupFixture, OpensOnTheHandicapBoardWithoutWaiting) {
  Radio("让单马")->click();
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->windowTitle(), SetupWindow::tr("局面设置"));
  EXPECT_EQ(setup->parentWidget(), dialog.get());
  EXPECT_TRUE(setup->isVisible());
  EXPECT_FALSE(setup->isModal());
  EXPECT_TRUE(WaitUntil([&] { return setup->frameGeometry().size() == QSize(514, 488); }, 2000))
      << setup->frameGeometry().width() << "x" << setup->frameGeometry().height();

  SpriteBoard& surface = setup->Surface();
  EXPECT_EQ(surface.objectName(), QStringLiteral("动画框1"));
  EXPECT_EQ(surface.size(), QSize(SetupSurfaceWidth, SetupSurfaceHeight));
  EXPECT_TRUE(setup->rect().contains(surface.geometry()));
  auto* heading = surface.findChild<QLabel*>(QStringLiteral("标签1"));
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), SetupWindow::tr("不要的棋子："));
  EXPECT_GE(heading->x(), SetupWindow::CellRect(At("i0")).right()) << "above the spares";
  auto* ok = setup->findChild<QPushButton*>(QStringLiteral("按钮1"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), SetupWindow::tr("确定"));
  EXPECT_TRUE(setup->rect().contains(ok->geometry()));
  EXPECT_FALSE(ok->geometry().intersects(surface.geometry()));

  // The handicap's board, with the missing horse among the spares: 31
  // pieces on the board and one spare sprite.
  EXPECT_EQ(setup->Setup().Position(), OneHorseOddsStart());
  EXPECT_EQ(setup->Setup().SpareCount(11), 1);
  EXPECT_EQ(surface.SpriteCount(), 32);
  for (int id : surface.DrawOrder()) {
    EXPECT_EQ(surface.SpritePosition(id).x < SetupSurfaceWidth, true);
  }

  // The dialog is not waiting: its choices still work, and 自定义 again
  // brings up the same window.
  Radio("让双马")->click();
  EXPECT_EQ(dialog->StartPosition(), TwoHorseOddsStart());
  EXPECT_EQ(Open(), setup);
}

TEST_F(SetupFixture, MovedPiecesBecomeTheStartPosition) {
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  PressSquare(setup, "b0");
  EXPECT_EQ(setup->Setup().PickedSquare(), At("b0"));
  EXPECT_EQ(setup->Surface().SpriteCount(), 33) << "the mark is shown";
  PressSquare(setup, "c2");
  // A black chariot to the spares, and back onto the board elsewhere.
  PressSquare(setup, "a9");
  PressSpares(setup);
  EXPECT_EQ(setup->Setup().SpareCount(20), 1);
  PressSpares(setup, 20);
  PressSquare(setup, "a4");

  Board expected = Moved(StandardStart(), {{"b0", "c2"}, {"a9", "a4"}});
  EXPECT_EQ(setup->Setup().Position(), expected);
  EXPECT_EQ(dialog->StartPosition(), StandardStart()) << "nothing handed back before 确定";

  Confirm(setup);
  EXPECT_TRUE(WaitUntil([&] { return dialog->OpenedSetupWindow() == nullptr; }, 2000));
  EXPECT_EQ(dialog->StartPosition(), expected);
  EXPECT_TRUE(Radio("自定义")->isChecked());

  dialog->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(applied->startPosition, expected);
}

TEST_F(SetupFixture, RefusedSquaresBeepHintAndChangeNothing) {
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  struct Case {
    const char* pick;   // a square, or nullptr for a spare
    PieceCode spare;    // put among the spares first, from `pick`
    const char* press;  // an empty square the piece can never stand on
  };
  const Case cases[] = {
      {"c0", 0, "d1"},   // 相 off its points
      {"e0", 0, "d3"},   // 帅 out of the palace
      {"d9", 0, "d8"},   // 士 off the palace diagonals
      {"a6", 0, "b6"},   // 卒 beside its files on its own half
      {"i3", 14, "a1"},  // 兵 from the spares, behind its starting rank
  };
  for (const Case& c : cases) {
    if (c.spare != 0) {
      PressSquare(setup, c.pick);
      PressSpares(setup);
      PressSpares(setup, c.spare);
    } else {
      PressSquare(setup, c.pick);
    }
    const Board before = setup->Setup().Position();
    const Square pickedSquare = setup->Setup().PickedSquare();
    const PieceCode pickedSpare = setup->Setup().PickedSpare();
    ASSERT_TRUE(pickedSquare != 0 || pickedSpare != 0) << c.press;
    PressSquare(setup, c.press);
    EXPECT_TRUE(HintShown(Text(game::PlacementRefusedHint))) << c.press;
    EXPECT_EQ(setup->Setup().Position(), before) << c.press;
    EXPECT_EQ(setup->Setup().PickedSquare(), pickedSquare) << c.press;
    EXPECT_EQ(setup->Setup().PickedSpare(), pickedSpare) << c.press;
    QToolTip::hideText();
    // Let go of it for the next case.
    if (pickedSquare != 0) Press(setup, SetupWindow::CellRect(pickedSquare).center());
    if (pickedSpare != 0) PressSpares(setup, pickedSpare);
  }
}

TEST_F(SetupFixture, ConfirmRefusesABoardNoGameCanStartFrom) {
  struct Case {
    std::vector<const char*> toSpares;
    std::string_view hint;
  };
  const Case cases[] = {
      {{"e0"}, game::MissingGeneralHint},
      {{"e9"}, game::MissingGeneralHint},
      {{"e3", "e6"}, game::BlackInCheckHint},  // the generals face each other
  };
  for (const Case& c : cases) {
    dialog = std::make_unique<StartOptionsDialog>(nullptr, nullptr);
    dialog->show();
    SetupWindow* setup = Open();
    ASSERT_NE(setup, nullptr);
    for (const char* square : c.toSpares) {
      PressSquare(setup, square);
      PressSpares(setup);
    }
    const Board edited = setup->Setup().Position();
    Confirm(setup);
    EXPECT_TRUE(HintShown(Text(c.hint))) << c.toSpares.front();
    QToolTip::hideText();
    EXPECT_EQ(dialog->OpenedSetupWindow(), setup) << "still open";
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->Setup().Position(), edited);
    EXPECT_EQ(dialog->StartPosition(), StandardStart());
  }
}

TEST_F(SetupFixture, ClosingHandsBackABoardAGameCanStartFrom) {
  Radio("让双马")->click();
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(Radio("自定义")->isChecked());
  PressSquare(setup, "a0");
  PressSquare(setup, "a1");
  const Board edited = game::SetupResult(setup->Setup().Position());
  setup->close();
  EXPECT_TRUE(WaitUntil([&] { return dialog->OpenedSetupWindow() == nullptr; }, 2000));
  EXPECT_EQ(dialog->StartPosition(), edited);
  EXPECT_TRUE(Radio("自定义")->isChecked());

  // A set-up window still open when the dialog is cancelled goes with it,
  // handing back nothing and asking nothing, even on a board no game can
  // start from.
  setup = Open();
  ASSERT_NE(setup, nullptr);
  PressSquare(setup, "e0");
  PressSpares(setup);
  QPointer<SetupWindow> watched(setup);
  testing::ModalAnswerer answerer([](QWidget* modal) { modal->close(); });
  dialog->findChild<QPushButton*>(QStringLiteral("按钮2"))->click();
  EXPECT_TRUE(WaitUntil([&] { return watched.isNull() || !watched->isVisible(); }, 2000));
  EXPECT_EQ(answerer.Answered(), 0);
  EXPECT_FALSE(applied.has_value());
  EXPECT_EQ(dialog->StartPosition(), edited);
}

// Without a general no game can start: closing from the title bar asks
// before the edit is dropped. No keeps the window open on the edit; Yes
// closes it, hands back nothing and shows the choice that gave the board.
TEST_F(SetupFixture, ClosingOnABoardNoGameCanStartFromAsksFirst) {
  Radio("让双马")->click();
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  PressSquare(setup, "e0");
  PressSpares(setup);
  const Board edited = setup->Setup().Position();

  std::vector<QString> asked;
  bool yes = false;
  testing::ModalAnswerer answerer([&](QWidget* modal) {
    asked.push_back(modal->windowTitle() + QStringLiteral(" ") +
                    qobject_cast<QMessageBox*>(modal)->text());
    testing::ClickMessageBox(modal, yes ? QMessageBox::Yes : QMessageBox::No);
  });
  const QString question =
      Text(game::InfoCaption) + QStringLiteral(" ") + Text(game::DiscardSetupQuestion);
  setup->close();
  EXPECT_EQ(asked, std::vector<QString>{question});
  ASSERT_TRUE(setup->isVisible());
  EXPECT_EQ(dialog->OpenedSetupWindow(), setup);
  EXPECT_EQ(setup->Setup().Position(), edited);
  EXPECT_TRUE(Radio("自定义")->isChecked());

  yes = true;
  QTest::keyClick(setup, Qt::Key_Escape);  // Esc closes the same way
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(WaitUntil([&] { return dialog->OpenedSetupWindow() == nullptr; }, 2000));
  EXPECT_EQ(dialog->StartPosition(), TwoHorseOddsStart());
  EXPECT_TRUE(Radio("让双马")->isChecked());
}

// "确定" of the start dialog with the set-up window still open takes the
// window's board first, with the window's own checks.
TEST_F(SetupFixture, StartDialogConfirmTakesTheOpenSetupBoard) {
  QPushButton* startOk = dialog->findChild<QPushButton*>(QStringLiteral("按钮1"));
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  PressSquare(setup, "e0");
  PressSpares(setup);
  startOk->click();
  EXPECT_TRUE(HintShown(Text(game::MissingGeneralHint)));
  QToolTip::hideText();
  EXPECT_FALSE(applied.has_value()) << "no game starts";
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(dialog->OpenedSetupWindow(), setup);
  EXPECT_TRUE(setup->isVisible());

  PressSpares(setup, 8);
  PressSquare(setup, "e1");

  PressSquare(setup, "b0");
  PressSquare(setup, "c2");
  const Board expected = Moved(StandardStart(), {{"e0", "e1"}, {"b0", "c2"}});
  ASSERT_EQ(setup->Setup().Position(), expected);
  QPointer<SetupWindow> watched(setup);
  startOk->click();
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(applied->startPosition, expected);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(WaitUntil([&] { return watched.isNull() || !watched->isVisible(); }, 2000));
}

// Another handicap chosen after the set-up window opened wins over it.
TEST_F(SetupFixture, StartDialogConfirmWithAHandicapChosenLeavesTheSetupBoard) {
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  PressSquare(setup, "b0");
  PressSquare(setup, "c2");
  Radio("让单马")->click();
  dialog->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(applied->startPosition, OneHorseOddsStart());
}

// The set-up window opens beside the dialog, on the screen, and leaves the
// dialog's "确定" in sight.
TEST_F(SetupFixture, OpensBesideTheDialogOnTheScreen) {
  SetupWindow* setup = Open();
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return setup->frameGeometry().size() == QSize(514, 488); }, 2000));
  const QRect room = dialog->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(setup->frameGeometry()));
  auto* startOk = dialog->findChild<QPushButton*>(QStringLiteral("按钮1"));
  const QRect okOnScreen(startOk->mapToGlobal(QPoint(0, 0)), startOk->size());
  EXPECT_FALSE(setup->frameGeometry().intersects(okOnScreen));
  EXPECT_EQ(setup->frameGeometry().topLeft(),
            PlaceBeside(dialog->frameGeometry(), QSize(514, 488), room));
}

// The whole road in the program: "再来一局" opens the start dialog modally, its
// 自定义 opens the set-up window, which takes presses from the desktop while
// the dialog waits, and the game starts from the edited board.
TEST(SetupInTheGameTest, EditedBoardStartsTheNextGame) {
  MainWindow window;
  testing::ShowWithoutStartDialog(window);
  const Board expected = [] {
    Board board = StandardStart();
    board[At("b9")] = 0;
    return board;
  }();

  int step = 0, ticks = 0;
  auto click = [](QWidget* top, QWidget* inside, const QPoint& pixel) {
    // Through the desktop's window, so a window blocked by the modal dialog
    // would not get it.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, inside->mapTo(top, pixel));
  };
  testing::ModalAnswerer answerer([&](QWidget* modal) {
    auto* dialog = qobject_cast<StartOptionsDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
    if (++ticks > 2000) {
      ADD_FAILURE() << "stuck at step " << step;
      dialog->reject();
      return;
    }
    SetupWindow* setup = dialog->OpenedSetupWindow();
    switch (step) {
      case 0:
        dialog->findChild<QRadioButton*>(QStringLiteral("自定义"))->click();
        ++step;
        break;
      case 1:
        if (setup == nullptr || setup->windowHandle() == nullptr) return;
        click(setup, &setup->Surface(), SetupWindow::CellRect(At("b9")).center());
        click(setup, &setup->Surface(), QPoint(480, 375));
        ++step;
        break;
      case 2: {
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->Setup().Position(), expected);
        auto* ok = setup->findChild<QPushButton*>(QStringLiteral("按钮1"));
        click(setup, ok, ok->rect().center());
        ++step;
        break;
      }
      case 3:
        if (setup != nullptr) return;
        EXPECT_EQ(dialog->StartPosition(), expected);
        dialog->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        ++step;
        break;
      default:
        break;
    }
  });
  testing::FindAction(window, QStringLiteral("再来一局"))->trigger();
  EXPECT_EQ(step, 4);
  EXPECT_EQ(window.Controller().GameBoard(), expected);
  EXPECT_EQ(testing::BookkeepingFaults(window), "");
}

}  // namespace
}  // namespace vixdida::app
