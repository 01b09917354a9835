// The game's settings held by the main window's menu check marks and the
// enabled states of the take-back and hint items.
#pragma once

#include <QAction>
#include <array>
#include <vector>

#include "game/ports.h"

namespace vixdida::app {

class ActionMenuSettings : public game::MenuSettings {
 public:
  // speed holds "猎豹", "兔子", "蜗牛", "乌龟" in this order.
  ActionMenuSettings(QAction* computerRed, QAction* computerBlack, QAction* flipped,
                     std::array<QAction*, 4> speed, QAction* takeBack, QAction* referee,
                     QAction* hint);

  bool ComputerPlaysRed() const override { return computerRed_->isChecked(); }
  void SetComputerPlaysRed(bool on) override { computerRed_->setChecked(on); }
  bool ComputerPlaysBlack() const override { return computerBlack_->isChecked(); }
  void SetComputerPlaysBlack(bool on) override { computerBlack_->setChecked(on); }
  bool BoardFlipped() const override { return flipped_->isChecked(); }
  void SetBoardFlipped(bool on) override { flipped_->setChecked(on); }
  game::SpeedLevel SpeedLevel() const override;
  void SetSpeedLevel(game::SpeedLevel level) override;
  void SetTakeBackEnabled(bool on) override { takeBack_->setEnabled(on); }
  void SetHintEnabled(bool on) override { hint_->setEnabled(on); }
  bool RefereeOn() const override { return referee_->isChecked(); }
  void SetRefereeOn(bool on) override { referee_->setChecked(on); }
  bool StrongEngineOn() const override { return strongEngine_ && strongEngine_->isChecked(); }
  void SetStrongEngineOn(bool on) override {
    if (strongEngine_) strongEngine_->setChecked(on);
  }
  void SetBrowsingEnabled(bool on) override;
  // The items SetBrowsingEnabled turns on and off.
  void SetBrowseActions(std::vector<QAction*> actions) { browse_ = std::move(actions); }
  // "强力引擎".
  void SetStrongEngineAction(QAction* action) { strongEngine_ = action; }

 private:
  QAction* computerRed_;
  QAction* computerBlack_;
  QAction* flipped_;
  std::array<QAction*, 4> speed_;
  QAction* takeBack_;
  QAction* referee_;
  QAction* hint_;
  std::vector<QAction*> browse_;
  QAction* strongEngine_ = nullptr;
};

}  // namespace vixdida::app
