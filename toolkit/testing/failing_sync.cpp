/*
 * Swaps the disk sync call for Fail while a FailingSync lives, and puts the previous call back
 * when it is destroyed. Fail is static, so it reaches the instance's settings through g_active,
 * which is why only one may live at a time.
 */
#include "toolkit/testing/failing_sync.h"

#include <sys/stat.h>

#include <utility>

namespace toolkit {
namespace {

FailingSync* g_active = nullptr;

}  // namespace

FailingSync::FailingSync(int error, std::function<void()> on_sync, Fails which)
    : error_(error),
      on_sync_(std::move(on_sync)),
      which_(which),
      previous_(ReplaceSyncCall(&FailingSync::Fail)) {
  g_active = this;
}

FailingSync::~FailingSync() {
  ReplaceSyncCall(previous_);
  g_active = nullptr;
}

int FailingSync::Fail(int fd) {
  if (g_active->which_ == Fails::kFolders) {
    struct stat info {};
    // With kFolders, a descriptor that fstat rejects or that is not a folder goes to the previous
    // sync call and is not counted.
    if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
      return g_active->previous_(fd);
    }
  }
  ++g_active->count_;
  if (g_active->on_sync_) g_active->on_sync_();
  return g_active->error_;
}

}  // namespace toolkit
