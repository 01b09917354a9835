/*
 * Implements the game's dialog port with modal Qt boxes and file dialogs, all owned by the main
 * window. Texts come from the game logic and are translated on the way in. File dialogs return the
 * chosen path, or nothing. Opening the start dialog is handed to the callback given at
 * construction.
 */
#include "app/message_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/app_language.h"

namespace vixdida::app {

void ShowMessageBox(QWidget* owner, const std::string& caption,
                    const game::TranslatableText& text) {
  QMessageBox box(QMessageBox::Information, GameText(caption), TranslatedText(text),
                  QMessageBox::Ok, owner);
  box.exec();
}

bool AskYesNoBox(QWidget* owner, const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, GameText(caption), GameText(text),
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.setDefaultButton(QMessageBox::Yes);
  // Only Yes gives true; No, or closing the box, gives false.
  return box.exec() == QMessageBox::Yes;
}

MessageDialogs::MessageDialogs(QWidget* window, std::function<void()> openStartOptions)
    : window_(window), openStartOptions_(std::move(openStartOptions)) {}

void MessageDialogs::ShowMessage(const std::string& caption, const game::TranslatableText& text) {
  ShowMessageBox(window_, caption, text);
}

bool MessageDialogs::AskYesNo(const std::string& caption, const std::string& text) {
  return AskYesNoBox(window_, caption, text);
}

void MessageDialogs::OpenStartOptions() {
  // Without a callback the request is ignored.
  if (openStartOptions_) openStartOptions_();
}

void MessageDialogs::ActivateMainWindow() {
  window_->raise();
  window_->activateWindow();
}

std::optional<std::string> MessageDialogs::AskFileName(const std::string& title, bool save,
                                                       const char* filter, const QString& suffix) {
  QFileDialog dialog(window_, GameText(title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The filter is looked up in the context it was marked with in the header, and
  // HideNameFilterDetails leaves only its description visible.
  dialog.setNameFilter(QCoreApplication::translate("vixdida::app::MessageDialogs", filter));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // The default suffix is added when a typed name has none, so "game" becomes "game.xq".
  dialog.setDefaultSuffix(suffix);
  // A cancelled dialog, or one accepted with no file selected, yields nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The first selected path, in UTF-8; both file modes allow only one file.
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> MessageDialogs::AskSaveFileName(const std::string& title) {
  return AskFileName(title, true, GameFileFilter, GameFileSuffix);
}

std::optional<std::string> MessageDialogs::AskOpenFileName(const std::string& title) {
  return AskFileName(title, false, GameFileFilter, GameFileSuffix);
}

std::optional<std::string> MessageDialogs::AskSaveRecordFileName(const std::string& title) {
  return AskFileName(title, true, RecordFileFilter, RecordFileSuffix);
}

std::optional<std::string> MessageDialogs::AskOpenRecordFileName(const std::string& title) {
  return AskFileName(title, false, RecordFileFilter, RecordFileSuffix);
}

}  // namespace vixdida::app
