// The sprite board: drawing order, glides that land exactly, and glide ends
// that reach a receiver free to change the board.
#include "app/sprite_board.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "app_test_support.h"
#include "game/board_view.h"

namespace vixdida::app {
namespace {

using testing::WaitUntil;

TEST(SpriteBoardTest, DrawsByLayerThenByArrivalOnTheLayer) {
  SpriteBoard board;
  const int a = board.CreateSprite(8, 0, 0);
  const int b = board.CreateSprite(16, 0, 0);
  const int c = board.CreateSprite(game::MarkTemplate, 0, 0);
  EXPECT_EQ(board.DrawOrder(), (std::vector<int>{a, b, c}));

  board.SetLayer(a, 1);  // lifted above everything
  EXPECT_EQ(board.DrawOrder(), (std::vector<int>{b, c, a}));
  board.SetLayer(a, 0);  // back on layer 0, but now the last one put there
  EXPECT_EQ(board.DrawOrder(), (std::vector<int>{b, c, a}));
  board.SetLayer(b, 0);
  EXPECT_EQ(board.DrawOrder(), (std::vector<int>{c, a, b}));

  board.DeleteSprite(c);
  EXPECT_FALSE(board.HasSprite(c));
  EXPECT_EQ(board.SpritePosition(c), (game::Point{0, 0}));
  board.DeleteAllSprites();
  EXPECT_EQ(board.SpriteCount(), 0);
  EXPECT_GT(board.CreateSprite(9, 5, 6), 0);
}

TEST(SpriteBoardTest, GlideLandsExactlyOnItsEndAndReportsItOnce) {
  struct Case {
    int dx, dy;
  };
  const Case cases[] = {{0, -57}, {57, 114}, {-114, -114}, {456, 0}, {0, 513}, {3, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " dy " << c.dy);
    SpriteBoard board;
    const int id = board.CreateSprite(12, 231, 288);
    QSignalSpy ends(&board, &SpriteBoard::glideEnded);
    board.StartGlide(id, c.dx, c.dy, 4, 1);
    ASSERT_TRUE(board.Gliding());
    const double length = std::hypot(c.dx, c.dy);
    // Every position seen lies on the segment and never behind the last one.
    double travelled = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
          const game::Point at = board.SpritePosition(id);
          const double ox = at.x - 231, oy = at.y - 288;
          const double along = length == 0 ? 0 : (ox * c.dx + oy * c.dy) / length;
          EXPECT_NEAR(std::abs(ox * c.dy - oy * c.dx) / std::max(length, 1.0), 0, 1.0);
          EXPECT_GE(along, travelled - 1e-9);
          travelled = along;
          return ends.count() > 0;
        },
        5000));
    EXPECT_EQ(board.SpritePosition(id), (game::Point{231 + c.dx, 288 + c.dy}));
    EXPECT_FALSE(board.Gliding());
    QTest::qWait(30);
    ASSERT_EQ(ends.count(), 1);
    EXPECT_EQ(ends.first().at(0).toInt(), id);
  }
}

TEST(SpriteBoardTest, GlideStepsKeepTheirMinimumInterval) {
  SpriteBoard board;
  const int id = board.CreateSprite(12, 0, 0);
  QSignalSpy ends(&board, &SpriteBoard::glideEnded);
  QElapsedTimer clock;
  clock.start();
  board.StartGlide(id, 12, 0, 4, 40);  // three steps, each at least 40 ms after the last
  ASSERT_TRUE(WaitUntil([&] { return ends.count() == 1; }, 5000));
  EXPECT_GE(clock.elapsed(), 120);
}

TEST(SpriteBoardTest, DeletedGlidingSpriteReportsNoEnd) {
  for (bool all : {false, true}) {
    SpriteBoard board;
    const int id = board.CreateSprite(12, 0, 0);
    QSignalSpy ends(&board, &SpriteBoard::glideEnded);
    board.StartGlide(id, 57, 0, 4, 1);
    ASSERT_TRUE(WaitUntil([&] { return board.SpritePosition(id).x > 0; }, 5000));  // under way
    all ? board.DeleteAllSprites() : board.DeleteSprite(id);
    QTest::qWait(150);
    EXPECT_EQ(ends.count(), 0) << all;
    EXPECT_FALSE(board.Gliding());
  }
}

TEST(SpriteBoardTest, PlacingAGlidingSpriteCarriesTheGlideAlong) {
  SpriteBoard board;
  const int id = board.CreateSprite(12, 0, 0);
  QSignalSpy ends(&board, &SpriteBoard::glideEnded);
  board.StartGlide(id, 0, 57, 4, 1);
  ASSERT_TRUE(WaitUntil([&] { return board.SpritePosition(id).y > 0; }, 5000));  // under way
  const game::Point at = board.SpritePosition(id);
  board.PlaceSprite(id, at.x + 100, at.y);
  ASSERT_TRUE(WaitUntil([&] { return ends.count() == 1; }, 5000));
  EXPECT_EQ(board.SpritePosition(id), (game::Point{100, 57}));
}

// The receiver of a glide end may wipe the board, start the next glide and
// even run a modal loop; the board must stay consistent through all of it.
TEST(SpriteBoardTest, GlideEndReceiverMayChangeTheBoardAndWait) {
  SpriteBoard board;
  const int first = board.CreateSprite(12, 0, 0);
  const int other = board.CreateSprite(16, 0, 0);
  int second = 0;
  std::vector<int> ended;
  QObject::connect(&board, &SpriteBoard::glideEnded, [&](int id) {
    ended.push_back(id);
    EXPECT_TRUE(board.HasSprite(id));
    if (id == first) {
      EXPECT_EQ(board.SpritePosition(first), (game::Point{57, 0}));
      board.StartGlide(other, 0, 57, 4, 1);
      // A nested loop, as a message box would run: the other glide goes on.
      QEventLoop loop;
      QTimer::singleShot(400, &loop, &QEventLoop::quit);
      loop.exec();
      EXPECT_EQ(board.SpritePosition(other), (game::Point{0, 57}));
      board.DeleteAllSprites();
      second = board.CreateSprite(8, 0, 0);
      board.StartGlide(second, 8, 0, 4, 1);
    }
  });
  board.StartGlide(first, 57, 0, 4, 1);
  ASSERT_TRUE(WaitUntil([&] { return ended.size() == 3; }, 5000));
  EXPECT_EQ(ended, (std::vector<int>{first, other, second}));
  EXPECT_EQ(board.SpritePosition(second), (game::Point{8, 0}));
  EXPECT_EQ(board.SpriteCount(), 1);
}

TEST(SpriteBoardTest, LeftAndRightPressesReportTheirPixel) {
  SpriteBoard board;
  QSignalSpy presses(&board, &SpriteBoard::pressed);
  QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(11, 566));
  QTest::mouseClick(&board, Qt::RightButton, {}, QPoint(510, 11));
  QTest::mouseClick(&board, Qt::MiddleButton, {}, QPoint(100, 100));
  ASSERT_EQ(presses.count(), 2);
  EXPECT_EQ(presses.at(0), (QList<QVariant>{11, 566}));
  EXPECT_EQ(presses.at(1), (QList<QVariant>{510, 11}));
}

}  // namespace
}  // namespace vixdida::app
