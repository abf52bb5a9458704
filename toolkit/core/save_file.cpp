#include "toolkit/core/save_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/core/disk_sync.h"
#include "toolkit/core/platform/platform.h"
#include "toolkit/core/system_reason.h"

namespace toolkit {
namespace {

// The temporary copy is named after the file with a few characters more;
// beside a name near the system's limit of 255 bytes it cannot exist.
constexpr qsizetype kLongestNameWithRoomForCopy = 255 - 7;

// The file a save of `path` replaces. The save file writes through a
// symbolic link, or a chain of them, to the file at its end, as deep as it
// follows them here; that file is renamed into place in its own folder.
QString ReplacedFile(const QString& path) {
  QFileInfo info(path);
  int depth = 128;
  while (--depth > 0 && info.isSymLink()) info.setFile(info.symLinkTarget());
  return depth > 0 ? info.filePath() : path;
}

// Why no copy could be made for `path`, in the system's words: the save
// file words some reasons itself and names the file in others.
QString NoCopyReason(const QString& path, const QSaveFile& copy) {
  if (QFileInfo(path).isDir()) return QStringLiteral("it is a folder");
  const int error =
      platform::WhyNoCopy(path, QFileInfo(ReplacedFile(path)).absolutePath());
  return error != 0 ? SystemReason(error) : copy.errorString();
}

// Writes `bytes` whole into the copy; the reason when it cannot. On the
// descriptor itself, so that a full disk keeps the system's reason.
QString WriteCopy(QSaveFile& copy, QByteArrayView bytes) {
  const int error =
      platform::WriteAll(copy.handle(), bytes.data(), bytes.size());
  return error != 0 ? SystemReason(error) : QString();
}

// Syncs the folder of each of `files` once, in the order they came; the
// first that the disk does not confirm goes into `result`.
void SyncFolders(std::span<const FileToSave> files, SaveResult& result) {
  QStringList folders;
  for (const FileToSave& file : files) {
    const QString replaced = ReplacedFile(file.path);
    const QString folder = QFileInfo(replaced).absolutePath();
    if (folders.contains(folder)) continue;
    folders.append(folder);
    QString reason;
    if (!SyncFolderOf(replaced, reason)) {
      if (result.saved()) result.path = file.path;
      result.not_durable = reason.isEmpty() ? QStringLiteral("unknown error")
                                            : std::move(reason);
      return;
    }
  }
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

SaveResult SaveAtomically(std::span<const FileToSave> files) {
  using Failure = SaveResult::Failure;
  const auto Failed = [](const QString& path, Failure failure, QString reason) {
    if (reason.isEmpty()) reason = QStringLiteral("unknown error");
    SaveResult result;
    result.failure = failure;
    result.reason = std::move(reason);
    result.path = path;
    return result;
  };
  // Every copy is made before any is written, so that a folder that
  // refuses one stops the save before anything is written.
  std::vector<std::unique_ptr<QSaveFile>> copies;
  for (const FileToSave& file : files) {
    if (IsSpecialFile(file.path)) {
      return Failed(file.path, Failure::kOther, SpecialFileReason());
    }
    if (QFile::encodeName(QFileInfo(file.path).fileName()).size() >
        kLongestNameWithRoomForCopy) {
      return Failed(file.path, Failure::kNoCopy,
                    QStringLiteral("the name is too long to leave room "
                                   "for the temporary file beside it (%1 "
                                   "bytes at most)")
                        .arg(kLongestNameWithRoomForCopy));
    }
    auto copy = std::make_unique<QSaveFile>(file.path);
    // The save file's own fallback cuts the file to nothing before writing
    // it whole; a failure part-way would leave it short.
    copy->setDirectWriteFallback(false);
    if (!copy->open(QIODevice::WriteOnly)) {
      return Failed(file.path, Failure::kNoCopy,
                    NoCopyReason(file.path, *copy));
    }
    copies.push_back(std::move(copy));
  }
  // Until commit() each copy is dropped with `copies` on every return.
  // The identity is taken on a second descriptor of the copy once it has
  // taken its place: the rename itself changes the status-change time.
  int kept = -1;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    QSaveFile& copy = *copies[i];
    const QByteArrayView bytes = files[i].bytes;
    const QString unwritten = WriteCopy(copy, bytes);
    if (!unwritten.isEmpty()) {
      return Failed(files[i].path, Failure::kOther, unwritten);
    }
    // The new copy is made by whoever saves; saved by root (under sudo),
    // the user's own map would become root's and the user could no longer
    // open it.
    platform::KeepOwnerAndMode(copy.fileName(), copy.handle());
    // commit() syncs too, but renames the copy whatever the sync says; a
    // copy the disk did not take must not replace the file.
    QString reason;
    if (!SyncToDisk(copy, reason)) {
      return Failed(files[i].path, Failure::kOther, reason);
    }
    if (platform::kCanRenameOpenFile && copies.size() == 1) {
      kept = platform::Duplicate(copy.handle());
    }
  }
  const auto Release = [&kept] {
    if (kept >= 0) platform::Close(kept);
    kept = -1;
  };
  SaveResult saved;
  for (; saved.replaced < copies.size(); ++saved.replaced) {
    QSaveFile& copy = *copies[saved.replaced];
    if (!copy.commit()) {
      SaveResult failed = Failed(files[saved.replaced].path, Failure::kOther,
                                 copy.errorString());
      failed.replaced = saved.replaced;
      SyncFolders(files.first(saved.replaced), failed);
      Release();
      return failed;
    }
  }
  if (platform::kCanRenameOpenFile) {
    saved.identity = IdentityOfDescriptor(kept);
  } else if (copies.size() == 1) {
    saved.identity = IdentityOf(files[0].path);
  }
  Release();
  SyncFolders(files, saved);
  return saved;
}

QString NotDurableReason(const QString& reason) {
  return QStringLiteral(
             "written, but the disk did not confirm it (%1), so it may not "
             "survive a power cut")
      .arg(reason);
}

SaveResult SaveAtomically(const QString& path, QByteArrayView bytes) {
  const FileToSave file = {path, bytes};
  return SaveAtomically(std::span<const FileToSave>(&file, 1));
}

}  // namespace toolkit
