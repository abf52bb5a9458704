#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace toolkit {

// The application's own style, unchanged but for one thing: the icon of a
// menu bar's or tool bar's extension button is read only when first drawn.
// Qt reads that icon as each menu bar is made, and reading a picture of its
// own there makes Qt load and try every image-format plugin it has, which
// costs a window with a menu bar a good part of its start. The button shows
// only when the bar is too narrow for its menus, so most starts never need it.
class QuickStartStyle : public QProxyStyle {
 public:
  // Wraps a new instance of the style the application uses now.
  QuickStartStyle();

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace toolkit
