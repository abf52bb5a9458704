#pragma once

#include <QString>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "maptool/cli/io/console.h"
#include "maptool/cli/numbers/list_formats.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/spawn_table.h"

namespace maptool {

// One coordinate whose stored bytes an edit changes.
struct ChangedCoordinate {
  std::size_t spawn = 0;
  std::size_t axis = 0;
  std::string new_hex;  // the eight digits to store, in file order
  std::string old_hex;  // the eight digits stored before
};

// Typed values for the coordinates of one map, turned into the bytes the
// spawn editor's writer stores. A value counts as a change only when it
// changes stored bytes, so that typing back what `list` printed, or what a
// spreadsheet rounded it to, leaves the map as it is.
class CoordinateEdits {
 public:
  explicit CoordinateEdits(tarnwell::SpawnTable& table);

  // Gives spawn k's coordinate on `axis` the value read from `text`. The
  // stored bytes stay when the value's nearest single-precision number
  // equals the stored one (0 and -0 alike), or when `text` is exactly what
  // `list` shows for it (NaN and the infinities included). Otherwise the
  // value is encoded as the editor encodes it. Returns why a value the codec
  // cannot take is refused, naming the value; empty when it is taken. Each
  // coordinate is given at most once.
  [[nodiscard]] std::string Set(std::size_t k, std::size_t axis,
                                const QString& text, double value);

  // The changes so far, by spawn and axis.
  const std::vector<ChangedCoordinate>& Changes() const;

  // "spawn 3: x 1 -> 2.5, z 0 -> 1" per changed spawn, each new value as it
  // will read back from the map; or with csv and json one row a coordinate
  // as data.
  void PrintChanges(std::ostream& out, ListFormat format) const;

 private:
  tarnwell::SpawnTable& table_;
  // Made in the order given (a range may count down); sorted when asked.
  mutable std::vector<ChangedCoordinate> changes_;
  mutable bool is_sorted_ = true;
};

// Saves `table` to `target` through the map core, as every command that
// writes a map does, and says on `err` in maptool's words what a save that
// is not a plain success came to.
tarnwell::MapSaveResult SaveMap(tarnwell::SpawnTable& table,
                                const QString& target, std::ostream& err);

// Writes the edited map of `map` to `target` ("-" for standard output) and
// says what changed, in `format`: as text with a line that names what was
// written, as csv or json with the data alone. Writes nothing when no stored
// byte changes and the target is the map itself. Returns the exit code.
int WriteEdits(tarnwell::SpawnTable& table, const CoordinateEdits& edits,
               const QString& map, const QString& target, ListFormat format,
               Console& console);

}  // namespace maptool
