// The check, capture and move sounds, played from the carried WAV files
// without waiting. Without an audio output the game stays silent.
#pragma once

#include <QObject>
#include <QSoundEffect>
#include <array>
#include <memory>
#include <optional>

#include "game/ports.h"

namespace vixdida::app {

class SoundEffects : public game::Sounds {
 public:
  SoundEffects();
  ~SoundEffects() override;

  void Play(game::Sound sound) override;
  // Whether the sounds can be heard at all.
  bool Audible() const { return audible_; }
  // The last sound asked for, for inspection (played or not).
  std::optional<game::Sound> LastSound() const { return last_; }

 private:
  bool audible_ = false;
  std::array<std::unique_ptr<QSoundEffect>, 3> effects_;
  std::optional<game::Sound> last_;
};

}  // namespace vixdida::app
