// Message boxes and the file dialogs of 通用对话框1, owned by the main window.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "game/ports.h"

namespace vixdida::app {

// The filter of the game file dialogs: shown as its description only.
inline const QString GameFileFilter = QStringLiteral("vix_象棋文件（*.xq） (*.xq)");
inline const QString GameFileSuffix = QStringLiteral("xq");
// The same for game records.
inline const QString RecordFileFilter = QStringLiteral("象棋棋谱（*.pgn） (*.pgn)");
inline const QString RecordFileSuffix = QStringLiteral("pgn");

// The game's message boxes, owned by `owner`: an OK box, and a Yes/No box
// with Yes as default that returns true for Yes.
void ShowMessageBox(QWidget* owner, const std::string& caption, const std::string& text);
bool AskYesNoBox(QWidget* owner, const std::string& caption, const std::string& text);

class MessageDialogs : public game::Dialogs {
 public:
  // `openStartOptions` opens the start dialog modally and returns when it
  // has closed.
  MessageDialogs(QWidget* window, std::function<void()> openStartOptions);

  void ShowMessage(const std::string& caption, const std::string& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  void OpenStartOptions() override;
  void ActivateMainWindow() override;
  std::optional<std::string> AskSaveFileName(const std::string& title) override;
  std::optional<std::string> AskOpenFileName(const std::string& title) override;
  std::optional<std::string> AskSaveRecordFileName(const std::string& title) override;
  std::optional<std::string> AskOpenRecordFileName(const std::string& title) override;

 private:
  std::optional<std::string> AskFileName(const std::string& title, bool save,
                                         const QString& filter, const QString& suffix);

  QWidget* window_;
  std::function<void()> openStartOptions_;
};

}  // namespace vixdida::app
