/*
 * Lets a window take a local file dropped on it and open it afterwards. The constructor turns
 * drops on for the window and off for the text boxes it has then, and installs itself as the
 * window's filter; eventFilter judges each drag by DroppedFile and IsFree, and queues `open` after
 * a drop, checking IsFree again.
 */
#include "toolkit/qt/file_drops.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace toolkit {

QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    // QFileInfo finds no folder at a path that does not exist, so such a path is returned as well.
    if (!QFileInfo(path).isDir()) return path;
  }
  return {};
}

FileDrops::FileDrops(QWidget& window, std::function<bool()> is_busy,
                     std::function<void(const QString&)> open)
    : QObject(&window),
      window_(window),
      is_busy_(std::move(is_busy)),
      open_(std::move(open)) {
  window.setAcceptDrops(true);
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    box->setAcceptDrops(false);
  }
  window.installEventFilter(this);
}

namespace {

// Takes the drop as a copy (or a link): never as a move, after which the
// program the file came from would delete it.
bool TakeWithoutMoving(QDropEvent& event) {
  // Copy is tried before link, so a drag that offers both is taken as a copy.
  for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
    if (event.possibleActions().testFlag(action)) {
      event.setDropAction(action);
      event.accept();
      return true;
    }
  }
  event.ignore();
  return false;
}

}  // namespace

bool FileDrops::IsFree() const {
  return window_.isEnabled() && QApplication::activeModalWidget() == nullptr &&
         !is_busy_();
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (IsFree() && !DroppedFile(drag->mimeData()).isEmpty()) {
        TakeWithoutMoving(*drag);
      } else {
        drag->ignore();
      }
      // Returning true keeps the window's own drag handling from seeing the event, whether it was
      // taken or refused.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = DroppedFile(drop->mimeData());
      // The drop is judged afresh rather than on the last DragMove, since the window may have
      // turned busy in between.
      if (!IsFree() || file.isEmpty() || !TakeWithoutMoving(*drop)) {
        drop->ignore();
        return true;
      }
      QTimer::singleShot(0, this, [this, file] {
        // Something may have started in between; it keeps the window.
        if (IsFree()) open_(file);
      });
      return true;
    }
    default:
      return false;
  }
}

}  // namespace toolkit
