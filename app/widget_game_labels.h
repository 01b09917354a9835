// The status label, the move list box and the two file-number labels.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>

#include "game/ports.h"

namespace vixdida::app {

class WidgetGameLabels : public game::GameLabels {
 public:
  WidgetGameLabels(QLabel* status, QPlainTextEdit* moveList, QLabel* top, QLabel* bottom);

  void SetStatusText(const game::TranslatableText& text) override;
  void SetStatusVisible(bool visible) override;
  void SetMoveListText(const std::string& text) override;
  void AppendMoveListText(const std::string& text) override;
  void SetCoordinateTexts(const std::string& top, const std::string& bottom) override;
  // Puts the status text anew in the current language.
  void Retranslate();
  void SelectMoveListLine(int line) override;

 private:
  game::TranslatableText statusText_;
  QLabel* status_;
  QPlainTextEdit* moveList_;
  QLabel* top_;
  QLabel* bottom_;
};

// The controller's texts use CR LF line ends; the edit box wants plain LF.
// The move list's first line is shown in the current language.
QString DisplayText(const std::string& text);

}  // namespace vixdida::app
