#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace maptool {

// The spawns of a --spawns LIST such as "1,4,7-9": indexes and ranges
// separated by commas, a range counting up or down ("9-7"), both ends
// included. Each spawn comes once, in ascending order, however often the
// list names it: a relative edit must not add twice. A list that is not of
// that form is a usage error; a spawn beyond the map's `count` an error
// naming `map`.
std::vector<std::size_t> ReadSpawnList(const QString& text, std::uint32_t count,
                                       const QString& map);

}  // namespace maptool
