#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "spawn_editor/map_file/spawn_table.h"

namespace tarnwell {

// The typed coordinates of a range change; an axis left empty keeps each
// spawn's own value.
struct RangeValues {
  std::optional<QString> x;
  std::optional<QString> y;
  std::optional<QString> z;
};

// A change box's text as a coordinate, as "Change Range" reads it, in
// `locale`. Throws toolkit::RuntimeError 13 for text that is no number, the
// empty text included.
double ReadChangeBox(const QString& text, const QLocale& locale);

// The working spawn point with number `index`. Throws toolkit::RuntimeError
// 9 when there is none (no map read, a negative number, or past the end).
SpawnPoint& SpawnAt(SpawnTable& table, int index);

// Gives every spawn from `fromText` to `toText` (both included, counting up
// or down) the coordinates typed in the three change boxes. The range ends
// are rounded to whole numbers, a half to the even one. Throws
// toolkit::RuntimeError: 9 for a spawn number outside Spawns, 13 or 6 for
// text that is no number or a range end outside 16 bits. What was stored
// before a failure stays.
void ChangeRange(SpawnTable& table, const QString& fromText,
                 const QString& toText, const QString& xText,
                 const QString& yText, const QString& zText);

// The same with only the axes given, every text read in `locale`.
void ChangeRange(SpawnTable& table, const QString& fromText,
                 const QString& toText, const RangeValues& values,
                 const QLocale& locale);

// Puts the coordinates as read back into the working ones. Throws
// toolkit::RuntimeError 9 when no map has been read.
void ResetSpawns(SpawnTable& table);

}  // namespace tarnwell
