// The two JPEG pictures of the help and about windows.
#pragma once

#include <QImage>

namespace vixdida::assetgen {

// 504x213: how to play with this program, and its menus and shortcut keys.
QImage PaintHelpPicture();

// 260x60: the program's logo.
QImage PaintAboutPicture();

}  // namespace vixdida::assetgen
