// Writes a small map with 16 player spawns around a central area, for
// trying the editor without a map of one's own.
#include <cmath>
#include <exception>
#include <iostream>
#include <numbers>

#include "spawn_editor/map_file/testing/map_builder.h"
#include "tools/tool_usage.h"

namespace {

tarnwell::testing::MapLayout SampleLayout() {
  tarnwell::testing::MapLayout layout;
  layout.index_offset = 2048;
  layout.index_records = 3;
  layout.index_bias = 0x40440000 - 2048;
  layout.data_bias = 0x40440000 - 2048;
  layout.tags_before = {{"matg", 160}, {"bitm", 1024}, {"mod2", 512}};
  layout.tags_after = {{"sbsp", 2048}};
  layout.fill = tarnwell::testing::Fill::kPattern;
  // Two rings of eight, the inner ones raised on a platform.
  for (int k = 0; k < 16; ++k) {
    const bool is_inner = k % 2 == 1;
    const double angle = std::numbers::pi * k / 8;
    const double radius = is_inner ? 18.5 : 42.25;
    layout.spawns.push_back(
        {static_cast<float>(std::round(radius * std::cos(angle) * 100) / 100),
         static_cast<float>(std::round(radius * std::sin(angle) * 100) / 100),
         is_inner ? 3.5f : 0.75f});
  }
  return layout;
}

}  // namespace

int main(int argc, char** argv) {
  if (tools::IsUsageError({"make_sample_map", "<output.map>"}, argc, argv)) {
    return tools::kExitUsage;
  }
  try {
    tarnwell::testing::WriteBytes(argv[1],
                                  tarnwell::testing::BuildMap(SampleLayout()));
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
