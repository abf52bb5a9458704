#pragma once

#include <QObject>
#include <QPointF>
#include <optional>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/pin_tools/pin_markers.h"

namespace coord_finder {

class MainPicView;
class PinSet;

// The pins on the picture control: draws them over everything, and takes
// the mouse where it means a pin. The left button pressed on a pin and moved
// past the platform's drag distance drags it, the fit following at every
// step, until the button is released there (one undo step) or Esc puts it
// back. A right click (pressed and released without a drag) anywhere on
// the picture asks for a menu: a pin's own on a pin, the picture's
// elsewhere. Every other press is the picture's or the spawns'. Positions
// come as the picture's mouse events give them: twips from its corner.
class PinsMouse : public QObject {
 public:
  PinsMouse(PinSet& pins, const PictureControl& pic, MainPicView& view);

  // A press of `button`: true when it takes it, so nothing else may.
  bool Press(float x, float y, Qt::MouseButton button);
  // Whether a pin lies under x, y.
  bool IsOnPin(float x, float y) const;
  void Move(float x, float y);
  // What a right click asks for: the menu of `pin`, or the picture's.
  struct Click {
    std::optional<int> pin;
  };
  // A release of `button`: a dragged pin is dropped there; a right click
  // comes back as the menu it asks for.
  std::optional<Click> Release(float x, float y, Qt::MouseButton button);
  // Esc: a pin being dragged goes back to its place.
  void Cancel();
  bool IsDragging() const { return state_ == State::kMoving; }

  // The pin drawn as chosen (the panel's row, or the pin just placed);
  // empty for none.
  void Select(std::optional<int> pin);
  std::optional<int> selected() const { return selected_; }
  // The arrow keys move the chosen pin by one pixel of the picture as it
  // is shown, ten with Shift, each press one undo step, within the picture:
  // the keyboard's way to place a pin where the mouse would drag it. True
  // when the key was the pins'.
  bool PressKey(int key, Qt::KeyboardModifiers modifiers);

  // The place on the picture, in pixels of its natural size, under x, y;
  // on its edge where x, y lie beside it, so that no pin leaves it.
  QPointF PixelAt(float x, float y) const;

 private:
  enum class State { kIdle, kPressed, kMoving, kRightPressed };

  QPointF ViewPoint(float x, float y) const;
  QPointF OnPicture(const QPointF& pixel) const;
  std::optional<int> PinAt(float x, float y) const;

  PinSet& pins_;
  const PictureControl& pic_;
  MainPicView& view_;
  PinMarkers markers_;
  State state_ = State::kIdle;
  std::optional<int> pin_;
  QPointF pressed_at_;  // view pixels
  std::optional<int> selected_;
};

}  // namespace coord_finder
