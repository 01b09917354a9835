/*
 * Tests the board's pixel geometry and BoardView's sprites on a FakeSurface. Geometry tests pin
 * the mapping between squares, sprite origins and pixels in both orientations. The fixture tests
 * check that SetPosition, ShowMarks, StartGlide with EndGlide, and FlipBoard keep one sprite per
 * piece on its cell. The view reads the orientation from FakeMenu.flipped and shows refusals
 * through FakeDialogs.
 */
#include "game/board_view.h"

#include <gtest/gtest.h>

#include "engine/start_positions.h"
#include "engine/tables.h"
#include "fake_ports.h"

namespace vixdida::game {
namespace {

using testing::FakeDialogs;
using testing::FakeLabels;
using testing::FakeMenu;
using testing::FakeSurface;

TEST(BoardGeometry, PixelToSquareAtCellEdges) {
  struct Case {
    int x, y;
    Square square;
  };
  // Cells are 57 pixels apart from origin {3,3}: pixels 3 to 59 fall in square 0x33 and pixel 60
  // starts 0x44. (510, 566) lies in column 11, row 12, which is 0xCB.
  for (const Case& c : {Case{11, 11, 0x33}, Case{510, 566, 0xCB}, Case{59, 59, 0x33},
                        Case{60, 60, 0x44}, Case{3, 3, 0x33}}) {
    EXPECT_EQ(PixelToSquare(c.x, c.y), c.square) << c.x << "," << c.y;
  }
}

TEST(BoardGeometry, SpriteOriginExamples) {
  EXPECT_EQ(SpriteOrigin(0x33), (Point{3, 3}));
  // 0xC7 is column 7, row 12: x = 3 + 4 × 57 = 231 and y = 3 + 9 × 57 = 516. Turned, it shows at
  // row 3 (y = 3), in the cell of 0x37.
  EXPECT_EQ(SpriteOrigin(0xC7), (Point{231, 516}));
  EXPECT_EQ(SpriteOrigin(ViewSquare(0xC7, true)), (Point{231, 3}));
  EXPECT_EQ(SpriteOrigin(0xCB), (Point{459, 516}));
}

// Every pixel of a cell names that cell, and a sprite's position names it back.
TEST(BoardGeometry, CellsAndSquaresAgree) {
  for (Square v = 0; v < 256; ++v) {
    if (!InBoardTable[v]) continue;
    const Point o = SpriteOrigin(v);
    EXPECT_EQ(SquareOfSpriteAt(o), v);
    // Offsets 0 and 56 are the first and last pixel of a 57-pixel cell.
    for (int d : {0, 56}) {
      EXPECT_EQ(PixelToSquare(o.x + d, o.y + d), v) << std::hex << v << " +" << std::dec << d;
    }
    // Turning the view twice gives back the same square.
    EXPECT_EQ(ViewSquare(ViewSquare(v, true), true), v);
  }
}

TEST(BoardGeometry, CoordinateTexts) {
  const CoordinateTexts normal = CoordinateTextsFor(false);
  EXPECT_EQ(normal.top, "１     ２     ３     ４      ５     ６     ７     ８     ９");
  EXPECT_EQ(normal.bottom, "九     八     七     六      五     四     三     二     一");
  const CoordinateTexts flipped = CoordinateTextsFor(true);
  EXPECT_EQ(flipped.top, "一     二     三     四      五     六     七     八     九");
  EXPECT_EQ(flipped.bottom, "９     ８     ７     ６      ５     ４     ３     ２     １");
}

class BoardViewTest : public ::testing::Test {
 protected:
  // One sprite per record, of the right piece, on the record's cell.
  void ExpectSpritesMatch(const Board& board) {
    int pieces = 0;
    for (Square s = 0; s < 256; ++s) {
      if (board[s] == 0) continue;
      ++pieces;
      // A sprite of the record's piece code must sit at the origin of the square as it shows in
      // the view's current orientation.
      const Point at = SpriteOrigin(view.ViewSquare(s));
      EXPECT_EQ(surface.SpritesAt(at, board[s]).size(), 1u) << std::hex << s;
    }
    // There are as many records as pieces, so no extra sprites exist for empty squares.
    EXPECT_EQ(static_cast<int>(view.PieceSprites().size()), pieces);
    for (const PieceSprite& r : view.PieceSprites()) {
      // A record's square is compared directly with the sprite's origin, so it holds the square as
      // shown, not the board square.
      EXPECT_EQ(surface.SpritePosition(r.sprite), SpriteOrigin(r.square));
    }
  }

  FakeSurface surface;
  FakeMenu menu;
  FakeLabels labels;
  FakeDialogs dialogs;
  // The fakes are declared before view so they exist when it is built with them.
  BoardView view{surface, menu, labels, dialogs};
};

TEST_F(BoardViewTest, SetPositionBuildsOneSpritePerPieceInSquareOrder) {
  const Board shown = view.SetPosition(StandardStart());
  EXPECT_EQ(shown, StandardStart());
  ExpectSpritesMatch(shown);
  // Records come out in strictly increasing square order.
  for (std::size_t i = 1; i < view.PieceSprites().size(); ++i) {
    EXPECT_LT(view.PieceSprites()[i - 1].square, view.PieceSprites()[i].square);
  }
}

TEST_F(BoardViewTest, SetPositionDropsStrayBytesAndBorderPieces) {
  Board snapshot = StandardStart();
  // 0x75 and 0x76 hold bytes that are no piece code, while 0x02 and 0xD7 hold pieces off the
  // playing squares. All four are dropped, and the returned board is the plain start.
  snapshot[0x75] = 15;  // no piece code
  snapshot[0x76] = 23;  // no piece code
  snapshot[0x02] = 12;  // a chariot on the border
  snapshot[0xD7] = 14;  // a soldier below the board
  const Board shown = view.SetPosition(snapshot);
  EXPECT_EQ(shown, StandardStart());
  EXPECT_EQ(view.PieceSprites().size(), 32u);
  // 32 sprites on the surface means nothing was drawn for the dropped bytes.
  EXPECT_EQ(surface.sprites.size(), 32u);
}

TEST_F(BoardViewTest, SetPositionDrawsTurnedBoardAndDeletesMarks) {
  view.SetPosition(StandardStart());
  view.ShowMarks(0xC7, 0xB7);
  menu.flipped = true;
  view.SetPosition(StandardStart());
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 0);
  // Zero ids mean no mark sprites remain.
  EXPECT_EQ(view.MarkSprites(), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(surface.SpritesAt({231, 3}, 8).size(), 1u);  // Red's general at the top
  ExpectSpritesMatch(StandardStart());
}

TEST_F(BoardViewTest, ShowMarksReplacesMarksInTheViewOrientation) {
  view.SetPosition(StandardStart());
  // A 0 square shows no second mark, and the next call replaces the single mark rather than adding
  // to it.
  view.ShowMarks(0xAA, 0);
  view.ShowMarks(0xAA, 0xA7);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 2);
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(0xAA), MarkTemplate).size(), 1u);
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(0xA7), MarkTemplate).size(), 1u);
  view.ShowMarks(0, 0);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 0);
  menu.flipped = true;
  // With the view turned, the mark is drawn on the flipped square's cell.
  view.ShowMarks(0xAA, 0);
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(FlipSquare(0xAA)), MarkTemplate).size(), 1u);
}

TEST_F(BoardViewTest, GlideIsOneLiftedSegmentAndEndRemovesTheCapturedSprite) {
  view.SetPosition(StandardStart());
  // Red's cannon takes Black's horse: 0xAA -> 0x3A, nine rows up.
  const int id = view.StartGlide(0xAA, 0x3A);
  ASSERT_NE(id, 0);
  ASSERT_EQ(surface.glides.size(), 1u);
  const FakeSurface::Glide g = surface.glides[0];
  EXPECT_EQ(g.id, id);
  EXPECT_EQ(g.dx, 0);
  // The cannon goes up 7 cells, so the glide moves -57 × 7 pixels in one straight segment.
  EXPECT_EQ(g.dy, -57 * 7);
  EXPECT_EQ(g.stepPixels, 4);
  EXPECT_GE(g.minIntervalMs, 1);
  // The returned id is the moving piece's own sprite, lifted to layer 1 while it glides.
  EXPECT_EQ(surface.sprites[id].layer, 1);
  // The captured horse stays visible under the gliding cannon.
  EXPECT_EQ(surface.SpritesAt(SpriteOrigin(0x3A), 19).size(), 1u);

  surface.FinishGlide();
  // EndGlide returns true because a captured sprite was removed; the layer drops back to 0 and 31
  // records remain.
  EXPECT_TRUE(view.EndGlide(id, 0x3A));
  EXPECT_EQ(surface.sprites[id].layer, 0);
  EXPECT_TRUE(surface.SpritesAt(SpriteOrigin(0x3A), 19).empty());
  EXPECT_EQ(view.PieceSprites().size(), 31u);
  Board after = StandardStart();
  after[0x3A] = after[0xAA];
  after[0xAA] = 0;
  ExpectSpritesMatch(after);
}

TEST_F(BoardViewTest, GlideSidewaysWithoutCapture) {
  view.SetPosition(StandardStart());
  const int id = view.StartGlide(0xAA, 0xA7);
  EXPECT_EQ(surface.glides.at(0).dx, -57 * 3);
  EXPECT_EQ(surface.glides.at(0).dy, 0);
  surface.FinishGlide();
  // Nothing stood on 0xA7, so EndGlide returns false and all 32 records stay.
  EXPECT_FALSE(view.EndGlide(id, 0xA7));
  EXPECT_EQ(view.PieceSprites().size(), 32u);
}

TEST_F(BoardViewTest, FlippingTwiceRestoresSpritesAndLabels) {
  view.SetPosition(StandardStart());
  view.UpdateCoordinateLabels();
  const auto sprites = surface.sprites;
  const auto records = view.PieceSprites();
  const std::string top = labels.top, bottom = labels.bottom;

  view.ShowMarks(0xAA, 0xA7);
  // With false the flip runs; the test below shows that true is refused.
  ASSERT_TRUE(view.FlipBoard(false));
  EXPECT_TRUE(menu.flipped);
  EXPECT_EQ(surface.CountTemplate(MarkTemplate), 0);
  EXPECT_EQ(labels.top, CoordinateTextsFor(true).top);
  ExpectSpritesMatch(StandardStart());
  EXPECT_EQ(surface.SpritesAt({231, 3}, 8).size(), 1u);

  ASSERT_TRUE(view.FlipBoard(false));
  EXPECT_FALSE(menu.flipped);
  EXPECT_EQ(view.PieceSprites(), records);
  // After two flips the same sprite ids sit at their old positions, so flipping moves the existing
  // sprites rather than making new ones.
  for (const auto& [id, s] : sprites) EXPECT_EQ(surface.sprites.at(id).position, s.position);
  EXPECT_EQ(labels.top, top);
  EXPECT_EQ(labels.bottom, bottom);
}

TEST_F(BoardViewTest, FlipDuringGlideIsRefused) {
  view.SetPosition(StandardStart());
  const auto sprites = surface.sprites;
  EXPECT_FALSE(view.FlipBoard(true));
  EXPECT_FALSE(menu.flipped);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  // The refusal shows one information box, not a question.
  EXPECT_EQ(dialogs.boxes[0], (FakeDialogs::Box{"信息：", "正在走子，无法翻转！", false}));
  for (const auto& [id, s] : sprites) EXPECT_EQ(surface.sprites.at(id).position, s.position);
}

}  // namespace
}  // namespace vixdida::game
