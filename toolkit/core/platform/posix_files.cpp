// The POSIX side of platform.h for files and streams.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

#include "toolkit/core/platform/platform.h"

namespace toolkit::platform {
namespace {

std::int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

void FromStat(const struct stat& info, FileStatus& status) {
  status.ordinary = S_ISREG(info.st_mode);
  status.device = static_cast<std::uint64_t>(info.st_dev);
  status.inode = static_cast<std::uint64_t>(info.st_ino);
  status.size = static_cast<std::int64_t>(info.st_size);
  status.modified = Nanoseconds(info.st_mtim);
  status.changed = Nanoseconds(info.st_ctim);
}

// Whether what `fd` has open, opened without waiting, is an ordinary file;
// its reads are then made to wait again as any file's do (on a slow disk).
void CheckOrdinary(int fd, Opened& opened) {
  using Refusal = Opened::Refusal;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    opened.refusal = Refusal::kSystem;
    opened.error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    opened.refusal = Refusal::kFolder;
  } else if (!S_ISREG(info.st_mode)) {
    opened.refusal = Refusal::kNotOrdinary;
  } else {
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
      opened.refusal = Refusal::kSystem;
      opened.error = errno;
    }
  }
}

}  // namespace

void HoldClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1) {
      ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
  }
}

int Close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int Sync(int fd) {
  int result = 0;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

int OpenToKeepName(const QString& path, int& error) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  int fd = -1;
  do {
    fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) error = errno;
  return fd;
}

int Duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

int WriteAll(int fd, const char* bytes, qint64 size) {
  qint64 written = 0;
  while (written < size) {
    const ssize_t wrote =
        ::write(fd, bytes + written, static_cast<std::size_t>(size - written));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
    written += wrote;
  }
  return 0;
}

qint64 ReadSome(int fd, void* bytes, qint64 size, int& error) {
  ssize_t got = 0;
  do {
    got = ::read(fd, bytes, static_cast<std::size_t>(size));
  } while (got < 0 && errno == EINTR);
  if (got < 0) error = errno;
  return got;
}

Opened OpenToRead(const QString& path, bool only_file) {
  // A FIFO opened to be read waits for a writer, so it is opened without
  // waiting and its type asked of what was opened: a name given to a FIFO
  // after any earlier look at it cannot hang the read.
  Opened opened;
  const int flags = O_RDONLY | O_CLOEXEC | (only_file ? O_NONBLOCK : 0);
  do {
    opened.fd = ::open(QFile::encodeName(path).constData(), flags);
  } while (opened.fd < 0 && errno == EINTR);
  if (opened.fd < 0) {
    opened.refusal = Opened::Refusal::kSystem;
    opened.error = errno;
    return opened;
  }
  if (only_file) {
    CheckOrdinary(opened.fd, opened);
    if (opened.refusal != Opened::Refusal::kNone) {
      ::close(opened.fd);
      opened.fd = -1;
    }
  }
  return opened;
}

bool StatusOf(int fd, FileStatus& status) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  FromStat(info, status);
  return true;
}

bool StatusOf(const QString& path, FileStatus& status) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return false;
  FromStat(info, status);
  return true;
}

void KeepOwnerAndMode(const QString& target_path, int fd) {
  // Only root may give a file away, so elsewhere this changes nothing. The
  // mode is set again after that, as the save file sets it only roughly:
  // for root, who may write anything, it makes a read-only file writable.
  struct stat target {};
  struct stat copy {};
  if (::stat(QFile::encodeName(target_path).constData(), &target) != 0 ||
      ::fstat(fd, &copy) != 0) {
    return;
  }
  if (copy.st_uid != target.st_uid || copy.st_gid != target.st_gid) {
    if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
      // Not allowed: the copy stays the saver's, as any new file would.
    }
  }
  // Set-id bits included, which a change of owner clears.
  const mode_t mode = target.st_mode & 07777;
  if ((copy.st_mode & 07777) != mode || copy.st_uid != target.st_uid) {
    if (::fchmod(fd, mode) != 0) {
      // Not allowed: the copy keeps the mode the save file gave it.
    }
  }
}

int WhyNoCopy(const QString& path, const QString& folder) {
  // A file it may not write is refused before any copy is made.
  if (QFileInfo::exists(path) &&
      ::access(QFile::encodeName(path).constData(), W_OK) != 0) {
    return errno;
  }
  // Otherwise the copy could not be made in the folder: made again here,
  // to learn why.
  QByteArray probe =
      QFile::encodeName(folder + QStringLiteral("/.save-XXXXXX"));
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(probe.constData());
  return 0;
}

}  // namespace toolkit::platform
