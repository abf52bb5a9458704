// Start-up of both programs, each in a fresh process started from here, to
// the moment the user has what the start was for: Tarnwell started with a
// 64 MiB map on its command line until its spawn list is filled and shown,
// Ostrav until its first paint. Each is held against its floor, started the
// same way in the same run: a bare Qt window (plus, for Tarnwell, the core
// read of the same map). Ostrav's wall time is held against a bare window
// that shows one line of text, since the first text reads the system's
// whole font configuration, which a window without text never reads before
// its first paint; its processor time against the bare window without
// text. Medians of alternating runs; printed as ratios with their targets.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "coord_finder/ostrav_program.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "spawn_editor/tarnwell_program.h"

namespace {

constexpr std::int64_t kMapSize = std::int64_t{64} << 20;
constexpr int kSpawnCount = 2000;
// Runs of each kind; RUNS=n in the environment asks for another number.
const int kRuns = std::max(
    1, std::getenv("RUNS") != nullptr ? std::atoi(std::getenv("RUNS")) : 15);
constexpr char kChildFlag[] = "--child";

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// In a child: when the moment comes, prints the nanoseconds since the
// parent's time stamp and leaves the event loop.
std::int64_t g_started = 0;
std::function<bool()> g_is_done;

class Finish : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint || is_seen_ || !g_is_done()) {
      return false;
    }
    is_seen_ = true;
    // Runs once the whole window has been painted and flushed.
    QTimer::singleShot(0, [] {
      std::printf("%lld\n", static_cast<long long>(NowNs() - g_started));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
    return false;
  }

 private:
  bool is_seen_ = false;
};

// Installed as the application object is made, before any window.
void WatchPaints() { qApp->installEventFilter(new Finish); }

bool IsSpawnListFilled() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* list = window->findChild<QComboBox*>(QStringLiteral("spawncmb"));
    if (list != nullptr && list->count() > 0) return true;
  }
  return false;
}

int BareWindow(int argc, char** argv, const char* map, bool has_text) {
  QApplication app(argc, argv);
  if (map != nullptr) {
    tarnwell::SpawnTable table;
    std::vector<std::string> items;
    tarnwell::ReadSpawnTable(map, items, table);
  }
  QLabel window(has_text ? QStringLiteral("Ostrav") : QString());
  window.resize(284, 338);
  window.show();
  return QApplication::exec();
}

int RunChild(const std::string& kind, const char* self, const char* map) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qAddPreRoutine(WatchPaints);
  g_is_done = [] { return true; };
  int argc = 1;
  char* bare_argv[] = {const_cast<char*>(self), nullptr};
  if (kind == "bare") return BareWindow(argc, bare_argv, nullptr, false);
  if (kind == "bare+text") return BareWindow(argc, bare_argv, nullptr, true);
  if (kind == "bare+read") return BareWindow(argc, bare_argv, map, false);
  if (kind == "ostrav") {
    char name[] = "Ostrav";
    char* argv[] = {name, nullptr};
    return coord_finder::RunOstrav(1, argv);
  }
  g_is_done = IsSpawnListFilled;
  char name[] = "Tarnwell";
  char* argv[] = {name, const_cast<char*>(map), nullptr};
  return tarnwell::RunTarnwell(2, argv);
}

struct Start {
  double wall_ms;
  double cpu_ms;  // user and system time of all its threads
};

// Starts this program as a child of `kind`; its times in milliseconds.
Start StartMs(const char* kind, const std::string& map) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, -1};
  const std::int64_t started = NowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(fds[0]);
    const std::string stamp = std::to_string(started);
    execl("/proc/self/exe", "startup_bench", kChildFlag, kind, stamp.c_str(),
          map.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buffer[64];
  ssize_t got = 0;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) {
    out.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3;
  };
  if (out.empty()) {
    std::fprintf(stderr, "startup_bench: the %s child reported nothing\n",
                 kind);
    std::exit(1);
  }
  return {std::stod(out) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0) {
    g_started = std::stoll(argv[3]);
    return RunChild(argv[2], argv[0], argv[4]);
  }
  char pattern[] = "/tmp/startup_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path dir(pattern);
  // What the programs remember goes here, not into the user's settings.
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  const std::string map = (dir / "large.map").string();
  tarnwell::testing::MapLayout layout;
  layout.fill = tarnwell::testing::Fill::kPattern;
  layout.tags_before = {{"bitm", 1 << 20}};
  for (int k = 0; k < kSpawnCount; ++k) {
    const auto f = static_cast<float>(k);
    layout.spawns.push_back({f * 1.5f - 700, 12.3456f + f, -0.001f * f});
  }
  layout.file_size = kMapSize;
  tarnwell::testing::WriteBytes(map, tarnwell::testing::BuildMap(layout));

  const char* const kinds[] = {"bare", "ostrav", "bare+read", "tarnwell",
                               "bare+text"};
  constexpr int kKinds = std::size(kinds);
  std::vector<double> wall[kKinds];
  std::vector<double> cpu[kKinds];
  for (const char* kind : kinds) StartMs(kind, map);  // warm the caches
  for (int run = 0; run < kRuns; ++run) {
    for (int k = 0; k < kKinds; ++k) {
      const Start start = StartMs(kinds[k], map);
      wall[k].push_back(start.wall_ms);
      cpu[k].push_back(start.cpu_ms);
    }
  }
  // The processor time, all threads together, tells the work apart from
  // the waits on a busy machine. Each ratio is followed by its target, where
  // it has one.
  const auto report = [&](const char* what, int work, int floor,
                          const char* floor_name, const char* wall_target,
                          const char* cpu_target) {
    std::printf(
        "%s, median of %d: %.1f ms; %s %.1f ms; ratio %.2f%s; "
        "processor time %.1f ms against %.1f ms, ratio %.2f%s\n",
        what, kRuns, Median(wall[work]), floor_name, Median(wall[floor]),
        Median(wall[work]) / Median(wall[floor]), wall_target,
        Median(cpu[work]), Median(cpu[floor]),
        Median(cpu[work]) / Median(cpu[floor]), cpu_target);
  };
  // The first text read costs the font configuration's read, which only a
  // window with text pays before its first paint: Ostrav's wall time is held
  // against the window that shows a line of text, and its own work, in
  // processor time, against the window without any.
  report("Ostrav, start to first paint", 1, 0, "bare Qt window", "",
         " (target <= 1.3)");
  report("Ostrav, start to first paint", 1, 4,
         "bare Qt window showing a line of text", " (target <= 1.15)", "");
  const std::string tarnwell = "Tarnwell, started with a " +
                               std::to_string(kMapSize >> 20) +
                               " MiB map, to its spawn list filled";
  report(tarnwell.c_str(), 3, 2, "bare Qt window plus the core read of the map",
         " (target <= 1.2)", "");
  std::filesystem::remove_all(dir);
  return 0;
}
