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

struct PictureCase {
  const char* path;
  const char* format;
  int width;
  int height;
};

TEST(AssetPictures, DecodeToTheirSizeAndFormat) {
  const PictureCase cases[] = {
      {":/board/board.png", "png", 521, 577}, {":/setup/board.png", "png", 344, 381},
      {":/icon/vixdida.png", "png", 48, 48},  {":/help/help.jpg", "jpeg", 504, 213},
      {":/help/about.jpg", "jpeg", 260, 60},  {":/pieces/mark.png", "png", 57, 57},
      {":/setup/mark.png", "png", 38, 38},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.path);
    QImageReader reader(QString::fromLatin1(c.path));
    EXPECT_EQ(reader.format(), QByteArray(c.format));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << qPrintable(reader.errorString());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
  }
  // The icon keeps its alpha channel (32-bit colour).
  EXPECT_TRUE(QImage(QStringLiteral(":/icon/vixdida.png")).hasAlphaChannel());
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
    std::set<QByteArray> seen;
    for (int code : {8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22}) {
      const QString path = QStringLiteral(":/%1/%2.png").arg(QLatin1String(set.folder)).arg(code);
      SCOPED_TRACE(qPrintable(path));
      const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(image.size(), QSize(set.size, set.size));
      const int last = set.size - 1;
      for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
      }
      EXPECT_EQ(qAlpha(image.pixel(set.size / 2, set.size / 2)), 255);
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

TEST(AssetPictures, MarksLeaveTheCellCentreClear) {
  for (const auto& [path, size] : {std::pair{":/pieces/mark.png", 57}, {":/setup/mark.png", 38}}) {
    SCOPED_TRACE(path);
    const QImage image = QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 0);
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    }
    EXPECT_GT(opaque, size * 2);
  }
}

// The grid lines run through the cell centres: a line pixel is much darker
// than the wood half a cell away.
TEST(AssetPictures, BoardGridRunsThroughCellCentres) {
  const struct {
    const char* path;
    int x0, y0, cell;
  } boards[] = {{":/board/board.png", 3, 3, 57}, {":/setup/board.png", 1, 1, 38}};
  for (const auto& b : boards) {
    SCOPED_TRACE(b.path);
    const QImage image(QString::fromLatin1(b.path));
    ASSERT_FALSE(image.isNull());
    const int mid = b.cell / 2;
    for (int r : {0, 3, 6, 9}) {
      // Along row r, between files 1 and 2 (clear of the point marks).
      const int x = b.x0 + b.cell + mid + b.cell / 2;
      const int line = qGray(image.pixel(x, b.y0 + mid + b.cell * r));
      const int wood = qGray(image.pixel(x, b.y0 + b.cell * r + 4));
      EXPECT_LT(line + 60, wood) << "row " << r;
    }
  }
}

}  // namespace
