// The move list box shows the controller's CR LF text as plain lines and
// keeps its end in view as moves are appended.
#include "app/widget_game_labels.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "app_test_support.h"

namespace vixdida::app {
namespace {

TEST(WidgetGameLabelsTest, LineBreaksForDisplay) {
  struct Case {
    std::string text;
    QString shown;
  };
  const Case cases[] = {
      {"==开始==   ", QStringLiteral("==开始==   ")},
      {"==开始==   \r\n1.炮二平五 \r\n  马８进７ ",
       QStringLiteral("==开始==   \n1.炮二平五 \n  马８进７ ")},
      {"a\rb\r\n", QStringLiteral("ab\n")},  // a lone CR breaks no line
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayText(c.text), c.shown) << c.text;
}

TEST(WidgetGameLabelsTest, AppendingKeepsTheLastMoveInView) {
  QWidget window;
  auto* status = new QLabel(&window);
  auto* top = new QLabel(&window);
  auto* bottom = new QLabel(&window);
  auto* box = new QPlainTextEdit(&window);
  box->setGeometry(0, 0, 120, 302);
  window.show();
  WidgetGameLabels labels(status, box, top, bottom);

  labels.SetMoveListText("==开始==   ");
  std::string all = "==开始==   ";
  for (int ply = 1; ply <= 60; ++ply) {
    const std::string piece = "\r\n" + std::to_string(ply) + ".车一进一 ";
    labels.AppendMoveListText(piece);
    all += piece;
  }
  QTest::qWait(10);
  EXPECT_EQ(box->toPlainText(), DisplayText(all));
  QScrollBar* bar = box->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());

  // A whole new text (a take-back) replaces everything.
  labels.SetMoveListText("==开始==   \r\n1.炮二平五 ");
  EXPECT_EQ(box->toPlainText(), QStringLiteral("==开始==   \n1.炮二平五 "));
}

}  // namespace
}  // namespace vixdida::app
