#include "toolkit/core/read_file.h"

#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <exception>
#include <utility>

namespace toolkit {
namespace {

// What a pipe or a growing file adds is read in pieces of this size, joined
// once at the end: a pipe never takes more than twice its bytes.
constexpr qint64 kPieceSize = qint64{1} << 20;

QString SizeText(qint64 bytes) {
  constexpr qint64 kMiB = qint64{1} << 20;
  constexpr qint64 kGiB = qint64{1} << 30;
  if (bytes % kGiB == 0) return QStringLiteral("%1 GiB").arg(bytes / kGiB);
  if (bytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
  return QStringLiteral("%1 bytes").arg(bytes);
}

QString TooLarge(const ReadLimit& limit) {
  return QStringLiteral("is larger than %1 (%2)")
      .arg(QLatin1String(limit.what), SizeText(limit.bytes));
}

QString NoMemory(qint64 size) {
  return QStringLiteral("cannot read: there is not enough memory for %1")
      .arg(SizeText(size));
}

QString CannotRead(const QFile& file) {
  return QStringLiteral("cannot read: ") + file.errorString();
}

// Fills `bytes` from `file` until it is full or the file ends; false with
// the reason on a failed read.
bool ReadInto(QFile& file, std::uint8_t* bytes, qint64 size, qint64& done,
              QString& failure) {
  done = 0;
  while (done < size) {
    const qint64 got =
        file.read(reinterpret_cast<char*>(bytes + done), size - done);
    if (got < 0) {
      failure = CannotRead(file);
      return false;
    }
    if (got == 0) break;
    done += got;
  }
  return true;
}

// Reads `file` to its end into `bytes`, starting with the `expected` bytes
// its size promises. The reason when it fails, empty when it does not.
QString ReadAll(QFile& file, qint64 expected, const ReadLimit& limit,
                std::vector<std::uint8_t>& bytes) {
  if (expected > limit.bytes) return TooLarge(limit);
  qint64 total = 0;
  try {
    // A file's size is only where the reading starts: a file may grow, and
    // pipes, FIFOs and devices tell none.
    bytes.resize(static_cast<std::size_t>(expected));
    QString failure;
    if (!ReadInto(file, bytes.data(), expected, total, failure)) {
      return failure;
    }
    bytes.resize(static_cast<std::size_t>(total));
    std::vector<std::vector<std::uint8_t>> pieces;
    for (bool is_ended = total < expected; !is_ended;) {
      std::vector<std::uint8_t> piece(static_cast<std::size_t>(kPieceSize));
      qint64 got = 0;
      if (!ReadInto(file, piece.data(), kPieceSize, got, failure)) {
        return failure;
      }
      total += got;
      // Checked as it passes the limit: an endless device never ends.
      if (total > limit.bytes) return TooLarge(limit);
      piece.resize(static_cast<std::size_t>(got));
      if (!piece.empty()) pieces.push_back(std::move(piece));
      is_ended = got < kPieceSize;
    }
    bytes.reserve(static_cast<std::size_t>(total));
    for (const auto& piece : pieces) {
      bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
  } catch (const std::exception&) {
    // Held by others, the memory may run out before the limit.
    return NoMemory(qMax(expected, total));
  }
  return bytes.empty() ? QStringLiteral("is empty") : QString();
}

FileContents Read(QFile& file, const ReadLimit& limit) {
  FileContents contents;
  contents.identity = IdentityOf(file);
  contents.failure =
      ReadAll(file, contents.identity ? contents.identity->size : 0, limit,
              contents.bytes);
  if (!contents.ok()) {
    contents.bytes = {};
    contents.identity.reset();
  } else if (contents.identity &&
             contents.identity->size !=
                 static_cast<qint64>(contents.bytes.size())) {
    contents.identity.reset();
  }
  return contents;
}

}  // namespace

FileContents ReadToEnd(const QString& path, const ReadLimit& limit) {
  if (QFileInfo(path).isDir()) return {{}, {}, QStringLiteral("is a folder")};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return {{}, {}, QStringLiteral("cannot open: ") + file.errorString()};
  }
  return Read(file, limit);
}

FileContents ReadToEnd(int fd, const ReadLimit& limit) {
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                 QFileDevice::DontCloseHandle)) {
    return {{}, {}, QStringLiteral("cannot open: ") + file.errorString()};
  }
  return Read(file, limit);
}

}  // namespace toolkit
