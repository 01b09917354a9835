/*
 * Keeps the sprite picture in step with the moves the controller plays. SetPosition rebuilds one
 * sprite per piece and records the view square of each. StartGlide moves a record to its target
 * and starts the animation; EndGlide then deletes any other sprite on that target as captured.
 * Marks and pieces are placed through ViewSquare, so they follow the menu's orientation.
 */
#include "game/board_view.h"

#include <algorithm>

#include "engine/piece.h"
#include "engine/tables.h"
#include "game/chinese_names.h"
#include "game/game_texts.h"

namespace vixdida::game {

namespace {

// Nine numbers, five blanks apart, six between the fourth and the fifth so
// that they sit over the files of the board picture.
std::string FileNumberLine(const std::array<std::string_view, 10>& numbers, bool descending) {
  std::string line;
  for (int i = 0; i < 9; ++i) {
    if (i > 0) line += i == 4 ? "      " : "     ";
    // Ascending reads entries 1 to 9 and descending reads 9 down to 1; index 0 is never written.
    line += numbers[descending ? 9 - i : i + 1];
  }
  return line;
}

}  // namespace

CoordinateTexts CoordinateTextsFor(bool flipped, MoveNotation notation) {
  // Red's files are counted from Red's right, Black's are full-width digits
  // counted from Black's right.
  const auto& red = notation == MoveNotation::Chinese ? ChineseNumerals : FullWidthDigits;
  // Unflipped, Black's digits run 1 to 9 along the top and Red's numbers run 9 down to 1 along the
  // bottom. A turned board swaps the rows and reverses both directions.
  if (flipped) return {FileNumberLine(red, false), FileNumberLine(FullWidthDigits, true)};
  return {FileNumberLine(FullWidthDigits, false), FileNumberLine(red, true)};
}

BoardView::BoardView(SpriteSurface& surface, MenuSettings& menu, GameLabels& labels,
                     Dialogs& dialogs)
    : surface_(surface), menu_(menu), labels_(labels), dialogs_(dialogs) {}

void BoardView::ReplaceMarks(std::array<int, 2>& marks, int spriteTemplate,
                             const std::array<Square, 2>& squares) {
  for (int& mark : marks) {
    if (mark != 0) surface_.DeleteSprite(mark);
    mark = 0;
  }
  for (int i = 0; i < 2; ++i) {
    if (squares[i] == 0) continue;
    const Point at = SpriteOrigin(ViewSquare(squares[i]));
    marks[i] = surface_.CreateSprite(spriteTemplate, at.x, at.y);
  }
}

void BoardView::ShowMarks(Square a, Square b) { ReplaceMarks(markSprites_, MarkTemplate, {a, b}); }

void BoardView::ShowHintMarks(Square from, Square to) {
  hintSquares_ = {from, to};
  ReplaceMarks(hintSprites_, HintMarkTemplate, hintSquares_);
}

Board BoardView::SetPosition(const Board& snapshot) {
  // These ids are only zeroed here, because DeleteAllSprites below removes the sprites themselves.
  markSprites_ = {};
  hintSprites_ = {};
  hintSquares_ = {};
  surface_.DeleteAllSprites();
  pieceSprites_.clear();
  Board shown{};
  for (Square s = 0; s < 256; ++s) {
    const int code = snapshot[s];
    // A piece off the playing area would be drawn outside the board and
    // break the rules' assumption of an empty border: drop it like a stray
    // byte.
    if (!IsPieceCode(code) || !InBoardTable[s]) continue;
    shown[s] = static_cast<PieceCode>(code);
    const Point at = SpriteOrigin(ViewSquare(s));
    const int id = surface_.CreateSprite(code, at.x, at.y);
    // The record takes its square from where the surface actually placed the sprite, read back
    // through SquareOfSpriteAt.
    pieceSprites_.push_back({id, SquareOfSpriteAt(surface_.SpritePosition(id))});
  }
  return shown;
}

int BoardView::StartGlide(Square from, Square to) {
  auto it = std::find_if(pieceSprites_.begin(), pieceSprites_.end(),
                         [from](const PieceSprite& r) { return r.square == from; });
  if (it == pieceSprites_.end()) return 0;
  // The record names `to` before the glide ends, so EndGlide must skip the glider itself when it
  // looks for a captured sprite on that square.
  it->square = to;
  surface_.SetLayer(it->sprite, GlideLayer);
  // The offsets come from the low nibble (column) and high nibble (row) of the view squares. For
  // example, 0x33 to 0x35 is 2 columns, which is 114 pixels right and 0 down.
  surface_.StartGlide(it->sprite, CellSize * ((to & 0x0F) - (from & 0x0F)),
                      CellSize * ((to >> 4) - (from >> 4)), GlideStep, GlideMinIntervalMs);
  return it->sprite;
}

bool BoardView::EndGlide(int sprite, Square target) {
  if (sprite != 0) surface_.SetLayer(sprite, NormalLayer);
  auto it = std::find_if(pieceSprites_.begin(), pieceSprites_.end(), [&](const PieceSprite& r) {
    return r.square == target && r.sprite != sprite;
  });
  if (it == pieceSprites_.end()) return false;
  surface_.DeleteSprite(it->sprite);
  pieceSprites_.erase(it);
  return true;
}

bool BoardView::FlipBoard(bool pieceMoving) {
  if (pieceMoving) {
    dialogs_.ShowMessage(std::string(InfoCaption), std::string(FlipRefusedMessage));
    return false;
  }
  menu_.SetBoardFlipped(!menu_.BoardFlipped());
  // The move marks are dropped, while the hint marks are redrawn at the new orientation from their
  // stored board squares.
  ShowMarks(0, 0);
  ShowHintMarks(hintSquares_[0], hintSquares_[1]);
  for (PieceSprite& r : pieceSprites_) {
    // Records hold view squares, so each one is turned and its sprite is moved to that cell.
    r.square = FlipSquare(r.square);
    const Point at = SpriteOrigin(r.square);
    surface_.PlaceSprite(r.sprite, at.x, at.y);
  }
  UpdateCoordinateLabels();
  return true;
}

void BoardView::UpdateCoordinateLabels() {
  const CoordinateTexts texts = CoordinateTextsFor(Flipped(), notation_);
  labels_.SetCoordinateTexts(texts.top, texts.bottom);
}

void BoardView::SetMoveNotation(MoveNotation notation) {
  notation_ = notation;
  UpdateCoordinateLabels();
}

}  // namespace vixdida::game
