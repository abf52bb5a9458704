// The Windows side of platform.h for fonts: Qt asks the system for fonts
// when it needs them, with nothing to read ahead.

#include "toolkit/core/platform/platform.h"

namespace toolkit::platform {

void ReadFontConfiguration() {}

}  // namespace toolkit::platform
