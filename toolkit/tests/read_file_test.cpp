/*
 * Tests ReadToEnd, given a path or an open descriptor, and ReadSmallFile, against a ReadLimit of 1
 * MiB whose phrase appears in the "is larger than" failure. A result holds either the bytes with
 * the file's identity, or a failure text with no bytes and no identity. Pipe reads never carry an
 * identity. Pipes are fed by a writer thread while being read. The last test races renames that
 * swap one name between a file and a FIFO, to show that ReadSmallFile never blocks on the FIFO. It
 * relies on POSIX calls and paths.
 */
#include "toolkit/core/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace toolkit {
namespace {

// The limit is 1 << 20 = 1048576 bytes; failures print it as "(1 MiB)" after the given phrase.
constexpr ReadLimit kSmall = {qint64{1} << 20, "a test file may be"};

// The i/251 term keeps the bytes from simply repeating every 256. For example, i = 251 gives 1757
// + 1 = 1758, stored as 222.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  }
  return bytes;
}

class ReadToEndTest : public ::testing::Test {
 protected:
  // Returns the path of a file holding exactly these bytes; the QFile closes it when it goes out
  // of scope.
  QString Put(const QString& name, const std::vector<std::uint8_t>& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<qint64>(bytes.size()));
    return path;
  }

  QTemporaryDir dir_;
};

TEST_F(ReadToEndTest, AFileIsReadWholeWithItsIdentity) {
  const std::vector<std::uint8_t> bytes = Pattern(300'000);
  const QString path = Put("a.map", bytes);
  const FileContents contents = ReadToEnd(path, kSmall);
  ASSERT_TRUE(contents.ok()) << contents.failure.toStdString();
  EXPECT_EQ(contents.bytes, bytes);
  ASSERT_TRUE(contents.identity.has_value());
  EXPECT_EQ(contents.identity, IdentityOf(path));
  // A file written moments ago is expected to count as recent.
  EXPECT_TRUE(contents.identity->IsRecent());
}

TEST_F(ReadToEndTest, WhatCannotBeReadSaysWhy) {
  // Exactly 1048576 bytes reads but 1048577 fails, so the limit is inclusive.
  const QString at_limit = Put("limit", Pattern(kSmall.bytes));
  const QString past_limit = Put("past", Pattern(kSmall.bytes + 1));
  const QString empty = Put("empty", {});
  QFile sparse(dir_.filePath("sparse"));
  // Resizing to 1 << 40 bytes writes no data. The file is large only by its reported size, which
  // is what the refusal must use.
  ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) &&
              sparse.resize(qint64{1} << 40));
  sparse.close();
  const struct {
    QString path;
    const char* failure;  // empty: read
  } cases[] = {
      {at_limit, ""},
      {past_limit, "is larger than a test file may be (1 MiB)"},
      // Refused by its size, never read.
      {sparse.fileName(), "is larger than a test file may be (1 MiB)"},
      // Endless: refused as it passes the limit.
      {"/dev/zero", "is larger than a test file may be (1 MiB)"},
      {empty, "is empty"},
      {"/dev/null", "is empty"},
      {dir_.path(), "is a folder"},
      {dir_.filePath("missing"), "cannot open: No such file or directory"},
  };
  // Failure texts must match exactly, and every failed read must come with no bytes and no
  // identity.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const FileContents contents = ReadToEnd(c.path, kSmall);
    EXPECT_EQ(contents.failure.toStdString(), c.failure);
    if (!contents.ok()) {
      EXPECT_TRUE(contents.bytes.empty());
      EXPECT_FALSE(contents.identity.has_value());
    }
  }
}

// Zeros from `from` to `to`, the rest a pattern: runs of zeros are kept
// by their length alone, and must read back in their place.
std::vector<std::uint8_t> WithZeros(std::size_t size, std::size_t from,
                                    std::size_t to) {
  std::vector<std::uint8_t> bytes = Pattern(size);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(to), 0);
  return bytes;
}

TEST_F(ReadToEndTest, APipeIsReadToItsEndAndUpToTheLimit) {
  // Converted once to size_t to size the byte vectors.
  const auto limit = static_cast<std::size_t>(kSmall.bytes);
  // Far more than a pipe holds at once, fed while it is read.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* failure;
  } cases[] = {
      {"as much as the limit", Pattern(limit), ""},
      {"zeros in the middle", WithZeros(limit, 1000, limit - 1000), ""},
      {"zeros at the end", WithZeros(300'000, 70'000, 300'000), ""},
      {"only zeros", std::vector<std::uint8_t>(limit), ""},
      {"one byte past the limit", Pattern(limit + 1),
       "is larger than a test file may be (1 MiB)"},
      {"zeros past the limit", std::vector<std::uint8_t>(limit + 1),
       "is larger than a test file may be (1 MiB)"},
      {"nothing", {}, "is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::vector<std::uint8_t>& bytes = c.bytes;
    // The cases hold far more than a pipe holds at once, so the writer must run on its own thread
    // while ReadToEnd drains the read end.
    std::thread writer([&] {
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t put =
            ::write(ends[1], bytes.data() + done, bytes.size() - done);
        if (put <= 0) break;  // the reader has stopped
        done += static_cast<std::size_t>(put);
      }
      ::close(ends[1]);
    });
    // ReadToEnd is given the read end itself, not a path. The writer is joined only after the
    // read, because it must keep feeding the pipe during it.
    const FileContents contents = ReadToEnd(ends[0], kSmall);
    ::close(ends[0]);
    writer.join();
    EXPECT_EQ(contents.failure.toStdString(), c.failure);
    // Even a successful pipe read has no identity, and its bytes must include every zero run in
    // its place.
    EXPECT_FALSE(contents.identity.has_value());
    if (contents.ok()) {
      EXPECT_EQ(contents.bytes, bytes);
    }
  }
}

TEST_F(ReadToEndTest, ASmallFileIsOnlyAnOrdinaryFile) {
  const QString fifo = dir_.filePath("fifo");
  // Mode 0600 FIFO; QFile::link then makes a symbolic link to it, which must be refused as well,
  // not followed into a wait.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir_.filePath("link");
  ASSERT_TRUE(QFile::link(fifo, link));
  const struct {
    QString path;
    const char* failure;  // empty: read
  } cases[] = {
      {Put("a.mvf", Pattern(1000)), ""},
      // Neither waits for a writer.
      {fifo, "is not an ordinary file (a pipe or a device)"},
      {link, "is not an ordinary file (a pipe or a device)"},
      {"/dev/zero", "is not an ordinary file (a pipe or a device)"},
      {dir_.path(), "is a folder"},
      {dir_.filePath("missing"), "cannot open: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const FileContents contents = ReadSmallFile(c.path, kSmall);
    EXPECT_EQ(contents.failure.toStdString(), c.failure);
    // Only the one ordinary file succeeds, with its 1000 bytes; every failure yields none.
    EXPECT_EQ(contents.bytes.size(), contents.ok() ? 1000u : 0u);
  }
}

// The name is given to a FIFO and back, over and over, while it is read: a
// look at the name before opening it would now and then let the FIFO
// through, and the read would wait for a writer that never comes.
TEST_F(ReadToEndTest, ASmallFileSwappedForAFifoNeverHangs) {
  const QByteArray file = QFile::encodeName(Put("file", Pattern(1000)));
  const QByteArray fifo = QFile::encodeName(dir_.filePath("fifo"));
  const QByteArray next = QFile::encodeName(dir_.filePath("next"));
  const QByteArray name = QFile::encodeName(dir_.filePath("name"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  // "name" starts as a hard link to the ordinary file. The swapper hard-links the FIFO or the file
  // as "next" and renames it over "name", so the name always exists and switches kind at once.
  ASSERT_EQ(::link(file.constData(), name.constData()), 0);
  std::atomic<bool> done = false;
  std::thread swapper([&] {
    for (bool to_fifo = true; !done; to_fifo = !to_fifo) {
      ::link(to_fifo ? fifo.constData() : file.constData(), next.constData());
      ::rename(next.constData(), name.constData());
    }
  });
  // Set free by a writer, should a read wait for one.
  std::atomic<int> reads = 0;
  std::atomic<bool> waited = false;
  // Every 500 ms, if reads has not advanced, the reader may be stuck. The watchdog opens the FIFO
  // for writing without blocking, which succeeds only while a reader holds it, then records that a
  // read waited and closes it to release that reader.
  std::thread watchdog([&] {
    int seen = -1;
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      // Progress since the last look: the watchdog records the count and waits again.
      if (done || reads != seen) {
        seen = reads;
        continue;
      }
      // Opens only while the FIFO is open to be read.
      const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
      // Fails (ENXIO) when no one has the FIFO open for reading, so there is no stuck read to
      // release.
      if (writer < 0) continue;
      waited = true;
      ::close(writer);
    }
  });
  // Reads for 1.5 s, or until a wait has been caught.
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  int refused = 0;
  while (std::chrono::steady_clock::now() < until && !waited) {
    const FileContents contents =
        ReadSmallFile(QFile::decodeName(name), kSmall);
    if (!contents.ok()) {
      EXPECT_EQ(contents.failure.toStdString(),
                "is not an ordinary file (a pipe or a device)");
      ++refused;
    } else {
      EXPECT_EQ(contents.bytes, Pattern(1000));
    }
    ++reads;
  }
  done = true;
  swapper.join();
  watchdog.join();
  EXPECT_FALSE(waited) << "a read waited for a writer after " << reads
                       << " reads";
  // At least one refusal proves the reads really met the FIFO, so the race was exercised.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace toolkit
