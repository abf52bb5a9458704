#include "toolkit/core/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace toolkit {
namespace {

constexpr ReadLimit kSmall = {qint64{1} << 20, "a test file may be"};

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  }
  return bytes;
}

class ReadToEndTest : public ::testing::Test {
 protected:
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
  EXPECT_TRUE(contents.identity->IsRecent());
}

TEST_F(ReadToEndTest, WhatCannotBeReadSaysWhy) {
  const QString at_limit = Put("limit", Pattern(kSmall.bytes));
  const QString past_limit = Put("past", Pattern(kSmall.bytes + 1));
  const QString empty = Put("empty", {});
  QFile sparse(dir_.filePath("sparse"));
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
    const FileContents contents = ReadToEnd(ends[0], kSmall);
    ::close(ends[0]);
    writer.join();
    EXPECT_EQ(contents.failure.toStdString(), c.failure);
    EXPECT_FALSE(contents.identity.has_value());
    if (contents.ok()) {
      EXPECT_EQ(contents.bytes, bytes);
    }
  }
}

}  // namespace
}  // namespace toolkit
