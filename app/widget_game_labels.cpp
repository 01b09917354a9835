/*
 * Shows the controller's status, move list and file-number texts in widgets handed in at
 * construction. Every move list text goes through DisplayText first. A whole text replaces the
 * box, and later pieces are inserted at its end; both leave the view at the bottom. The status
 * text is kept untranslated so that Retranslate can show it again in a newly chosen language.
 */
#include "app/widget_game_labels.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "app/app_language.h"
#include "game/move_list.h"

namespace vixdida::app {

// Only a StartText at the very beginning is translated. For example, StartText followed by moves
// becomes the translated start text plus the moves unchanged, while the same text found later
// stays as it is.
QString DisplayText(const std::string& text) {
  const std::string_view start = game::MoveListText::StartText;
  QString result = text.starts_with(start)
                       ? GameText(start) + QString::fromStdString(text.substr(start.size()))
                       : QString::fromStdString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // A lone CR breaks no line in the move list box.
  result.remove(QLatin1Char('\r'));
  return result;
}

WidgetGameLabels::WidgetGameLabels(QLabel* status, QPlainTextEdit* moveList, QLabel* top,
                                   QLabel* bottom)
    : status_(status), moveList_(moveList), top_(top), bottom_(bottom) {}

void WidgetGameLabels::SetStatusText(const game::TranslatableText& text) {
  // Stored as translatable text, not as the shown string, so Retranslate can redisplay it in
  // another language.
  statusText_ = text;
  status_->setText(TranslatedText(text));
}

void WidgetGameLabels::Retranslate() { status_->setText(TranslatedText(statusText_)); }

void WidgetGameLabels::SetStatusVisible(bool visible) { status_->setVisible(visible); }

void WidgetGameLabels::SetMoveListText(const std::string& text) {
  moveList_->setPlainText(DisplayText(text));
  // Puts the caret at the end so the latest moves are in view.
  moveList_->moveCursor(QTextCursor::End);
}

void WidgetGameLabels::AppendMoveListText(const std::string& text) {
  // A piece may end in the middle of a line, so insert rather than append a
  // paragraph.
  QTextCursor cursor(moveList_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(DisplayText(text));
  // These three steps all move the view to the end, where the inserted piece now is.
  moveList_->moveCursor(QTextCursor::End);
  moveList_->ensureCursorVisible();
  moveList_->verticalScrollBar()->setValue(moveList_->verticalScrollBar()->maximum());
}

void WidgetGameLabels::SelectMoveListLine(int line) {
  // Lines count blocks from 0. A negative number or one past the last block gives an invalid block
  // and leaves the highlight and caret unchanged.
  const QTextBlock block = moveList_->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  QTextEdit::ExtraSelection selection;
  // Paints the whole line width in the palette's highlight colours. setExtraSelections replaces
  // any earlier list, so only one line is marked at a time.
  selection.format.setBackground(moveList_->palette().highlight());
  selection.format.setForeground(moveList_->palette().highlightedText());
  selection.format.setProperty(QTextFormat::FullWidthSelection, true);
  selection.cursor = QTextCursor(block);
  moveList_->setExtraSelections({selection});
  // Moves the caret to the line as well, so ensureCursorVisible scrolls that line into view.
  moveList_->setTextCursor(QTextCursor(block));
  moveList_->ensureCursorVisible();
}

void WidgetGameLabels::SetCoordinateTexts(const std::string& top, const std::string& bottom) {
  top_->setText(QString::fromStdString(top));
  bottom_->setText(QString::fromStdString(bottom));
}

}  // namespace vixdida::app
