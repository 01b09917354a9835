/*
 * Builds a WXF move text from the board alone. It counts the mover's like pieces on its file to
 * choose a file digit or a front/rear sign, then adds the direction and the file reached or the
 * ranks moved.
 */
#include "game/wxf_notation.h"

#include <array>
#include <cstdlib>

#include "engine/piece.h"

namespace vixdida::game {

namespace {

constexpr std::array<char, 7> WxfLetters = {'K', 'A', 'E', 'H', 'R', 'C', 'P'};

char Digit(int value) { return static_cast<char>('0' + value); }

// Files 1..9 counted from the right of the side whose piece it is.
int FileOf(Square s, bool red) { return red ? 12 - (s & 0x0F) : (s & 0x0F) - 2; }

}  // namespace

std::string WxfMoveText(Square from, Square to, const Board& board) {
  if (!OnPlayingArea(from) || !OnPlayingArea(to)) return {};
  const PieceCode piece = board[from];
  if (!IsPieceCode(piece)) return {};
  const bool red = IsRed(piece);
  const int type = PieceTypeOf(piece);
  // Red advances toward lower rows, and one row is 16 squares.
  const int forward = red ? -16 : 16;

  // The same pieces ahead of and behind the mover on its file.
  int ahead = 0, behind = 0;
  for (Square s = from + forward; OnPlayingArea(s); s += forward) ahead += board[s] == piece;
  for (Square s = from - forward; OnPlayingArea(s); s -= forward) behind += board[s] == piece;

  std::string text(1, WxfLetters[type]);
  const int count = ahead + behind + 1;
  // Piece types up to Elephant always write their file.
  if (type <= Elephant || count == 1) {
    // A Red piece on file 10 writes 12 - 10 = 2.
    text += Digit(FileOf(from, red));
  } else if (ahead == 0) {
    text += '+';
  } else if (behind == 0) {
    text += '-';
  } else {
    // This branch is reached only with three or more pieces: three write the middle one's file,
    // more write the position from the front, e.g. one piece ahead gives '2'.
    text += count == 3 ? Digit(FileOf(from, red)) : Digit(ahead + 1);
  }

  // A Red piece moving from row 10 to row 8 gives (8 - 10) * -1 = 2, written "+2" for a chariot.
  const int ranksForward = ((to >> 4) - (from >> 4)) * (red ? -1 : 1);
  const bool diagonal = type == Advisor || type == Elephant || type == Horse;
  if (diagonal || ranksForward != 0) {
    text += ranksForward > 0 ? '+' : '-';
    text += Digit(diagonal ? FileOf(to, red) : std::abs(ranksForward));
  } else {
    text += '.';
    text += Digit(FileOf(to, red));
  }
  return text;
}

}  // namespace vixdida::game
