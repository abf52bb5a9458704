/*
 * Undo steps that hold a spawn's values before and after and hand them to the layer: redo applies
 * the after values and undo the before ones, for one spawn or for a list of spawns matched by
 * index.
 */
#include "coord_finder/spawn_layer/spawn_step.h"

#include <utility>

#include "coord_finder/spawn_layer/spawn_layer.h"

namespace coord_finder {

// The layer is held by reference, so it must outlive the step.
SpawnStep::SpawnStep(SpawnLayer& layer, int k,
                     const tarnwell::SpawnPoint& before,
                     const tarnwell::SpawnPoint& after, const QString& text)
    : QUndoCommand(text),
      layer_(layer),
      k_(k),
      before_(before),
      after_(after) {}

void SpawnStep::redo() { layer_.Apply(k_, after_); }

void SpawnStep::undo() { layer_.Apply(k_, before_); }

SpawnsStep::SpawnsStep(SpawnLayer& layer, std::vector<int> spawns,
                       std::vector<tarnwell::SpawnPoint> before,
                       std::vector<tarnwell::SpawnPoint> after,
                       const QString& text)
    : QUndoCommand(text),
      layer_(layer),
      spawns_(std::move(spawns)),
      before_(std::move(before)),
      after_(std::move(after)) {}

void SpawnsStep::redo() { layer_.ApplyMany(spawns_, after_); }

void SpawnsStep::undo() { layer_.ApplyMany(spawns_, before_); }

}  // namespace coord_finder
