#include "coord_finder/viewer_window/window_undo.h"

#include <QUndoCommand>

namespace coord_finder {

// A step the layer made, taken back and forth on the layer's own stack.
class WindowUndo::LayerStep : public QUndoCommand {
 public:
  LayerStep(WindowUndo& owner, const QString& text)
      : QUndoCommand(text), owner_(owner) {}

  void undo() override { Replay(&QUndoStack::undo); }
  void redo() override {
    // Pushed once the layer has done it already.
    if (is_new_) {
      is_new_ = false;
      return;
    }
    Replay(&QUndoStack::redo);
  }

 private:
  void Replay(void (QUndoStack::*step)()) {
    owner_.is_replaying_ = true;
    (owner_.layer_.*step)();
    owner_.layer_count_ = owner_.layer_.count();
    owner_.is_replaying_ = false;
  }

  WindowUndo& owner_;
  bool is_new_ = true;
};

WindowUndo::WindowUndo(QUndoStack& layer_steps, QObject* parent)
    : QObject(parent), layer_(layer_steps), steps_(this) {
  layer_count_ = layer_.count();
  connect(&layer_, &QUndoStack::indexChanged, this,
          &WindowUndo::LayerIndexChanged);
}

void WindowUndo::LayerIndexChanged(int index) {
  if (is_replaying_) return;
  // Only this steps the layer's stack back and forth, so any other change
  // is a step pushed, which lands on top, or the stack cleared.
  const int count = layer_.count();
  if (count == 0 && layer_count_ > 0) {
    steps_.clear();
  } else if (index == count && index > 0) {
    steps_.push(new LayerStep(*this, layer_.text(index - 1)));
  }
  layer_count_ = count;
}

}  // namespace coord_finder
