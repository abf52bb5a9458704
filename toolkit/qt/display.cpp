#include "toolkit/qt/display.h"

#include <cstdio>
#include <cstdlib>

namespace toolkit {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool HasDisplay() {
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
