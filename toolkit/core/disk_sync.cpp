/*
 * Both syncs go through g_sync, which starts as platform::Sync and which tests may swap with
 * ReplaceSyncCall. Every failure turns the error number into the system's reason text.
 */
#include "toolkit/core/disk_sync.h"

#include <QFileDevice>
#include <QString>

#include "toolkit/core/platform/platform.h"
#include "toolkit/core/system_reason.h"

namespace toolkit {
namespace {

SyncCall g_sync = &platform::Sync;

}  // namespace

bool SyncToDisk(QFileDevice& file, QString& reason) {
  const int error = g_sync(file.handle());
  if (error != 0) {
    reason = SystemReason(error);
    return false;
  }
  return true;
}

bool SyncFolderOf(const QString& path, QString& reason) {
  int error = 0;
  const int fd = platform::OpenToKeepName(path, error);
  if (fd < 0) {
    reason = SystemReason(error);
    return false;
  }
  error = g_sync(fd);
  // Closed before the result is checked, so a failed sync keeps no descriptor open; the close's
  // own error is not reported.
  platform::Close(fd);
  if (error != 0) {
    reason = SystemReason(error);
    return false;
  }
  return true;
}

SyncCall ReplaceSyncCall(SyncCall call) {
  const SyncCall previous = g_sync;
  g_sync = call;
  return previous;
}

}  // namespace toolkit
