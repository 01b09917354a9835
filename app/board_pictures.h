// The carried pictures of the board, the pieces, the selection mark and the
// window icon. A picture missing from the resources is drawn instead, so a
// build without them still plays.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vixdida::app {

inline constexpr int BoardWidth = 521;
inline constexpr int BoardHeight = 577;
inline constexpr int PieceSize = 57;

QPixmap BoardPicture();
// A piece code 8..14, 16..22, or game::MarkTemplate; a null pixmap for
// anything else.
QPixmap SpriteTemplatePicture(int spriteTemplate);
QIcon WindowIcon();

}  // namespace vixdida::app
