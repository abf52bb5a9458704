/*
 * Holds one view's pins with undo. Each change copies the whole vector, edits the copy and pushes
 * a PinStep holding the pins before and after. QUndoStack::push calls redo at once, so Apply
 * installs the pins, refits and signals. While a pin is dragged, Preview moves it in the separate
 * copy `shown_`, so the fit follows without making a step. Comparing `pins_` with `saved_` gives
 * the modified state, and ModifiedChanged is signalled only when that state flips.
 */
#include "coord_finder/map_view/pin_set.h"

#include <QUndoCommand>
#include <utility>

namespace coord_finder {

// One change of the pins: the pins before and after it. Pins are few, so a
// step keeps them whole.
class PinStep : public QUndoCommand {
 public:
  PinStep(PinSet& set, std::vector<Pin> before, std::vector<Pin> after,
          const QString& text)
      : QUndoCommand(text),
        set_(set),
        before_(std::move(before)),
        after_(std::move(after)) {}

  void undo() override { set_.Apply(before_); }
  void redo() override { set_.Apply(after_); }

 private:
  PinSet& set_;
  std::vector<Pin> before_;
  std::vector<Pin> after_;
};

// Fits the empty pin list, so Fit() is defined before the first Reset.
PinSet::PinSet(QObject* parent) : QObject(parent), steps_(this) { Refit(); }

void PinSet::Reset(QSize picture, std::vector<Pin> pins) {
  // Clears the old steps first, because they hold another view's pins and would restore them on
  // undo.
  steps_.clear();
  picture_ = picture;
  pins_ = std::move(pins);
  saved_ = pins_;
  is_previewing_ = false;
  Refit();
  emit Changed();
  if (was_modified_) {
    was_modified_ = false;
    emit ModifiedChanged(false);
  }
}

void PinSet::Push(std::vector<Pin> next, const QString& text) {
  // An unchanged vector pushes nothing, so no empty undo step is made.
  if (next == pins_) return;
  steps_.push(new PinStep(*this, pins_, std::move(next), text));
}

void PinSet::Add(const Pin& pin) {
  // Pins are numbered from 1 in the step's text: a third pin is "Add Pin 3".
  const QString text = QStringLiteral("Add Pin %1").arg(Count() + 1);
  std::vector<Pin> next = pins_;
  next.push_back(pin);
  Push(std::move(next), text);
}

void PinSet::AddAll(const std::vector<Pin>& pins) {
  const QString text = QStringLiteral("Import %1 Points").arg(pins.size());
  std::vector<Pin> next = pins_;
  next.insert(next.end(), pins.begin(), pins.end());
  Push(std::move(next), text);
}

void PinSet::Move(int i, const QPointF& pixel) {
  is_previewing_ = false;
  if (i < 0 || i >= Count()) return;
  std::vector<Pin> next = pins_;
  next[static_cast<std::size_t>(i)].pixel = pixel;
  if (next == pins_) {
    // Dropped where it was: no step, but the preview has ended.
    Refit();
    emit Changed();
    return;
  }
  Push(std::move(next), QStringLiteral("Move Pin %1").arg(i + 1));
}

void PinSet::Edit(int i, const Pin& pin) {
  if (i < 0 || i >= Count()) return;
  std::vector<Pin> next = pins_;
  next[static_cast<std::size_t>(i)] = pin;
  Push(std::move(next), QStringLiteral("Edit Pin %1").arg(i + 1));
}

void PinSet::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  std::vector<Pin> next = pins_;
  next.erase(next.begin() + i);
  Push(std::move(next), QStringLiteral("Remove Pin %1").arg(i + 1));
}

void PinSet::Preview(int i, const QPointF& pixel) {
  if (i < 0 || i >= Count()) return;
  // The first Preview of a drag copies `pins_`; later calls move only pin i within that copy.
  if (!is_previewing_) shown_ = pins_;
  is_previewing_ = true;
  shown_[static_cast<std::size_t>(i)].pixel = pixel;
  Refit();
  emit Changed();
}

void PinSet::EndPreview() {
  if (!is_previewing_) return;
  is_previewing_ = false;
  Refit();
  emit Changed();
}

const std::vector<Pin>& PinSet::Shown() const {
  return is_previewing_ ? shown_ : pins_;
}

// Compares whole vectors, so undoing back to the saved pins reads as unmodified again.
bool PinSet::IsModified() const { return pins_ != saved_; }

void PinSet::MarkSaved() {
  saved_ = pins_;
  if (was_modified_) {
    was_modified_ = false;
    emit ModifiedChanged(false);
  }
}

void PinSet::Apply(const std::vector<Pin>& pins) {
  pins_ = pins;
  is_previewing_ = false;
  Refit();
  emit Changed();
  const bool modified = IsModified();
  // `was_modified_` keeps the last state signalled, so ModifiedChanged fires only when the state
  // changes.
  if (modified != was_modified_) {
    was_modified_ = modified;
    emit ModifiedChanged(modified);
  }
}

// Fits Shown(), so during a preview the fit follows the dragged pin.
void PinSet::Refit() { fit_ = FitPins(Shown(), picture_); }

}  // namespace coord_finder
