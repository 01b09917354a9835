// The window skin: one of the 33 carried style sheets for the whole program.
#pragma once

namespace vixdida::app {

inline constexpr int SkinCount = 33;
inline constexpr int DefaultSkin = 6;

// Styles the application with skin `number` (1..33). Any other number, or a
// skin missing from the resources, gives Qt's normal look.
void AttachSkin(int number);

}  // namespace vixdida::app
