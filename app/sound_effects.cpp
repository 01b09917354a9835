/*
 * Loads the three carried WAV files into QSoundEffect objects, one each for check, capture and
 * move, and Play maps a game::Sound to its slot and restarts that effect. The last requested sound
 * is recorded even when nothing can play.
 */
#include "app/sound_effects.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QUrl>

namespace vixdida::app {

namespace {

const char* SoundPath(int index) {
  static const char* const paths[] = {":/sounds/check.wav", ":/sounds/capture.wav",
                                      ":/sounds/move.wav"};
  return paths[index];
}

}  // namespace

SoundEffects::SoundEffects() {
  // Without an output device a sound effect can only fail; skip it.
  if (QMediaDevices::defaultAudioOutput().isNull()) return;
  audible_ = true;
  for (int i = 0; i < 3; ++i) {
    const QString path = QString::fromLatin1(SoundPath(i));
    // A missing file leaves its slot null, which Play skips.
    if (!QFile::exists(path)) continue;
    auto effect = std::make_unique<QSoundEffect>();
    // Prefixing "qrc" to the ":/sounds/..." path forms the qrc URL that QSoundEffect needs.
    effect->setSource(QUrl(QStringLiteral("qrc") + path));
    effects_[i] = std::move(effect);
  }
}

SoundEffects::~SoundEffects() = default;

void SoundEffects::Play(game::Sound sound) {
  last_ = sound;
  // Any sound other than check or capture uses the move sound.
  const int index = sound == game::Sound::Check ? 0 : sound == game::Sound::Capture ? 1 : 2;
  QSoundEffect* effect = effects_[index].get();
  if (effect == nullptr) return;
  // Stopping first makes a repeated sound restart from the beginning.
  if (effect->isPlaying()) effect->stop();
  effect->play();
}

}  // namespace vixdida::app
