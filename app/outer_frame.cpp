/*
 * Corrects a window's fixed client size each time it is shown or activated, so that client plus
 * desktop decoration equals the requested outer size. Once the decoration is first known, it also
 * moves the window to the requested corner, a single time.
 */
#include "app/outer_frame.h"

#include <QEvent>

namespace vixdida::app {

OuterFrame::OuterFrame(QWidget* window, QSize outer, std::optional<QPoint> corner,
                       QSize decorationGuess)
    : QObject(window), window_(window), outer_(outer), corner_(corner) {
  window_->setFixedSize(outer_ - decorationGuess);
  if (corner_) window_->move(*corner_);
  window_->installEventFilter(this);
}

void OuterFrame::Fit() {
  const QSize decoration = window_->frameGeometry().size() - window_->geometry().size();
  const QSize client = outer_ - decoration;
  if (window_->size() != client) window_->setFixedSize(client);
  // A null decoration means the frame is not known yet, so the placement waits for a later event.
  if (corner_ && !placed_ && !decoration.isNull()) {
    placed_ = true;
    window_->move(*corner_);
  }
}

bool OuterFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ &&
      (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)) {
    Fit();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vixdida::app
