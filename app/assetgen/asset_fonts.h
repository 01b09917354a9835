// The font every generated picture writes Chinese with.
#pragma once

#include <QFont>
#include <QString>

namespace vixdida::assetgen {

// Loads WenQuanYi Micro Hei from its Debian path and returns its family, so
// the pictures do not depend on what fontconfig would pick. Without that file
// it falls back to any installed font that covers Simplified Chinese (with a
// warning on stderr), and finally to the default family.
QString ChineseFontFamily();

// A font of the family above with the given pixel size.
QFont ChineseFont(double pixelSize, bool bold = false);

}  // namespace vixdida::assetgen
