/*
 * Reads a --spawns text by splitting it on commas and each item on a hyphen, then puts every index
 * between an item's two ends into a std::set, which removes repeats and sorts the result.
 */
#include "maptool/cli/commands/spawn_list.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "maptool/cli/io/console.h"
#include "maptool/cli/io/map_input.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace maptool {

std::vector<std::size_t> ReadSpawnList(const QString& text, std::uint32_t count,
                                       const QString& map) {
  std::set<std::size_t> spawns;
  for (const QString& item : text.split(u',')) {
    const QStringList ends = item.trimmed().split(u'-');
    const std::optional<std::int64_t> first = toolkit::ReadIndex(ends.front());
    // A single index is read as a range whose two ends are the same.
    const std::optional<std::int64_t> last =
        ends.size() == 2 ? toolkit::ReadIndex(ends.back()) : first;
    if (ends.size() > 2 || !first || !last) {
      throw UsageError("set: --spawns \"" + text.toStdString() +
                       "\" is not a list of spawns (indexes and ranges "
                       "separated by commas, as in 1,4,7-9)");
    }
    // Both ends are checked before any index is added, so a range that reaches past the map adds
    // nothing.
    for (const std::int64_t end : {*first, *last}) {
      if (end >= static_cast<std::int64_t>(count)) {
        throw CommandError(InputName(map),
                           NoSuchSpawn(std::to_string(end), "--spawns", count));
      }
    }
    // Runs from the smaller end to the larger, so "9-7" adds 7, 8 and 9, just as "7-9" does.
    for (std::int64_t k = std::min(*first, *last); k <= std::max(*first, *last);
         ++k) {
      spawns.insert(static_cast<std::size_t>(k));
    }
  }
  return {spawns.begin(), spawns.end()};
}

}  // namespace maptool
