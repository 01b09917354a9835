// Build-time tool: writes every carried picture under the directory given as
// its argument, in the layout of the resource paths (board/board.png, ...).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

#include "app/assetgen/board_painter.h"
#include "app/assetgen/help_pictures.h"
#include "app/assetgen/piece_painter.h"
#include "app/assetgen/setup_geometry.h"

namespace {

using namespace vixdida::assetgen;

bool Save(const QImage& image, const QString& dir, const QString& name, const char* format,
          int quality = -1) {
  const QString path = dir + QLatin1Char('/') + name;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QImageWriter writer(path, format);
  if (quality >= 0) writer.setQuality(quality);
  // Fixed settings so equal pixels give equal bytes.
  if (qstrcmp(format, "jpeg") == 0) writer.setOptimizedWrite(true);
  if (!writer.write(image)) {
    std::fprintf(stderr, "make_pictures: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
  }
  return true;
}

bool SavePieces(const QString& dir, const QString& folder, int size) {
  bool ok = true;
  for (int code : {8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22}) {
    const PieceColour colour = code < 16 ? PieceColour::Red : PieceColour::Black;
    ok &= Save(PaintPiece(size, PieceCharacter(code), colour), dir,
               QStringLiteral("%1/%2.png").arg(folder).arg(code), "png");
  }
  ok &= Save(PaintMark(size), dir, folder + QStringLiteral("/mark.png"), "png");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <output-dir>\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);

  constexpr BoardGeometry kSetupGeometry{vixdida::SetupBoardWidth, vixdida::SetupBoardHeight,
                                         vixdida::SetupCellX0, vixdida::SetupCellY0,
                                         vixdida::SetupCellSize};
  bool ok = true;
  ok &= Save(PaintBoard(MainBoardGeometry), dir, QStringLiteral("board/board.png"), "png");
  ok &= SavePieces(dir, QStringLiteral("pieces"), 57);
  ok &= Save(PaintBoard(kSetupGeometry), dir, QStringLiteral("setup/board.png"), "png");
  ok &= SavePieces(dir, QStringLiteral("setup"), vixdida::SetupCellSize);
  ok &= Save(PaintPiece(48, PieceCharacter(8), PieceColour::Red), dir,
             QStringLiteral("icon/vixdida.png"), "png");
  ok &= Save(PaintHelpPicture(), dir, QStringLiteral("help/help.jpg"), "jpeg", 92);
  ok &= Save(PaintAboutPicture(), dir, QStringLiteral("help/about.jpg"), "jpeg", 92);
  return ok ? 0 : 1;
}
