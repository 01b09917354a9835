/*
 * Connects the game's clipboard port to the desktop clipboard, converting text between std::string
 * and QString in each direction.
 */
#include "app/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vixdida::app {

std::string SystemClipboard::Text() const {
  return QGuiApplication::clipboard()->text().toStdString();
}

void SystemClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace vixdida::app
