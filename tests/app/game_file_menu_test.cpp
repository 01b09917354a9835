// Saving and loading through the real menu items and file dialogs: the round
// trip, the refused files, a save that cannot be written, and loaded
// positions that end the game or are the computer's to move.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/sprite_board.h"
#include "app_test_support.h"
#include "engine/fen.h"
#include "engine/start_positions.h"
#include "files/xq_file.h"
#include "game/board_view.h"

namespace vixdida::app {
namespace {

using namespace testing;
using FirstMove = game::StartOptions::FirstMove;

Square At(const char* iccs) { return 16 * (12 - (iccs[1] - '0')) + (iccs[0] - 'a') + 3; }

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

struct Box {
  QString caption;
  QString text;
  bool operator==(const Box&) const = default;
};
void PrintTo(const Box& box, std::ostream* out) {
  *out << box.caption.toStdString() << ": " << box.text.toStdString();
}

class FileMenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ShowWithoutStartDialog(window);
    window.Controller().ApplyStartOptions({FirstMove::NoComputer, game::SpeedLevel::Cheetah, StandardStart()});
  }

  QString PathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  // Chooses the menu item; the file dialog is answered with `path` (empty:
  // cancelled); an overwrite question gets Yes, an end-of-game question No,
  // any other box OK. Returns the message boxes in order.
  std::vector<Box> Menu(const char* item, const QString& path) {
    std::vector<Box> boxes;
    int ticks = 0;
    QPointer<QFileDialog> answered;
    ModalAnswerer answerer([&](QWidget* modal) {
      if (++ticks > 1000) {
        ADD_FAILURE() << "stuck at " << modal->metaObject()->className() << " "
                      << modal->windowTitle().toStdString();
        modal->close();
        return;
      }
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        if (files == answered) return;  // still working on the answer
        answered = files;
        dialogs.push_back({files->windowTitle(), files->acceptMode()});
        if (path.isEmpty()) {
          files->reject();
          return;
        }
        // Typed in full, as a player may; the dialog resolves the rest.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        // Queued: a question the dialog asks from inside accept() must come
        // up in an event loop this answerer can reach.
        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        return;
      }
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr) << modal->metaObject()->className();
      if (answered && box->windowTitle() == answered->windowTitle()) {
        // The file dialog's own question: replace the existing file.
        overwriteQuestions.push_back(box->text());
        ClickMessageBox(modal, QMessageBox::Yes);
        return;
      }
      boxes.push_back({box->windowTitle(), box->text()});
      ClickMessageBox(modal, box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
    FindAction(window, QString::fromUtf8(item))->trigger();
    return boxes;
  }
  std::vector<Box> Save(const QString& path) { return Menu("上个厕所(保存棋局)", path); }
  std::vector<Box> Load(const QString& path) { return Menu("我回来了(读入棋局)", path); }

  void Play(const char* from, const char* to) {
    QTest::mouseClick(&window.Board(), Qt::LeftButton, {}, CellCenter(At(from)));
    QTest::mouseClick(&window.Board(), Qt::LeftButton, {}, CellCenter(At(to)));
    ASSERT_TRUE(WaitIdle(window, 5000));
  }
  QString WriteFile(const char* name, const QByteArray& bytes) {
    QFile file(PathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  QString WriteXq(const char* name, const char* fen) {
    auto position = ParseFen(fen);
    EXPECT_TRUE(position) << fen;
    const auto bytes = files::EncodeXq(position->board, RawFromSide(position->side));
    return WriteFile(
        name, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  }
  static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QLabel* Status() { return window.findChild<QLabel*>(QStringLiteral("透明标签1")); }

  struct Snapshot {
    Board board;
    int side, plies;
    std::string list;
    Square selected;
    bool gameOver;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() {
    const game::GameController& c = window.Controller();
    return {c.GameBoard(),    c.SideToMove(),     c.PlyCount(),
            c.MoveListText(), c.SelectedSquare(), c.GameOver()};
  }

  QTemporaryDir dir;
  MainWindow window;
  std::vector<std::pair<QString, QFileDialog::AcceptMode>> dialogs;
  QStringList overwriteQuestions;
};

const Box Refusal{Text(game::InfoCaption), Text(game::XqRefusalMessage)};

TEST_F(FileMenuFixture, SaveThenLoadRoundTrip) {
  Play("h2", "e2");
  const Board saved = window.Controller().GameBoard();
  EXPECT_EQ(Save(PathOf("game")), std::vector<Box>{});
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].first, QStringLiteral("保存象棋局面文件"));
  EXPECT_EQ(dialogs[0].second, QFileDialog::AcceptSave);
  const QString file = PathOf("game.xq");
  ASSERT_EQ(ReadFile(file).size(), 272) << "the default extension is added";

  Play("h9", "g7");
  Play("b0", "c2");
  // Cancelling either dialog changes nothing.
  const Snapshot playedOn = Take();
  EXPECT_EQ(Save(QString()), std::vector<Box>{});
  EXPECT_EQ(Load(QString()), std::vector<Box>{});
  EXPECT_EQ(Take(), playedOn);

  EXPECT_EQ(Load(file), std::vector<Box>{});
  EXPECT_EQ(dialogs.back().first, QStringLiteral("打开象棋局面文件"));
  EXPECT_EQ(dialogs.back().second, QFileDialog::AcceptOpen);
  EXPECT_EQ(window.Controller().GameBoard(), saved);
  EXPECT_EQ(window.Controller().SideToMove(), 0);
  EXPECT_EQ(window.Controller().PlyCount(), 0);
  EXPECT_FALSE(window.Controller().GameOver());
  EXPECT_EQ(BookkeepingFaults(window), "");

  // Play on from the loaded position and save over the same file, which the
  // dialog asks about first.
  Play("b9", "c7");
  EXPECT_EQ(Save(file), std::vector<Box>{});
  EXPECT_EQ(overwriteQuestions.size(), 1);
  auto reread = files::LoadXqFile(file.toStdString());
  ASSERT_TRUE(reread.has_value());
  EXPECT_EQ(reread->position.board, window.Controller().GameBoard());
  EXPECT_EQ(reread->storedSide, 1);
}

TEST_F(FileMenuFixture, RefusedFilesLeaveTheGameUntouched) {
  Play("b0", "c2");
  QTest::mouseClick(&window.Board(), Qt::LeftButton, {}, CellCenter(At("b9")));
  const Snapshot before = Take();
  ASSERT_NE(before.selected, 0);

  const auto good = files::EncodeXq(StandardStart(), 1);
  const QByteArray whole(reinterpret_cast<const char*>(good.data()), qsizetype(good.size()));
  QByteArray wrongTag = whole;
  wrongTag[5] = 'x';
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"tag.xq", wrongTag},
      {"short.xq", whole.left(200)},
      {"tagonly.xq", whole.left(12)},
      {"empty.xq", QByteArray()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(WriteFile(c.name, c.bytes)), std::vector<Box>{Refusal}) << c.name;
    EXPECT_EQ(Take(), before) << c.name;
  }
  EXPECT_EQ(BookkeepingFaults(window), "");
}

TEST_F(FileMenuFixture, SaveThatCannotBeWrittenIsReportedAndKeepsTheOldFile) {
  ASSERT_EQ(Save(PathOf("old.xq")), std::vector<Box>{});
  const QByteArray old = ReadFile(PathOf("old.xq"));
  ASSERT_EQ(old.size(), 272);
  Play("h2", "e2");
  const Snapshot before = Take();

  // Under a regular file no folder can be made, whoever runs the test.
  const Box failed{Text(game::InfoCaption), Text(game::SaveFailedMessage)};
  EXPECT_EQ(Save(PathOf("old.xq") + QStringLiteral("/new.xq")), std::vector<Box>{failed});
  EXPECT_EQ(ReadFile(PathOf("old.xq")), old);
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("old.xq")})
      << "no temporary file left behind";

  // A FIFO at the path is refused before anything is written, and stays.
  const QString fifo = PathOf("fifo.xq");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(Save(fifo), std::vector<Box>{failed});
  struct stat st {};
  EXPECT_TRUE(::lstat(fifo.toLocal8Bit().constData(), &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_EQ(Take(), before);
}

TEST_F(FileMenuFixture, LoadedPositionsThatHaveEnded) {
  struct Case {
    const char* fen;
    Box question;
    const char* status;
  };
  const Case cases[] = {
      // Nothing left to attack with.
      {"3k5/4a4/9/9/9/9/9/9/4A4/4K4 w", {"和棋", "和棋，差一点点呢!"}, "和棋"},
      // Red to move has no legal move without being in check: Black wins.
      {"3k1r3/9/9/9/9/9/9/9/r8/4K4 w", {"黑胜", "黑胜，再来一局吗？"}, "黑胜"},
      // Black mated.
      {"3k5/3R5/3R5/9/9/9/9/9/9/4K4 b", {"红胜", "红胜，再来一局吗？"}, "红胜"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(WriteXq("end.xq", c.fen)), std::vector<Box>{c.question}) << c.fen;
    EXPECT_TRUE(window.Controller().GameOver()) << c.fen;
    EXPECT_TRUE(Status()->isVisible()) << c.fen;
    EXPECT_EQ(Status()->text(), QString::fromUtf8(c.status)) << c.fen;
    // A finished game takes no presses.
    const Snapshot ended = Take();
    QTest::mouseClick(&window.Board(), Qt::LeftButton, {}, CellCenter(At("e0")));
    EXPECT_EQ(Take(), ended) << c.fen;
  }
  // A playable position after a finished game makes the board playable again.
  EXPECT_EQ(Load(WriteXq("play.xq", "3k5/9/9/9/9/9/9/9/4R4/4K4 w")), std::vector<Box>{});
  EXPECT_FALSE(window.Controller().GameOver());
  Play("e1", "e2");
  EXPECT_EQ(window.Controller().PlyCount(), 1);
}

TEST_F(FileMenuFixture, LoadedPositionWithTheComputerToMoveIsAnsweredAtOnce) {
  FindAction(window, QStringLiteral("棋颜色(黑)"))->trigger();
  ASSERT_TRUE(FindAction(window, QStringLiteral("棋颜色(黑)"))->isChecked());
  const char* blackToMove = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";
  EXPECT_EQ(Load(WriteXq("black.xq", blackToMove)), std::vector<Box>{});
  EXPECT_TRUE(WaitUntil([&] { return window.Controller().PlyCount() == 1; }, 10000))
      << "the computer plays Black's move";
  ASSERT_TRUE(WaitIdle(window, 5000));
  EXPECT_NE(window.Controller().SideToMove(), 0);
  EXPECT_EQ(BookkeepingFaults(window), "");
}

}  // namespace
}  // namespace vixdida::app
