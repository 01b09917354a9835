// The computer's four speeds: how long it thinks, and what the menu and the
// start dialog call them.
#pragma once

#include <array>
#include <string_view>

namespace vixdida::game {

enum class SpeedLevel { None = 0, Cheetah = 1, Rabbit = 2, Snail = 3, Tortoise = 4 };

inline constexpr std::array<SpeedLevel, 4> SpeedLevels = {SpeedLevel::Cheetah, SpeedLevel::Rabbit,
                                                          SpeedLevel::Snail, SpeedLevel::Tortoise};

// The think time of a speed in milliseconds; 0 for no speed chosen.
constexpr int ThinkTimeMs(SpeedLevel level) {
  switch (level) {
    case SpeedLevel::Cheetah:
      return 20;
    case SpeedLevel::Rabbit:
      return 200;
    case SpeedLevel::Snail:
      return 800;
    case SpeedLevel::Tortoise:
      return 2000;
    case SpeedLevel::None:
      break;
  }
  return 0;
}

constexpr std::string_view SpeedCaption(SpeedLevel level) {
  switch (level) {
    case SpeedLevel::Cheetah:
      return "猎豹";
    case SpeedLevel::Rabbit:
      return "兔子";
    case SpeedLevel::Snail:
      return "蜗牛";
    case SpeedLevel::Tortoise:
      return "乌龟";
    case SpeedLevel::None:
      break;
  }
  return {};
}

}  // namespace vixdida::game
