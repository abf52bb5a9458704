#include "toolkit/core/disk_sync.h"

#include <QFileDevice>
#include <QString>
#include <QtGlobal>
#include <cerrno>

#include "toolkit/core/system_reason.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace toolkit {
namespace {

int SystemSync(int fd) {
#ifdef Q_OS_WIN
  return ::_commit(fd) == 0 ? 0 : errno;
#else
  int result = 0;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
#endif
}

SyncCall g_sync = &SystemSync;

}  // namespace

bool SyncToDisk(QFileDevice& file, QString& reason) {
  const int error = g_sync(file.handle());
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
