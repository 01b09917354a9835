// The board picture: wood, frame, grid, palaces, river and point marks.
#pragma once

#include <QImage>

#include "app/assetgen/board_geometry.h"

namespace vixdida::assetgen {

// `pixelRatio` device pixels per board pixel (1, 2 or 3): the same board,
// drawn finer, with that device pixel ratio set.
QImage PaintBoard(const BoardGeometry& geometry, int pixelRatio = 1);

}  // namespace vixdida::assetgen
