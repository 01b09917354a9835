// Where frames go on the screen: at their wanted corner when it fits, moved
// just onto the screen when not, and beside an owner without covering it.
#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace vixdida::app {
namespace {

TEST(WindowPlacementTest, FitInsideKeepsTheWantedCornerWhereTheFrameFits) {
  struct Case {
    const char* name;
    QSize frame;
    QRect room;
    QPoint expected;
  };
  const QPoint wanted(50, 50);
  const Case cases[] = {
      {"fits", {667, 699}, {0, 0, 1920, 1080}, {50, 50}},
      {"fits exactly", {750, 550}, {0, 0, 800, 600}, {50, 50}},
      {"one pixel too tall", {667, 551}, {0, 0, 800, 600}, {50, 49}},
      {"too tall for the screen", {667, 699}, {0, 0, 800, 600}, {50, 0}},
      {"too big for the screen", {900, 700}, {0, 0, 800, 600}, {0, 0}},
      {"panel on top", {667, 699}, {0, 60, 1024, 708}, {50, 60}},
      {"panel at the left, short", {667, 699}, {70, 0, 954, 640}, {70, 0}},
      {"second screen to the right", {667, 699}, {1920, 0, 1280, 1024}, {1920, 50}},
      {"screen above", {667, 699}, {0, -1080, 1920, 1040}, {50, -739}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitInside(wanted, c.frame, c.room), c.expected) << c.name;
  }
}

TEST(WindowPlacementTest, PlaceBesideLeavesTheOwnerInSight) {
  struct Case {
    const char* name;
    QRect owner;
    QRect room;
    QPoint expected;
  };
  const QSize frame(514, 488);
  const Case cases[] = {
      {"room to the right", {50, 50, 336, 222}, {0, 0, 1920, 1080}, {386, 50}},
      {"right is off the screen, left has room",
       {1500, 50, 336, 222},
       {0, 0, 1920, 1080},
       {986, 50}},
      {"no room at either side, below", {300, 50, 336, 222}, {0, 0, 1000, 800}, {300, 272}},
      {"only above", {300, 600, 336, 222}, {0, 0, 1000, 822}, {300, 112}},
      // 800x600: nothing fits without covering, the right side covers least.
      {"small screen", {50, 50, 336, 222}, {0, 0, 800, 600}, {286, 50}},
  };
  for (const Case& c : cases) {
    const QPoint corner = PlaceBeside(c.owner, frame, c.room);
    EXPECT_EQ(corner, c.expected) << c.name;
    EXPECT_TRUE(c.room.contains(QRect(corner, frame))) << c.name;
  }
}

}  // namespace
}  // namespace vixdida::app
