/*
 * Shows the map picture to assistive technology as a widget whose children are the parts named by
 * the view's spoken_parts. childCount refreshes the cached parts and drops their interfaces when
 * the list changes. child registers a PartAccessible for an index the first time it is asked for,
 * and each part reads its name and screen rectangle back through the parent by index. Install
 * registers a factory so that Qt builds this interface for every MainPicView.
 */
#include "coord_finder/tool_host/main_pic_accessible.h"

#include <QWidget>
#include <utility>

namespace coord_finder {
namespace {

// One named part of the picture: text without children of its own.
class PartAccessible : public QAccessibleInterface {
 public:
  // Lives no longer than `parent`, which forgets its parts when it goes.
  PartAccessible(MainPicAccessible* parent, int index)
      : parent_(parent), index_(index) {}

  // A part reports itself valid while it lives; the parent deletes it through ForgetParts when the
  // parts change or the parent goes.
  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent_->window(); }
  QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return parent_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? parent_->PartName(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return parent_->PartRect(index_); }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override { return {}; }

 private:
  MainPicAccessible* parent_;
  int index_;
};

// Qt asks this factory about each object; null leaves the object to other factories.
QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  // The control has no class of its own to Qt: it is known by its type.
  if (auto* view = dynamic_cast<MainPicView*>(object)) {
    return new MainPicAccessible(view);
  }
  return nullptr;
}

}  // namespace

MainPicAccessible::MainPicAccessible(MainPicView* view)
    : QAccessibleWidget(view, QAccessible::Client), view_(view) {}

MainPicAccessible::~MainPicAccessible() { ForgetParts(); }

void MainPicAccessible::Install() {
  // A function-local static runs the lambda once, so the Install call made by each new view
  // registers the factory only once.
  static const bool installed = [] {
    QAccessible::installFactory(MakeInterface);
    return true;
  }();
  (void)installed;
}

void MainPicAccessible::ForgetParts() const {
  for (const QAccessible::Id id : ids_) {
    // Zero marks a part whose interface was never made.
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
  ids_.clear();
}

int MainPicAccessible::childCount() const {
  std::vector<MainPicView::SpokenPart> parts;
  // Without the callback the parts are empty, so any cached ones are dropped.
  if (view_->spoken_parts) parts = view_->spoken_parts();
  // Unchanged parts keep their ids, so tools see the same children from one count to the next. Any
  // change, even a rename, drops them all, since an index may now stand for another part.
  if (parts != parts_) {
    ForgetParts();
    parts_ = std::move(parts);
    ids_.assign(parts_.size(), 0);
  }
  return static_cast<int>(parts_.size());
}

QAccessibleInterface* MainPicAccessible::child(int index) const {
  // This reads the cache that childCount fills; before any count there are no parts.
  if (index < 0 || index >= static_cast<int>(parts_.size())) return nullptr;
  QAccessible::Id& id = ids_[index];
  if (id == 0) {
    id = QAccessible::registerAccessibleInterface(
        new PartAccessible(const_cast<MainPicAccessible*>(this), index));
  }
  return QAccessible::accessibleInterface(id);
}

int MainPicAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

QAccessibleInterface* MainPicAccessible::childAt(int x, int y) const {
  // x and y come in screen coordinates, while the parts' rects are in view pixels.
  const QPoint at = view_->mapFromGlobal(QPoint(x, y));
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    // Where rects overlap, the first part listed wins.
    if (parts_[i].rect.contains(at)) return child(static_cast<int>(i));
  }
  return nullptr;
}

QString MainPicAccessible::PartName(int index) const {
  return index < static_cast<int>(parts_.size()) ? parts_[index].name
                                                 : QString();
}

QRect MainPicAccessible::PartRect(int index) const {
  if (index >= static_cast<int>(parts_.size())) return {};
  const QRect& at = parts_[index].rect;
  // Only the corner is mapped to the screen; the size stays as it is in view pixels.
  return QRect(view_->mapToGlobal(at.topLeft()), at.size());
}

}  // namespace coord_finder
