// The two JPEG pictures of the help and about windows. Sizes are logical;
// `pixelRatio` (1, 2 or 3) device pixels go to each logical pixel.
#pragma once

#include <QImage>

namespace vixdida::assetgen {

// 504x213: how to play with this program, and its menus and shortcut keys.
QImage PaintHelpPicture(int pixelRatio = 1);

// 260x60: the program's logo.
QImage PaintAboutPicture(int pixelRatio = 1);

}  // namespace vixdida::assetgen
