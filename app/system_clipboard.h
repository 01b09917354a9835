// The clipboard port on the desktop's clipboard.
#pragma once

#include "game/ports.h"

namespace vixdida::app {

class SystemClipboard : public game::Clipboard {
 public:
  std::string Text() const override;
  void SetText(const std::string& text) override;
};

}  // namespace vixdida::app
