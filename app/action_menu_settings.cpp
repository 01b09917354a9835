#include "app/action_menu_settings.h"

namespace vixdida::app {

ActionMenuSettings::ActionMenuSettings(QAction* computerRed, QAction* computerBlack,
                                       QAction* flipped, std::array<QAction*, 4> speed,
                                       QAction* takeBack, QAction* hint)
    : computerRed_(computerRed),
      computerBlack_(computerBlack),
      flipped_(flipped),
      speed_(speed),
      takeBack_(takeBack),
      hint_(hint) {}

int ActionMenuSettings::SpeedLevel() const {
  for (int i = 0; i < 4; ++i) {
    if (speed_[i]->isChecked()) return i + 1;
  }
  return 0;
}

void ActionMenuSettings::SetSpeedLevel(int level) {
  for (int i = 0; i < 4; ++i) speed_[i]->setChecked(i + 1 == level);
}

}  // namespace vixdida::app
