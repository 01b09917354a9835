/*
 * Builds the about dialog at fixed pixel positions: a picture, then a group box holding the
 * version text and a read-only line with the project address, all inside an OuterFrame.
 */
#include "app/about_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/outer_frame.h"
#include "app/picture_box.h"

namespace vixdida::app {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("关于vixdida"));
  // Clearing this flag drops the context-help "?" button from the title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  AddPictureBox(this, "图片框1", QStringLiteral(":/help/about.jpg"), QRect(33, 16, 211, 72));

  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("分组框1"));
  group->setGeometry(22, 94, 226, 130);

  auto* label = new QLabel(tr(AboutText), group);
  label->setObjectName(QStringLiteral("标签1"));
  label->setGeometry(33, 26, 161, 64);
  label->setWordWrap(true);

  auto* web = new QLineEdit(tr(AboutWebLine), group);
  web->setObjectName(QStringLiteral("编辑框1"));
  web->setGeometry(34, 98, 152, 24);
  web->setReadOnly(true);
  // Keeps the start of the address in view when it is wider than the field.
  web->setCursorPosition(0);

  new OuterFrame(this, QSize(265, 260), QPoint(50, 50));
}

}  // namespace vixdida::app
