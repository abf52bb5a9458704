#include "toolkit/qt/testing/drops.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QStringList>
#include <QWidget>

namespace toolkit::testing {
namespace {

constexpr Qt::DropActions kOffered =
    Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
// Shift held: the drag proposes a move, as a file manager does by itself
// within one disk.
constexpr Qt::KeyboardModifiers kMoveKeys = Qt::ShiftModifier;

// The widget that a drag at `pos` reaches; null when none takes drops.
QWidget* DropTarget(QWidget& window, QPoint pos) {
  QWidget* widget = window.childAt(pos);
  if (widget == nullptr) widget = &window;
  while (!widget->acceptDrops() && !widget->isWindow()) {
    widget = widget->parentWidget();
  }
  return widget->acceptDrops() ? widget : nullptr;
}

bool Enter(QWidget& window, QPoint pos, const QMimeData& data,
           QWidget** target) {
  *target = DropTarget(window, pos);
  if (*target == nullptr) return false;
  QDragEnterEvent enter((*target)->mapFrom(&window, pos), kOffered, &data,
                        Qt::LeftButton, kMoveKeys);
  QCoreApplication::sendEvent(*target, &enter);
  return enter.isAccepted();
}

}  // namespace

std::unique_ptr<QMimeData> LinksDrag(const QList<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  QStringList lines;
  for (const QUrl& url : urls) {
    lines << (url.isLocalFile() ? url.toLocalFile() : url.toString());
  }
  data->setText(lines.join('\n'));
  return data;
}

std::unique_ptr<QMimeData> TextDrag(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

bool DragOver(QWidget& window, QPoint pos, const QMimeData& data) {
  QWidget* target = nullptr;
  const bool is_taken = Enter(window, pos, data, &target);
  if (target != nullptr) {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
  }
  return is_taken;
}

bool DropWithoutWaiting(QWidget& window, QPoint pos, const QMimeData& data,
                        Qt::DropAction* action) {
  QWidget* target = nullptr;
  if (!Enter(window, pos, data, &target)) {
    if (target != nullptr) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(target, &leave);
    }
    return false;
  }
  QDropEvent drop(QPointF(target->mapFrom(&window, pos)), kOffered, &data,
                  Qt::LeftButton, kMoveKeys);
  EXPECT_EQ(drop.proposedAction(), Qt::MoveAction)
      << "the drag proposes no move";
  QCoreApplication::sendEvent(target, &drop);
  if (action != nullptr) *action = drop.dropAction();
  return drop.isAccepted();
}

bool DropOn(QWidget& window, QPoint pos, const QMimeData& data,
            Qt::DropAction* action) {
  const bool is_taken = DropWithoutWaiting(window, pos, data, action);
  // The opening waits until the drop has finished.
  QCoreApplication::processEvents();
  return is_taken;
}

}  // namespace toolkit::testing
