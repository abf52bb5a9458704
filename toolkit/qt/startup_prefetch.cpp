#include "toolkit/qt/startup_prefetch.h"

#include <utility>

#ifdef MAPTOOLS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace toolkit {

StartupPrefetch::StartupPrefetch() {
  std::promise<void> fonts_read;
  fonts_read_ = fonts_read.get_future();
  loader_ = std::thread([fonts_read = std::move(fonts_read)]() mutable {
#ifdef MAPTOOLS_HAVE_FONTCONFIG
    FcInit();
#endif
    fonts_read.set_value();
  });
}

}  // namespace toolkit
