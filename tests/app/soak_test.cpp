// The computer against itself in the real window at 20 ms a move, several
// games, with take-backs, turns of the board (also refused ones, during a
// glide) and new games from the start dialog in between. After every glide
// the controller's records must agree with each other and with the board.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <random>

#include "app/main_window.h"
#include "app/sprite_board.h"
#include "app_test_support.h"
#include "engine/fen.h"

namespace vixdida::app {
namespace {

using namespace testing;

TEST(Soak, ComputerAgainstItselfWithTakeBacksAndTurns) {
  constexpr int BudgetMs = 30000;
  constexpr int MaxPliesPerGame = 30;
  // Short endings, so that games also end: a chariot mates, a general takes
  // the last soldier.
  const Board endings[] = {ParseFen("3k5/9/9/9/9/9/9/9/9/R3K4 w")->board,
                           ParseFen("3k5/9/9/9/9/9/9/9/4p4/4K4 w")->board};
  MainWindow window;
  ShowWithoutStartDialog(window);
  std::mt19937 random(20240611);

  int glides = 0, gamesOver = 0, refusedTurns = 0;
  ModalAnswerer answerer([&](QWidget* modal) {
    if (modal->windowTitle() == QStringLiteral("开始参数")) {
      ConfirmStartOptions(modal, {"电脑对局", "闪电"});
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (box->button(QMessageBox::Yes) != nullptr) {
        ++gamesOver;  // the end of a game: a new one through the start dialog
        ClickMessageBox(modal, QMessageBox::Yes);
      } else {
        ++refusedTurns;
        ClickMessageBox(modal, QMessageBox::Ok);
      }
    } else {
      ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
      modal->close();
    }
  });
  // Runs after the controller's own handler of the same glide.
  QObject::connect(&window.Board(), &SpriteBoard::glideEnded, [&](int) {
    ++glides;
    const std::string faults = BookkeepingFaults(window);
    EXPECT_EQ(faults, "") << "after glide " << glides;
    // Now and then turn the board while the next think runs.
    if (random() % 7 == 0) FindAction(window, QStringLiteral("哈哈..(翻转棋盘)"))->trigger();
  });
  QAction* newGame = FindAction(window, QStringLiteral("再来一局"));
  QAction* takeBack = FindAction(window, QStringLiteral("哼哼..(悔棋)"));
  QAction* flip = FindAction(window, QStringLiteral("哈哈..(翻转棋盘)"));
  QAction* red = FindAction(window, QStringLiteral("棋颜色(红)"));
  QAction* black = FindAction(window, QStringLiteral("棋颜色(黑)"));
  const game::GameController& c = window.Controller();

  QElapsedTimer clock;
  clock.start();
  int rounds = 0;
  while (clock.elapsed() < BudgetMs) {
    ++rounds;
    if (rounds % 3 != 1) {
      window.Controller().ApplyStartOptions(
          {game::StartOptions::FirstMove::ComputerVsComputer, game::SpeedLevel::Cheetah, endings[rounds % 3 == 2 ? 0 : 1]});
    } else {
      newGame->trigger();
    }
    ASSERT_TRUE(red->isChecked() && black->isChecked());
    const int plies = 6 + int(random() % MaxPliesPerGame);
    // Try to turn the board in the middle of a glide: refused with a message.
    ASSERT_TRUE(WaitUntil([&] { return c.PieceMoving() || c.GameOver(); }, 10000));
    ASSERT_TRUE(red->isChecked() && black->isChecked());
    if (c.PieceMoving()) flip->trigger();
    WaitUntil([&] { return c.PlyCount() >= plies || c.GameOver(); },
              std::max<int>(0, BudgetMs - int(clock.elapsed())));
    // Both colours off: the running think still plays its move, then all stops.
    red->trigger();
    ASSERT_FALSE(red->isChecked() || black->isChecked());
    ASSERT_TRUE(WaitIdle(window, 10000));
    ASSERT_EQ(BookkeepingFaults(window), "");

    for (int i = 0, n = 1 + int(random() % 3); i < n; ++i) {
      const int before = c.PlyCount();
      takeBack->trigger();
      EXPECT_EQ(c.PlyCount(), before >= 2 ? before - 2 : 0);
      ASSERT_EQ(BookkeepingFaults(window), "");
      flip->trigger();
      ASSERT_EQ(BookkeepingFaults(window), "");
    }
    // The computer takes Black again; if Black is to move it answers.
    black->trigger();
    ASSERT_TRUE(WaitIdle(window, 10000));
    ASSERT_EQ(BookkeepingFaults(window), "");
    black->trigger();
  }
  EXPECT_GT(glides, rounds);
  RecordProperty("rounds", rounds);
  RecordProperty("glides", glides);
  RecordProperty("games_over", gamesOver);
  RecordProperty("refused_turns", refusedTurns);
  std::printf("rounds %d, glides %d, games over %d, refused turns %d\n", rounds, glides, gamesOver,
              refusedTurns);
}

}  // namespace
}  // namespace vixdida::app
