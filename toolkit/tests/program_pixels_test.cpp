// Pictures carried decoded come back exactly as they were decoded, the
// programs' icon included.

#include "toolkit/qt/program_pixels.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "toolkit/qt/app_icon.h"

namespace toolkit {
namespace {

// Both sides are compared as premultiplied ARGB, so an RGB32 source matches its decoded copy
// whatever format comes back. Fully transparent pixels also become zero, so they compare equal
// whatever their stored colour.
QImage Premultiplied(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ProgramPixelsTest, APictureComesBackPixelForPixelWithOrWithoutAlpha) {
  QImage opaque(5, 3, QImage::Format_RGB32);
  // Sizes 5x3 and 3x5 are swapped, so a width/height mix-up would fail the comparison.
  QImage clear(3, 5, QImage::Format_ARGB32);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      if (x < 5 && y < 3) opaque.setPixel(x, y, qRgb(x * 50, y * 80, 7));
      // The alpha is y*60, from fully transparent in row 0 to 240 in row 4, and the green is x*90
      // up to 180.
      if (x < 3) clear.setPixel(x, y, qRgba(200, x * 90, y * 60, y * 60));
    }
  }
  for (const QImage& picture : {opaque, clear}) {
    const QByteArray bytes = EncodePixels(picture);
    const QImage back = ProgramPixels(
        reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    ASSERT_FALSE(back.isNull());
    // An RGB32 picture must not come back with alpha, nor an ARGB32 one without it.
    EXPECT_EQ(back.hasAlphaChannel(), picture.hasAlphaChannel());
    EXPECT_EQ(Premultiplied(back), Premultiplied(picture));
  }
}

TEST(ProgramPixelsTest, BytesOfAnotherFormAreNoPicture) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QByteArray bytes = EncodePixels(picture);
  QByteArray other_magic = bytes;
  other_magic[3] = 'X';
  // One byte short, one extra zero byte, the fourth byte changed, and only the first 10 bytes.
  // Refusing the extra byte shows that the length must match exactly, not merely suffice.
  for (const QByteArray& wrong : {bytes.left(bytes.size() - 1), bytes + '\0',
                                  other_magic, bytes.left(10)}) {
    EXPECT_TRUE(ProgramPixels(reinterpret_cast<const uchar*>(wrong.constData()),
                              wrong.size())
                    .isNull())
        << wrong.size();
  }
}

// The icon is read without an image decoder, and shows what the drawn
// .ico shows.
TEST(ProgramPixelsTest, TheAppIconIsTheIcoPixelForPixel) {
  // The .ico loaded through Qt's image reader is the reference. AppIcon must offer exactly one
  // size, 32x32, with the same pixels.
  const QImage ico(QStringLiteral(APP_ICON_ICO));
  ASSERT_EQ(ico.size(), QSize(32, 32));
  const QIcon icon = AppIcon();
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
  EXPECT_EQ(Premultiplied(icon.pixmap(QSize(32, 32)).toImage()),
            Premultiplied(ico));
}

}  // namespace
}  // namespace toolkit
