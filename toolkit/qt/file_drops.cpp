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
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = DroppedFile(drop->mimeData());
      if (!IsFree() || file.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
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
