/*
 * Turns a move's two squares into Chinese notation by reading the board alone. ChineseMoveText
 * converts the squares to the mover's file numbers and forward distance. For pieces that may share
 * a file, Prefix counts same-coded pieces ahead of and behind the mover to choose an order word in
 * place of the file. MoveToNotation then adds the move number or the indent.
 */
#include "game/notation.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/piece.h"
#include "game/chinese_names.h"

namespace vixdida::game {

namespace {

// Pieces with the same code on the file, from `from` + step onwards; stops at
// the first square off the playing area and ignores pieces in between.
int CountAlongFile(const Board& board, Square from, int step) {
  int count = 0;
  for (Square s = from + step; OnPlayingArea(s); s += step) {
    if (board[s] == board[from]) ++count;
  }
  return count;
}

// step points the mover's way forward, so `ahead` counts the pieces in front of it; with one ahead
// and two behind the word is entry 2 of ChineseNumerals.
std::string_view Prefix(const Board& board, Square from, int step) {
  int behind = CountAlongFile(board, from, -step);
  int ahead = CountAlongFile(board, from, step);
  if (behind == 0 && ahead == 0) return {};
  if (behind == 0) return "后";
  if (ahead == 0) return "前";
  if (behind == 1 && ahead == 1) return "中";
  return ChineseNumerals[ahead + 1];
}

}  // namespace

std::string ChineseNumber(Side side, int value) {
  return std::string(side == Side::Red ? ChineseNumerals[value] : FullWidthDigits[value]);
}

std::string MoveToNotation(Square from, Square to, const Board& board, int n) {
  std::string text = ChineseMoveText(from, to, board);
  if (text.empty()) return text;
  // Whether a number is written depends on the piece's colour, not on the parity of n.
  return (IsRed(board[from]) ? std::to_string(n / 2 + 1) + "." : std::string("  ")) + text;
}

std::string ChineseMoveText(Square from, Square to, const Board& board) {
  if (!OnPlayingArea(from) || !OnPlayingArea(to)) return {};
  PieceCode p = board[from];
  if (!IsPieceCode(p)) return {};

  int fromCol = (from & 0x0F) - 2;
  int toCol = (to & 0x0F) - 2;
  int rowDelta = (to >> 4) - (from >> 4);
  int step = 16;
  bool red = IsRed(p);
  if (red) {
    // Low nibble 10 gives column 8, which is mirrored for Red to 2, so files count from the
    // mover's right; the row change is negated so that positive always means forward.
    fromCol = 10 - fromCol;
    toCol = 10 - toCol;
    rowDelta = -rowDelta;
    step = -16;
  }
  int type = PieceTypeOf(p);
  // Only types after Elephant can get an order word, and when they do it replaces the from-file.
  std::string_view prefix = type > Elephant ? Prefix(board, from, step) : std::string_view{};
  const auto& number = red ? ChineseNumerals : FullWidthDigits;

  std::string text(prefix);
  text += PieceName(p);
  if (prefix.empty()) text += number[fromCol];

  if (type == Advisor || type == Elephant || type == Horse) {
    text += rowDelta > 0 ? "进" : "退";
    text += number[toCol];
  } else if (rowDelta == 0) {
    text += "平";
    text += number[toCol];
  } else {
    text += rowDelta > 0 ? "进" : "退";
    text += number[std::abs(rowDelta)];
  }
  return text;
}

}  // namespace vixdida::game
