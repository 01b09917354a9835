// What the real window shows of the computer's thinking: the hint on the
// board, the analysis line below the move list, and the score graph.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <mutex>
#include <optional>

#include "app/app_language.h"
#include "app/main_window.h"
#include "app/score_graph_window.h"
#include "app/sprite_board.h"
#include "app_test_support.h"
#include "engine/start_positions.h"
#include "game/analysis_text.h"
#include "game/board_view.h"
#include "game/game_texts.h"

namespace vixdida::app {
namespace {

using namespace testing;
using FirstMove = game::StartOptions::FirstMove;

// The engine's search, noting the last score each answered think reported.
struct RecordingSearch {
  std::mutex mutex;
  std::vector<game::ScorePoint> answered;  // ply left 0: the order is the game's

  WorkerThinker::SearchFunction Function() {
    return [this, engine = EngineSearch()](
               const Board& board, Side side, int limit, SearchLevel level,
               const game::GameSoFar& game, const std::vector<Move>& excluded,
               const IterationCallback& report, const std::atomic<bool>& stop) {
      std::optional<int> last;
      const Move move = engine(
          board, side, limit, level, game, excluded,
          [&](const SearchIteration& it) {
            last = it.score;
            report(it);
          },
          stop);
      if (move != 0 && last) {
        std::lock_guard lock(mutex);
        answered.push_back({0, game::RedViewScore(*last, side)});
      }
      return move;
    };
  }
};

class AnalysisWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { ShowWithoutStartDialog(window); }

  // A menu item; the menu tree test makes sure each one exists.
  QAction* Action(const char* caption) { return FindAction(window, QString::fromUtf8(caption)); }
  void StartGame(FirstMove first, game::SpeedLevel speed) {
    window.Controller().ApplyStartOptions({first, speed, StandardStart()});
  }
  void PlayerMove(Square from, Square to) {
    QTest::mouseClick(&window.Board(), Qt::LeftButton, {}, CellCenter(from));
    QTest::mouseClick(&window.Board(), Qt::LeftButton, {}, CellCenter(to));
    ASSERT_TRUE(WaitIdle(window, 5000));
  }
  QLabel* Label(const char* name) { return window.findChild<QLabel*>(QString::fromUtf8(name)); }
  QString AnalysisLine() { return Label("分析标签")->text(); }
  // How the analysis line starts while something thinks: "深度 ", "Depth ".
  static QString DepthWord() { return GameText(game::AnalysisHeadingPattern).section('%', 0, 0); }
  // Top-left corners of the hint marks on the board.
  std::vector<game::Point> HintMarks() {
    std::vector<game::Point> at;
    for (int id : window.Board().DrawOrder())
      if (window.Board().SpriteTemplate(id) == game::HintMarkTemplate)
        at.push_back(window.Board().SpritePosition(id));
    return at;
  }
  // Waits for the hint and checks that it marks the move its text names.
  void ExpectHintShown() {
    ASSERT_TRUE(WaitUntil([&] { return !window.Controller().HintRunning(); }, 10000));
    // "提示：炮二平五", "Hint: C2.5": the move in the move list's notation.
    const QString status = Label("透明标签1")->text();
    const QString pattern = GameText(game::HintPattern);
    ASSERT_TRUE(status.startsWith(pattern.section('%', 0, 0))) << status.toStdString();
    const std::vector<game::Point> marks = HintMarks();
    ASSERT_EQ(marks.size(), 2u);
    const Square from = game::SquareOfSpriteAt(marks[0]), to = game::SquareOfSpriteAt(marks[1]);
    const Position position{window.Controller().GameBoard(),
                            SideFromRaw(window.Controller().SideToMove()), 0};
    const std::string move =
        game::MoveText(position, MakeMoveCode(from, to), NotationFor(CurrentLanguage()));
    EXPECT_EQ(pattern.arg(QString::fromStdString(move)), status);
    EXPECT_TRUE(Label("透明标签1")->isVisible());
    EXPECT_EQ(AnalysisLine(), QString());
  }

  RecordingSearch search;
  MainWindow window{search.Function()};
};

TEST_F(AnalysisWindowFixture, HintMarksAMoveAndPlaysNothing) {
  EXPECT_FALSE(Action("提示")->isEnabled()) << "no game yet";
  StartGame(FirstMove::NoComputer, game::SpeedLevel::Cheetah);
  ASSERT_TRUE(Action("提示")->isEnabled());
  Action("提示")->trigger();
  EXPECT_FALSE(Action("提示")->isEnabled());
  ExpectHintShown();
  EXPECT_EQ(window.Controller().PlyCount(), 0);
  EXPECT_EQ(window.Controller().GameBoard(), StandardStart());
  EXPECT_TRUE(Action("提示")->isEnabled());
  EXPECT_EQ(BookkeepingFaults(window), "");

  // Picking up a piece takes the hint away.
  QTest::mouseClick(&window.Board(), Qt::LeftButton, {}, CellCenter(0xCA));
  EXPECT_TRUE(HintMarks().empty());
  EXPECT_FALSE(Label("透明标签1")->isVisible());
}

TEST_F(AnalysisWindowFixture, TakeBackDuringAHintCancelsIt) {
  StartGame(FirstMove::NoComputer, game::SpeedLevel::Tortoise);  // hints of 2 s
  PlayerMove(0xAA, 0xA7);
  PlayerMove(0x3A, 0x59);
  Action("提示")->trigger();
  ASSERT_TRUE(window.Controller().HintRunning());
  // The analysis line shows the hint's thinking.
  ASSERT_TRUE(WaitUntil([&] { return AnalysisLine().startsWith(DepthWord()); }, 3000));
  Action("哼哼..(悔棋)")->trigger();
  EXPECT_FALSE(window.Controller().HintRunning());
  EXPECT_FALSE(window.Thinker().Running());
  EXPECT_EQ(AnalysisLine(), QString());
  EXPECT_EQ(window.Controller().PlyCount(), 0);

  // A quick hint afterwards: anything the cancelled one had posted would
  // have come before its answer, and nothing did.
  Action("猎豹")->trigger();
  Action("提示")->trigger();
  ExpectHintShown();
  EXPECT_EQ(window.Controller().PlyCount(), 0);
  EXPECT_EQ(window.Controller().GameBoard(), StandardStart());
}

TEST_F(AnalysisWindowFixture, AnalysisLineSitsInTheFreeSpaceAndFollowsTheThink) {
  QLabel* line = Label("分析标签");
  ASSERT_NE(line, nullptr);
  const QRect client(QPoint(0, 0), QSize(ClientWidth, ClientHeight));
  EXPECT_TRUE(client.contains(line->geometry()));
  for (QWidget* other :
       window.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other == line) continue;
    EXPECT_FALSE(other->geometry().intersects(line->geometry()))
        << other->objectName().toStdString();
  }

  StartGame(FirstMove::Computer,
            game::SpeedLevel::Tortoise);  // the computer plays Red at 2 s a move
  EXPECT_FALSE(Action("提示")->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return AnalysisLine().startsWith(DepthWord()); }, 3000));
  EXPECT_TRUE(line->isVisible());
  EXPECT_TRUE(AnalysisLine().contains(QStringLiteral("1."))) << AnalysisLine().toStdString();
  // A new game cancels the think; nothing thinks, the line is empty.
  StartGame(FirstMove::NoComputer, game::SpeedLevel::Tortoise);
  EXPECT_EQ(AnalysisLine(), QString());
}

// The widest headings of the analysis line fit its fixed box in either
// language, each of their lines unbroken (English puts the score below the
// depth); the moves below them may wrap.
TEST_F(AnalysisWindowFixture, AnalysisHeadingFitsItsBoxInBothLanguages) {
  const Language before = CurrentLanguage();
  const QLabel* line = Label("分析标签");
  const Position start{StandardStart(), Side::Red, 0};
  for (Language language : {Language::Chinese, Language::English}) {
    ApplyLanguage(language);
    for (int score : {-9900, -(MateScore - 99), MateScore - 99, 0}) {
      SearchIteration iteration;
      iteration.depth = 40;
      iteration.score = score;
      const QString heading =
          TranslatedText(game::AnalysisText(start, 0, iteration, NotationFor(CurrentLanguage())));
      for (const QString& part : heading.split('\n')) {
        EXPECT_LE(line->fontMetrics().horizontalAdvance(part), line->contentsRect().width())
            << part.toStdString();
      }
    }
  }
  ApplyLanguage(before);
}

TEST_F(AnalysisWindowFixture, GraphPointsAreTheScoresTheComputerReported) {
  Action("局势图")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return window.ScoreGraph().isVisible(); }, 2000));
  StartGame(FirstMove::ComputerVsComputer, game::SpeedLevel::Cheetah);
  ASSERT_TRUE(WaitUntil([&] { return window.Controller().PlyCount() >= 6; }, 20000));
  // Both computer items off: the running think still plays, then all rests.
  window.Controller().ToggleComputerRed();
  ASSERT_TRUE(WaitIdle(window, 5000));

  std::vector<game::ScorePoint> expected;
  {
    std::lock_guard lock(search.mutex);
    expected = search.answered;
  }
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i].ply = int(i) + 1;
  ASSERT_EQ(int(expected.size()), window.Controller().PlyCount());
  const std::vector<game::ScorePoint>& points = window.ScoreGraph().Points();
  EXPECT_EQ(points, expected);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const QPointF a = window.ScoreGraph().PlotPosition(points[i - 1]);
    const QPointF b = window.ScoreGraph().PlotPosition(points[i]);
    EXPECT_LT(a.x(), b.x());
    // Up for Red; scores beyond the limit sit on the edge.
    EXPECT_EQ(PlottedScore(points[i].redScore) > PlottedScore(points[i - 1].redScore),
              b.y() < a.y());
  }
  EXPECT_EQ(PlottedScore(9990), GraphScoreLimit);
  EXPECT_EQ(PlottedScore(-9990), -GraphScoreLimit);

  // A take-back cuts the graph; a new game clears it.
  window.Controller().TakeBack();
  EXPECT_EQ(window.ScoreGraph().Points(),
            std::vector<game::ScorePoint>(expected.begin(), expected.end() - 2));
  StartGame(FirstMove::NoComputer, game::SpeedLevel::Cheetah);
  EXPECT_TRUE(window.ScoreGraph().Points().empty());
}

}  // namespace
}  // namespace vixdida::app
