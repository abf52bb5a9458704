// Writes the map reader's seed corpus: well-formed maps of several shapes
// and a few broken ones, each small.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "spawn_editor/map_file/testing/map_builder.h"
#include "tools/tool_usage.h"

namespace {

using tarnwell::testing::BuildMap;
using tarnwell::testing::MapLayout;
using tarnwell::testing::Patch;
using tarnwell::testing::WorkedMapLayout;

// A four-byte patch at offset, written by PutDword into a fresh vector.
Patch Dword(std::int64_t offset, std::uint32_t value) {
  std::vector<std::uint8_t> bytes;
  tarnwell::testing::PutDword(bytes, 0, value);
  return Patch{offset, bytes};
}

// Starts from WorkedMapLayout and replaces only its patches and file size, so each broken case
// differs from the worked map just there.
MapLayout Worked(std::vector<Patch> patches, std::int64_t size = 0) {
  MapLayout layout = WorkedMapLayout();
  layout.patches = std::move(patches);
  layout.file_size = size;
  return layout;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Corpus() {
  MapLayout three;
  // Negative, tiny, very large and negative-zero coordinates; three is copied as the base of the
  // next three layouts.
  three.spawns = {{1, 2, 3}, {-4.5f, 0.001f, 1e9f}, {0, -0.0f, 7}};
  MapLayout high = three;
  // Biases with the high bits set, while low below takes a negative data bias.
  high.index_bias = 0xF0000000;
  high.data_bias = 0x80000000;
  MapLayout low = three;
  low.data_bias = -150;
  MapLayout tags = three;
  tags.tags_before = {{"bitm", 24}, {"SCNR", 264}};
  tags.tags_after = {{"scnr", 264}};
  tags.index_records = 4;
  MapLayout no_scenario = WorkedMapLayout();
  no_scenario.scenario_name = "rncs";
  return {
      {"worked.map", BuildMap(WorkedMapLayout())},
      {"three.map", BuildMap(three)},
      {"high_addresses.map", BuildMap(high)},
      {"negative_bias.map", BuildMap(low)},
      {"many_tags.map", BuildMap(tags)},
      {"cut_block.map", BuildMap(Worked({}, 650))},
      {"huge_count.map", BuildMap(Worked({Dword(576, 0xFFFFFFFF)}))},
      {"no_scenario.map", BuildMap(no_scenario)},
      {"tags_past_end.map", BuildMap(Worked({Dword(124, 40)}))},
      {"header_only.map", std::vector<std::uint8_t>(24, 0)},
  };
}

}  // namespace

// ToolUsage's defaults make exactly one folder name required.
int main(int argc, char** argv) {
  if (tools::IsUsageError({"make_fuzz_corpus", "<folder>"}, argc, argv)) {
    return tools::kExitUsage;
  }
  try {
    // Missing parent folders are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(argv[1]);
    for (const auto& [name, bytes] : Corpus()) {
      tarnwell::testing::WriteBytes(
          (std::filesystem::path(argv[1]) / name).string(), bytes);
    }
  } catch (const std::exception& e) {
    // Any failure to create the folder or write a file ends with status 1, apart from the usage
    // status 2.
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
