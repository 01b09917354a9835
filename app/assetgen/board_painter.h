// The board picture: wood, frame, grid, palaces, river and point marks.
#pragma once

#include <QImage>

#include "app/assetgen/board_geometry.h"

namespace vixdida::assetgen {

QImage PaintBoard(const BoardGeometry& geometry);

}  // namespace vixdida::assetgen
