// Where the grid of a board picture lies; the main board and the smaller
// set-up board share one painter and differ only in these numbers.
#pragma once

#include "game/board_geometry.h"

namespace vixdida::assetgen {

struct BoardGeometry {
  int width;  // picture size
  int height;
  int cellX0;  // top-left corner of the first cell
  int cellY0;
  int cell;  // cell size; pieces stand on cell centres

  // Pixel column / row of the point where file f / row r's line runs.
  int PointX(int f) const { return cellX0 + cell / 2 + cell * f; }
  int PointY(int r) const { return cellY0 + cell / 2 + cell * r; }
  // Lengths are designed for the 57-pixel board and scaled by this.
  double Scale() const { return cell / 57.0; }
};

// The main window's board.
inline constexpr BoardGeometry MainBoardGeometry{
    game::BoardWidth, game::BoardHeight, game::BoardOrigin, game::BoardOrigin, game::CellSize};

}  // namespace vixdida::assetgen
