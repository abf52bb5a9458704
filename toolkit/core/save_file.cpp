#include "toolkit/core/save_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace toolkit {
namespace {

// The new copy is made by whoever saves; saved by root (under sudo), the
// user's own map would become root's and the user could no longer open it.
// Only root may give a file away, so elsewhere this changes nothing.
void KeepOwner(QSaveFile& file) {
#ifdef Q_OS_UNIX
  struct stat target {};
  struct stat copy {};
  if (::stat(QFile::encodeName(file.fileName()).constData(), &target) != 0 ||
      ::fstat(file.handle(), &copy) != 0) {
    return;
  }
  if (copy.st_uid != target.st_uid || copy.st_gid != target.st_gid) {
    if (::fchown(file.handle(), target.st_uid, target.st_gid) != 0) {
      // Not allowed: the copy stays the saver's, as any new file would.
    }
  }
#else
  (void)file;
#endif
}

}  // namespace

bool IsSpecialFile(const QString& path) {
  const QFileInfo info(path);
  // isFile() and isDir() follow links, so a link to a device counts too.
  return info.exists() && !info.isFile() && !info.isDir();
}

QString SpecialFileReason() {
  return QStringLiteral(
      "it is not an ordinary file (a device or a pipe), which a save would "
      "replace");
}

bool WriteAll(QIODevice& file, const char* bytes, qint64 size) {
  qint64 done = 0;
  while (done < size) {
    const qint64 wrote = file.write(bytes + done, size - done);
    if (wrote <= 0) return false;
    done += wrote;
  }
  return true;
}

bool FlushAndCommit(QSaveFile& file) {
  // Not committed, the new copy goes with `file`; the reason stays in its
  // errorString().
  // A flush that stops part-way keeps the rest and gives no reason; the
  // next one tries the rest and fails with the system's reason.
  qint64 left = file.bytesToWrite();
  while (!file.flush()) {
    const qint64 now = file.bytesToWrite();
    if (now == 0 || now >= left) return false;
    left = now;
  }
  KeepOwner(file);
  return file.commit();
}

}  // namespace toolkit
