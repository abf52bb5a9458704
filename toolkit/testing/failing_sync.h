#pragma once

#include <functional>

#include "toolkit/core/disk_sync.h"

namespace toolkit {

// While it lives, every sync to disk fails with the system's error number
// `error`, as on a file system that reports a failed write only when asked
// to sync; or, with kFolders, only the sync of a folder after a rename,
// while every file's sync succeeds. `on_sync` runs at each failing sync
// first, so that a test can look at the files at that moment. One at a
// time.
class FailingSync {
 public:
  enum class Fails { kEverySync, kFolders };

  explicit FailingSync(int error, std::function<void()> on_sync = {},
                       Fails which = Fails::kEverySync);
  ~FailingSync();

  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;

  // How many syncs were asked for that failed.
  int count() const { return count_; }

 private:
  static int Fail(int fd);

  int error_;
  std::function<void()> on_sync_;
  Fails which_;
  int count_ = 0;
  SyncCall previous_;
};

}  // namespace toolkit
