#include "toolkit/core/read_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

#include "toolkit/core/platform/platform.h"
#include "toolkit/core/system_reason.h"

namespace toolkit {
namespace {

// What a pipe or a growing file adds is read in pieces, joined once at the
// end: a pipe never takes more than twice its bytes. They grow from the
// first size to the largest, so that a long stream costs few pieces.
constexpr qint64 kFirstPiece = qint64{1} << 16;
constexpr qint64 kLargestPiece = qint64{1} << 26;

// A piece of a stream, its bytes left unset until read. A piece of zeros
// alone (padding in a map, or an endless device of them) keeps no bytes.
struct Piece {
  std::unique_ptr<std::uint8_t[]> bytes;  // null: `size` zeros
  qint64 size = 0;
};

bool IsAllZero(const std::uint8_t* bytes, qint64 size) {
  return size == 0 || (bytes[0] == 0 &&
                       std::memcmp(bytes, bytes + 1,
                                   static_cast<std::size_t>(size - 1)) == 0);
}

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

// Reads what `file` gives of `size` bytes at most, -1 on failure with the
// reason in `failure`. On the descriptor itself, so that the failure keeps
// the system's reason.
qint64 ReadSome(QFile& file, std::uint8_t* bytes, qint64 size,
                QString& failure) {
  int error = 0;
  const qint64 got = platform::ReadSome(file.handle(), bytes, size, error);
  if (got < 0) failure = QStringLiteral("cannot read: ") + SystemReason(error);
  return got;
}

QString NotOrdinary() {
  return QStringLiteral("is not an ordinary file (a pipe or a device)");
}

// Opens `path` for reading into `file`; the reason when it cannot. With
// `only_file`, only an ordinary file is opened, and a FIFO cannot hang it.
QString Open(const QString& path, QFile& file, bool only_file = false) {
  const QString cannot = QStringLiteral("cannot open: ");
  using Refusal = platform::Opened::Refusal;
  const platform::Opened opened = platform::OpenToRead(path, only_file);
  switch (opened.refusal) {
    case Refusal::kNone:
      break;
    case Refusal::kSystem:
      return cannot + SystemReason(opened.error);
    case Refusal::kFolder:
      return QStringLiteral("is a folder");
    case Refusal::kNotOrdinary:
      return NotOrdinary();
  }
  if (!file.open(opened.fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                 QFileDevice::AutoCloseHandle)) {
    platform::Close(opened.fd);
    return cannot + file.errorString();
  }
  return {};
}

// Fills `bytes` from `file` until it is full or the file ends; false with
// the reason on a failed read.
bool ReadInto(QFile& file, std::uint8_t* bytes, qint64 size, qint64& done,
              QString& failure) {
  done = 0;
  while (done < size) {
    const qint64 got = ReadSome(file, bytes + done, size - done, failure);
    if (got < 0) return false;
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
    std::vector<Piece> pieces;
    // Where each piece is read; kept by a piece that holds more than zeros.
    std::unique_ptr<std::uint8_t[]> scratch;
    qint64 scratch_size = 0;
    qint64 piece_size = kFirstPiece;
    for (bool is_ended = total < expected; !is_ended;) {
      if (!scratch || scratch_size < piece_size) {
        scratch = std::make_unique_for_overwrite<std::uint8_t[]>(
            static_cast<std::size_t>(piece_size));
        scratch_size = piece_size;
      }
      qint64 got = 0;
      if (!ReadInto(file, scratch.get(), piece_size, got, failure)) {
        return failure;
      }
      total += got;
      // Checked as it passes the limit: an endless device never ends.
      if (total > limit.bytes) return TooLarge(limit);
      is_ended = got < piece_size;
      if (IsAllZero(scratch.get(), got)) {
        if (got > 0) pieces.push_back({nullptr, got});
      } else {
        pieces.push_back({std::move(scratch), got});
      }
      piece_size = std::min(piece_size * 2, kLargestPiece);
    }
    bytes.reserve(static_cast<std::size_t>(total));
    for (const Piece& piece : pieces) {
      if (piece.bytes) {
        bytes.insert(bytes.end(), piece.bytes.get(),
                     piece.bytes.get() + piece.size);
      } else {
        bytes.resize(bytes.size() + static_cast<std::size_t>(piece.size));
      }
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

QString OpenFailure(const QString& path) {
  if (QFileInfo(path).isDir()) return QStringLiteral("is a folder");
  QFile file;
  return Open(path, file);
}

FileContents ReadToEnd(const QString& path, const ReadLimit& limit) {
  if (QFileInfo(path).isDir()) return {{}, {}, QStringLiteral("is a folder")};
  QFile file;
  const QString failure = Open(path, file);
  if (!failure.isEmpty()) return {{}, {}, failure};
  return Read(file, limit);
}

FileContents ReadSmallFile(const QString& path, const ReadLimit& limit) {
  QFile file;
  const QString failure = Open(path, file, true);
  if (!failure.isEmpty()) return {{}, {}, failure};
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
