#pragma once

#include <QWidget>
#include <functional>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

// The map picture control. It covers the whole client area and draws only
// the visible part of the picture at the model's twips geometry, so any
// geometry zoom and drag produce costs the same. Its mouse events arrive in
// twips from the picture's corner, over the picture's whole rectangle, with
// or without a picture; a press on the picture holds the mouse until every
// button is up.
class MainPicView : public QWidget {
 public:
  // Buttons and modifiers play no part in what the picture does.
  using MouseHandler = std::function<void(float x, float y)>;

  MainPicView(const PictureControl& pic, QWidget* parent);

  MouseHandler on_mouse_down;
  MouseHandler on_mouse_move;
  MouseHandler on_mouse_up;
  std::function<void()> on_double_click;
  // Whole notches of the mouse wheel at the pointer: positive away from the
  // user. Finer wheels and touchpads add up to whole notches.
  std::function<void(float x, float y, int steps)> on_wheel;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The event's position in twips from the picture's corner.
  float XOf(const QPointF& position) const;
  float YOf(const QPointF& position) const;
  float XOf(const QMouseEvent& event) const;
  float YOf(const QMouseEvent& event) const;
  bool IsOnPicture(const QMouseEvent& event) const;

  const PictureControl& pic_;
  bool is_holding_mouse_ = false;
  int wheel_eighths_ = 0;  // turned since the last whole notch, 1/8 degree
};

}  // namespace coord_finder
