/*
 * Builds the help dialog by hand: one group box holding a single picture box, then an OuterFrame
 * that holds the whole frame at 427x313 with its corner at 50,50.
 */
#include "app/help_window.h"

#include <QGroupBox>

#include "app/outer_frame.h"
#include "app/picture_box.h"

namespace vixdida::app {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("vixdida使用说明"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* group = new QGroupBox(tr("亲,不会要认真看噢 ！"), this);
  group->setObjectName(QStringLiteral("分组框1"));
  group->setGeometry(0, 16, 416, 264);
  AddPictureBox(group, "图片框1", QStringLiteral(":/help/help.jpg"), QRect(16, 16, 392, 240));

  new OuterFrame(this, QSize(427, 313), QPoint(50, 50));
}

}  // namespace vixdida::app
