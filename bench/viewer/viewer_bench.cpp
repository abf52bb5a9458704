// Paint time and memory of the map picture at fit and after 60 zoom-ins,
// measured in the same run and printed as ratios. The window's start-up is
// measured by bench/startup.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/zoom.h"
#include "coord_finder/tool_host/picture_painter.h"

namespace {

using coord_finder::PictureControl;

// At 4 bytes a pixel, the picture takes 8192 * 8192 * 4 bytes, 256 MiB, which is already resident
// at the first peak reading, so only the growth between the two readings is compared.
constexpr int kPictureSide = 8192;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr int kZoomIns = 60;

// Peak resident memory of this process so far, in KiB.
long PeakKiB() {
  // VmHWM is read from Linux's proc file; where the file or the line is missing the result is 0,
  // and both peaks then read 0.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind at 0 tests the prefix; std::stol skips the spaces after the colon and stops at " kB".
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
  // 1920 pixels at 15 twips each gives a width of 28800 twips; the square picture is as tall, more
  // than the view's 16200, so every pixel of the view is drawn.
  coord_finder::FitPic(scene.at_fit, measure, kViewWidth * 15.0f);
  // The zoomed scene starts from the fitted geometry, and main grows it step by step.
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
    // Times are in each benchmark's own unit, milliseconds here, and a later run of the same name
    // replaces an earlier one.
    for (const Run& run : runs)
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  Scene scene;
  g_scene = &scene;
  Prepare(scene);
  // Painting at fit first lets the painter's own first allocations land in the at-fit peak, so the
  // difference holds what zooming adds.
  for (int i = 0; i < 3; ++i) Paint(scene.target, scene.at_fit);
  const long peak_at_fit = PeakKiB();
  // Each step is painted, not only the last, since VmHWM keeps the highest use reached at any zoom
  // on the way.
  for (int i = 0; i < kZoomIns; ++i) {
    coord_finder::GrowPic(scene.zoomed, coord_finder::ZoomStep);
    Paint(scene.target, scene.zoomed);
  }
  const long peak_zoomed = PeakKiB();

  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  // A benchmark left out by a filter reads as 0 here, since map's operator[] inserts it.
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
  return 0;
}
