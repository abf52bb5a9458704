// The icons kept in the repository are what the painter draws today: the
// .ico compiled into the programs and the theme PNGs that are installed.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>

#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_painter.h"

namespace icon {
namespace {

TEST(KeptIconsTest, CompiledInIcoMatchesTheDrawing) {
  QFile file(QStringLiteral(APP_ICON_ICO));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << APP_ICON_ICO;
  EXPECT_EQ(file.readAll(), EncodeIco24(DrawAppIcon()))
      << "regenerate with: make_app_icon toolkit/qt/app_icon.ico";
}

TEST(KeptIconsTest, ThemePngsMatchTheDrawingAtEachSize) {
  for (const int side : kThemeSides) {
    const QString path =
        QStringLiteral(THEME_ICON_DIR "/app_icon_%1.png").arg(side);
    const QImage kept(path);
    ASSERT_FALSE(kept.isNull()) << path.toStdString();
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), DrawAppIcon(side))
        << path.toStdString()
        << " differs; regenerate with: make_app_icon --theme dist/icons";
  }
}

TEST(KeptIconsTest, EachSizeIsDrawnNotScaled) {
  // The smallest sizes keep one-pixel grid lines: a scaled copy of a larger
  // drawing would blend them into the background.
  const QImage small = DrawAppIcon(16);
  const QImage large = DrawAppIcon(256).scaled(16, 16, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
  EXPECT_EQ(small.pixelColor(0, 8), QColor(0x40, 0x40, 0x40));
  EXPECT_NE(small, large.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace icon
