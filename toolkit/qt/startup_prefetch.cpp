/*
 * Starts a thread that reads the font configuration and fulfils a promise when done; FontsNeeded
 * waits on its future, and the destructor joins.
 */
#include "toolkit/qt/startup_prefetch.h"

#include <utility>

#include "toolkit/core/platform/platform.h"

namespace toolkit {

StartupPrefetch::StartupPrefetch() {
  std::promise<void> fonts_read;
  fonts_read_ = fonts_read.get_future();
  loader_ = std::thread([fonts_read = std::move(fonts_read)]() mutable {
    platform::ReadFontConfiguration();
    fonts_read.set_value();
  });
}

}  // namespace toolkit
