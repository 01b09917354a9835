// Piece sprites and the selection mark, drawn at any size (57 on the main
// board, 38 in the set-up window, 48 for the window icon). `size` is in
// logical pixels; with a `pixelRatio` of 2 or 3 the picture has that many
// device pixels per logical one and carries that device pixel ratio.
#pragma once

#include <QImage>
#include <QString>

namespace vixdida::assetgen {

enum class PieceColour { Red, Black };

// A round wooden piece with the character engraved, on a transparent square.
QImage PaintPiece(int size, const QString& character, PieceColour colour, int pixelRatio = 1);

// The marks: the selection (and the last move) in blue, a hint's squares in
// green.
enum class MarkKind { Selection, Hint };

// Four corner brackets on a transparent square.
QImage PaintMark(int size, int pixelRatio = 1, MarkKind kind = MarkKind::Selection);

// The character of a PieceCode (8..14, 16..22); empty for anything else.
QString PieceCharacter(int code);

}  // namespace vixdida::assetgen
