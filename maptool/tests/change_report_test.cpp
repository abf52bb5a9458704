// set, apply and diff report their changes as data: each row's values and
// bytes are what list --raw shows of the maps before and after.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// One coordinate as list --raw shows it: its value's text and its bytes.
using Shown = std::pair<std::string, std::string>;
// Spawn and axis to what list shows there.
using Listing = std::map<std::pair<int, std::string>, Shown>;

// A report row: spawn, axis, and old and new as list shows them.
using ReportRow = std::tuple<int, std::string, Shown, Shown>;

class ChangeReportTest : public ToolTest {
 protected:
  // Runs list --raw --format csv on the map and turns each data row into three entries, one for
  // each axis. Cells 1 to 3 hold the x, y and z text and cells 4 to 6 hold their bytes. The header
  // line is skipped. A failed run is reported, but the listing it returns is still used.
  Listing List(const QString& map) {
    const ToolRun run = RunTool({"list", map, "--raw", "--format", "csv"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    Listing listing;
    const QStringList lines = QString::fromStdString(run.out).split('\n');
    for (const QString& line : lines.mid(1)) {
      const QStringList cells = line.split(',');
      // The empty text after the trailing newline splits into a single cell, so this skips it
      // along with any other short line.
      if (cells.size() < 7) continue;
      for (int axis = 0; axis < 3; ++axis) {
        // For example, axis 1 gives the key (spawn, "y") with cells 2 and 5.
        listing[{cells[0].toInt(), std::string(1, "xyz"[axis])}] = {
            cells[1 + axis].toStdString(), cells[4 + axis].toStdString()};
      }
    }
    return listing;
  }

  // Reads a report in csv. The columns run old, new, old_hex, new_hex, so the old side pairs c[2]
  // with c[4] and the new side pairs c[3] with c[5].
  static std::vector<ReportRow> FromCsv(const std::string& text) {
    std::vector<ReportRow> rows;
    const QStringList lines = QString::fromStdString(text).split('\n');
    EXPECT_EQ(lines.front(), "spawn,axis,old,new,old_hex,new_hex");
    for (const QString& line : lines.mid(1)) {
      // Skips the empty piece after the final newline.
      if (line.isEmpty()) continue;
      const QStringList c = line.split(',');
      rows.emplace_back(c[0].toInt(), c[1].toStdString(),
                        Shown{c[2].toStdString(), c[4].toStdString()},
                        Shown{c[3].toStdString(), c[5].toStdString()});
    }
    return rows;
  }

  // JSON numbers compared as list's text reads back.
  static std::vector<ReportRow> FromJson(const std::string& text,
                                         const Listing& before,
                                         const Listing& after) {
    std::vector<ReportRow> rows;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(text));
    EXPECT_TRUE(document.isObject()) << text;
    // A document without "changes" gives an empty array and so no rows, which then fails against
    // the expected four.
    for (const QJsonValue& value : document["changes"].toArray()) {
      const QJsonObject row = value.toObject();
      const int spawn = row["spawn"].toInt();
      const std::string axis = row["axis"].toString().toStdString();
      // JSON carries numbers rather than list's text. A value equal to std::stod of list's text is
      // therefore given that text, so the row can equal the expected one. Any other value gets a
      // marker that fails the comparison and shows in the message. The hex is kept as the JSON
      // gives it.
      const auto side = [&](const char* key, const char* hex,
                            const Listing& listing) {
        // at() throws std::out_of_range for a spawn or axis that list did not show.
        const std::string& shown = listing.at({spawn, axis}).first;
        const bool same = row[key].toDouble() == std::stod(shown);
        return Shown{same ? shown : "differs from list",
                     row[hex].toString().toStdString()};
      };
      rows.emplace_back(spawn, axis, side("old", "old_hex", before),
                        side("new", "new_hex", after));
    }
    return rows;
  }
};

// The sheet's rows 1 and 2 make the same edits as the set command. apply is held to the same four
// expected rows, so its row for spawn 3 must leave that spawn's bytes as they were.
TEST_F(ChangeReportTest, RowsAreWhatListRawShowsBeforeAndAfter) {
  const QString map = WriteMap("four.map", kFourSpawns);
  const std::string sheet = "index,x,z\n1,4,1e3\n2,4,1e3\n3,100,\n";
  Write("sheet.csv", std::vector<std::uint8_t>(sheet.begin(), sheet.end()));
  const QStringList set = {"set",  map,   "--from",   "1",
                           "--to", "2",   "--x",      "4",
                           "--z",  "1e3", "--output", Path("set.map")};
  ASSERT_EQ(RunTool(set).exit_code, 0);
  const Listing before = List(map);
  const Listing after = List(Path("set.map"));
  // What differs between the two listings, in spawn and axis order.
  std::vector<ReportRow> expected;
  for (const auto& [at, shown] : before) {
    // Coordinates are compared by their bytes, not their text.
    if (after.at(at).second != shown.second) {
      expected.emplace_back(at.first, at.second, shown, after.at(at));
    }
  }
  // Spawns 1 and 2, each changing x and z.
  ASSERT_EQ(expected.size(), 4u);
  // Each command must report the same rows: set writes set.map, apply writes a file or, with
  // --dry-run, writes none, and diff compares the original map with set.map.
  const QStringList commands[] = {
      set,
      {"apply", map, Path("sheet.csv"), "--output", Path("apply.map")},
      {"apply", map, Path("sheet.csv"), "--dry-run"},
      {"diff", map, Path("set.map")},
  };
  for (const QStringList& command : commands) {
    for (const char* format : {"csv", "json"}) {
      SCOPED_TRACE(command.join(' ').toStdString() + " " + format);
      const ToolRun run = RunTool(command + QStringList{"--format", format});
      // diff exits 1 when the maps differ. The other commands exit 0.
      EXPECT_EQ(run.exit_code, command.front() == "diff" ? 1 : 0) << run.err;
      EXPECT_EQ(run.err, "");
      // expected follows the map's order, by spawn and then by axis, so each report must list its
      // rows in that order too.
      EXPECT_EQ(std::string(format) == "csv" ? FromCsv(run.out)
                                             : FromJson(run.out, before, after),
                expected)
          << run.out;
    }
  }
}

}  // namespace
}  // namespace maptool::testing
