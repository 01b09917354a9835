// High-DPI screens: the pictures come in the variant for the screen's device
// pixel ratio, while every size, position and press stays in logical pixels.
// These tests run at the plain scale and once more with QT_SCALE_FACTOR=2
// (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "app/board_pictures.h"
#include "app/setup_window.h"
#include "app/sprite_board.h"
#include "app_test_support.h"
#include "engine/start_positions.h"
#include "game/ports.h"

namespace vixdida::app {
namespace {

using namespace testing;

// Fails unless `picture` is the variant for `ratio` of a picture of
// `logical` size: that many device pixels, that ratio set.
void ExpectVariant(const QPixmap& picture, QSize logical, int ratio) {
  ASSERT_FALSE(picture.isNull());
  EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
  EXPECT_EQ(picture.size(), logical * ratio);
  EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(logical));
}

TEST(HighDpiTest, EveryScaleGetsTheNextWholeRatioOfPictures) {
  const struct {
    qreal devicePixelRatio;
    int pictureRatio;
  } cases[] = {{1, 1}, {1.25, 2}, {1.5, 2}, {2, 2}, {2.5, 3}, {3, 3}, {4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.devicePixelRatio);
    EXPECT_EQ(PictureRatio(c.devicePixelRatio), c.pictureRatio);
    ExpectVariant(BoardPicture(c.devicePixelRatio), QSize(BoardWidth, BoardHeight), c.pictureRatio);
    for (int spriteTemplate : {8, 22, game::MarkTemplate, game::HintMarkTemplate}) {
      ExpectVariant(SpriteTemplatePicture(spriteTemplate, c.devicePixelRatio),
                    QSize(PieceSize, PieceSize), c.pictureRatio);
    }
    ExpectVariant(CarriedPicture(QStringLiteral(":/setup/board.png"), c.devicePixelRatio),
                  QSize(344, 381), c.pictureRatio);
    ExpectVariant(CarriedPicture(QStringLiteral(":/help/help.jpg"), c.devicePixelRatio),
                  QSize(504, 213), c.pictureRatio);
  }
  // A picture without finer variants, or none at all.
  EXPECT_TRUE(CarriedPicture(QStringLiteral(":/nothing.png"), 2).isNull());
  // The icon offers all three sizes.
  const QList<QSize> sizes = WindowIcon().availableSizes();
  for (int side : {48, 96, 144}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
}

// The run with QT_SCALE_FACTOR really reaches the board, so the other tests
// of that run are tests at that scale.
TEST(HighDpiTest, ScaleFactorReachesTheBoard) {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "plain scale";
  SpriteBoard board;
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  EXPECT_DOUBLE_EQ(board.devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
}

// The real window's board keeps its logical size and draws, device pixel for
// device pixel, the pictures made for its screen.
TEST(HighDpiTest, GameBoardDrawsThePicturesForItsScreen) {
  MainWindow window;
  ShowWithoutStartDialog(window);
  SpriteBoard& board = window.Board();
  const qreal screenRatio = board.devicePixelRatio();
  const int ratio = PictureRatio(screenRatio);
  EXPECT_EQ(board.size(), QSize(BoardWidth, BoardHeight));
  ExpectVariant(board.BackgroundPicture(), QSize(BoardWidth, BoardHeight), ratio);
  ExpectVariant(board.Picture(8), QSize(PieceSize, PieceSize), ratio);
  ExpectVariant(board.Picture(game::MarkTemplate), QSize(PieceSize, PieceSize), ratio);
  if (screenRatio != ratio) return;  // in between, the pictures are shrunk as drawn

  board.DeleteAllSprites();
  const QPoint piecePos(3 + 57 * 4, 3 + 57 * 9);
  board.CreateSprite(8, piecePos.x(), piecePos.y());
  const QImage drawn = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(drawn.size(), QSize(BoardWidth, BoardHeight) * ratio);
  // Bare board: the board picture's own pixels, across the top left cells.
  const QImage background =
      board.BackgroundPicture().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect bare(QPoint(0, 0), QSize(120, 120) * ratio);
  EXPECT_EQ(drawn.copy(bare), background.copy(bare));
  // The piece's opaque middle: the piece picture's own pixels.
  const QImage piece = board.Picture(8).toImage().convertToFormat(QImage::Format_RGB32);
  const QRect middle(QPoint(20, 20) * ratio, QSize(17, 17) * ratio);
  EXPECT_EQ(drawn.copy(middle.translated(piecePos * ratio)), piece.copy(middle));
}

// The set-up window's board and spares, drawn as one picture, come at the
// screen's ratio too, with the set-up pieces.
TEST(HighDpiTest, SetupSurfaceDrawsThePicturesForItsScreen) {
  SetupWindow setup(
      StandardStart(), [](const Board&) {}, nullptr);
  setup.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
  SpriteBoard& surface = setup.Surface();
  const int ratio = PictureRatio(surface.devicePixelRatio());
  EXPECT_EQ(surface.size(), QSize(SetupSurfaceWidth, SetupSurfaceHeight));
  ExpectVariant(surface.BackgroundPicture(), QSize(SetupSurfaceWidth, SetupSurfaceHeight), ratio);
  ExpectVariant(surface.Picture(8), QSize(SetupPieceSize, SetupPieceSize), ratio);
  ExpectVariant(surface.Picture(game::MarkTemplate), QSize(SetupPieceSize, SetupPieceSize), ratio);
}

// A press anywhere lands on the same logical pixel at every scale: the first
// and last pixel of every cell are told apart.
TEST(HighDpiTest, PressesReportTheirLogicalPixel) {
  SpriteBoard board;
  board.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
  QSignalSpy presses(&board, &SpriteBoard::pressed);
  std::vector<QPoint> expected;
  for (int file = 0; file < 9; ++file) {
    for (int row = 0; row < 10; ++row) {
      for (QPoint corner : {QPoint(0, 0), QPoint(56, 56)}) {
        const QPoint at = QPoint(3 + 57 * file, 3 + 57 * row) + corner;
        expected.push_back(at);
        QTest::mouseClick(&board, Qt::LeftButton, {}, at);
      }
    }
  }
  ASSERT_EQ(presses.count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(presses.at(static_cast<int>(i)), (QList<QVariant>{expected[i].x(), expected[i].y()}));
  }
}

}  // namespace
}  // namespace vixdida::app
