/*
 * Turns argument text into a parsed FEN position or a non-negative integer, printing the reason to
 * standard error and returning nothing on failure.
 */
#include <charconv>
#include <iostream>

#include "cli/commands.h"

namespace vixdida::cli {

std::optional<Position> FenArgument(const std::string& fen) {
  std::string error;
  auto pos = ParseFen(fen, &error);
  if (!pos) std::cerr << "bad FEN: " << error << "\n";
  return pos;
}

std::optional<long long> IntegerArgument(const std::string& text, const char* what) {
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses trailing text such as "12x", empty text, values beyond long long, and negative
  // numbers.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
    std::cerr << "bad " << what << ": '" << text << "'\n";
    return std::nullopt;
  }
  return value;
}

}  // namespace vixdida::cli
