#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace maptool {

// One coordinate that differs: its spawn, its axis (0, 1, 2 for x, y, z),
// and its value and stored bytes before and after (for diff: in A and in B).
// A side the spawn is missing from has no value and no bytes.
struct CoordinateChange {
  std::size_t spawn = 0;
  std::size_t axis = 0;
  std::optional<double> old_value;
  std::optional<double> new_value;
  std::string old_hex;  // eight digits in file order, as list --raw shows them
  std::string new_hex;
};

// The changes as data for a script, one row a coordinate, numbers as list
// writes them:
// - csv: "spawn,axis,old,new,old_hex,new_hex", a missing side empty;
// - json: {"changes": [{"spawn", "axis", "old", "new", "old_hex",
//   "new_hex"}]}, numbers as numbers, NaN and infinities as strings, a
//   missing side null.
void WriteChangesCsv(const std::vector<CoordinateChange>& changes,
                     std::ostream& out);
void WriteChangesJson(const std::vector<CoordinateChange>& changes,
                      std::ostream& out);

}  // namespace maptool
