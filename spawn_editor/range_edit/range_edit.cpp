#include "spawn_editor/range_edit/range_edit.h"

#include <cstddef>

#include "toolkit/core/conversions.h"
#include "toolkit/runtime_error.h"

namespace tarnwell {

double ReadChangeBox(const QString& text, const QLocale& locale) {
  return toolkit::TextToDouble(text, locale);
}

SpawnPoint& SpawnAt(SpawnTable& table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.Spawns.size()) {
    throw toolkit::RuntimeError(toolkit::kErrSubscript);
  }
  return table.Spawns[static_cast<std::size_t>(index)];
}

void ChangeRange(SpawnTable& table, const QString& fromText,
                 const QString& toText, const QString& xText,
                 const QString& yText, const QString& zText) {
  ChangeRange(table, fromText, toText, RangeValues{xText, yText, zText},
              QLocale::system());
}

void ChangeRange(SpawnTable& table, const QString& fromText,
                 const QString& toText, const RangeValues& values,
                 const QLocale& locale) {
  // The last number is read first, so its errors win when both are bad.
  const int last = toolkit::TextToInt16(toText, locale);
  const int first = toolkit::TextToInt16(fromText, locale);
  const int step = first > last ? -1 : 1;
  const auto store = [&locale](const std::optional<QString>& text,
                               double& coordinate) {
    if (text) coordinate = ReadChangeBox(*text, locale);
  };
  for (int i = first;; i += step) {
    // The index is checked before any box is read, so a bad range reports
    // itself even when a box holds letters.
    SpawnPoint& spawn = SpawnAt(table, i);
    store(values.x, spawn.x);
    store(values.y, spawn.y);
    store(values.z, spawn.z);
    if (i == last) break;
  }
}

void ResetSpawns(SpawnTable& table) {
  if (table.LoadedSpawns.empty()) {
    throw toolkit::RuntimeError(toolkit::kErrSubscript);
  }
  table.Spawns = table.LoadedSpawns;
}

}  // namespace tarnwell
