// Keeps a top-level window's outer frame, decoration included, at a fixed
// size. The decoration is known only once the desktop has framed the window,
// so the client size is corrected when the window is shown and activated.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <optional>

namespace vixdida::app {

class OuterFrame : public QObject {
 public:
  // Installs itself on `window`. With `corner`, the frame's top-left corner
  // goes there the first time the frame is known; a window the player has
  // moved stays where it is after that. Until the frame is known, the client
  // size allows for `decorationGuess`.
  OuterFrame(QWidget* window, QSize outer, std::optional<QPoint> corner = std::nullopt,
             QSize decorationGuess = QSize(0, 0));

  // Sizes the client area for the decoration known now.
  void Fit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QSize outer_;
  std::optional<QPoint> corner_;
  bool placed_ = false;
};

}  // namespace vixdida::app
