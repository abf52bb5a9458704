/*
 * Turns an arrow key into a step on the picture; up and left are negative.
 */
#include "coord_finder/tool_host/arrow_step.h"

namespace coord_finder {

std::optional<QPoint> ArrowStep(int key, Qt::KeyboardModifiers modifiers) {
  // Keypad arrows carry the keypad flag, so it is let through; Ctrl or Alt gives nothing.
  if (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return {};
  const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
  switch (key) {
    case Qt::Key_Left:
      return QPoint(-step, 0);
    case Qt::Key_Right:
      return QPoint(step, 0);
    case Qt::Key_Up:
      return QPoint(0, -step);
    case Qt::Key_Down:
      return QPoint(0, step);
    default:
      return {};
  }
}

}  // namespace coord_finder
