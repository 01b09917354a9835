/*
 * Reads and writes the speed level through four checkable actions, each matched by index to
 * game::SpeedLevels, and switches the browsing actions together.
 */
#include "app/action_menu_settings.h"

namespace vixdida::app {

ActionMenuSettings::ActionMenuSettings(QAction* computerRed, QAction* computerBlack,
                                       QAction* flipped, std::array<QAction*, 4> speed,
                                       QAction* takeBack, QAction* referee, QAction* hint)
    : computerRed_(computerRed),
      computerBlack_(computerBlack),
      flipped_(flipped),
      speed_(speed),
      takeBack_(takeBack),
      referee_(referee),
      hint_(hint) {}

game::SpeedLevel ActionMenuSettings::SpeedLevel() const {
  for (std::size_t i = 0; i < speed_.size(); ++i) {
    // The first checked action wins, e.g. the third checked gives game::SpeedLevels[2]; none
    // checked gives None.
    if (speed_[i]->isChecked()) return game::SpeedLevels[i];
  }
  return game::SpeedLevel::None;
}

void ActionMenuSettings::SetBrowsingEnabled(bool on) {
  for (QAction* action : browse_) action->setEnabled(on);
}

void ActionMenuSettings::SetSpeedLevel(game::SpeedLevel level) {
  for (std::size_t i = 0; i < speed_.size(); ++i)
    speed_[i]->setChecked(game::SpeedLevels[i] == level);
}

}  // namespace vixdida::app
