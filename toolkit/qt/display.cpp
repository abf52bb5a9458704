#include "toolkit/qt/display.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace toolkit {
namespace {

// Only X11 and Wayland name their display in the environment; Windows and
// macOS always have one and set none of these variables.
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
constexpr bool kDisplayIsNamed = true;
#else
constexpr bool kDisplayIsNamed = false;
#endif

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool HasDisplay() {
  if (!kDisplayIsNamed) return true;
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") ||
         IsSet("QT_QPA_PLATFORM");
}

void ReportNoDisplay(const char* program) {
  std::fprintf(stderr,
               "%s needs a display to show its window, and none was found.\n"
               "Start it from a desktop session, or set DISPLAY (for example "
               "under xvfb-run).\n",
               program);
}

}  // namespace toolkit
