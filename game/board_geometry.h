// Where things lie on the game's board picture, in logical pixels: the one
// home of these numbers for the game, the window and the picture tool.
#pragma once

namespace vixdida::game {

// The board picture is 521x577; its cells are 57 pixels, the first one's
// corner at (3, 3). A piece picture fills one cell.
inline constexpr int BoardWidth = 521;
inline constexpr int BoardHeight = 577;
inline constexpr int CellSize = 57;
inline constexpr int BoardOrigin = 3;
inline constexpr int PieceSize = CellSize;

// The pixels of the board that take presses: the outer rim does not.
inline constexpr int MinPressX = 11, MaxPressX = 510;
inline constexpr int MinPressY = 11, MaxPressY = 566;

constexpr bool TakesPress(int x, int y) {
  return x >= MinPressX && x <= MaxPressX && y >= MinPressY && y <= MaxPressY;
}

}  // namespace vixdida::game
