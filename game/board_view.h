// The picture of the game on the sprite board: one sprite per piece, the
// selection marks, the glide of a moving piece, the turned board and the file
// numbers above and below it. Holds no rules: the controller decides.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/types.h"
#include "game/board_geometry.h"
#include "game/notation.h"
#include "game/ports.h"

namespace vixdida::game {

// A gliding piece advances 4 pixels a step, at least 1 ms apart.
inline constexpr int GlideStep = 4;
inline constexpr int GlideMinIntervalMs = 1;
inline constexpr int GlideLayer = 1;
inline constexpr int NormalLayer = 0;

// The view square of the cell under a non-negative pixel.
constexpr Square PixelToSquare(int x, int y) {
  return 16 * ((y + 168) / CellSize) + (x + 168) / CellSize;
}

// Board square to view square and back: a turned board shows Black below.
constexpr Square ViewSquare(Square s, bool flipped) { return flipped ? FlipSquare(s) : s; }

// Top-left pixel of the cell of a view square on the playing area.
constexpr Point SpriteOrigin(Square v) {
  return {CellSize * ((v & 0x0F) - 3) + BoardOrigin, CellSize * ((v >> 4) - 3) + BoardOrigin};
}

// The view square of the cell a sprite at `topLeft` occupies.
constexpr Square SquareOfSpriteAt(Point topLeft) {
  return 16 * (topLeft.y / CellSize + 3) + topLeft.x / CellSize + 3;
}

struct PieceSprite {
  int sprite = 0;
  Square square = 0;  // view square it stands on, or glides to
  bool operator==(const PieceSprite&) const = default;
};

struct CoordinateTexts {
  std::string top;
  std::string bottom;
};

// The file numbers above and below the board for one orientation: for the
// Chinese notation Red's in Chinese numerals, for WXF both sides' in digits.
CoordinateTexts CoordinateTextsFor(bool flipped, MoveNotation notation = MoveNotation::Chinese);

class BoardView {
 public:
  // The orientation is read from the menu check mark whenever it is needed.
  BoardView(SpriteSurface& surface, MenuSettings& menu, GameLabels& labels, Dialogs& dialogs);

  bool Flipped() const { return menu_.BoardFlipped(); }
  Square ViewSquare(Square s) const { return game::ViewSquare(s, Flipped()); }

  // Replaces the marks: a and b are board squares, 0 = no mark.
  void ShowMarks(Square a, Square b);
  // The same for the hint's marks, which turn round with the board.
  void ShowHintMarks(Square from, Square to);

  // Deletes every sprite (marks and a gliding piece included) and builds one
  // sprite per piece of `snapshot`. Returns the board as shown: bytes that
  // are no piece code, and anything off the playing area, become empty.
  Board SetPosition(const Board& snapshot);

  // Lifts the sprite on view square `from` and glides it to view square `to`;
  // its record already names `to`. Returns the sprite id, 0 when no sprite
  // stands on `from`.
  int StartGlide(Square from, Square to);

  // Puts the glided sprite back on the normal layer and deletes the first
  // other sprite recorded on `target` (a captured piece). True on a capture.
  bool EndGlide(int sprite, Square target);

  // Turns the board round, or refuses with a message while a piece glides.
  // Returns whether it turned.
  bool FlipBoard(bool pieceMoving);

  void UpdateCoordinateLabels();
  // The notation the file numbers are written for; updates the labels.
  void SetMoveNotation(MoveNotation notation);

  const std::vector<PieceSprite>& PieceSprites() const { return pieceSprites_; }
  const std::array<int, 2>& MarkSprites() const { return markSprites_; }
  const std::array<int, 2>& HintMarkSprites() const { return hintSprites_; }

 private:
  // Deletes the sprites of `marks` and puts marks of `spriteTemplate` on the
  // board squares that are not 0.
  void ReplaceMarks(std::array<int, 2>& marks, int spriteTemplate,
                    const std::array<Square, 2>& squares);

  SpriteSurface& surface_;
  MenuSettings& menu_;
  GameLabels& labels_;
  Dialogs& dialogs_;
  std::vector<PieceSprite> pieceSprites_;
  std::array<int, 2> markSprites_{};
  MoveNotation notation_ = MoveNotation::Chinese;
  std::array<int, 2> hintSprites_{};
  std::array<Square, 2> hintSquares_{};  // board squares, 0 = none
};

}  // namespace vixdida::game
