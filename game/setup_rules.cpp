/*
 * Checks a set-up board square by square and as a whole. CanStandOn mirrors Black's squares into
 * Red's view and tests them against fixed rows and files. StartRefusal looks for both generals and
 * for Black in check, and SetupResult copies the board's inner rows and files.
 */
#include "game/setup_rules.h"

#include "engine/piece.h"
#include "engine/rules.h"

namespace vixdida::game {

namespace {

// Rows and files as Red sees its own half: Black's squares are mirrored
// first, every rule below is symmetric in the files.
constexpr bool InPalace(int row, int file) { return row >= 10 && file >= 6 && file <= 8; }

constexpr bool AdvisorPoint(int row, int file) {
  // These are the palace points whose row plus file is even, e.g. row 11, file 7.
  return InPalace(row, file) && ((row + file) % 2 == 0);
}

constexpr bool ElephantPoint(int row, int file) {
  return (row == 12 && (file == 5 || file == 9)) ||
         (row == 10 && (file == 3 || file == 7 || file == 11)) ||
         (row == 8 && (file == 5 || file == 9));
}

constexpr bool SoldierPoint(int row, int file) {
  // Rows up to 7 allow any file; rows 8 and 9 allow only odd files, e.g. file 7 but not 6; no row
  // beyond 9 is allowed.
  if (row <= 7) return true;
  return row <= 9 && file % 2 == 1;
}

}  // namespace

bool CanStandOn(PieceCode piece, Square square) {
  if (!IsPieceCode(piece) || !OnPlayingArea(square)) return false;
  const Square own = IsRed(piece) ? square : FlipSquare(square);
  // The row is the square's high nibble and the file its low nibble.
  const int row = own >> 4, file = own & 0x0F;
  switch (PieceTypeOf(piece)) {
    case General:
      return InPalace(row, file);
    case Advisor:
      return AdvisorPoint(row, file);
    case Elephant:
      return ElephantPoint(row, file);
    case Soldier:
      return SoldierPoint(row, file);
    default:
      return true;
  }
}

std::optional<std::string_view> StartRefusal(const Board& board) {
  bool red = false, black = false;
  for (int s = 0; s < 256; ++s) {
    if (board[s] == MakePiece(Side::Red, General)) red = true;
    if (board[s] == MakePiece(Side::Black, General)) black = true;
  }
  if (!red || !black) return MissingGeneralHint;
  // Red moves first, so only Black being in check is refused; missing generals are reported before
  // this test.
  if (IsInCheck(Side::Black, board)) return BlackInCheckHint;
  return std::nullopt;
}

Board SetupResult(const Board& board) {
  // The board is zero-initialised, so row 0 and files 12 to 15 stay empty.
  Board result{};
  for (int row = 1; row <= 15; ++row) {
    for (int file = 0; file <= 11; ++file) result[row * 16 + file] = board[row * 16 + file];
  }
  return result;
}

}  // namespace vixdida::game
