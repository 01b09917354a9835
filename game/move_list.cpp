/*
 * Holds the move list as one CRLF-separated text whose first line is the start text, followed by
 * one line per move, each ending in a space.
 */
#include "game/move_list.h"

#include <utility>
#include <vector>

namespace vixdida::game {

namespace {

constexpr std::string_view LineBreak = "\r\n";

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    auto pos = text.find(LineBreak);
    // Text without a break still gives one line, so an empty text yields one empty line.
    lines.push_back(text.substr(0, pos));
    if (pos == std::string_view::npos) return lines;
    text.remove_prefix(pos + LineBreak.size());
  }
}

}  // namespace

void MoveListText::Reset() { text_ = StartText; }

std::string MoveListText::Append(std::string_view notation) {
  std::string piece;
  piece.reserve(LineBreak.size() + notation.size() + 1);
  piece += LineBreak;
  piece += notation;
  piece += ' ';
  text_ += piece;
  return piece;
}

void MoveListText::CutLastTwo() {
  auto lines = SplitLines(text_);
  std::string rebuilt(StartText);
  for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
    rebuilt += LineBreak;
    rebuilt += lines[i];
  }
  text_ = std::move(rebuilt);
}

// The start line is not counted, so a freshly reset list gives 0.
int MoveListText::MoveLineCount() const { return static_cast<int>(SplitLines(text_).size()) - 1; }

}  // namespace vixdida::game
