// Geometry of the set-up window's board picture (:/setup/board.png) and its
// 38x38 sprites (:/setup/<code>.png, :/setup/mark.png).
//
// The picture is 344x381. Its 9x10 cells of 38 pixels start at (1, 1), so
// they cover x 1..342 and y 1..380; the cell of file f (0..8, left to right)
// and row r (0..9, top to bottom) has its top-left corner at
// (SetupCellX0 + 38 f, SetupCellY0 + 38 r). The grid lines run through the
// cell centres (20 + 38 f, 20 + 38 r), where a 38x38 sprite placed on the
// cell's corner is centred.
#pragma once

namespace vixdida {

inline constexpr int SetupBoardWidth = 344;
inline constexpr int SetupBoardHeight = 381;
inline constexpr int SetupCellSize = 38;
inline constexpr int SetupCellX0 = 1;
inline constexpr int SetupCellY0 = 1;

}  // namespace vixdida
