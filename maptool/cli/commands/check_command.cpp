// maptool check MAP...

#include <QCommandLineParser>
#include <string>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/program/arguments.h"

namespace maptool {

// Reads each named map in turn and keeps going after a failure, so one bad map does not hide the
// rest. Any failure makes the exit code kExitFailed.
int RunCheck(const QStringList& arguments, Console& console) {
  QCommandLineParser parser;
  const QStringList files =
      ParseCommand(parser, QStringLiteral("check"), arguments, 1, -1);
  RequireStandardInputOnce(files);
  int code = kExitOk;
  for (const QString& file : files) {
    tarnwell::SpawnTable table;
    // An empty failure text means the map was read into table.
    const std::string failure = TryReadMap(file, table);
    if (failure.empty()) {
      console.out << EscapedControls(InputName(file).toStdString()) << ": "
                  << table.SpawnCount
                  << (table.SpawnCount == 1 ? " spawn" : " spawns") << '\n';
    } else {
      // In order with the good maps, so a reader sees which came first.
      console.out.flush();
      PrintError(console.err, InputName(file), failure);
      // The failure is remembered, and the remaining files are still checked.
      code = kExitFailed;
    }
  }
  return code;
}

}  // namespace maptool
