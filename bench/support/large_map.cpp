/*
 * Builds the large test maps the benchmarks open: a unique temp folder, a repeatable scatter of
 * spawns, and a padded map file written through the map builder.
 */
#include "bench/support/large_map.h"

#include <unistd.h>

#include <utility>

#include "bench/support/bench_support.h"

namespace bench {

std::filesystem::path MakeTempFolder(const std::string& name) {
  std::string pattern = "/tmp/" + name + ".XXXXXX";
  // mkdtemp replaces the X's in place, so the returned path names the folder it made.
  if (::mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  return pattern;
}

std::vector<tarnwell::testing::Spawn> SpreadSpawns(std::int64_t count) {
  std::vector<tarnwell::testing::Spawn> spawns;
  for (std::int64_t k = 0; k < count; ++k) {
    // Multiplying k and reducing modulo the world size scatters the points; for example, k = 1
    // gives x = 7919 % 4000 - 2000.25 = 1918.75.
    spawns.push_back({static_cast<float>((k * 7919) % 4000) - 2000.25f,
                      static_cast<float>((k * 104729) % 3000) - 1500.5f,
                      0.001f * static_cast<float>(k)});
  }
  return spawns;
}

void WriteLargeMap(const std::string& path,
                   std::vector<tarnwell::testing::Spawn> spawns,
                   std::int64_t size) {
  tarnwell::testing::MapLayout layout;
  layout.fill = tarnwell::testing::Fill::kPattern;
  layout.tags_before = {{"bitm", 1 << 20}};
  layout.spawns = std::move(spawns);
  layout.file_size = size;
  tarnwell::testing::WriteBytes(path, tarnwell::testing::BuildMap(layout));
}

}  // namespace bench
