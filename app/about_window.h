// "关于vixdida": the logo, the program's name and version, where to report
// problems, and where the project lives. Opened modally without owner from
// the help menu.
#pragma once

#include <QDialog>

namespace vixdida::app {

// The texts of the about window, untranslated (AboutWindow::tr).
inline constexpr const char* AboutText = QT_TRANSLATE_NOOP(
    "vixdida::app::AboutWindow", "vix_didaV1.1\n中国象棋 人机对弈\n反馈：项目的问题列表");
inline constexpr const char* AboutWebLine =
    QT_TRANSLATE_NOOP("vixdida::app::AboutWindow", "主页：见源码 README");

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace vixdida::app
