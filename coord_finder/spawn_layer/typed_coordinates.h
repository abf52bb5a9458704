#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "spawn_editor/map_file/spawn_table.h"

namespace coord_finder {

// The largest whole part a spawn coordinate may have either way: beyond it
// the map's codec cannot store the value.
inline constexpr double kLargestWholeCoordinate = 2147483647;

// Whether the map's codec stores `value` as it is: a finite number whose
// whole part lies within ±kLargestWholeCoordinate.
bool IsStorableCoordinate(double value);

// Why `value` (as `text` shows it) is no coordinate the map can hold, for a
// message: "1e40 is too large: a spawn coordinate must lie within
// ±2147483647". Empty when it is one.
std::string WhyNotStorable(const QString& text, double value);

// What one box of a form made of its text: the number, or the message that
// names the box and says why it was refused.
struct TypedValue {
  std::optional<double> value;
  std::string refusal;  // empty when `value` holds the number
};

// Reads the box `label` as a number typed in `locale`
// (toolkit::ReadTypedNumber): any finite number, as an offset may be.
TypedValue ReadTypedValue(const QString& label, const QString& typed,
                          const QLocale& locale = QLocale::system());
// Likewise, and only a value the map can hold, as a coordinate must be.
TypedValue ReadTypedCoordinate(const QString& label, const QString& typed,
                               const QLocale& locale = QLocale::system());

// What "Set Coordinates…" made of its three boxes: the values, or the
// message that says which box was refused and why.
struct TypedCoordinates {
  std::optional<tarnwell::SpawnPoint> point;
  std::string refusal;  // empty when `point` holds the values
};

// Reads the boxes X, Y and Z of a spawn whose values are `now`. A box whose
// text is still the one `shown` in it keeps its value from `now` exactly,
// whatever that is (inf and NaN included); only the boxes changed are read,
// as typed numbers in `locale` (toolkit::ReadTypedNumber), and each must be
// a value the map can hold. The first box refused refuses all three.
TypedCoordinates ReadTypedCoordinates(
    const tarnwell::SpawnPoint& now, const std::array<QString, 3>& shown,
    const std::array<QString, 3>& typed,
    const QLocale& locale = QLocale::system());

}  // namespace coord_finder
