#include "toolkit/core/disk_sync.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <cerrno>

#include "toolkit/core/system_reason.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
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

bool SyncFolderOf(const QString& path, QString& reason) {
#ifdef Q_OS_WIN
  // The system keeps a rename with the file's own data there.
  (void)path;
  (void)reason;
  return true;
#else
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  int fd = -1;
  do {
    fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    reason = SystemReason(errno);
    return false;
  }
  const int error = g_sync(fd);
  ::close(fd);
  if (error != 0) {
    reason = SystemReason(error);
    return false;
  }
  return true;
#endif
}

SyncCall ReplaceSyncCall(SyncCall call) {
  const SyncCall previous = g_sync;
  g_sync = call;
  return previous;
}

}  // namespace toolkit
