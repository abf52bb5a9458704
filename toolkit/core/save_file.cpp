#include "toolkit/core/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "toolkit/core/disk_sync.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace toolkit {
namespace {

// The temporary copy is named after the file with a few characters more;
// beside a name near the system's limit of 255 bytes it cannot exist.
constexpr qsizetype kLongestNameWithRoomForCopy = 255 - 7;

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

// Writes out what the save file still buffers. Its commit() does not notice
// when that fails (a full disk), so it would replace the file with a short
// copy. A flush that stops part-way keeps the rest and gives no reason; the
// next one tries the rest and fails with the system's reason.
bool FlushAll(QSaveFile& file) {
  qint64 left = file.bytesToWrite();
  while (!file.flush()) {
    const qint64 now = file.bytesToWrite();
    if (now == 0 || now >= left) return false;
    left = now;
  }
  return true;
}

SaveResult Failed(SaveResult::Failure failure, QString reason) {
  if (reason.isEmpty()) reason = QStringLiteral("unknown error");
  return {failure, std::move(reason), std::nullopt};
}

}  // namespace

bool IsSpecialFile(const QString& path) {
  const QFileInfo info(path);
  // isFile() and isDir() follow links, so a link to a device counts too.
  return info.exists() && !info.isFile() && !info.isDir();
}

bool WriteAll(QIODevice& file, const char* bytes, qint64 size, qint64* done) {
  qint64 written = 0;
  bool ok = true;
  while (written < size) {
    const qint64 wrote = file.write(bytes + written, size - written);
    if (wrote <= 0) {
      ok = false;
      break;
    }
    written += wrote;
  }
  if (done != nullptr) *done = written;
  return ok;
}

QString SpecialFileReason() {
  return QStringLiteral(
      "it is not an ordinary file (a device or a pipe), which a save would "
      "replace");
}

bool FlushAndCommit(QSaveFile& file) {
  QString reason;
  if (!FlushAll(file)) return false;
  KeepOwner(file);
  return SyncToDisk(file, reason) && file.commit();
}

SaveResult SaveAtomically(const QString& path, QByteArrayView bytes) {
  using Failure = SaveResult::Failure;
  if (IsSpecialFile(path)) return Failed(Failure::kOther, SpecialFileReason());
  if (QFile::encodeName(QFileInfo(path).fileName()).size() >
      kLongestNameWithRoomForCopy) {
    return Failed(Failure::kNoCopy, QStringLiteral("the name is too long"));
  }
  QSaveFile file(path);
  // The save file's own fallback cuts the file to nothing before writing it
  // whole; a failure part-way would leave it short.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    return Failed(Failure::kNoCopy, file.errorString());
  }
  // Until commit() the copy is dropped with `file` on every return.
  if (!WriteAll(file, bytes.data(), bytes.size()) || !FlushAll(file)) {
    return Failed(Failure::kOther, file.errorString());
  }
  KeepOwner(file);
  // commit() syncs too, but renames the copy whatever the sync says; a copy
  // the disk did not take must not replace the file.
  QString reason;
  if (!SyncToDisk(file, reason)) return Failed(Failure::kOther, reason);
  const std::optional<FileIdentity> identity = IdentityOf(file);
  if (!file.commit()) return Failed(Failure::kOther, file.errorString());
  return {Failure::kNone, {}, identity};
}

}  // namespace toolkit
