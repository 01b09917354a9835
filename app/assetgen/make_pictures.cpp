// Build-time tool: writes every carried picture under the directory given as
// its first argument, in the layout of the resource paths (board/board.png,
// ...). A second argument 2 or 3 draws them all for that device pixel ratio
// instead, under the names Qt looks for at that ratio (board/board@2x.png).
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
#include "game/board_geometry.h"

namespace {

using namespace vixdida::assetgen;

// Where the pictures go and at which device pixel ratio they are drawn.
struct Output {
  QString dir;
  int pixelRatio;
};

// "board/board.png" at ratio 2 is "board/board@2x.png".
QString ScaledName(const QString& name, int pixelRatio) {
  if (pixelRatio == 1) return name;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return name.left(dot) + QStringLiteral("@%1x").arg(pixelRatio) + name.mid(dot);
}

bool Save(const QImage& image, const Output& out, const QString& name, const char* format,
          int quality = -1) {
  const QString path = out.dir + QLatin1Char('/') + ScaledName(name, out.pixelRatio);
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

// The pieces and the selection mark of one board; the main board also gets
// the hint mark.
bool SavePieces(const Output& out, const QString& folder, int size, bool withHint) {
  bool ok = true;
  for (int code : {8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22}) {
    const PieceColour colour = code < 16 ? PieceColour::Red : PieceColour::Black;
    ok &= Save(PaintPiece(size, PieceCharacter(code), colour, out.pixelRatio), out,
               QStringLiteral("%1/%2.png").arg(folder).arg(code), "png");
  }
  ok &= Save(PaintMark(size, out.pixelRatio), out, folder + QStringLiteral("/mark.png"), "png");
  if (withHint) {
    ok &= Save(PaintMark(size, out.pixelRatio, MarkKind::Hint), out,
               folder + QStringLiteral("/hint.png"), "png");
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int pixelRatio = argc == 3 ? QByteArray(argv[2]).toInt() : 1;
  if (argc < 2 || argc > 3 || pixelRatio < 1 || pixelRatio > 3) {
    std::fprintf(stderr, "usage: make_pictures <output-dir> [1|2|3]\n");
    return 2;
  }
  const Output out{QString::fromLocal8Bit(argv[1]), pixelRatio};

  constexpr BoardGeometry kSetupGeometry{vixdida::SetupBoardWidth, vixdida::SetupBoardHeight,
                                         vixdida::SetupCellX0, vixdida::SetupCellY0,
                                         vixdida::SetupCellSize};
  bool ok = true;
  ok &= Save(PaintBoard(MainBoardGeometry, pixelRatio), out, QStringLiteral("board/board.png"),
             "png");
  ok &= SavePieces(out, QStringLiteral("pieces"), vixdida::game::PieceSize, true);
  ok &= Save(PaintBoard(kSetupGeometry, pixelRatio), out, QStringLiteral("setup/board.png"), "png");
  ok &= SavePieces(out, QStringLiteral("setup"), vixdida::SetupCellSize, false);
  ok &= Save(PaintPiece(48, PieceCharacter(8), PieceColour::Red, pixelRatio), out,
             QStringLiteral("icon/vixdida.png"), "png");
  ok &= Save(PaintHelpPicture(pixelRatio), out, QStringLiteral("help/help.jpg"), "jpeg", 92);
  ok &= Save(PaintAboutPicture(pixelRatio), out, QStringLiteral("help/about.jpg"), "jpeg", 92);
  return ok ? 0 : 1;
}
