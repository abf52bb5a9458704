#pragma once

// What the system offers differently on POSIX and on Windows, in one place:
// posix_*.cpp and windows_*.cpp beside this give each side, and CMake picks
// one. Everything above calls only these and stays the same on both.

#include <QString>
#include <QtGlobal>
#include <cstdint>

namespace toolkit::platform {

// The standard streams' descriptors.
inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// A standard stream the program was started without is held by the null
// device, opened the wrong way round, before anything else is opened: no
// file the program opens can take its number and get its output, and
// writing to it still fails as it should.
void HoldClosedStandardStreams();

// Closes a descriptor: 0, or the system's error number.
int Close(int fd);

// Makes what was written to `fd` reach the disk: 0, or the system's error
// number.
int Sync(int fd);

// A descriptor whose Sync() keeps the name a rename just gave `path`, -1
// with the system's error number in `error` when it cannot be opened. Close it
// after. POSIX keeps names in the folder, so this is the folder; Windows
// cannot flush a folder, and flushing the renamed file itself writes out
// the file system's log with the rename in it.
int OpenToKeepName(const QString& path, int& error);

// Whether a descriptor of a file may stay open while the file is renamed
// over another. Windows refuses the rename, so the identity of a file just
// saved is taken by its name there.
inline constexpr bool kCanRenameOpenFile =
#ifdef Q_OS_WIN
    false;
#else
    true;
#endif

// A second descriptor of what `fd` has open, closed on exec; -1 when the
// system gives none.
int Duplicate(int fd);

// Writes `size` bytes from `bytes` whole: 0, or the system's error number
// (ENOSPC when the system writes nothing without saying why).
int WriteAll(int fd, const char* bytes, qint64 size);

// Reads up to `size` bytes: how many (0 at the end), or -1 with the system's
// error number in `error`.
qint64 ReadSome(int fd, void* bytes, qint64 size, int& error);

// How opening a file to read went.
struct Opened {
  enum class Refusal {
    kNone,
    kSystem,       // the system's error number is in `error`
    kFolder,       // it is a folder
    kNotOrdinary,  // a pipe or a device, where only a file was wanted
  };
  int fd = -1;
  Refusal refusal = Refusal::kNone;
  int error = 0;
};

// Opens `path` to read. With `only_file`, only an ordinary file is opened,
// and never waits for a writer as a FIFO would make it.
Opened OpenToRead(const QString& path, bool only_file);

// What the system tells of the file behind a descriptor or a name, as the
// file's identity holds it. `ordinary` is false for a folder, a pipe, a
// device or anything else that is no file on a disk.
struct FileStatus {
  bool ordinary = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0;  // ns since 1970
  std::int64_t changed = 0;   // ns since 1970
};

// False when the system cannot tell.
bool StatusOf(int fd, FileStatus& status);
bool StatusOf(const QString& path, FileStatus& status);

// Before a save replaces the file at `target` with the copy open in `fd`:
// gives the copy the target's owner and mode where the system has them and
// allows it (a save under sudo would otherwise leave the user's file to
// root).
void KeepOwnerAndMode(const QString& target, int fd);

// Why no copy can be made to replace the file at `path` in `folder`: the
// system's error number, 0 when it tells no more than the failed attempt
// did.
int WhyNoCopy(const QString& path, const QString& folder);

// Reads the font configuration ahead, so that the window's first text does
// not wait for it; nothing where fonts need no such reading. Defined in
// toolkit_platform_fonts, which only the window programs link.
void ReadFontConfiguration();

}  // namespace toolkit::platform
