// Paint time and memory of the map picture at fit and after 60 zoom-ins, and
// the Ostrav window's start-up time against a bare Qt window, all measured
// in the same run. Figures are printed as ratios.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/zoom.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "coord_finder/viewer_window/picture_painter.h"
#include "toolkit/qt/qt_dialogs.h"

namespace {

using coord_finder::PictureControl;

constexpr int kPictureSide = 8192;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kZoomIns = 60;
constexpr int kStartupRuns = 15;

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Peak resident memory of this process so far, in KiB.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

QImage MakePicture() {
  QImage image(kPictureSide, kPictureSide, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      line[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
    }
  }
  return image;
}

struct Scene {
  QImage target{kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied};
  PictureControl at_fit;
  PictureControl zoomed;
};

Scene* g_scene = nullptr;

// Fit to the view's width, so that both scenes fill the whole view and the
// comparison is per pixel drawn.
void Prepare(Scene& scene) {
  scene.at_fit = {MakePicture(), true, true, 0, 0, 0, 0};
  PictureControl measure;
  coord_finder::FitPic(scene.at_fit, measure, kViewWidth * 15.0f);
  scene.zoomed = scene.at_fit;
}

void Paint(QImage& target, const PictureControl& pic) {
  QPainter painter(&target);
  coord_finder::PaintPicture(painter, pic,
                             QRectF(0, 0, kViewWidth, kViewHeight));
}

void BM_PaintAtFit(benchmark::State& state) {
  for (auto _ : state) Paint(g_scene->target, g_scene->at_fit);
}
BENCHMARK(BM_PaintAtFit)->Unit(benchmark::kMillisecond);

void BM_PaintAfter60ZoomIns(benchmark::State& state) {
  for (auto _ : state) Paint(g_scene->target, g_scene->zoomed);
}
BENCHMARK(BM_PaintAfter60ZoomIns)->Unit(benchmark::kMillisecond);

class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// Child: shows one window and prints the nanoseconds from `started` (taken
// by the parent before fork) to the end of the first paint.
int RunChild(int argc, char** argv, const std::string& kind,
             std::int64_t started) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  struct FirstPaint : QObject {
    std::int64_t started = 0;
    bool is_seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && !is_seen) {
        is_seen = true;
        // Runs once the whole window has been painted and flushed.
        QTimer::singleShot(0, [this] {
          std::printf("%lld\n", static_cast<long long>(NowNs() - started));
          std::fflush(stdout);
          QCoreApplication::exit(0);
        });
      }
      return false;
    }
  } watcher;
  watcher.started = started;
  app.installEventFilter(&watcher);
  toolkit::QtDialogs dialogs(QStringLiteral("Ostravel"));
  if (kind == "bare") {
    QWidget window;
    window.resize(284, 338);
    window.show();
    return QApplication::exec();
  }
  coord_finder::Ostrav window(dialogs);
  window.show();
  return QApplication::exec();
}

// Starts this program as a child of the given kind; its start-up time in ms.
double StartupMs(const char* kind) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const std::int64_t started = NowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    const std::string stamp = std::to_string(started);
    execl("/proc/self/exe", "viewer_bench", "--child", kind, stamp.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buffer[64];
  ssize_t got = 0;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, got);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return out.empty() ? -1 : std::stod(out) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
    return RunChild(1, argv, argv[2], std::stoll(argv[3]));
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  Scene scene;
  g_scene = &scene;
  Prepare(scene);
  for (int i = 0; i < 3; ++i) Paint(scene.target, scene.at_fit);
  const long peak_at_fit = PeakKiB();
  for (int i = 0; i < kZoomIns; ++i) {
    coord_finder::GrowPic(scene.zoomed, coord_finder::ZoomStep);
    Paint(scene.target, scene.zoomed);
  }
  const long peak_zoomed = PeakKiB();

  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  std::vector<double> bare;
  std::vector<double> ostrav;
  for (int i = 0; i < kStartupRuns; ++i) {
    bare.push_back(StartupMs("bare"));
    ostrav.push_back(StartupMs("ostrav"));
  }

  const double fit_ms = collector.times["BM_PaintAtFit"];
  const double zoomed_ms = collector.times["BM_PaintAfter60ZoomIns"];
  std::printf(
      "\npicture %dx%d into a %dx%d view, %d zoom-ins (width %.0f twips)\n",
      kPictureSide, kPictureSide, kViewWidth, kViewHeight, kZoomIns,
      static_cast<double>(scene.zoomed.Width));
  std::printf("paint time after zooming / at fit: %.2f (target <= 1.2)\n",
              zoomed_ms / fit_ms);
  std::printf(
      "peak memory after %d zoom-ins minus at fit: %.2f MiB "
      "(target <= 10)\n",
      kZoomIns, (peak_zoomed - peak_at_fit) / 1024.0);
  std::printf(
      "start-up to first paint, median of %d: bare Qt window %.1f ms, "
      "Ostrav %.1f ms, ratio %.2f (target <= 1.5)\n",
      kStartupRuns, Median(bare), Median(ostrav),
      Median(ostrav) / Median(bare));
  return 0;
}
