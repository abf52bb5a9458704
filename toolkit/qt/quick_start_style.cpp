/*
 * Provides a proxy over a fresh copy of the application's current style. Its standardIcon returns,
 * for the two tool-bar extension pixmaps asked for without an option, an icon backed by
 * DeferredIconEngine. That engine forwards every call to an icon it asks the base style for only
 * on the first call, then keeps it for later calls and for its clones.
 */
#include "toolkit/qt/quick_start_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <optional>

namespace toolkit {
namespace {

// An icon that asks the style for the real one when it is first used.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which)
      : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode,
                   QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  QIconEngine* clone() const override {
    // The copy shares the icon when it has been read already, and otherwise reads its own.
    auto* copy = new DeferredIconEngine(style_, which_);
    copy->icon_ = icon_;
    return copy;
  }

 private:
  // The icon is kept in icon_ after the first call, a null one too, so a missing style is not
  // asked again.
  const QIcon& Icon() {
    if (!icon_) {
      // The style may have gone since (the application's style replaced):
      // the one in use then draws it.
      const QStyle* style = style_ ? style_.data() : QApplication::style();
      icon_ = style != nullptr ? style->standardIcon(which_) : QIcon();
    }
    return *icon_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QIcon> icon_;
};

// The factory makes a new instance by name instead of wrapping the current style object, because
// QProxyStyle takes ownership of the style it is given.
QStyle* CurrentStyleAnew() {
  const QStyle* current = QApplication::style();
  return current != nullptr ? QStyleFactory::create(current->name()) : nullptr;
}

}  // namespace

QuickStartStyle::QuickStartStyle() : QProxyStyle(CurrentStyleAnew()) {}

QIcon QuickStartStyle::standardIcon(StandardPixmap icon,
                                    const QStyleOption* option,
                                    const QWidget* widget) const {
  if (option == nullptr && (icon == SP_ToolBarHorizontalExtensionButton ||
                            icon == SP_ToolBarVerticalExtensionButton)) {
    return QIcon(new DeferredIconEngine(baseStyle(), icon));
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace toolkit
