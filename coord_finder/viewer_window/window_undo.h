#pragma once

#include <QObject>
#include <QUndoStack>

namespace coord_finder {

// The window's one order of undo steps. Its own steps (the pins') go on
// Steps() directly; each step the spawn layer pushes on its own stack gets
// one here that undoes and redoes it there. So Undo takes back spawn moves
// and pin changes in the order they were made, while the layer's stack
// still tells whether the spawns are saved. The layer clearing its stack
// (a map opened or closed) starts this order afresh too.
class WindowUndo : public QObject {
 public:
  WindowUndo(QUndoStack& layer_steps, QObject* parent = nullptr);

  QUndoStack& Steps() { return steps_; }

 private:
  class LayerStep;
  void LayerIndexChanged(int index);

  QUndoStack& layer_;
  QUndoStack steps_;
  int layer_count_ = 0;
  bool is_replaying_ = false;
};

}  // namespace coord_finder
