#include "toolkit/qt/display.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(Q_OS_LINUX)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#endif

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

#if defined(Q_OS_LINUX)
// The number of a display on this machine (":0", ":1.0", "unix:2"); -1 for
// a display elsewhere or a name this does not know.
int LocalDisplayNumber(const std::string& name) {
  std::string rest = name;
  if (rest.starts_with("unix:")) rest.erase(0, 4);
  if (!rest.starts_with(":") || rest.size() < 2) return -1;
  int number = 0;
  for (std::size_t i = 1; i < rest.size() && rest[i] != '.'; ++i) {
    if (rest[i] < '0' || rest[i] > '9' || number > 100000) return -1;
    number = number * 10 + (rest[i] - '0');
  }
  return number;
}

// Whether an X server listens for local display `number`. Its socket file
// is enough where it exists: connecting to find out would count as a client,
// and a server that resets when its last client leaves would reset just as
// the window connects. Only without the file is the abstract socket, which
// some servers use alone, tried.
bool LocalServerListens(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return true;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // cannot tell: let Qt try
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, path.data(), path.size());
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  const bool listens =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(fd);
  return listens;
}
#endif

// Qt ends the program with an abort when the X server named cannot be
// reached, so a local one that is plainly not there is caught first.
bool CanReachNamedDisplay() {
#if defined(Q_OS_LINUX)
  if (IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return true;
  const int number = LocalDisplayNumber(std::getenv("DISPLAY"));
  return number < 0 || LocalServerListens(number);
#else
  return true;
#endif
}

}  // namespace

bool HasDisplay() {
  if (!kDisplayIsNamed) return true;
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") &&
      !IsSet("QT_QPA_PLATFORM")) {
    return false;
  }
  return CanReachNamedDisplay();
}

void ReportNoDisplay(const char* program) {
  std::fprintf(stderr,
               "%s needs a display to show its window, and none was found "
               "or could be reached.\n"
               "Start it from a desktop session, or set DISPLAY (for example "
               "under xvfb-run).\n",
               program);
}

}  // namespace toolkit
