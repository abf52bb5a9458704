// The POSIX side of platform.h for fonts: Qt reads its fonts through
// fontconfig, whose first use reads the whole configuration.

#ifdef MAPTOOLS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "toolkit/core/platform/platform.h"

namespace toolkit::platform {

void ReadFontConfiguration() {
#ifdef MAPTOOLS_HAVE_FONTCONFIG
  FcInit();
#endif
}

}  // namespace toolkit::platform
