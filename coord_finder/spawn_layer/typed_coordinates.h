#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string>

#include "spawn_editor/map_file/spawn_table.h"

namespace coord_finder {

// What "Set Coordinates…" made of the three typed texts: the values, or the
// message Tarnwell shows for the same texts in its change boxes.
struct TypedCoordinates {
  std::optional<tarnwell::SpawnPoint> point;
  std::string refusal;  // empty when `point` holds the values
};

// Reads X, Y and Z as Tarnwell reads its change boxes (the same
// text-to-number conversion, in `locale`). Any text Tarnwell refuses there,
// an empty one included, refuses all three with Tarnwell's message.
TypedCoordinates ReadTypedCoordinates(
    const QString& x, const QString& y, const QString& z,
    const QLocale& locale = QLocale::system());

}  // namespace coord_finder
