// Every carried picture and sound, read back from the linked resources.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <set>

namespace {

QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

std::uint32_t Le(const QByteArray& b, int at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

struct WavCase {
  const char* path;
  int bytes;
  int bits;
};

TEST(AssetSounds, WavesHaveTheirExactSizeAndFormat) {
  const WavCase cases[] = {
      {":/sounds/check.wav", 11780, 16},
      {":/sounds/capture.wav", 5802, 8},
      {":/sounds/move.wav", 1962, 8},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.path);
    const QByteArray b = ReadResource(QString::fromLatin1(c.path));
    ASSERT_EQ(b.size(), c.bytes);
    EXPECT_EQ(b.mid(0, 4), "RIFF");
    EXPECT_EQ(Le(b, 4, 4), static_cast<std::uint32_t>(c.bytes - 8));
    EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(b, 16, 4), 16u);
    EXPECT_EQ(Le(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Le(b, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(b, 24, 4), 11025u);
    EXPECT_EQ(Le(b, 28, 4), 11025u * c.bits / 8);
    EXPECT_EQ(Le(b, 32, 2), static_cast<std::uint32_t>(c.bits / 8));
    EXPECT_EQ(Le(b, 34, 2), static_cast<std::uint32_t>(c.bits));
    EXPECT_EQ(b.mid(36, 4), "data");
    EXPECT_EQ(Le(b, 40, 4), static_cast<std::uint32_t>(c.bytes - 44));
    // Not silence, and ends at rest so playback stops without a click.
    const int step = c.bits / 8;
    const int silence = c.bits == 8 ? 128 : 0;
    int loudest = 0;
    for (int at = 44; at < b.size(); at += step) {
      const int v =
          c.bits == 8 ? static_cast<std::uint8_t>(b[at]) : static_cast<std::int16_t>(Le(b, at, 2));
      loudest = std::max(loudest, std::abs(v - silence));
    }
    EXPECT_GT(loudest, c.bits == 8 ? 60 : 15000);
    const int last = c.bits == 8 ? static_cast<std::uint8_t>(b[b.size() - 1])
                                 : static_cast<std::int16_t>(Le(b, b.size() - 2, 2));
    EXPECT_EQ(last, silence);
  }
}

// Every picture is carried for device pixel ratios 1, 2 and 3.
constexpr int kRatios[] = {1, 2, 3};

// The resource path of a picture's variant for `ratio`: "board.png" at 2 is
// "board@2x.png".
QString AtRatio(const char* path, int ratio) {
  QString name = QString::fromLatin1(path);
  if (ratio != 1)
    name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(ratio));
  return name;
}

QImage Picture(const char* path, int ratio) {
  return QImage(AtRatio(path, ratio)).convertToFormat(QImage::Format_ARGB32);
}

struct PictureCase {
  const char* path;
  const char* format;
  int width;  // at ratio 1
  int height;
};

TEST(AssetPictures, DecodeToTheirSizeAndFormatAtEveryRatio) {
  const PictureCase cases[] = {
      {":/board/board.png", "png", 521, 577}, {":/setup/board.png", "png", 344, 381},
      {":/icon/vixdida.png", "png", 48, 48},  {":/help/help.jpg", "jpeg", 504, 213},
      {":/help/about.jpg", "jpeg", 260, 60},  {":/pieces/mark.png", "png", 57, 57},
      {":/setup/mark.png", "png", 38, 38},    {":/pieces/hint.png", "png", 57, 57},
  };
  for (const PictureCase& c : cases) {
    for (int ratio : kRatios) {
      const QString path = AtRatio(c.path, ratio);
      SCOPED_TRACE(qPrintable(path));
      QImageReader reader(path);
      EXPECT_EQ(reader.format(), QByteArray(c.format));
      const QImage image = reader.read();
      ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
      EXPECT_EQ(image.width(), c.width * ratio);
      EXPECT_EQ(image.height(), c.height * ratio);
    }
  }
  // The icon keeps its alpha channel (32-bit colour).
  for (int ratio : kRatios) EXPECT_TRUE(Picture(":/icon/vixdida.png", ratio).hasAlphaChannel());
}

// The finer pictures show the same thing as the plain one, only sharper:
// shrunk to 1x they match it closely, where a shifted grid, a misplaced piece
// or another picture would not; and they hold detail a 1x picture blown up
// would lack.
TEST(AssetPictures, FinerPicturesAreTheSamePictureDrawnFiner) {
  // Mean grey-and-alpha difference allowed after shrinking. The same picture
  // moved by one pixel differs by about 7 (board) to 20 (pieces); text laid
  // out anew at each size makes the help picture differ a little more.
  const struct {
    const char* path;
    double limit;
  } cases[] = {{":/board/board.png", 3}, {":/setup/board.png", 3}, {":/pieces/8.png", 3},
               {":/pieces/20.png", 3},   {":/setup/mark.png", 3},  {":/icon/vixdida.png", 3},
               {":/help/about.jpg", 5},  {":/help/help.jpg", 10}};
  for (const auto& c : cases) {
    const QImage plain = Picture(c.path, 1);
    for (int ratio : {2, 3}) {
      SCOPED_TRACE(qPrintable(AtRatio(c.path, ratio)));
      const QImage fine = Picture(c.path, ratio);
      ASSERT_EQ(fine.size(), plain.size() * ratio);
      const QImage shrunk =
          fine.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      double difference = 0;
      for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
          const QRgb a = plain.pixel(x, y);
          const QRgb b = shrunk.pixel(x, y);
          difference += std::abs(qGray(a) - qGray(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
      }
      EXPECT_LT(difference / (plain.width() * plain.height()), c.limit);
      // Not a blown-up 1x picture: many ratio x ratio blocks are not flat.
      int uneven = 0;
      for (int y = 0; y + ratio <= fine.height(); y += ratio) {
        for (int x = 0; x + ratio <= fine.width(); x += ratio) {
          uneven += fine.pixel(x, y) != fine.pixel(x + ratio - 1, y + ratio - 1);
        }
      }
      EXPECT_GT(uneven, plain.width() * plain.height() / 10);
    }
  }
}

// Share of the disc's pixels that are clearly red ink.
double RedInkShare(const QImage& image) {
  int red = 0;
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() < 255) continue;
      ++opaque;
      if (c.red() > 120 && c.red() > c.green() + 80) ++red;
    }
  }
  return opaque ? static_cast<double>(red) / opaque : 0;
}

TEST(AssetPictures, PiecesAreDiscsInTheirSidesColour) {
  const struct {
    const char* folder;
    int size;
  } sets[] = {{"pieces", 57}, {"setup", 38}};
  for (const auto& set : sets) {
    for (int ratio : kRatios) {
      const int size = set.size * ratio;
      std::set<QByteArray> seen;
      for (int code : {8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22}) {
        const QByteArray path =
            QStringLiteral(":/%1/%2.png").arg(QLatin1String(set.folder)).arg(code).toLatin1();
        SCOPED_TRACE(qPrintable(AtRatio(path.constData(), ratio)));
        const QImage image = Picture(path.constData(), ratio);
        ASSERT_EQ(image.size(), QSize(size, size));
        const int last = size - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
          EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
        }
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        // Red pieces carry red ink; black ones none.
        if (code < 16) {
          EXPECT_GT(RedInkShare(image), 0.04);
        } else {
          EXPECT_LT(RedInkShare(image), 0.005);
        }
        // Fourteen different pictures: no character or colour drawn twice.
        EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                           image.sizeInBytes()))
                        .second);
      }
    }
  }
}

TEST(AssetPictures, MarksLeaveTheCellCentreClear) {
  for (const auto& [path, cell] : {std::pair{":/pieces/mark.png", 57}, {":/setup/mark.png", 38},
                                   {":/pieces/hint.png", 57}}) {
    for (int ratio : kRatios) {
      SCOPED_TRACE(qPrintable(AtRatio(path, ratio)));
      const int size = cell * ratio;
      const QImage image = Picture(path, ratio);
      ASSERT_EQ(image.size(), QSize(size, size));
      EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 0);
      int opaque = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
      }
      EXPECT_GT(opaque, size * 2);
    }
  }
}

// The grid lines run through the cell centres: a line pixel is much darker
// than the wood half a cell away. At ratio N the line of board pixel x is
// device pixels N x .. N x + N - 1, all of them dark: sharp, not smeared.
TEST(AssetPictures, BoardGridRunsThroughCellCentres) {
  const struct {
    const char* path;
    int x0, y0, cell;
  } boards[] = {{":/board/board.png", 3, 3, 57}, {":/setup/board.png", 1, 1, 38}};
  for (const auto& b : boards) {
    for (int ratio : kRatios) {
      SCOPED_TRACE(qPrintable(AtRatio(b.path, ratio)));
      const QImage image = Picture(b.path, ratio);
      ASSERT_FALSE(image.isNull());
      const int mid = b.cell / 2;
      for (int r : {0, 3, 6, 9}) {
        // Along row r, between files 1 and 2 (clear of the point marks).
        const int x = (b.x0 + b.cell + mid + b.cell / 2) * ratio;
        const int wood = qGray(image.pixel(x, (b.y0 + b.cell * r + 4) * ratio));
        for (int dy = 0; dy < ratio; ++dy) {
          const int line = qGray(image.pixel(x, (b.y0 + mid + b.cell * r) * ratio + dy));
          EXPECT_LT(line + 60, wood) << "row " << r << " device row +" << dy;
        }
      }
    }
  }
}

}  // namespace
