// Fonts of the window texts: the classic Chinese faces when installed,
// otherwise a CJK face of the Debian desktop.
#pragma once

#include <QFont>

namespace vixdida::app {

QFont SongFont(int pixelSize);  // 宋体
QFont HeiFont(int pixelSize);   // 黑体

}  // namespace vixdida::app
