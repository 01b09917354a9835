// The game record menu "棋谱(G)" of the real window: FEN and PGN on the
// clipboard, and browsing by keys and by clicks on the move list.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include "app/app_language.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "engine/fen.h"
#include "engine/start_positions.h"
#include "game/game_texts.h"

namespace vixdida::app {
namespace {

using namespace testing;
using FirstMove = game::StartOptions::FirstMove;

// Each test starts a two-player game from the standard start, so pasting and browsing never wait
// on an engine.
class RecordMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowWithoutStartDialog(window);
    window.Controller().ApplyStartOptions(
        {FirstMove::NoComputer, game::SpeedLevel::Cheetah, StandardStart()});
  }
  // Triggers the item of "棋谱(G)"; message boxes are answered OK and their
  // texts returned.
  QStringList Trigger(const char* caption) {
    // Modals other than message boxes are left alone, and the answerer exists only for this one
    // trigger.
    QAction* action = FindAction(window, QString::fromUtf8(caption));
    EXPECT_NE(action, nullptr) << caption;
    QStringList texts;
    ModalAnswerer answerer([&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts << box->text();
        ClickMessageBox(box, QMessageBox::Ok);
      }
    });
    // With no action found, nothing is triggered and an empty list comes back after the EXPECT
    // above has failed.
    if (action) action->trigger();
    return texts;
  }
  QPlainTextEdit& MoveList() {
    return *window.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
  }
  int HighlightedLine() {
    const auto selections = MoveList().extraSelections();
    return selections.isEmpty() ? -1 : selections.first().cursor.blockNumber();
  }

  MainWindow window;
};

TEST_F(RecordMenuTest, ClipboardFenAndPgnThroughTheMenu) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Copying raises no message box and puts the standard start's FEN, Red to move, on the
  // clipboard.
  EXPECT_TRUE(Trigger("复制局面 FEN").isEmpty());
  EXPECT_EQ(clipboard->text().toStdString(), ToFen(Position{StandardStart(), Side::Red, 0}));

  // Moves in different notations within one record give 3 plies, and the move list shows the start
  // line plus one line per ply: 4 blocks.
  clipboard->setText(QStringLiteral("[Event \"粘贴\"]\n1. h2e2 {中炮} 马8进7 2. H2+3 *\n"));
  EXPECT_TRUE(Trigger("粘贴局面/棋谱").isEmpty());
  auto& controller = window.Controller();
  EXPECT_EQ(controller.PlyCount(), 3);
  EXPECT_EQ(MoveList().blockCount(), 4);
  EXPECT_EQ(MoveList().document()->findBlockByNumber(2).text(), QStringLiteral("  马８进７ "));
  EXPECT_EQ(BookkeepingFaults(window), "");

  // A bare FEN with Black to move replaces the game: plies drop to 0 and SideToMove reads 0.
  const char* blackToMove = "4k4/9/9/9/9/9/9/9/4A4/3K1C3 b - - 0 1";
  clipboard->setText(QString::fromUtf8(blackToMove));
  EXPECT_TRUE(Trigger("粘贴局面/棋谱").isEmpty());
  EXPECT_EQ(controller.PlyCount(), 0);
  EXPECT_EQ(controller.SideToMove(), 0);
  EXPECT_EQ(controller.GameBoard(), ParseFen(blackToMove)->board);

  // Text that is neither FEN nor record brings one message and leaves the pasted position in
  // place.
  clipboard->setText(QStringLiteral("just some words"));
  EXPECT_EQ(Trigger("粘贴局面/棋谱"),
            QStringList{QString::fromUtf8(game::NeitherFenNorRecordMessage.data())});
  EXPECT_EQ(controller.GameBoard(), ParseFen(blackToMove)->board);
}

// A refusal names the place and the text refused in the player's language.
TEST_F(RecordMenuTest, RefusalsSpeakThePlayersLanguage) {
  const Language before = CurrentLanguage();
  // The unreadable second move is the literal token %1, which must appear as written inside the
  // refusal.
  QGuiApplication::clipboard()->setText(QStringLiteral("[Event \"x\"]\n1. h2e2 %1 *\n"));
  const struct {
    Language language;
    const char* message;
  } cases[] = {
      {Language::English, "Move 2 of the game record, “%1”, can't be read!"},
      {Language::Chinese, "棋谱第 2 步「%1」无法识别！"},
  };
  for (const auto& c : cases) {
    ApplyLanguage(c.language);
    // Events are processed so the menu's captions are in the new language before Trigger looks the
    // item up.
    QCoreApplication::processEvents();  // the menu's captions follow
    EXPECT_EQ(Trigger("粘贴局面/棋谱"), QStringList{QString::fromUtf8(c.message)});
    // The fixture's game had no moves, so any ply here would come from the refused record.
    EXPECT_EQ(window.Controller().PlyCount(), 0) << "a refused record changes nothing";
  }
  ApplyLanguage(before);
  QCoreApplication::processEvents();
}

TEST_F(RecordMenuTest, BrowsingByKeysAndByClicksOnTheMoveList) {
  QGuiApplication::clipboard()->setText(
      QStringLiteral("1. 炮二平五 马８进７ 2. 马二进三 车９平８ *"));
  Trigger("粘贴局面/棋谱");
  auto& controller = window.Controller();
  ASSERT_EQ(controller.PlyCount(), 4);

  // Home shows ply 0; each Right advances one ply, and the highlighted line follows the shown ply.
  QTest::keyClick(&window, Qt::Key_Home);
  EXPECT_EQ(controller.ShownPly(), 0);
  EXPECT_EQ(controller.GameBoard(), StandardStart());
  EXPECT_EQ(HighlightedLine(), 0);
  QTest::keyClick(&window, Qt::Key_Right);
  QTest::keyClick(&window, Qt::Key_Right);
  EXPECT_EQ(controller.ShownPly(), 2);
  EXPECT_EQ(HighlightedLine(), 2);
  QTest::keyClick(&window, Qt::Key_Left);
  EXPECT_EQ(controller.ShownPly(), 1);
  EXPECT_EQ(BookkeepingFaults(window), "");

  // The cursor rectangle at the start of block 3 lies on that line in viewport coordinates, so
  // clicking its centre selects ply 3.
  const QRect line3 =
      MoveList().cursorRect(QTextCursor(MoveList().document()->findBlockByNumber(3)));
  QTest::mouseClick(MoveList().viewport(), Qt::LeftButton, {}, line3.center());
  EXPECT_EQ(controller.ShownPly(), 3);
  EXPECT_EQ(HighlightedLine(), 3);
  QTest::keyClick(&window, Qt::Key_End);
  EXPECT_EQ(controller.ShownPly(), 4);
  // End shows the last ply, and the board must match the record's own position after 4 plies.
  EXPECT_EQ(controller.GameBoard(), controller.Record().PositionAt(4).board);
}

}  // namespace
}  // namespace vixdida::app
