// A flood of random presses and menu commands on the real window, with every
// question answered at random. After each action the game's records must
// agree with the board, and every ply in the history must be one legal move
// of the side whose turn it was.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <random>
#include <sstream>

#include "app/main_window.h"
#include "app/sprite_board.h"
#include "app/start_options_dialog.h"
#include "app_test_support.h"
#include "engine/movegen.h"
#include "engine/piece.h"
#include "engine/rules.h"

namespace vixdida::app {
namespace {

using namespace testing;

// The piece that moved from `before` to `after` and how, or 0 when the two
// boards are not one legal move apart.
Move MoveBetween(const Board& before, const Board& after, Side side) {
  MoveList moves;
  GenerateMoves(side, before, moves);
  for (Move m : moves) {
    Board b = before;
    MakeMove(b, m);
    if (b == after && !IsInCheck(side, b)) return m;
  }
  return 0;
}

// Empty when the history is a chain of legal moves with alternating colours.
std::string RuleFaults(const game::GameController& c) {
  std::ostringstream faults;
  const auto& history = c.PositionHistory();
  int lastColour = -1;
  for (std::size_t k = 0; k < history.size(); ++k) {
    const Board& after = k + 1 < history.size() ? history[k + 1] : c.GameBoard();
    const Move red = MoveBetween(history[k], after, Side::Red);
    const Move black = red ? 0 : MoveBetween(history[k], after, Side::Black);
    if (!red && !black) {
      faults << "ply " << k + 1 << " is not a legal move; ";
      continue;
    }
    const int colour = red ? 1 : 0;
    if (colour == lastColour) faults << "ply " << k + 1 << " moves the same colour again; ";
    lastColour = colour;
  }
  if (lastColour >= 0 && !c.PieceMoving() && lastColour == (c.SideToMove() != 0 ? 1 : 0))
    faults << "the side that moved last is to move again; ";
  int counts[23] = {};
  for (int s = 0; s < 256; ++s) ++counts[IsPieceCode(c.GameBoard()[s]) ? c.GameBoard()[s] : 0];
  const int most[7] = {1, 2, 2, 2, 2, 2, 5};
  for (int type = 0; type < 7; ++type)
    if (counts[8 + type] > most[type] || counts[16 + type] > most[type])
      faults << "too many pieces of type " << type << "; ";
  return faults.str();
}

TEST(Flood, RandomPressesAndMenuCommands) {
  constexpr int BudgetMs = 20000;
  MainWindow window;
  ShowWithoutStartDialog(window);
  std::mt19937 random(4242);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };

  int questions = 0;
  ModalAnswerer answerer([&](QWidget* modal) {
    ++questions;
    if (modal->windowTitle() == StartOptionsDialog::tr("开始参数")) {
      const char* first[] = {"我先走", "电脑先走", "不用电脑", "电脑对局"};
      const char* odds[] = {"不让子", "让单马", "让双马"};
      const char* speed[] = {"闪电", "傻瓜"};
      for (const char* name : {first[pick(4)], odds[pick(3)], speed[pick(2)]})
        modal->findChild<QRadioButton*>(QString::fromUtf8(name))->click();
      modal->findChild<QPushButton*>(pick(4) ? QStringLiteral("按钮1") : QStringLiteral("按钮2"))
          ->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      const auto buttons = box->buttons();
      buttons[pick(int(buttons.size()))]->click();
    } else {
      ADD_FAILURE() << "unexpected modal " << modal->metaObject()->className();
      modal->close();
    }
  });

  int glides = 0;
  QObject::connect(&window.Board(), &SpriteBoard::glideEnded, [&](int) { ++glides; });

  const char* commands[] = {
      "再来一局", "哼哼..(悔棋)", "哈哈..(翻转棋盘)", "棋颜色(红)", "棋颜色(黑)", "猎豹", "兔子"};
  FindAction(window, QStringLiteral("再来一局"))->trigger();

  QElapsedTimer clock;
  clock.start();
  int actions = 0;
  while (clock.elapsed() < BudgetMs) {
    ++actions;
    const int roll = pick(1000);
    const game::GameController& c = window.Controller();
    const bool flipped = FindAction(window, QStringLiteral("哈哈..(翻转棋盘)"))->isChecked();
    if (roll < 250) {
      // Now and then a move that obeys the piece rules (it may still be refused
      // for leaving the general attacked, or ignored at the wrong time).
      MoveList moves;
      GenerateMoves(SideFromRaw(c.SideToMove()), c.GameBoard(), moves);
      if (moves.count > 0) {
        const Move m = moves.moves[pick(moves.count)];
        for (Square s : {MoveFrom(m), MoveTo(m)})
          QTest::mouseClick(&window.Board(), Qt::LeftButton, Qt::NoModifier,
                            CellCenter(game::ViewSquare(s, flipped)));
      }
    } else if (roll < 800) {
      // Mostly the middle of a cell, sometimes any pixel, the border included.
      QPoint at =
          pick(3) ? CellCenter(16 * (3 + pick(10)) + 3 + pick(9)) : QPoint(pick(521), pick(577));
      QTest::mouseClick(&window.Board(), pick(2) ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier,
                        at);
    } else if (roll < 880) {
      // Any command but a new game, which would cut most glides short.
      const int n = int(sizeof commands / sizeof *commands);
      FindAction(window, QString::fromUtf8(commands[1 + pick(n - 1)]))->trigger();
    } else if (roll < 885) {
      FindAction(window, QStringLiteral("再来一局"))->trigger();
    } else {
      // Let glides and thinks run on.
      QTest::qWait(pick(100));
    }
    QCoreApplication::processEvents();
    // While a capture glides, the taken piece keeps its sprite until the end.
    if (!window.Controller().PieceMoving()) {
      ASSERT_EQ(BookkeepingFaults(window), "") << "after action " << actions;
    }
    ASSERT_EQ(RuleFaults(window.Controller()), "") << "after action " << actions;
  }
  std::printf("actions %d, glides %d, questions answered %d\n", actions, glides, questions);
  EXPECT_GT(actions, 100);
  EXPECT_GT(glides, 5) << "the flood should also play moves";
}

}  // namespace
}  // namespace vixdida::app
