/*
 * Builds display strings from TranslatableText trees. ComposeText composes each argument first,
 * translates the pattern unless it is verbatim, then FillPlaceholders substitutes the arguments.
 */
#include "game/translatable_text.h"

namespace vixdida::game {

TranslatableText TranslatableText::Verbatim(std::string shown, std::vector<TranslatableText> args) {
  TranslatableText text(std::move(shown));
  text.args = std::move(args);
  text.verbatim = true;
  return text;
}

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // A character other than 1..9 after the '%', or a number past the arguments, gives
    // args.size(), which never matches.
    const std::size_t number = next >= '1' && next <= '9' ? std::size_t(next - '1') : args.size();
    if (pattern[i] == '%' && number < args.size()) {
      out += args[number];
      // This skips the digit, and the inserted argument is not scanned again. For example, "第 %1
      // 行" with {"3"} gives "第 3 行", while "%2" with one argument stays as it is.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string ComposeText(const TranslatableText& text,
                        const std::function<std::string(std::string_view)>& translate) {
  std::vector<std::string> args;
  args.reserve(text.args.size());
  for (const TranslatableText& arg : text.args) args.push_back(ComposeText(arg, translate));
  const std::string pattern = text.verbatim ? text.text : translate(text.text);
  // A text without arguments keeps any "%1" it holds.
  return args.empty() ? pattern : FillPlaceholders(pattern, args);
}

std::string ChineseText(const TranslatableText& text) {
  return ComposeText(text, [](std::string_view marked) { return std::string(marked); });
}

}  // namespace vixdida::game
