#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace coord_finder {

// Watches one file for what other programs do to it. The file's folder is
// watched too, so that a file replaced by a rename (as a safe save writes
// it), or deleted and written anew, is still seen; the file itself is
// watched again whenever it is back. A burst of changes settles for
// kSettleMs before `on_change` runs once; while `is_busy` says a command is
// running, it waits until the command has finished.
class MapFileWatch : public QObject {
 public:
  static constexpr int kSettleMs = 150;

  explicit MapFileWatch(QObject* parent = nullptr);

  // Watches the file at `path`; an empty path watches nothing.
  void Watch(const QString& path);

  std::function<void()> on_change;
  std::function<bool()> is_busy;

 private:
  void Seen();
  void Settled();
  // Watches the file again where it is back after a replace.
  void Rewatch();

  QFileSystemWatcher watcher_;
  QTimer settle_;
  QString path_;
};

}  // namespace coord_finder
