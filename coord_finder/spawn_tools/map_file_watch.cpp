/*
 * Debounces filesystem notices for one file. The file's signals and its folder's signals both
 * restart a single-shot timer. When the timer fires, Settled waits again while a command is busy,
 * or else re-adds the file watch and runs on_change once.
 */
#include "coord_finder/spawn_tools/map_file_watch.h"

#include <QFileInfo>

namespace coord_finder {

MapFileWatch::MapFileWatch(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &MapFileWatch::Settled);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
          &MapFileWatch::Seen);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
          &MapFileWatch::Seen);
}

void MapFileWatch::Watch(const QString& path) {
  settle_.stop();
  for (const QStringList& watched :
       {watcher_.files(), watcher_.directories()}) {
    if (!watched.isEmpty()) watcher_.removePaths(watched);
  }
  // The path is made absolute so that it matches the entries in watcher_.files() when Rewatch
  // checks them.
  path_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  if (path_.isEmpty()) return;
  // The folder watch survives the file being deleted or renamed away, so its return is still
  // noticed.
  watcher_.addPath(QFileInfo(path_).absolutePath());
  Rewatch();
}

void MapFileWatch::Rewatch() {
  if (!path_.isEmpty() && !watcher_.files().contains(path_) &&
      QFileInfo::exists(path_)) {
    watcher_.addPath(path_);
  }
}

void MapFileWatch::Seen() {
  // A replace by rename takes the watch with the old file.
  Rewatch();
  settle_.start();
}

void MapFileWatch::Settled() {
  if (path_.isEmpty()) return;
  // While busy, the timer restarts, so the check is tried again every kSettleMs until the command
  // ends.
  if (is_busy && is_busy()) {
    settle_.start();
    return;
  }
  Rewatch();
  if (on_change) on_change();
}

}  // namespace coord_finder
