/*
 * Gives an identity for an already open file from its operating-system handle: the device or
 * volume, the file's number within it, and its size. It yields nothing when the file is not open,
 * the query fails, or the handle is no regular disk file, such as a directory, pipe or device.
 */
#include "spawn_editor/map_file/file_identity.h"

#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace tarnwell {

std::optional<FileIdentity> IdentityOf(const QFile& file) {
  const int fd = file.handle();
  if (fd < 0) return std::nullopt;
#ifdef Q_OS_WIN
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == INVALID_HANDLE_VALUE ||
      ::GetFileType(handle) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  // Each pair of 32-bit halves is joined into one 64-bit value; a high part of 1 and a low part of
  // 5 give 4294967301.
  return FileIdentity{
      info.dwVolumeSerialNumber,
      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
      static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) |
                                info.nFileSizeLow)};
#else
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(info.st_size)};
#endif
}

}  // namespace tarnwell
