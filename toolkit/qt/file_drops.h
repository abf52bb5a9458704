#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace toolkit {

// The file that a drop brings: its first local file that is not a folder.
// Empty when it brings none (text, remote links, folders only).
QString DroppedFile(const QMimeData* data);

// Lets a window open a local file dropped anywhere on it: the drag cursor
// takes only a drop that brings a file (DroppedFile) while the window is
// free, and the file is then opened by `open` once the drop has finished,
// so the program that the file came from is not kept waiting by whatever
// the opening shows. A window is busy while `is_busy` says so, while it is
// disabled, and while any modal dialog runs. The text boxes in the window
// stop taking drops of their own, so that every drop reaches the window.
class FileDrops : public QObject {
 public:
  FileDrops(QWidget& window, std::function<bool()> is_busy,
            std::function<void(const QString&)> open);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsFree() const;

  QWidget& window_;
  std::function<bool()> is_busy_;
  std::function<void(const QString&)> open_;
};

}  // namespace toolkit
