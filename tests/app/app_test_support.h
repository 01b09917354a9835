// Helpers for driving the real window: bounded waits on the event loop, an
// answerer for modal dialogs, and the controller's bookkeeping checks.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>

#include "app/main_window.h"
#include "engine/types.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace vixdida::app::testing {

// Runs the event loop until `done` holds or `timeoutMs` passed; true if it
// held.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

// Answers every modal dialog that comes up while it exists, from the event
// loop of that dialog.
class ModalAnswerer {
 public:
  using Answer = std::function<void(QWidget* modal)>;
  explicit ModalAnswerer(Answer answer);
  ~ModalAnswerer();
  int Answered() const { return answered_; }

 private:
  Answer answer_;
  QTimer timer_;
  int answered_ = 0;
};

// Clicks the message box's button of the given role.
void ClickMessageBox(QWidget* modal, QMessageBox::StandardButton button);
// Chooses radio buttons of the start dialog by their object names and clicks
// "确定".
void ConfirmStartOptions(QWidget* modal, const std::vector<const char*>& radios);

// Pixel at the middle of the cell of a view square, in 动画框1.
QPoint CellCenter(Square viewSquare);

// The action of the main window's menus with this caption, or null.
QAction* FindAction(MainWindow& window, const QString& caption);

// Empty when the controller's records agree with each other and with the
// sprite board; otherwise what is wrong.
std::string BookkeepingFaults(MainWindow& window);

// Shows the window and waits for its first activation to fix the client
// size, without the start dialog.
void ShowWithoutStartDialog(MainWindow& window);

// Waits until neither a glide nor a think is in progress.
bool WaitIdle(MainWindow& window, int timeoutMs);

}  // namespace vixdida::app::testing
