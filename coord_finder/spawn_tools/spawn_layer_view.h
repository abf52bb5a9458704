#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/spawn_tools/spawn_markers.h"
#include "coord_finder/tool_host/main_pic_view.h"

namespace coord_finder {

class SpawnLayer;

// The spawn layer on the picture control: draws its markers, and takes the
// mouse where it means a spawn. The left button pressed on a marker and
// moved past the platform's drag distance moves that spawn, which then
// follows the pointer until the button is released there (or Esc puts it
// back); a marker of several selected moves them all by the same world
// offset. A press on a marker that does not move so far is a click: it
// selects that spawn alone, or with Ctrl adds or removes it. Shift and a
// drag of the left button draws a band that selects the spawns inside it,
// with Ctrl adding them to those selected. Where markers lie on each other,
// each click selects the next spawn of the stack, and a drag takes the one
// selected. A move ends without a drop, the spawn back at its place,
// wherever the release may not come: the left button up by the next mouse
// event, the picture losing the keyboard, the window deactivated or blocked
// by a modal box. A drop outside the picture, or where the map could not
// hold the values, moves nothing and says so. The right button pressed on a
// marker and released without moving asks for the spawn's menu. Every other
// press is the picture's. Positions come as the picture's mouse events give
// them: twips from the picture's corner.
class SpawnLayerView : public QObject {
 public:
  SpawnLayerView(SpawnLayer& layer, const PictureControl& pic,
                 MainPicView& view);

  // A press of `button`: true when it belongs to the layer, so the picture
  // must not start a drag.
  bool Press(float x, float y, Qt::MouseButton button);
  // A move of the pointer, `is_left_down` when the left button is held;
  // call before the picture's drag moves it.
  void Move(float x, float y, bool is_left_down);
  // A release of `button`. A moved spawn takes the world X and Y the
  // readout shows at x, y (one undo step). Returns the spawn whose menu
  // to show, after a right click on its marker.
  std::optional<int> Release(float x, float y, Qt::MouseButton button);
  // Esc, and every other end of a move without a drop: a spawn being moved
  // goes back to its place. Commands that open a box call it first.
  void Cancel();

  bool IsMovingSpawn() const { return state_ == State::kMoving; }
  bool IsDrawingBand() const { return state_ == State::kBand; }
  // The spawn under the pointer at x, y: its number, X, Y and Z; empty
  // where there is none.
  QString ToolTip(float x, float y) const;
  // The stacks of markers in view, each where its markers lie and named
  // with its count and its spawns, for assistive technology.
  std::vector<MainPicView::SpokenPart> SpokenStacks() const;

  // Says a short note on the window's status line.
  std::function<void(const QString& text)> say;
  // Called when a move ends, however it ends.
  std::function<void()> on_move_end;

 protected:
  // Ends a move where the release may not come (see above).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class State {
    kIdle,
    kPressed,       // the left button went down on a marker
    kMoving,        // that marker follows the pointer
    kRightPressed,  // the right button went down on a marker
    kBand,          // Shift and the left button: a band is drawn
  };

  std::optional<int> SpawnAt(float x, float y) const;
  // The spawns whose markers lie under the pointer at x, y, lowest number
  // first.
  std::vector<int> StackAt(float x, float y) const;
  // x, y in pixels of the view.
  QPointF ViewPoint(float x, float y) const;
  void Repaint(const QRect& rect);
  void StopMoving();
  // The band between the press and the pointer, pixels of the view.
  QRect Band() const;
  // The selection changed: its markers are drawn anew.
  void ShowSelection();
  // A moved spawn let go at x, y: it takes the world X and Y the readout
  // shows there, if that is on the picture and the map holds them.
  void Drop(int spawn, float x, float y);

  SpawnLayer& layer_;
  const PictureControl& pic_;
  MainPicView& view_;
  SpawnMarkers markers_;

  State state_ = State::kIdle;
  int spawn_ = -1;
  std::vector<int> stack_;  // under the press
  QPointF pressed_at_;      // pixels of the view
  float pressed_x_ = 0;     // twips from the picture's corner
  float pressed_y_ = 0;
  bool is_group_ = false;  // the selected spawns move along
  QPointF band_to_;        // pixels of the view
};

}  // namespace coord_finder
