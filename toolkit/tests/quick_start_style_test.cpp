// The start's style draws exactly what the application's own style draws;
// only when the extension button's icon is read differs.

#include "toolkit/qt/quick_start_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <memory>

namespace toolkit {
namespace {

QImage Pixels(const QIcon& icon, int side) {
  return icon.pixmap(QSize(side, side)).toImage();
}

// Whether any pixel of `image` shows something.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).alpha() != 0) return true;
    }
  }
  return false;
}

TEST(QuickStartStyleTest, TheExtensionIconsAreTheApplicationStylesOwn) {
  QuickStartStyle style;
  const std::unique_ptr<QStyle> own(
      QStyleFactory::create(QApplication::style()->name()));
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton,
        QStyle::SP_ToolBarVerticalExtensionButton}) {
    const QIcon deferred = style.standardIcon(which);
    const QIcon expected = own->standardIcon(which);
    ASSERT_FALSE(deferred.isNull()) << which;
    EXPECT_EQ(deferred.availableSizes(), expected.availableSizes()) << which;
    for (const int side : {8, 16, 24, 32}) {
      EXPECT_EQ(Pixels(deferred, side), Pixels(expected, side))
          << which << " at " << side;
    }
  }
}

TEST(QuickStartStyleTest, ANarrowMenuBarShowsItsExtensionButtonDrawn) {
  const QString own = QApplication::style()->name();
  QApplication::setStyle(new QuickStartStyle);
  QMenuBar bar;
  for (const char* title : {"File", "ZoomIn", "ZoomOut", "FitInWindow"}) {
    bar.addMenu(QString::fromLatin1(title));
  }
  bar.resize(40, 30);
  bar.show();
  QApplication::processEvents();
  const auto* extension =
      bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(extension, nullptr);
  EXPECT_TRUE(extension->isVisible());
  // The application style's own arrows, pixel for pixel; a blank icon
  // would match a blank one, so the expected one must show something.
  const std::unique_ptr<QStyle> base(QStyleFactory::create(own));
  const QImage expected = Pixels(
      base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16);
  ASSERT_TRUE(HasInk(expected));
  EXPECT_EQ(Pixels(extension->icon(), 16).convertToFormat(expected.format()),
            expected);
  QApplication::setStyle(QStyleFactory::create(own));
}

}  // namespace
}  // namespace toolkit
