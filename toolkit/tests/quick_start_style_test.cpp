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
  EXPECT_FALSE(Pixels(extension->icon(), 16).isNull());
  QApplication::setStyle(QStyleFactory::create(own));
}

}  // namespace
}  // namespace toolkit
