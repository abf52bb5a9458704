// The typed steps over several spawns: a move by typed offsets and one
// typed Z for them all, each refused whole where the map could not hold a
// value it would give.

#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/spawn_steps.h"
#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

constexpr const char* kAxes[] = {"X", "Y", "Z"};

// The spawns a typed step changes, with their values before and after it,
// or why the map could not hold them.
struct Planned {
  std::vector<int> spawns;
  std::vector<tarnwell::SpawnPoint> before;
  std::vector<tarnwell::SpawnPoint> after;
  std::string refusal;
};

Planned Plan(
    const SpawnLayer& layer, const std::vector<int>& spawns,
    const std::function<tarnwell::SpawnPoint(const tarnwell::SpawnPoint&)>&
        next_of) {
  Planned plan;
  for (const int k : spawns) {
    const tarnwell::SpawnPoint& now = layer.Spawn(k);
    const tarnwell::SpawnPoint next = next_of(now);
    if (!tarnwell::IsChanged(next, now)) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      const double value = tarnwell::Coordinate(next, c);
      if (tarnwell::IsChanged(value, tarnwell::Coordinate(now, c)) &&
          !IsStorableCoordinate(value)) {
        plan.refusal = "Spawn " + std::to_string(k) + "'s " + kAxes[c] +
                       " would be " +
                       toolkit::NumberToText(value).toStdString() +
                       ", beyond \u00b12147483647, the most a map can hold.";
        return plan;
      }
    }
    plan.spawns.push_back(k);
    plan.before.push_back(now);
    plan.after.push_back(next);
  }
  return plan;
}

// `value` moved by `by`, kept bit for bit where `by` is 0: -0 + 0 is +0.
double MovedBy(double value, double by) { return by == 0 ? value : value + by; }

}  // namespace

std::string SpawnLayer::MoveManyBy(const std::vector<int>& spawns,
                                   const tarnwell::SpawnPoint& by) {
  for (const int k : spawns) Spawn(k);  // each one in range, or none moves
  Planned plan = Plan(*this, spawns, [&by](const tarnwell::SpawnPoint& now) {
    return tarnwell::SpawnPoint{MovedBy(now.x, by.x), MovedBy(now.y, by.y),
                                MovedBy(now.z, by.z)};
  });
  if (!plan.refusal.empty() || plan.spawns.empty()) return plan.refusal;
  undo_stack_.push(new GroupMoveBy(*this, std::move(plan.spawns),
                                   std::move(plan.before),
                                   std::move(plan.after)));
  return {};
}

std::string SpawnLayer::SetZOfMany(const std::vector<int>& spawns, double z) {
  for (const int k : spawns) Spawn(k);  // each one in range, or none changes
  Planned plan = Plan(*this, spawns, [z](const tarnwell::SpawnPoint& now) {
    return tarnwell::SpawnPoint{now.x, now.y, z};
  });
  if (!plan.refusal.empty() || plan.spawns.empty()) return plan.refusal;
  undo_stack_.push(new GroupSetZ(*this, std::move(plan.spawns),
                                 std::move(plan.before),
                                 std::move(plan.after)));
  return {};
}

}  // namespace coord_finder
