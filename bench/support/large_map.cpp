#include "bench/support/large_map.h"

#include <unistd.h>

#include <utility>

#include "bench/support/bench_support.h"

namespace bench {

std::filesystem::path MakeTempFolder(const std::string& name) {
  std::string pattern = "/tmp/" + name + ".XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp");
  return pattern;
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
