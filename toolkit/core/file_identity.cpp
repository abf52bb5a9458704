#include "toolkit/core/file_identity.h"

#include <QFile>
#include <QFileDevice>
#include <QString>
#include <QtGlobal>
#include <chrono>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace toolkit {
namespace {

// The coarsest step in which a file system here keeps modification times.
constexpr std::int64_t kClockStep = std::int64_t{2'000'000'000};

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

#ifdef Q_OS_WIN
std::optional<FileIdentity> IdentityOfHandle(int fd) {
  // Taken before the system is asked, so that `noted` is never later than
  // what it describes.
  const std::int64_t noted = Now();
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == INVALID_HANDLE_VALUE ||
      ::GetFileType(handle) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  // 100 ns steps since 1601.
  constexpr std::int64_t kEpochIn1601 = 116444736000000000;
  const auto written = static_cast<std::int64_t>(
      (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
      info.ftLastWriteTime.dwLowDateTime);
  return FileIdentity{
      info.dwVolumeSerialNumber,
      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
      static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) |
                                info.nFileSizeLow),
      (written - kEpochIn1601) * 100,
      // This call tells no status-change time.
      (written - kEpochIn1601) * 100, noted};
}
#else
std::optional<FileIdentity> FromStat(const struct stat& info,
                                     std::int64_t noted) {
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{
      static_cast<std::uint64_t>(info.st_dev),
      static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::int64_t>(info.st_size),
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
          info.st_mtim.tv_nsec,
      static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 +
          info.st_ctim.tv_nsec,
      noted};
}
#endif

}  // namespace

bool FileIdentity::IsRecent() const { return modified >= noted - kClockStep; }

std::optional<FileIdentity> IdentityOf(const QFileDevice& file) {
  return IdentityOfDescriptor(file.handle());
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
  if (fd < 0) return std::nullopt;
#ifdef Q_OS_WIN
  return IdentityOfHandle(fd);
#else
  const std::int64_t noted = Now();
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return FromStat(info, noted);
#endif
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
#ifdef Q_OS_WIN
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return IdentityOfHandle(file.handle());
#else
  const std::int64_t noted = Now();
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return std::nullopt;
  }
  return FromStat(info, noted);
#endif
}

}  // namespace toolkit
