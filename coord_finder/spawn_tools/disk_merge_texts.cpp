/*
 * Builds the texts for another program's change merged into the open map: the question that lists
 * values both sides changed, and the status news of what came in. ConflictsQuestion lists
 * coordinate conflicts, then byte conflicts, up to a shared limit, and counts the rest. TakenNews
 * sorts coordinates into taken and kept, following the side each conflict was settled to, and
 * Listed names a few of them or counts them.
 */
#include "coord_finder/spawn_tools/disk_merge_texts.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

// A box of many lines would not fit the screen; the rest are counted.
constexpr std::size_t kConflictsListed = 20;
// A status line names this many coordinates at most, and counts more.
constexpr std::size_t kNamed = 3;

using Coordinates = std::vector<std::pair<std::size_t, std::size_t>>;

// As the list's headers name them.
QString Axis(std::size_t axis) {
  return axis == 0   ? QStringLiteral("X")
         : axis == 1 ? QStringLiteral("Y")
                     : QStringLiteral("Z");
}

QString Named(std::size_t spawn, std::size_t axis) {
  return QStringLiteral("spawn %1's %2").arg(spawn).arg(Axis(axis));
}

// "a", "a and b", "a, b and c"; "12 coordinates" for more than a few.
QString Listed(const Coordinates& coordinates) {
  // More than three are counted with the system locale's digit grouping, e.g. 1200 gives "1,200
  // coordinates" in an English locale.
  if (coordinates.size() > kNamed) {
    return QStringLiteral("%1 coordinates")
        .arg(QLocale::system().toString(
            static_cast<qulonglong>(coordinates.size())));
  }
  QStringList names;
  for (const auto& [spawn, axis] : coordinates) {
    names.push_back(Named(spawn, axis));
  }
  // Callers pass a non-empty list, because TakenNews tests each list before calling. Two give
  // "spawn 3's Z and spawn 7's X", and three give "a, b and c".
  const QString last = names.takeLast();
  return names.isEmpty() ? last
                         : names.join(QStringLiteral(", ")) +
                               QStringLiteral(" and ") + last;
}

}  // namespace

QString ConflictsQuestion(const QString& name, const SpawnLayer& layer,
                          const tarnwell::MapMerge& merge) {
  QString text = QStringLiteral("Another program changed ") + name +
                 QStringLiteral(" where you changed it too:");
  std::size_t listed = 0;
  for (const tarnwell::CoordinateConflict& c : merge.coordinate_conflicts) {
    // One counter runs across both loops, so at most 20 lines are listed in all. Coordinate
    // conflicts fill the list first, and byte conflicts get only the places left.
    if (listed++ == kConflictsListed) break;
    // Yours as the list shows it now, not as a save would store it.
    const double yours =
        tarnwell::Coordinate(layer.Spawn(static_cast<int>(c.spawn)), c.axis);
    text += QStringLiteral("\r\n") + Named(c.spawn, c.axis) +
            QStringLiteral(": as opened ") + toolkit::NumberToText(c.base) +
            QStringLiteral(", yours ") + toolkit::NumberToText(yours) +
            QStringLiteral(", theirs ") + toolkit::NumberToText(c.theirs);
  }
  for (const tarnwell::ByteConflict& c : merge.byte_conflicts) {
    if (listed++ == kConflictsListed) break;
    // Byte conflicts are named only by their length and offset, since their bytes are not shown as
    // values.
    text += QStringLiteral("\r\n%1 bytes at offset %2")
                .arg(c.base_bytes.size())
                .arg(c.offset);
  }
  const std::size_t all =
      merge.coordinate_conflicts.size() + merge.byte_conflicts.size();
  // With 25 conflicts, 20 lines are listed and then "and 5 more".
  if (all > kConflictsListed) {
    text += QStringLiteral("\r\nand %1 more").arg(all - kConflictsListed);
  }
  return text + QStringLiteral(
                    "\r\nKeep Mine keeps your values there, Take Theirs "
                    "takes the other program's; either takes the rest of its "
                    "changes. Decide Later leaves both as they are.");
}

QString TakenNews(const QString& name, const tarnwell::MapMerge& merge) {
  Coordinates taken;
  Coordinates kept;
  for (const tarnwell::TakenCoordinate& c : merge.taken_coordinates) {
    taken.emplace_back(c.spawn, c.axis);
  }
  for (const tarnwell::CoordinateConflict& c : merge.coordinate_conflicts) {
    (c.take == tarnwell::MergeSide::kTheirs ? taken : kept)
        .emplace_back(c.spawn, c.axis);
  }
  // Only the taken list is sorted, by spawn and then by axis; the kept list stays in the merge's
  // order.
  std::sort(taken.begin(), taken.end());
  if (taken.empty() && kept.empty()) {
    // With no coordinate taken or kept, the change touched only other bytes, so the news names the
    // map instead.
    return name + QStringLiteral(" changed on disk: taken");
  }
  QString news;
  if (!taken.empty()) {
    news = Listed(taken) + QStringLiteral(" changed on disk: taken");
  }
  if (!kept.empty()) {
    if (!news.isEmpty()) news += QStringLiteral("; ");
    // " changed on disk" is added only when no taken part comes before it, e.g. "spawn 1's X
    // changed on disk: taken; spawn 2's Y: yours kept".
    news += Listed(kept) +
            (taken.empty() ? QStringLiteral(" changed on disk") : QString()) +
            QStringLiteral(": yours kept");
  }
  return news;
}

}  // namespace coord_finder
