#pragma once

#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QUndoStack>
#include <vector>

#include "coord_finder/map_view/pins.h"

namespace coord_finder {

// The pins of the map view in the window, the view they fit and their undo
// steps. No widgets: the window draws the pins, takes the mouse and shows
// the panel, asking this for everything about pins.
//
// Every change is one undo step on the set's own stack, which the window
// takes into its one order of steps, so that undo takes them back in the
// order they were made. Every change, and every undo and redo, fits the view
// again.
class PinSet : public QObject {
  Q_OBJECT

 public:
  explicit PinSet(QObject* parent = nullptr);

  // Replaces every pin, as the view has them saved (none for a new view),
  // on a picture whose natural size is `picture` pixels. The steps of the
  // pins before go: they belong to another view.
  void Reset(QSize picture, std::vector<Pin> pins);
  QSize Picture() const { return picture_; }

  const std::vector<Pin>& Pins() const { return pins_; }
  int Count() const { return static_cast<int>(pins_.size()); }
  // The fit of the pins as they are now.
  const PinsFit& Fit() const { return fit_; }

  // One undo step each. Numbers out of range do nothing.
  void Add(const Pin& pin);
  // Adds every one of `pins`, in one step.
  void AddAll(const std::vector<Pin>& pins);
  void Move(int i, const QPointF& pixel);
  void Edit(int i, const Pin& pin);
  void Remove(int i);

  // Pin i shown at `pixel` while it is dragged, without a step; the fit
  // follows. Empty: none is, and pin i is back where it was.
  void Preview(int i, const QPointF& pixel);
  void EndPreview();
  // The pins as shown, a dragged one where it is dragged.
  const std::vector<Pin>& Shown() const;

  // Every change of the pins since the last Reset.
  QUndoStack& Steps() { return steps_; }

  // Whether the pins differ from those saved (or reset).
  bool IsModified() const;
  // The pins as they are now are saved.
  void MarkSaved();

 signals:
  // A pin was added, moved, edited or removed (or previewed): the fit is new.
  void Changed();
  void ModifiedChanged(bool modified);

 private:
  friend class PinStep;
  // Sets the pins as a step does or undoes it.
  void Apply(const std::vector<Pin>& pins);
  void Push(std::vector<Pin> next, const QString& text);
  void Refit();

  QUndoStack steps_;
  QSize picture_;
  std::vector<Pin> pins_;
  std::vector<Pin> saved_;
  std::vector<Pin> shown_;  // while a pin is dragged
  bool is_previewing_ = false;
  bool was_modified_ = false;
  PinsFit fit_;
};

}  // namespace coord_finder
