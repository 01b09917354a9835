// Message boxes and the file dialogs of 通用对话框1, owned by the main window.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "game/ports.h"

namespace vixdida::app {

// The filter of the game file dialogs (to translate in the context
// "vixdida::app::MessageDialogs"): shown as its description only.
inline constexpr const char* GameFileFilter =
    QT_TRANSLATE_NOOP("vixdida::app::MessageDialogs", "vix_象棋文件（*.xq） (*.xq)");
inline const QString GameFileSuffix = QStringLiteral("xq");
// The same for game records.
inline constexpr const char* RecordFileFilter =
    QT_TRANSLATE_NOOP("vixdida::app::MessageDialogs", "象棋棋谱（*.pgn） (*.pgn)");
inline const QString RecordFileSuffix = QStringLiteral("pgn");

// The game's message boxes (texts of the game logic, shown translated), owned by `owner`: an OK
// box, and a Yes/No box with Yes as default that returns true for Yes.
void ShowMessageBox(QWidget* owner, const std::string& caption, const game::TranslatableText& text);
bool AskYesNoBox(QWidget* owner, const std::string& caption, const std::string& text);

class MessageDialogs : public game::Dialogs {
 public:
  // `openStartOptions` opens the start dialog modally and returns when it
  // has closed.
  MessageDialogs(QWidget* window, std::function<void()> openStartOptions);

  void ShowMessage(const std::string& caption, const game::TranslatableText& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  void OpenStartOptions() override;
  void ActivateMainWindow() override;
  std::optional<std::string> AskSaveFileName(const std::string& title) override;
  std::optional<std::string> AskOpenFileName(const std::string& title) override;
  std::optional<std::string> AskSaveRecordFileName(const std::string& title) override;
  std::optional<std::string> AskOpenRecordFileName(const std::string& title) override;

 private:
  std::optional<std::string> AskFileName(const std::string& title, bool save, const char* filter,
                                         const QString& suffix);

  QWidget* window_;
  std::function<void()> openStartOptions_;
};

}  // namespace vixdida::app
