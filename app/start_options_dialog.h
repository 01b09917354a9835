// "开始参数": who moves first, the handicap and the speed of a new game. Made
// anew for every opening, so it always starts from its initial choices.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "app/setup_window.h"
#include "engine/types.h"
#include "game/game_controller.h"

namespace vixdida::app {

// The hints of 慢棋 and 电脑对局, untranslated (StartOptionsDialog::tr).
inline constexpr const char* SlowLevelHint = QT_TRANSLATE_NOOP(
    "vixdida::app::StartOptionsDialog",
    "慢棋级别实在太慢，而且棋力没有提高很多，可以点击“电脑”菜单中的电脑级别选项来更改级别。");
inline constexpr const char* ComputerMatchHint =
    QT_TRANSLATE_NOOP("vixdida::app::StartOptionsDialog",
                      "电脑对局可能比较占用CPU，可以点击“电脑”菜单中的选项来停止。");

class StartOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  using Apply = std::function<void(const game::StartOptions&)>;

  // `apply` starts the new game when "确定" is clicked (with 自定义 chosen, an
  // open set-up window first hands its board over); `activateOwner` runs
  // when the dialog goes away.
  StartOptionsDialog(Apply apply, std::function<void()> activateOwner, QWidget* parent = nullptr);
  ~StartOptionsDialog() override;

  // StartPosition: the board the handicap choice gives.
  const Board& StartPosition() const { return startPosition_; }
  void SetStartPosition(const Board& board) { startPosition_ = board; }
  // What "确定" would hand over now.
  game::StartOptions Options() const;
  // 局面设置 while it is open, else null.
  SetupWindow* OpenedSetupWindow() const { return setupWindow_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // An open set-up window goes with the dialog, handing back nothing (after
  // "确定" it has handed its board over already).
  void done(int result) override;

 private:
  QRadioButton* AddRadio(QGroupBox* group, const char* name, const QString& caption, int x, int y,
                         int width, int height);
  void OpenSetupWindow();
  void ShowHint(const QString& text, int dx, int dy);
  void Confirm();

  Apply apply_;
  std::function<void()> activateOwner_;
  Board startPosition_{};
  QPointer<SetupWindow> setupWindow_;
  // The handicap radio that gave StartPosition, checked again when the
  // set-up window is closed without its "确定".
  QRadioButton* handicapChoice_ = nullptr;

  QRadioButton* playerFirst_;
  QRadioButton* computerFirst_;
  QRadioButton* noComputer_;
  QRadioButton* computerMatch_;
  QRadioButton* noHandicap_;
  QRadioButton* oneHorse_;
  QRadioButton* twoHorses_;
  QRadioButton* custom_;
  QRadioButton* fastest_;
  QRadioButton* fast_;
  QRadioButton* slow_;
  QRadioButton* slowest_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace vixdida::app
