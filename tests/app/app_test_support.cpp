/*
 * Helpers that drive MainWindow through the real event loop. WaitUntil polls a condition between
 * short qWait calls, and ShowWithoutStartDialog and WaitIdle build on it. ModalAnswerer's timer
 * fires inside a modal dialog's own event loop, so a test can answer dialogs opened with exec(),
 * often through ClickMessageBox or ConfirmStartOptions. BookkeepingFaults uses FindAction to read
 * the flip state, then checks the controller, the move list box and the SpriteBoard against each
 * other. It gathers every mismatch into one string rather than stopping at the first.
 */
#include "app_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>
#include <sstream>

#include "app/app_language.h"
#include "app/sprite_board.h"
#include "app/start_options_dialog.h"
#include "app/widget_game_labels.h"
#include "game/board_view.h"
#include "game/game_controller.h"

namespace vixdida::app::testing {

// The condition is tested before the clock, so one that already holds returns true even with a
// timeout of 0.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    // qWait processes events, so timers, glides and think results keep advancing while this waits.
    QTest::qWait(2);
  }
  return true;
}

ModalAnswerer::ModalAnswerer(Answer answer) : answer_(std::move(answer)) {
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    // A modal not yet shown is skipped, and one that stays up is answered again on later ticks;
    // answered_ counts every call.
    if (modal == nullptr || !modal->isVisible()) return;
    ++answered_;
    answer_(modal);
  });
  timer_.start();
}

ModalAnswerer::~ModalAnswerer() { timer_.stop(); }

void ClickMessageBox(QWidget* modal, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  // A fatal assertion here returns only from this helper; the calling test goes on.
  ASSERT_NE(box, nullptr) << "expected a message box, got " << modal->metaObject()->className();
  QAbstractButton* b = box->button(button);
  ASSERT_NE(b, nullptr);
  b->click();
}

void ConfirmStartOptions(QWidget* modal, const std::vector<const char*>& radios) {
  // The title is compared with the translated text, so this holds in either test language.
  ASSERT_EQ(modal->windowTitle(), StartOptionsDialog::tr("开始参数"));
  for (const char* name : radios) {
    auto* radio = modal->findChild<QRadioButton*>(QString::fromUtf8(name));
    ASSERT_NE(radio, nullptr) << name;
    radio->click();
  }
  // OK is clicked only after all radios, so the dialog accepts with the chosen options.
  auto* ok = modal->findChild<QPushButton*>(QStringLiteral("按钮1"));
  ASSERT_NE(ok, nullptr);
  ok->click();
}

QPoint CellCenter(Square viewSquare) {
  const game::Point origin = game::SpriteOrigin(viewSquare);
  return {origin.x + 28, origin.y + 28};
}

QAction* FindAction(MainWindow& window, const QString& caption) {
  // The caption as written, shown in the current language: the window's own,
  // or one the game logic names.
  const QString shown = MainWindow::tr(caption.toUtf8().constData()) != caption
                            ? MainWindow::tr(caption.toUtf8().constData())
                            : GameText(caption.toStdString());
  // The lambda is held in a std::function so it can call itself. It searches submenus depth-first
  // and returns the first match in menu order.
  std::function<QAction*(const QList<QAction*>&)> search = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (a->text() == shown) return a;
      if (a->menu() != nullptr) {
        if (QAction* found = search(a->menu()->actions())) return found;
      }
    }
    return static_cast<QAction*>(nullptr);
  };
  return search(window.menuBar()->actions());
}

std::string BookkeepingFaults(MainWindow& window) {
  std::ostringstream faults;
  const game::GameController& c = window.Controller();
  SpriteBoard& surface = window.Board();
  const Board& board = c.GameBoard();
  const bool flipped = FindAction(window, QStringLiteral("哈哈..(翻转棋盘)"))->isChecked();

  // The history keeps one position per ply.
  if (int(c.PositionHistory().size()) != c.PlyCount()) {
    faults << "history " << c.PositionHistory().size() << " != plies " << c.PlyCount() << "; ";
  }
  int breaks = 0;
  // Each ply ends its own CRLF line, so "a\r\nb\r\n" counts 2 for 2 plies. pos += 2 moves past the
  // pair just found.
  for (std::size_t pos = 0; (pos = c.MoveListText().find("\r\n", pos)) != std::string::npos;
       pos += 2) {
    ++breaks;
  }
  if (breaks != c.PlyCount())
    faults << "move lines " << breaks << " != plies " << c.PlyCount() << "; ";
  const QString shown = window.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText();
  if (shown != DisplayText(c.MoveListText())) faults << "move list box differs; ";

  int pieces = 0;
  for (int s = 0; s < 256; ++s) {
    // The rank is s>>4 and the file is s&15; ranks 3..12 and files 3..11 give the 90 playing
    // squares. For example, 0x33 is on the board and 0x3C (file 12) is border.
    const bool onBoard = (s >> 4) >= 3 && (s >> 4) <= 12 && (s & 15) >= 3 && (s & 15) <= 11;
    if (!onBoard && board[s] != 0)
      faults << "border square " << s << " holds " << int(board[s]) << "; ";
    if (onBoard && board[s] != 0) ++pieces;
  }
  // Both the controller's sprite count and its list size must equal the piece count.
  if (c.PieceSpriteCount() != pieces || int(c.PieceSprites().size()) != pieces) {
    faults << "sprites " << c.PieceSpriteCount() << " for " << pieces << " pieces; ";
  }
  std::set<int> pieceIds;
  std::set<Square> squares;
  for (const game::PieceSprite& r : c.PieceSprites()) {
    pieceIds.insert(r.sprite);
    squares.insert(r.square);
    const Square s = game::ViewSquare(r.square, flipped);
    if (!surface.HasSprite(r.sprite)) {
      faults << "sprite " << r.sprite << " missing; ";
      // A missing sprite cannot be asked for its template or its position.
      continue;
    }
    if (surface.SpriteTemplate(r.sprite) != board[s]) {
      faults << "sprite on " << s << " shows " << surface.SpriteTemplate(r.sprite) << " not "
             << int(board[s]) << "; ";
    }
    const game::Point at = surface.SpritePosition(r.sprite);
    // During a glide, sprites are between squares, so the position check and the shared-square
    // check below are skipped.
    if (!c.PieceMoving() && !(at == game::SpriteOrigin(r.square))) {
      faults << "sprite on " << s << " drawn at " << at.x << "," << at.y << "; ";
    }
  }
  if (!c.PieceMoving() && int(squares.size()) != pieces) faults << "two sprites share a square; ";
  // Counted against distinct piece ids. For example, 32 piece sprites plus 2 selection marks give
  // 2.
  const int extra = surface.SpriteCount() - int(pieceIds.size());
  // Two marks of the selection or the last move, two of a hint.
  if (extra < 0 || extra > 4) faults << extra << " sprites besides the pieces; ";
  for (int id : surface.DrawOrder()) {
    const int spriteTemplate = surface.SpriteTemplate(id);
    if (!pieceIds.count(id) && spriteTemplate != game::MarkTemplate &&
        spriteTemplate != game::HintMarkTemplate) {
      faults << "stray sprite " << id << "; ";
    }
  }
  return faults.str();
}

void ShowWithoutStartDialog(MainWindow& window) {
  // This is turned off before show, so the first activation opens no modal dialog.
  window.SetStartOptionsOnFirstActivation(false);
  window.show();
  window.activateWindow();
  WaitUntil([&] { return window.ClientSizeFixed(); }, 5000);
  // Both waits are bounded and their results are ignored. A test that needs the exact client size
  // checks it itself.
  WaitUntil([&] { return window.centralWidget()->size() == QSize(ClientWidth, ClientHeight); },
            2000);
}

bool WaitIdle(MainWindow& window, int timeoutMs) {
  return WaitUntil(
      [&] { return !window.Controller().Thinking() && !window.Controller().PieceMoving(); },
      timeoutMs);
}

}  // namespace vixdida::app::testing
