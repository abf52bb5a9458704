// The window's "Open Map" on a map of 100,000 spawns against the core read
// of the same map, measured in the same run: what the window adds on top of
// reading (filling the spawn list, the range boxes, the repaint) shows as a
// ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/core_read.h"
#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace {

constexpr int kSpawnCount = 100000;

std::string g_map;

void BM_CoreRead(benchmark::State& state) { bench::CoreReads(state, g_map); }

// Each run opens the map in a window that already lists the same map, as
// a user opening it again would.
void BM_WindowOpen(benchmark::State& state) {
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  tarnwell::MainFrm window(dialogs);
  window.show();
  auto* open = window.findChild<QPushButton*>("Command1");
  auto* list = window.findChild<QComboBox*>("spawncmb");
  for (auto _ : state) {
    dialogs.open_answers.push_back(g_map);
    open->click();
    // Whatever the fill left for later is part of opening.
    QApplication::processEvents();
  }
  if (list->count() != kSpawnCount || !dialogs.messages().empty()) {
    state.SkipWithError("the window did not list the map's spawns");
  }
}

BENCHMARK(BM_CoreRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  char pattern[] = "/tmp/spawn_window_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path dir(pattern);
  g_map = (dir / "many.map").string();
  // Open Map remembers its folder; here, not in the user's settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString((dir / "settings").string()));

  tarnwell::testing::MapLayout layout;
  for (int k = 0; k < kSpawnCount; ++k) {
    const auto f = static_cast<float>(k);
    layout.spawns.push_back({f * 1.5f - 700, 12.3456f + f, -0.001f * f});
  }
  tarnwell::testing::WriteBytes(g_map, tarnwell::testing::BuildMap(layout));

  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& s = reporter.seconds;
  if (s.count("BM_WindowOpen") && s.count("BM_CoreRead")) {
    std::printf("window open / core read of %d spawns: %.2fx (target <= 3x)\n",
                kSpawnCount, s["BM_WindowOpen"] / s["BM_CoreRead"]);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
