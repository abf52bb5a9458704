#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/core/file_identity.h"

namespace toolkit {

// The most a read takes, and what that stands for in the message that
// refuses more: "is larger than <what> (<size>)".
struct ReadLimit {
  qint64 bytes = 0;
  const char* what = "";  // as "a map can be"
};

// Everything a file held, or why it could not be read.
struct FileContents {
  std::vector<std::uint8_t> bytes;
  // The ordinary file on a disk that was read, taken before the read; empty
  // for a pipe, a device or standard input, and for a file whose length
  // changed while it was read.
  std::optional<FileIdentity> identity;
  // Why it could not be read, in words that follow the file's name: "is a
  // folder", "is empty", "is larger than ...", "cannot open: <the system's
  // reason>" or "cannot read: <the system's reason>"; empty when it was
  // read. The system's reason is strerror's, in the user's language.
  QString failure;

  bool ok() const { return failure.isEmpty(); }
  // The bytes read, as Qt takes them.
  QByteArrayView View() const {
    return {reinterpret_cast<const char*>(bytes.data()),
            static_cast<qsizetype>(bytes.size())};
  }
};

// Reads the file at `path` to its end, whatever it is: a file on a disk (in
// one read where its size is known; a file that grows meanwhile is read on),
// a FIFO or a device. Stops as soon as it has more than `limit` bytes, so
// that an endless device is refused without filling the memory.
FileContents ReadToEnd(const QString& path, const ReadLimit& limit);

// Reads a small file that the user names (a map view, a pins file) whole:
// only an ordinary file, of at most `limit` bytes. A pipe, a device or
// anything else that is no ordinary file is refused before anything is
// read from it ("is not an ordinary file (a pipe or a device)"), so that an
// endless one neither hangs nor fills the memory: it is opened without
// waiting, and what was opened is asked, not the name before; a longer file is
// refused as the read passes the limit. Otherwise as ReadToEnd.
FileContents ReadSmallFile(const QString& path, const ReadLimit& limit);

// Why the file at `path` cannot be opened to be read, worded as ReadToEnd
// words it ("is a folder", "cannot open: <the system's reason>"), for a
// reader of its own; empty when it can.
QString OpenFailure(const QString& path);

// The same on a descriptor that is already open, such as standard input's;
// it is left open.
FileContents ReadToEnd(int fd, const ReadLimit& limit);

}  // namespace toolkit
