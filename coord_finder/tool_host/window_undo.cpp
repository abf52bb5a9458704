#include "coord_finder/tool_host/window_undo.h"

#include <QUndoCommand>
#include <cstddef>

namespace coord_finder {

// A step a tool made, taken back and forth on the tool's own stack.
class WindowUndo::ToolStep : public QUndoCommand {
 public:
  ToolStep(WindowUndo& owner, int tool, const QString& text)
      : QUndoCommand(text), owner_(owner), tool_(tool) {}

  void undo() override { Replay(&QUndoStack::undo); }
  void redo() override {
    // Pushed once the tool has done it already.
    if (is_new_) {
      is_new_ = false;
      return;
    }
    Replay(&QUndoStack::redo);
  }

 private:
  void Replay(void (QUndoStack::*step)()) {
    if (owner_.is_replaying_) return;  // the order laid out afresh
    owner_.is_replaying_ = true;
    Tool& tool = owner_.tools_[static_cast<std::size_t>(tool_)];
    (tool.stack->*step)();
    tool.count = tool.stack->count();
    owner_.is_replaying_ = false;
  }

  WindowUndo& owner_;
  int tool_;
  bool is_new_ = true;
};

WindowUndo::WindowUndo(QObject* parent) : QObject(parent), steps_(this) {}

void WindowUndo::Follow(QUndoStack& stack) {
  const int tool = static_cast<int>(tools_.size());
  tools_.push_back({&stack, stack.count()});
  connect(&stack, &QUndoStack::indexChanged, this,
          [this, tool](int index) { ToolIndexChanged(tool, index); });
}

void WindowUndo::ToolIndexChanged(int tool, int index) {
  if (is_replaying_) return;
  // Only this steps a tool's stack back and forth, so any other change is a
  // step pushed, which lands on top, or the stack cleared.
  Tool& followed = tools_[static_cast<std::size_t>(tool)];
  const int count = followed.stack->count();
  if (count == 0 && followed.count > 0) {
    Forget(tool);
  } else if (index == count && index > 0) {
    Add(tool, index - 1);
  }
  followed.count = count;
}

void WindowUndo::Add(int tool, int step) {
  // The push drops the steps undone above the order's index, as it drops
  // the tool's own.
  tool_of_.resize(static_cast<std::size_t>(steps_.index()));
  tool_of_.push_back(tool);
  steps_.push(new ToolStep(
      *this, tool, tools_[static_cast<std::size_t>(tool)].stack->text(step)));
}

void WindowUndo::Forget(int tool) {
  std::vector<int> kept;
  int kept_done = 0;
  for (std::size_t i = 0; i < tool_of_.size(); ++i) {
    if (tool_of_[i] == tool) continue;
    kept.push_back(tool_of_[i]);
    if (static_cast<int>(i) < steps_.index()) ++kept_done;
  }
  is_replaying_ = true;
  steps_.clear();
  tool_of_.clear();
  // Each tool's steps stand in the order as on its own stack, from its
  // first on: the nth of a tool's here is its nth there.
  std::vector<int> nth(tools_.size(), 0);
  for (const int other : kept) {
    const QString text = tools_[static_cast<std::size_t>(other)].stack->text(
        nth[static_cast<std::size_t>(other)]++);
    tool_of_.push_back(other);
    steps_.push(new ToolStep(*this, other, text));
  }
  // Back to where the order stood, the tools' stacks left as they are.
  steps_.setIndex(kept_done);
  is_replaying_ = false;
}

}  // namespace coord_finder
