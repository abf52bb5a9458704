#include "maptool/cli/help.h"

#include <array>

namespace maptool {
namespace {

struct CommandDoc {
  const char* name;
  const char* synopsis;
  const char* description;
};

constexpr std::array<CommandDoc, 5> kCommands = {{
    {"list", "list MAP [--format text|csv|json] [--raw]",
     "      One row per spawn point: its index and x, y, z as the spawn\n"
     "      editor shows them (15 significant digits). --format picks plain\n"
     "      columns (text, the default), comma-separated values (csv) or\n"
     "      JSON, where NaN and infinities are strings. --raw adds each\n"
     "      coordinate's eight hexadecimal digits as stored (x_hex, y_hex,\n"
     "      z_hex).\n"},
    {"set", "set MAP --from N --to M [--x X] [--y Y] [--z Z] [--output FILE]",
     "      Gives spawns N to M (both included, counting up or down) the\n"
     "      coordinates given; axes not given keep their values, and every\n"
     "      coordinate not changed keeps its bytes. N and M are rounded to\n"
     "      whole numbers. Writes MAP itself, or FILE, atomically, and\n"
     "      prints what changed. A value the map cannot hold is an error and\n"
     "      nothing is written.\n"},
    {"diff", "diff A B",
     "      Lists the spawns whose stored bytes differ between maps A and B,\n"
     "      with both values. Exit status 0 when the spawn tables are equal,\n"
     "      1 when they differ, 2 on any error.\n"},
    {"check", "check MAP...",
     "      Reads each map and prints its spawn count, or on standard error\n"
     "      the reason it cannot be read. Exit status 1 when any fails.\n"},
    {"plot", "plot MAP VIEW.mvf --output PICTURE.png [--view-output NEW.mvf]",
     "      Draws every spawn as a marker with its index on the picture of\n"
     "      the map view VIEW.mvf, at its world x and y, and writes\n"
     "      PICTURE.png (the type follows the name's suffix). Spawns outside\n"
     "      the picture are listed on standard error. --view-output also\n"
     "      writes a map view naming the new picture with the same four\n"
     "      numbers, for the coordinate finder to load.\n"},
}};

constexpr char kIntro[] =
    "Usage: maptool COMMAND ARGUMENTS...\n"
    "\n"
    "Lists and edits the player spawn points of game map files, compares\n"
    "maps, and draws the spawns on a map view's picture. Needs no display.\n"
    "Numbers are read and written with \".\" as the decimal point, whatever\n"
    "the locale; every file is written atomically, and on any failure nothing\n"
    "is changed.\n"
    "\n"
    "Commands:\n";

constexpr char kOutro[] =
    "\n"
    "Options:\n"
    "  -h, --help      Show this help; maptool COMMAND --help shows one\n"
    "                  command's.\n"
    "  -v, --version   Show the version.\n"
    "\n"
    "Exit status: 0 on success, 1 on failure (for diff: the maps differ),\n"
    "2 on a usage error (for diff: any error).\n";

std::string Section(const CommandDoc& doc) {
  return std::string("  ") + doc.synopsis + "\n" + doc.description;
}

}  // namespace

std::string VersionText() { return std::string("maptool ") + MAPTOOLS_VERSION; }

std::string HelpText() {
  std::string text = kIntro;
  for (const CommandDoc& doc : kCommands) text += Section(doc);
  return text + kOutro;
}

std::string CommandHelp(const QString& command) {
  for (const CommandDoc& doc : kCommands) {
    if (command == QLatin1String(doc.name)) {
      return std::string("Usage: maptool ") + doc.synopsis + "\n\n" +
             doc.description;
    }
  }
  return {};
}

bool IsCommand(const QString& name) { return !CommandHelp(name).empty(); }

}  // namespace maptool
