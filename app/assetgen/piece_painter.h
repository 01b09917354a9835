// Piece sprites and the selection mark, drawn at any size (57 on the main
// board, 38 in the set-up window, 48 for the window icon).
#pragma once

#include <QImage>
#include <QString>

namespace vixdida::assetgen {

enum class PieceColour { Red, Black };

// A round wooden piece with the character engraved, on a transparent square.
QImage PaintPiece(int size, const QString& character, PieceColour colour);

// Four corner brackets on a transparent square.
QImage PaintMark(int size);

// The character of a PieceCode (8..14, 16..22); empty for anything else.
QString PieceCharacter(int code);

}  // namespace vixdida::assetgen
