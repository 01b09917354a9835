// The text of the move list box: the only record of the moves' notations.
#pragma once

#include <string>
#include <string_view>

#include "game/game_texts.h"

namespace vixdida::game {

class MoveListText {
 public:
  // The first line; every ply adds "\r\n" + notation + " " after it, so the
  // text never ends with a line break.
  static constexpr std::string_view StartText = MoveListStartText;

  MoveListText() = default;

  void Reset();
  // Adds one line and returns the piece appended, for the window to append.
  std::string Append(std::string_view notation);
  // Drops the last two move lines (taking back two plies); the lines kept are
  // kept byte for byte. With fewer than two move lines only StartText stays.
  void CutLastTwo();

  const std::string& Text() const { return text_; }
  // Lines after StartText: one per ply.
  int MoveLineCount() const;

 private:
  std::string text_{StartText};
};

}  // namespace vixdida::game
