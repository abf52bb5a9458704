#pragma once

#include <QString>
#include <QUndoCommand>
#include <vector>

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

// One undo step: several spawns, each from one set of values to another.
class SpawnsStep : public QUndoCommand {
 public:
  SpawnsStep(SpawnLayer& layer, std::vector<int> spawns,
             std::vector<tarnwell::SpawnPoint> before,
             std::vector<tarnwell::SpawnPoint> after, const QString& text);

  void redo() override;
  void undo() override;

 private:
  SpawnLayer& layer_;
  std::vector<int> spawns_;
  std::vector<tarnwell::SpawnPoint> before_;
  std::vector<tarnwell::SpawnPoint> after_;
};

}  // namespace coord_finder
