/*
 * Undo steps over one or more spawns share SpawnChange, which keeps parallel lists of spawn
 * numbers and of before and after values, and applies them through the layer. Each step enters
 * itself in the layer's changes_ set for its whole life, so the layer can reach every live step to
 * call Settle after a save or TakeIn after a merge. Both rewrite the step's values by coordinate
 * key 3k + axis, and the subclasses only build the values and the undo text.
 */
#include "coord_finder/spawn_layer/spawn_steps.h"

#include <utility>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "spawn_editor/map_file/spawn_bytes.h"

namespace coord_finder {
namespace {

void SettlePoint(int k, tarnwell::SpawnPoint& point, const SavedValues& saved) {
  for (std::size_t c = 0; c < 3; ++c) {
    // Spawn 2's y, for example, has key 3 * 2 + 1 = 7.
    const auto found = saved.find(3 * static_cast<std::size_t>(k) + c);
    if (found == saved.end()) continue;
    double& value = tarnwell::Coordinate(point, c);
    // Only a value matching the working value the save could not store is replaced, and any other
    // value for that coordinate stays.
    if (!tarnwell::IsChanged(value, found->second.working)) {
      value = found->second.stored;
    }
  }
}

// "Spawn 4", or "3 Spawns": what a step over `spawns` is said to change.
QString SpawnsNamed(const std::vector<int>& spawns) {
  return spawns.size() == 1 ? QStringLiteral("Spawn %1").arg(spawns.front())
                            : QStringLiteral("%1 Spawns").arg(spawns.size());
}

void TakePoint(int k, tarnwell::SpawnPoint& point, const TakenValues& taken) {
  for (std::size_t c = 0; c < 3; ++c) {
    const auto found = taken.find(3 * static_cast<std::size_t>(k) + c);
    if (found == taken.end()) continue;
    const TakenValue& take = found->second;
    double& value = tarnwell::Coordinate(point, c);
    // Theirs replaces the value when Take Theirs covers every value, or when the value matches
    // what the map held as known or what the merge gave up.
    if (take.is_every_value || !tarnwell::IsChanged(value, take.as_opened) ||
        !tarnwell::IsChanged(value, take.given_up)) {
      value = take.theirs;
    }
  }
}

}  // namespace

SpawnChange::SpawnChange(SpawnLayer& layer, std::vector<int> spawns,
                         std::vector<tarnwell::SpawnPoint> before,
                         std::vector<tarnwell::SpawnPoint> after,
                         const QString& text)
    : QUndoCommand(text),
      layer_(layer),
      spawns_(std::move(spawns)),
      before_(std::move(before)),
      after_(std::move(after)) {
  // This pairs with the erase in the destructor, so changes_ never keeps a destroyed step.
  layer_.changes_.insert(this);
}

SpawnChange::~SpawnChange() { layer_.changes_.erase(this); }

void SpawnChange::redo() { layer_.ApplyMany(spawns_, after_); }

void SpawnChange::undo() { layer_.ApplyMany(spawns_, before_); }

void SpawnChange::Settle(const SavedValues& saved) {
  for (std::size_t i = 0; i < spawns_.size(); ++i) {
    // before_[i] and after_[i] both belong to spawns_[i].
    SettlePoint(spawns_[i], before_[i], saved);
    SettlePoint(spawns_[i], after_[i], saved);
  }
}

void SpawnChange::TakeIn(const TakenValues& taken) {
  for (std::size_t i = 0; i < spawns_.size(); ++i) {
    TakePoint(spawns_[i], before_[i], taken);
    TakePoint(spawns_[i], after_[i], taken);
  }
}

SpawnMove::SpawnMove(SpawnLayer& layer, int k,
                     const tarnwell::SpawnPoint& before, double x, double y)
    : SpawnChange(layer, {k}, {before}, {{x, y, before.z}},
                  QStringLiteral("Move Spawn %1").arg(k)) {}

GroupMove::GroupMove(SpawnLayer& layer, std::vector<int> spawns,
                     std::vector<tarnwell::SpawnPoint> before,
                     std::vector<tarnwell::SpawnPoint> after)
    : SpawnChange(layer, std::move(spawns), std::move(before), std::move(after),
                  {}) {
  // The text is set here because spawns was moved into the base, and Count reads the stored list.
  setText(QStringLiteral("Move %1 Spawns").arg(Count()));
}

// spawns is copied, not moved, because SpawnsNamed reads it in the same call, giving for example
// Move 3 Spawns By….
GroupMoveBy::GroupMoveBy(SpawnLayer& layer, std::vector<int> spawns,
                         std::vector<tarnwell::SpawnPoint> before,
                         std::vector<tarnwell::SpawnPoint> after)
    : SpawnChange(layer, spawns, std::move(before), std::move(after),
                  QStringLiteral("Move %1 By\u2026").arg(SpawnsNamed(spawns))) {
}

GroupSetZ::GroupSetZ(SpawnLayer& layer, std::vector<int> spawns,
                     std::vector<tarnwell::SpawnPoint> before,
                     std::vector<tarnwell::SpawnPoint> after)
    : SpawnChange(layer, spawns, std::move(before), std::move(after),
                  QStringLiteral("Set Z of %1").arg(SpawnsNamed(spawns))) {}

TypedChange::TypedChange(SpawnLayer& layer, int k,
                         const tarnwell::SpawnPoint& before,
                         const tarnwell::SpawnPoint& after)
    : SpawnChange(layer, {k}, {before}, {after},
                  QStringLiteral("Set Coordinates of Spawn %1").arg(k)) {}

}  // namespace coord_finder
