// The Windows side of platform.h for files and streams, after the Win32 and
// C runtime documentation. Descriptors are the C runtime's; the system's
// handle behind one is asked where the runtime has no call of its own.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>

#include "toolkit/core/platform/platform.h"

namespace toolkit::platform {
namespace {

// The largest count the runtime's read and write take.
constexpr qint64 kLargestCall = INT_MAX;

std::wstring NativeName(const QString& path) {
  return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// The system's error number for what GetLastError() tells.
int ErrorNumberOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

// FILETIME counts 100 ns steps from 1601.
std::int64_t Nanoseconds(const LARGE_INTEGER& time) {
  constexpr std::int64_t k1970In1601 = 116444736000000000;
  return (time.QuadPart - k1970In1601) * 100;
}

bool StatusOfHandle(HANDLE handle, FileStatus& status) {
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO times{};
  if (handle == INVALID_HANDLE_VALUE ||
      !::GetFileInformationByHandle(handle, &info) ||
      !::GetFileInformationByHandleEx(handle, FileBasicInfo, &times,
                                      sizeof times)) {
    return false;
  }
  status.ordinary = ::GetFileType(handle) == FILE_TYPE_DISK &&
                    (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  status.device = info.dwVolumeSerialNumber;
  status.inode =
      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  status.size = static_cast<std::int64_t>(
      (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
  status.modified = Nanoseconds(times.LastWriteTime);
  // Renames and attribute changes move it too, as a status change does.
  status.changed = Nanoseconds(times.ChangeTime);
  return true;
}

}  // namespace

void HoldClosedStandardStreams() {
  for (const int fd : {kStandardInput, kStandardOutput, kStandardError}) {
    // -2: the program has no such stream (a window program has none).
    const intptr_t handle = ::_get_osfhandle(fd);
    if (handle == -1 || handle == -2) {
      ::_wopen(L"NUL", fd == kStandardInput ? _O_WRONLY : _O_RDONLY);
    }
  }
}

int Close(int fd) { return ::_close(fd) == 0 ? 0 : errno; }

int Sync(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return EBADF;
  return ::FlushFileBuffers(handle) ? 0 : ErrorNumberOf(::GetLastError());
}

int OpenToKeepName(const QString& path, int& error) {
  // FlushFileBuffers needs a handle that may write, which a folder cannot
  // give; the file itself can, and its flush writes out the file system's
  // log up to it, the rename that gave it its name included.
  const HANDLE handle =
      ::CreateFileW(NativeName(path).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = ErrorNumberOf(::GetLastError());
    return -1;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
  if (fd < 0) {
    error = errno;
    ::CloseHandle(handle);
  }
  return fd;
}

int Duplicate(int fd) { return ::_dup(fd); }

int WriteAll(int fd, const char* bytes, qint64 size) {
  qint64 written = 0;
  while (written < size) {
    const int wrote = ::_write(
        fd, bytes + written,
        static_cast<unsigned int>(std::min(size - written, kLargestCall)));
    if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
    written += wrote;
  }
  return 0;
}

qint64 ReadSome(int fd, void* bytes, qint64 size, int& error) {
  const int got = ::_read(
      fd, bytes, static_cast<unsigned int>(std::min(size, kLargestCall)));
  if (got < 0) error = errno;
  return got;
}

Opened OpenToRead(const QString& path, bool only_file) {
  using Refusal = Opened::Refusal;
  Opened opened;
  // The runtime cannot open a folder, so it is told by its name.
  if (QFileInfo(path).isDir()) {
    opened.refusal = only_file ? Refusal::kFolder : Refusal::kSystem;
    opened.error = EISDIR;
    return opened;
  }
  opened.fd =
      ::_wopen(NativeName(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (opened.fd < 0) {
    opened.refusal = Refusal::kSystem;
    opened.error = errno;
    return opened;
  }
  // A pipe or a device is no file on a disk; opening one does not wait.
  if (only_file && ::GetFileType(HandleOf(opened.fd)) != FILE_TYPE_DISK) {
    ::_close(opened.fd);
    opened.fd = -1;
    opened.refusal = Refusal::kNotOrdinary;
  }
  return opened;
}

bool StatusOf(int fd, FileStatus& status) {
  return StatusOfHandle(HandleOf(fd), status);
}

bool StatusOf(const QString& path, FileStatus& status) {
  // Asks for no access to the contents, so a file another program holds
  // open is still told; backup semantics let a folder be opened too, as
  // POSIX tells of one.
  const HANDLE handle = ::CreateFileW(
      NativeName(path).c_str(), FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool told = StatusOfHandle(handle, status);
  ::CloseHandle(handle);
  return told;
}

void KeepOwnerAndMode(const QString& /*target*/, int /*fd*/) {
  // A new file takes the folder's access list, as the file it replaces
  // did; there is no owner or mode to give it back.
}

int WhyNoCopy(const QString& /*path*/, const QString& /*folder*/) {
  // The save file words the system's reason itself here.
  return 0;
}

}  // namespace toolkit::platform
