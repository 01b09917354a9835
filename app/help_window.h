// "vixdida使用说明": one picture with the instructions. Opened modally
// without owner from the help menu.
#pragma once

#include <QDialog>

namespace vixdida::app {

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace vixdida::app
