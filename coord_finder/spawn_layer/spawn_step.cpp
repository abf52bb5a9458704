#include "coord_finder/spawn_layer/spawn_step.h"

#include "coord_finder/spawn_layer/spawn_layer.h"

namespace coord_finder {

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

}  // namespace coord_finder
