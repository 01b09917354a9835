// 上标签 and 下标签: the file numbers above and below the board. Their texts
// line the numbers up with the files by blanks, counting on a blank being half
// as wide as a Chinese character, as in the classic Chinese faces; this label
// draws every blank that wide whatever face is installed.
#pragma once

#include <QLabel>

namespace vixdida::app {

class FileNumberLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vixdida::app
