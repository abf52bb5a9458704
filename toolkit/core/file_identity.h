#pragma once

#include <cstdint>
#include <optional>

class QFileDevice;
class QString;

namespace toolkit {

// Which file on a disk, and in which state as far as the system tells:
// equal identities name the same file at the same length, modification
// time and status-change time. A program may put a file's modification time
// back after writing it (cp -p, rsync -t, touch -r); the status-change time
// it cannot set, so a rewrite in place shows there whatever the other
// times say. `noted` says when the identity was taken and takes no part in
// the comparison.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;    // the file's number on its device
  std::int64_t size = 0;      // its length in bytes
  std::int64_t modified = 0;  // its last change, ns since the epoch
  std::int64_t changed = 0;   // its last change of status or contents, ns
  std::int64_t noted = 0;     // when this was taken, ns since the epoch

  // Whether both name the same file, whatever its state.
  bool IsSameFile(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }

  // Whether a change made right after this was taken could leave the
  // modification time as it was: file systems keep time in coarse steps
  // (two seconds on some), so a file changed within one step of `noted`
  // must be compared by its bytes.
  bool IsRecent() const;

  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.IsSameFile(b) && a.size == b.size && a.modified == b.modified &&
           a.changed == b.changed;
  }
};

// The identity of the ordinary file open in `file`. Empty for a pipe, a
// device or anything else that is no file on a disk, and when the system
// cannot tell.
std::optional<FileIdentity> IdentityOf(const QFileDevice& file);

// The same for an open descriptor, such as a copy of one that a rename has
// since given another name.
std::optional<FileIdentity> IdentityOfDescriptor(int fd);

// The same for the file at `path`, following links.
std::optional<FileIdentity> IdentityOf(const QString& path);

}  // namespace toolkit
