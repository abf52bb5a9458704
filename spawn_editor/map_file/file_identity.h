#pragma once

#include <cstdint>
#include <optional>

class QFile;

namespace tarnwell {

// Which file a map was read from, so that a save that cannot replace the
// file whole writes into nothing but that very file. A plain value: equal
// identities name the same file at the same length.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;  // the file's number on its device
  std::int64_t size = 0;    // its length in bytes

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the ordinary file open in `file`. Empty for a pipe, a
// device or anything else that is no file on a disk, and when the system
// cannot tell.
std::optional<FileIdentity> IdentityOf(const QFile& file);

}  // namespace tarnwell
