// The carried pictures of the board, the pieces, the selection mark and the
// window icon.
//
// Every picture is carried at 1x, 2x and 3x ("board.png", "board@2x.png",
// "board@3x.png"). Sizes and positions stay in logical pixels; a picture
// for a device pixel ratio has that ratio set, so it paints at its logical
// size with the finer pixels.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include "game/board_geometry.h"

namespace vixdida::app {

using game::BoardHeight;
using game::BoardWidth;
using game::PieceSize;

// The largest ratio the pictures are carried at.
inline constexpr int MaxPictureRatio = 3;

// The carried ratio that serves a device pixel ratio: the next whole ratio
// up, so that pictures are only ever shrunk (1.5 takes the 2x pictures), at
// most MaxPictureRatio.
int PictureRatio(qreal devicePixelRatio);

// The carried picture at `path` (":/board/board.png") in the variant for
// `devicePixelRatio`, its device pixel ratio set; the 1x picture when that
// variant is missing; a null pixmap when the picture is missing altogether.
QPixmap CarriedPicture(const QString& path, qreal devicePixelRatio);

QPixmap BoardPicture(qreal devicePixelRatio);
// A piece code 8..14, 16..22, game::MarkTemplate or game::HintMarkTemplate; a null pixmap for
// anything else.
QPixmap SpriteTemplatePicture(int spriteTemplate, qreal devicePixelRatio);
// The icon with all its carried sizes, so the desktop picks a sharp one.
QIcon WindowIcon();

}  // namespace vixdida::app
