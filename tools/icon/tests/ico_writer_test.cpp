#include "tools/icon/ico_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <cstdint>

#include "tools/icon/icon_painter.h"

namespace icon {
namespace {

std::uint32_t DwordAt(const QByteArray& bytes, int offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return value;
}

std::uint16_t WordAt(const QByteArray& bytes, int offset) {
  return static_cast<std::uint16_t>(DwordAt(bytes, offset) & 0xFFFF);
}

TEST(EncodeIco24Test, HeadersDescribeOneBottomUp24BitImage) {
  const QByteArray ico = EncodeIco24(DrawAppIcon());
  ASSERT_EQ(ico.size(), kIcoFileSize);
  EXPECT_EQ(WordAt(ico, 2), 1);          // icon, not cursor
  EXPECT_EQ(WordAt(ico, 4), 1);          // one image
  EXPECT_EQ(WordAt(ico, 6 + 6), 24);     // entry: bits per pixel
  EXPECT_EQ(DwordAt(ico, 6 + 8), 3240);  // entry: bytes of the image
  EXPECT_EQ(DwordAt(ico, 6 + 12), 22);   // entry: where the image starts
  EXPECT_EQ(DwordAt(ico, 22), 40);       // header size
  EXPECT_EQ(DwordAt(ico, 22 + 8), 64);   // height counts the mask rows
  EXPECT_EQ(WordAt(ico, 22 + 14), 24);
}

TEST(EncodeIco24Test, QtReadsBackTheSamePixels) {
  // Distinct colours in each corner catch a flipped or mirrored row order
  // and swapped colour channels.
  QImage image(kIconSide, kIconSide, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  image.setPixelColor(0, 0, QColor(255, 0, 0));
  image.setPixelColor(31, 0, QColor(0, 255, 0));
  image.setPixelColor(0, 31, QColor(0, 0, 255));
  image.setPixelColor(31, 31, QColor(200, 100, 50));

  QByteArray ico = EncodeIco24(image);
  QBuffer buffer(&ico);
  QImageReader reader(&buffer, "ico");
  const QImage back = reader.read();
  ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
  ASSERT_EQ(back.size(), image.size());
  for (int y = 0; y < kIconSide; ++y) {
    for (int x = 0; x < kIconSide; ++x) {
      ASSERT_EQ(back.pixelColor(x, y).rgb(), image.pixelColor(x, y).rgb())
          << "at " << x << "," << y;
    }
  }
}

TEST(EncodeIco24Test, RefusesOtherSizes) {
  EXPECT_THROW(EncodeIco24(QImage(16, 16, QImage::Format_RGB32)),
               std::invalid_argument);
}

}  // namespace
}  // namespace icon
