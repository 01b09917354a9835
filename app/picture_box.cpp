#include "app/picture_box.h"

#include <QPixmap>
#include <cmath>

#include "app/board_pictures.h"

namespace vixdida::app {

QLabel* AddPictureBox(QWidget* parent, const char* name, const QString& path,
                      const QRect& geometry) {
  auto* box = new QLabel(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(geometry);
  box->setAlignment(Qt::AlignCenter);
  const qreal ratio = box->devicePixelRatio();
  QPixmap picture = CarriedPicture(path, ratio);
  if (!picture.isNull()) {
    // Never enlarged: a picture that fits is shown pixel for pixel. One that
    // does not is shrunk straight to the screen's pixels.
    const QSizeF logical = picture.deviceIndependentSize();
    if (logical.width() > geometry.width() || logical.height() > geometry.height()) {
      // Rounded down, so that it never spills over the box at a scale like 150%.
      const QSize pixels(static_cast<int>(std::floor(geometry.width() * ratio)),
                         static_cast<int>(std::floor(geometry.height() * ratio)));
      picture = picture.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      picture.setDevicePixelRatio(ratio);
    }
    box->setPixmap(picture);
  }
  return box;
}

}  // namespace vixdida::app
