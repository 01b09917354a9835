// Marks a UTF-8 text of the game logic that the window shows in the player's
// language. The text stays as it is here (Chinese, the source language); the
// window translates it in the context GameTextContext. The build gathers the
// marked texts for lupdate: each is one string literal, without escaped
// quotes. A marked text may hold placeholders %1 ... %9 for the parts that
// are only known at run time ("棋谱第 %1 行的标签无法识别！").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#define GAME_TEXT(text) text

namespace vixdida::game {

inline constexpr const char* GameTextContext = "vixdida::game";

// A text on its way to the window: a marked text whose %1, %2, ... stand for
// `args`, each of them a text of its own (a number or a move is Verbatim). A
// plain string converts to a marked text without arguments.
struct TranslatableText {
  std::string text;
  std::vector<TranslatableText> args;
  // The text is shown as it is, never translated (its placeholders are still
  // filled in).
  bool verbatim = false;

  TranslatableText() = default;
  TranslatableText(std::string marked) : text(std::move(marked)) {}
  TranslatableText(std::string_view marked) : text(marked) {}
  TranslatableText(const char* marked) : text(marked) {}
  TranslatableText(std::string_view marked, std::vector<TranslatableText> arguments)
      : text(marked), args(std::move(arguments)) {}

  static TranslatableText Verbatim(std::string shown, std::vector<TranslatableText> args = {});
  bool operator==(const TranslatableText&) const = default;
};

// `pattern` with each %1 ... %9 replaced by the argument of that number, in
// one pass (an argument's own "%1" stays); a placeholder without an argument
// stays as it is.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

// The text with its arguments filled in, each marked text first passed
// through `translate` (UTF-8 in, UTF-8 out).
std::string ComposeText(const TranslatableText& text,
                        const std::function<std::string(std::string_view)>& translate);

// The text as written (Chinese): what the command line prints.
std::string ChineseText(const TranslatableText& text);

}  // namespace vixdida::game
