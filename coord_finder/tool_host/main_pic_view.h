#pragma once

#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

// The map picture control. It covers the whole client area and draws only
// the part of the picture that is visible and due for painting, at the
// model's twips geometry, so any geometry zoom and drag produce costs the
// same; a layer over the picture may draw both through `paint_layer`. Its mouse
// events arrive in twips from the picture's corner, over the picture's whole
// rectangle, with or without a picture, and beside it where a layer over it
// takes the press; a press holds the mouse until every button is up.
class MainPicView : public QWidget {
 public:
  // The button pressed or released; for a move, the left button while it is
  // held, none otherwise. Modifiers play no part.
  using MouseHandler =
      std::function<void(float x, float y, Qt::MouseButton button)>;

  MainPicView(const PictureControl& pic, QWidget* parent);

  MouseHandler on_mouse_down;
  MouseHandler on_mouse_move;
  MouseHandler on_mouse_up;
  std::function<void()> on_double_click;
  // Whole notches of the mouse wheel at the pointer: positive away from the
  // user. Finer wheels and touchpads add up to whole notches.
  std::function<void(float x, float y, int steps)> on_wheel;
  // A key pressed while the view has the keyboard (GrabKeys).
  std::function<void(int key)> on_key;
  // Whether a press at x, y outside the picture's rectangle is taken by a
  // marker drawn there, beside the picture: a spawn's or a pin's.
  std::function<bool(float x, float y)> takes_press;
  // The tip for the pointer at x, y; empty for none.
  std::function<QString(float x, float y)> tool_tip;
  // Draws the picture with what lies over it inside `dirty` (the view's
  // pixels); false where it drew nothing, and the picture is drawn alone.
  std::function<bool(QPainter& painter, const QRect& dirty)> paint_layer;
  // Draws what lies over everything else inside `dirty`, after the picture
  // and the layer.
  std::function<void(QPainter& painter, const QRect& dirty)> paint_over;

  // A part of the picture that assistive technology names: where it lies
  // (pixels of the view) and what it is called.
  struct SpokenPart {
    QRect rect;
    QString name;
    friend bool operator==(const SpokenPart&, const SpokenPart&) = default;
  };
  // The parts named, as the picture shows now.
  std::function<std::vector<SpokenPart>()> spoken_parts;

  // A key pressed while the view has the focus and does not grab the
  // keyboard; true when it was used.
  std::function<bool(int key, Qt::KeyboardModifiers modifiers)> on_key_press;
  // The keyboard modifiers held at the latest mouse event, for the handlers
  // that tell a Ctrl+click or a Shift+drag from a plain one.
  Qt::KeyboardModifiers mouse_modifiers() const { return mouse_modifiers_; }

  // Takes every key press until ReleaseKeys, wherever the focus is.
  void GrabKeys();
  void ReleaseKeys();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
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
  bool is_grabbing_keys_ = false;
  // Whether the focus came by the keyboard, and shows as a frame: the
  // keyboard's user must see where the keys go, the mouse's has just
  // clicked there.
  bool is_focus_shown_ = false;
  Qt::KeyboardModifiers mouse_modifiers_;
};

}  // namespace coord_finder
