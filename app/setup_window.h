// "局面设置": the board editor behind the start dialog's "自定义". The player
// moves the 32 pieces of the set between a small board and the spares beside
// it; "确定" and closing the window hand the board back, unless no game could
// start from it (closing then asks before the edit is dropped).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>

#include "engine/types.h"
#include "game/position_setup.h"

namespace vixdida::app {

class SpriteBoard;

// 动画框1 of the set-up window: the 344x381 board picture at its corner and
// the spares to its right.
inline constexpr int SetupSurfaceWidth = 495;
inline constexpr int SetupSurfaceHeight = 385;
inline constexpr int SetupPieceSize = 38;

class SetupWindow : public QDialog {
  Q_OBJECT

 public:
  using Confirmed = std::function<void(const Board&)>;

  // Opens on `start`; `confirmed` gets the edited board when "确定" is
  // accepted or the window is closed with a board a game can start from.
  SetupWindow(const Board& start, Confirmed confirmed, QWidget* owner);

  const game::PositionSetup& Setup() const { return setup_; }
  SpriteBoard& Surface() { return *surface_; }

  // Pixels of 动画框1: the cell of a playing square, the place of a spare kind.
  static QRect CellRect(Square square);
  static QRect SpareRect(PieceCode kind);

  // What "确定" does: hands the board back and closes, or, when no game can
  // start from it, shows why and stays open; true when handed back.
  bool Confirm();
  // Closes without handing anything back or asking.
  void Dismiss();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnPress(int x, int y);
  void Redraw();
  void ShowHint(const QPoint& global, std::string_view text, bool afterRelease);
  void ShowPendingHint();

  game::PositionSetup setup_;
  Confirmed confirmed_;
  SpriteBoard* surface_;
  std::map<PieceCode, QLabel*> spareCounts_;
  QPushButton* okButton_;
  QTimer hintTimer_;
  QString hint_;
  QPoint hintAt_;
  bool placed_ = false;
};

}  // namespace vixdida::app
