// Marks a UTF-8 text of the game logic that the window shows in the player's
// language. The text stays as it is here (Chinese, the source language); the
// window translates it in the context named by GameTextContext. The build's
// lupdate reads GAME_TEXT as QT_TR_NOOP, so every marked text must stand at
// namespace scope in vixdida::game, which then is its context.
#pragma once

#define GAME_TEXT(text) text

namespace vixdida::game {

inline constexpr const char* GameTextContext = "vixdida::game";

}  // namespace vixdida::game
