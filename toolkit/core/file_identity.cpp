#include "toolkit/core/file_identity.h"

#include <QFileDevice>
#include <QString>
#include <chrono>

#include "toolkit/core/platform/platform.h"

namespace toolkit {
namespace {

// The coarsest step in which a file system here keeps modification times.
constexpr std::int64_t kClockStep = std::int64_t{2'000'000'000};

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// `noted` is taken before the system is asked, so that it is never later
// than what it describes.
std::optional<FileIdentity> FromStatus(bool told,
                                       const platform::FileStatus& status,
                                       std::int64_t noted) {
  if (!told || !status.ordinary) return std::nullopt;
  return FileIdentity{status.device,   status.inode,   status.size,
                      status.modified, status.changed, noted};
}

}  // namespace

bool FileIdentity::IsRecent() const { return modified >= noted - kClockStep; }

std::optional<FileIdentity> IdentityOf(const QFileDevice& file) {
  return IdentityOfDescriptor(file.handle());
}

std::optional<FileIdentity> IdentityOfDescriptor(int fd) {
  if (fd < 0) return std::nullopt;
  const std::int64_t noted = Now();
  platform::FileStatus status;
  const bool told = platform::StatusOf(fd, status);
  return FromStatus(told, status, noted);
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
  const std::int64_t noted = Now();
  platform::FileStatus status;
  const bool told = platform::StatusOf(path, status);
  return FromStatus(told, status, noted);
}

}  // namespace toolkit
