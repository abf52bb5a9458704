#pragma once

#include <QApplication>
#include <QPointF>

namespace coord_finder {

// Whether the pointer moved from `from` to `to` (pixels) far enough that a
// press on a marker becomes a drag: the platform's drag distance, the one
// threshold of every tool over the picture.
inline bool IsPastDragDistance(const QPointF& from, const QPointF& to) {
  return (to - from).manhattanLength() >= QApplication::startDragDistance();
}

}  // namespace coord_finder
