/*
 * Builds the test maps: one layout is both planned, for offsets, and built, for bytes, so the two
 * agree. PutCodecBytes then overwrites single coordinates at planned offsets with the codec's own
 * encoding.
 */
#include "coord_finder/spawn_layer/tests/layer_maps.h"

#include <optional>
#include <stdexcept>

#include "spawn_editor/floats/float_to_hex.h"
#include "spawn_editor/map_file/map_writer.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder::testing {

std::vector<maps::Spawn> UnevenSpawns() {
  return {{1.0f, -2.5f, 100.0f},
          {1.1f, 12.3456f, -0.75f},
          {0.001f, 250.5f, -7.0f},
          {-123.4f, 0.1f, 3.0f}};
}

MapOnDisk WriteMap(const QString& path,
                   const std::vector<maps::Spawn>& spawns) {
  maps::MapLayout layout;
  layout.fill = maps::Fill::kPattern;
  layout.tags_before = {{"bitm", 300}};
  layout.tags_after = {{"mod2", 200}};
  layout.spawns = spawns;
  MapOnDisk map{path.toStdString(), maps::PlanMap(layout),
                maps::BuildMap(layout)};
  maps::WriteBytes(map.path, map.bytes);
  return map;
}

void PutCodecBytes(std::vector<std::uint8_t>& bytes, const maps::MapPlan& plan,
                   int k, int axis, double value) {
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  const std::optional<std::string> hex = tarnwell::FloatToHex(value, dialogs);
  // Throwing stops the test outright instead of leaving the bytes unchanged.
  if (!hex) throw std::runtime_error("the codec refused a test value");
  tarnwell::PutHexBytes(bytes, tarnwell::SwapHexBytes(*hex),
                        maps::SpawnOffset(plan, k) + 4 * axis);
}

MapView WideView() {
  return {"Wide", "wide.png", "2000", "1000", "1000", "500"};
}

}  // namespace coord_finder::testing
