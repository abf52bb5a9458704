#pragma once

#include <QString>
#include <QUndoCommand>

#include "spawn_editor/map_file/spawn_table.h"

namespace coord_finder {

class SpawnLayer;

// One undo step: spawn k from one set of values to another.
class SpawnStep : public QUndoCommand {
 public:
  SpawnStep(SpawnLayer& layer, int k, const tarnwell::SpawnPoint& before,
            const tarnwell::SpawnPoint& after, const QString& text);

  void redo() override;
  void undo() override;

  int k() const { return k_; }
  // A save stored values a little different from those the step gives or
  // starts from: the step gives or starts from those stored instead.
  void SetAfter(const tarnwell::SpawnPoint& after) { after_ = after; }
  void SetBefore(const tarnwell::SpawnPoint& before) { before_ = before; }

 private:
  SpawnLayer& layer_;
  int k_;
  tarnwell::SpawnPoint before_;
  tarnwell::SpawnPoint after_;
};

}  // namespace coord_finder
