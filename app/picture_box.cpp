#include "app/picture_box.h"

#include <QPixmap>

namespace vixdida::app {

QLabel* AddPictureBox(QWidget* parent, const char* name, const QString& path,
                      const QRect& geometry) {
  auto* box = new QLabel(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(geometry);
  box->setAlignment(Qt::AlignCenter);
  QPixmap picture(path);
  if (!picture.isNull()) {
    // Never enlarged: a picture that fits is shown pixel for pixel.
    if (picture.width() > geometry.width() || picture.height() > geometry.height()) {
      picture = picture.scaled(geometry.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    box->setPixmap(picture);
  }
  return box;
}

}  // namespace vixdida::app
