#pragma once

#include <QObject>
#include <QUndoStack>
#include <vector>

namespace coord_finder {

// The window's one order of undo steps over the stacks of its tools (the
// spawn layer's, the pins'). Each tool keeps its own steps, which know their
// kind and what a save does to them, and its own stack says whether its work
// is saved; each step pushed there gets one here that undoes and redoes it
// there. So Undo takes back spawn moves and pin changes in the order they
// were made. A tool's stack cleared (a map opened or closed, another view)
// takes only that tool's steps out of the order: the others stay, done or
// undone as they were.
class WindowUndo : public QObject {
 public:
  explicit WindowUndo(QObject* parent = nullptr);

  // Takes `tool`'s steps into the order from now on.
  void Follow(QUndoStack& tool);

  // The order, for what shows it (Undo's and Redo's names and states).
  const QUndoStack& Steps() const { return steps_; }
  void Undo() { steps_.undo(); }
  void Redo() { steps_.redo(); }

 private:
  class ToolStep;
  struct Tool {
    QUndoStack* stack = nullptr;
    int count = 0;
  };

  void ToolIndexChanged(int tool, int index);
  // Lays the order out afresh without the steps of `tool`.
  void Forget(int tool);
  void Add(int tool, int step);

  std::vector<Tool> tools_;
  QUndoStack steps_;
  // The tool of each step on steps_, by position.
  std::vector<int> tool_of_;
  // Set while this steps a tool's stack itself, or lays the order out
  // afresh, so that neither is taken for a tool's own change.
  bool is_replaying_ = false;
};

}  // namespace coord_finder
