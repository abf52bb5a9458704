#include "maptool/cli/io/map_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "maptool/cli/io/console.h"
#include "spawn_editor/map_file/file_identity.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/map_reader.h"

namespace maptool {
namespace {

// What a pipe or a growing file adds is read in pieces of this size, joined
// once at the end: a pipe never takes more than twice its bytes.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

std::string SystemReason(int error) {
  return std::generic_category().message(error);
}

// A failure to read, with its message.
struct ReadFailure {
  std::string reason;
};

// Fills `bytes` from `fd` until it is full or the file ends; returns how
// many it read.
std::size_t ReadInto(int fd, std::uint8_t* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, bytes + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw ReadFailure{"cannot read: " + SystemReason(errno)};
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// A file picked by mistake can be far too large to hold.
ReadFailure TooLarge(std::size_t size) {
  return {"too large to read" +
          (size > 0 ? " (" + std::to_string(size) + " bytes)" : std::string())};
}

// Everything `fd` gives until its end. A file's size is only where the
// reading starts: pipes, FIFOs and devices tell none, and a file may grow.
std::vector<std::uint8_t> ReadToEnd(int fd) {
  struct stat info {};
  const bool is_file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::size_t expected = is_file ? static_cast<std::size_t>(info.st_size) : 0;
  try {
    std::vector<std::uint8_t> bytes(expected);
    bytes.resize(ReadInto(fd, bytes.data(), bytes.size()));
    if (is_file && bytes.size() < expected) return bytes;

    std::vector<std::vector<std::uint8_t>> pieces;
    std::size_t added = 0;
    for (;;) {
      std::vector<std::uint8_t> piece(kPieceSize);
      piece.resize(ReadInto(fd, piece.data(), piece.size()));
      if (piece.empty()) break;
      added += piece.size();
      pieces.push_back(std::move(piece));
    }
    expected = bytes.size() + added;
    bytes.reserve(expected);
    for (const auto& piece : pieces) {
      bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
  } catch (const std::bad_alloc&) {
    throw TooLarge(expected);
  } catch (const std::length_error&) {
    throw TooLarge(expected);
  }
}

// The identity of the file open at `fd` as the writer compares it, so that
// a save that must write in place writes into nothing but this file.
std::optional<tarnwell::FileIdentity> Identity(int fd) {
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    return std::nullopt;
  }
  return tarnwell::IdentityOf(file);
}

tarnwell::SpawnTable ReadTable(const QString& path) {
  if (IsStandardStream(path)) {
    return tarnwell::ParseSpawnTable(ReadToEnd(STDIN_FILENO));
  }
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ReadFailure{"cannot open: " + SystemReason(errno)};
  std::optional<tarnwell::FileIdentity> identity;
  std::vector<std::uint8_t> bytes;
  try {
    identity = Identity(fd);
    bytes = ReadToEnd(fd);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  tarnwell::SpawnTable table = tarnwell::ParseSpawnTable(std::move(bytes));
  // A file that changed length while it was read is not the one the
  // identity describes.
  if (identity &&
      identity->size == static_cast<std::int64_t>(table.MapImage.size())) {
    table.Source = identity;
  }
  return table;
}

}  // namespace

std::int64_t AxisOffset(const tarnwell::SpawnTable& table, std::size_t k,
                        std::size_t axis) {
  return table.SpawnTableOffset +
         tarnwell::kSpawnRecordSize * static_cast<std::int64_t>(k) +
         4 * static_cast<std::int64_t>(axis);
}

bool IsStandardStream(const QString& path) {
  return path == QLatin1String("-");
}

QString InputName(const QString& path) {
  return IsStandardStream(path) ? QStringLiteral("standard input") : path;
}

QString OutputName(const QString& path) {
  return IsStandardStream(path) ? QStringLiteral("standard output") : path;
}

bool IsStream(const QString& path) {
  if (IsStandardStream(path)) return true;
  const QFileInfo info(path);
  return info.exists() && !info.isFile();
}

CommandError NoPlaceToWrite(const QString& map) {
  return UsageError(
      "not a file that can be written back; give --output FILE, or --output "
      "- for standard output",
      InputName(map));
}

std::string NoSuchSpawn(const std::string& spawn, const std::string& option,
                        std::uint32_t count) {
  std::string text = "there is no spawn " + spawn;
  if (!option.empty()) text += " (" + option + ")";
  text += ": the map has " + std::to_string(count) +
          (count == 1 ? " spawn" : " spawns");
  if (count > 0) text += ", 0 to " + std::to_string(count - 1);
  return text;
}

bool IsSameFile(const QString& a, const QString& b) {
  struct stat a_info {};
  struct stat b_info {};
  if (::stat(QFile::encodeName(a).constData(), &a_info) == 0 &&
      ::stat(QFile::encodeName(b).constData(), &b_info) == 0) {
    return a_info.st_dev == b_info.st_dev && a_info.st_ino == b_info.st_ino;
  }
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
         QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

void RequireStandardInputOnce(const QStringList& paths) {
  if (std::count_if(paths.begin(), paths.end(), IsStandardStream) > 1) {
    throw UsageError("standard input (-) given more than once");
  }
}

std::string TryReadMap(const QString& path, tarnwell::SpawnTable& table) {
  try {
    table = ReadTable(path);
  } catch (const ReadFailure& failure) {
    return failure.reason;
  } catch (const tarnwell::MapError& e) {
    return std::string("not a map: ") + e.what();
  }
  return {};
}

tarnwell::SpawnTable ReadMap(const QString& path) {
  tarnwell::SpawnTable table;
  const std::string failure = TryReadMap(path, table);
  if (!failure.empty()) throw CommandError(InputName(path), failure);
  return table;
}

std::array<std::string, 3> StoredHex(const tarnwell::SpawnTable& table,
                                     std::size_t k) {
  std::array<std::string, 3> hex;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    hex[axis] =
        tarnwell::ReadHexBytes(table.MapImage, AxisOffset(table, k, axis), 4);
  }
  return hex;
}

std::array<std::uint8_t, 12> StoredBytes(const tarnwell::SpawnTable& table,
                                         std::size_t k) {
  const auto bytes =
      tarnwell::ImageBytes(table.MapImage, AxisOffset(table, k, 0), 12,
                           "spawn " + std::to_string(k));
  std::array<std::uint8_t, 12> stored{};
  std::copy(bytes.begin(), bytes.end(), stored.begin());
  return stored;
}

}  // namespace maptool
