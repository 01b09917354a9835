// Marks a UTF-8 text of the game logic that the window shows in the player's
// language. The text stays as it is here (Chinese, the source language); the
// window translates it in the context GameTextContext. The build gathers the
// marked texts for lupdate: each is one string literal, without escaped
// quotes.
#pragma once

#define GAME_TEXT(text) text

namespace vixdida::game {

inline constexpr const char* GameTextContext = "vixdida::game";

}  // namespace vixdida::game
