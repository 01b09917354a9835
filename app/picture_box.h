// A picture box: a carried picture shrunk to fit the box, keeping its
// proportions, and centred in it; on a high-DPI screen the finer variant of
// the picture, shrunk to the screen's own pixels.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace vixdida::app {

// A label at `geometry` in `parent` showing the picture at `path`; the
// label is empty when the picture cannot be decoded.
QLabel* AddPictureBox(QWidget* parent, const char* name, const QString& path,
                      const QRect& geometry);

}  // namespace vixdida::app
