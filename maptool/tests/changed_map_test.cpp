// set and apply read the map and write it back within one run; another
// program that writes the map in between must neither be mixed with nor
// lost under maptool's write. Played through the steps both commands take,
// with the other program's write between the read and the write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "maptool/cli/commands/coordinate_edits.h"
#include "maptool/cli/io/map_input.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace maptool {
namespace {

namespace maps = tarnwell::testing;

// Builds a two-spawn map whose first x is x0. The test uses 1 for the map maptool reads, 7 for the
// other program's write and 9 for maptool's own edit.
std::vector<std::uint8_t> MapWith(float x0) {
  maps::MapLayout layout;
  layout.spawns = {{x0, 2, 3}, {4, 5, 6}};
  return maps::BuildMap(layout);
}

// Writes beside the map and renames over it, so the path names a new file while the length stays
// the same.
void RewriteAtomically(const std::string& path) {
  maps::WriteBytes(path + ".new", MapWith(7));
  ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
}

// Overwrites the same file in place with bytes of the same length.
void RewriteInPlace(const std::string& path) {
  maps::OverwriteBytes(path, MapWith(7));
}

void RewriteInPlaceKeepingTimes(const std::string& path) {
  maps::OverwriteKeepingTimes(path, MapWith(7));
}

// Moves both the access and the modification time 10 seconds ahead without touching the contents.
// This case must not count as a change.
void Touch(const std::string& path) {
  const timespec later = {::time(nullptr) + 10, 0};
  const timespec times[2] = {later, later};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(ChangedMapTest, AMapChangedBetweenReadAndWriteIsRefused) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> act;
    bool is_change;
  } cases[] = {
      {"rewritten atomically", RewriteAtomically, true},
      {"changed in place at the same length", RewriteInPlace, true},
      {"changed in place with its times put back", RewriteInPlaceKeepingTimes,
       true},
      {"only touched", Touch, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString map = dir.filePath("a.map");
    maps::WriteBytes(map.toStdString(), MapWith(1));
    maps::AgeFile(map.toStdString());

    tarnwell::SpawnTable table = ReadMap(map);
    CoordinateEdits edits(table);
    // Sets spawn 0, axis 0, to 9. An empty string means the edit was taken.
    ASSERT_EQ(edits.Set(0, 0, QStringLiteral("9"), 9), "");
    // The other program's act falls between ReadMap and WriteEdits, the point at which both set
    // and apply are exposed.
    c.act(map.toStdString());
    // If the write is refused, these bytes, which are the other program's, must be what remains.
    const std::vector<std::uint8_t> before = maps::ReadBytes(map.toStdString());
    std::ostringstream out;
    std::ostringstream err;
    Console console{out, err, {}};
    // The map is both the input and the output, as when set or apply writes back in place.
    const int exit_code =
        WriteEdits(table, edits, map, map, ListFormat::kText, console);

    if (c.is_change) {
      EXPECT_EQ(exit_code, kExitFailed);
      EXPECT_EQ(err.str(), "maptool: " + map.toStdString() +
                               ": another program changed it since maptool "
                               "read it; nothing written\n");
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(maps::ReadBytes(map.toStdString()), before);
    } else {
      EXPECT_EQ(exit_code, kExitOk) << err.str();
      // After a mere touch the write goes ahead and the first x becomes 9.
      EXPECT_EQ(maps::ReadBytes(map.toStdString()), MapWith(9));
    }
  }
}

}  // namespace
}  // namespace maptool
