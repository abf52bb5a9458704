/*
 * Holds maptool's usage text and looks it up by command. kCommands pairs each of its five commands
 * with a synopsis line and an indented description. HelpText puts every Section between kIntro and
 * kOutro, and CommandHelp gives a single entry under its own Usage line. FindDoc is the one
 * lookup, shared by CommandHelp, ArgumentNames and IsCommand, so a name counts as a command for
 * all three only when the table has an entry for it. ArgumentNames takes its positional names from
 * the synopsis text, so the synopsis wording is what callers get.
 */
#include "maptool/cli/help.h"

#include <array>

namespace maptool {
namespace {

// Each description is already indented by six spaces and ends in a line break, so entries are
// joined as they stand.
struct CommandDoc {
  const char* name;
  const char* synopsis;
  const char* description;
};

// The full help lists the commands in this order.
constexpr std::array<CommandDoc, 5> kCommands = {{
    {"list", "list MAP [--format text|csv|json] [--raw]",
     "      One row per spawn point: its index and x, y, z as the spawn\n"
     "      editor shows them (15 significant digits; negative zero as\n"
     "      -0). --format picks plain columns (text, the default),\n"
     "      comma-separated values (csv) or JSON, where NaN and infinities\n"
     "      are strings. --raw adds each coordinate's four bytes as stored,\n"
     "      in file order (least significant first), as eight hexadecimal\n"
     "      digits (x_hex, y_hex, z_hex).\n"},
    {"set", "set MAP --from N --to M [--x X] [--y Y] [--z Z] [--output FILE|-]",
     "      Gives spawns N to M (both included, counting up or down) the\n"
     "      coordinates given; axes not given keep their values, and every\n"
     "      coordinate not changed keeps its bytes. N and M are rounded to\n"
     "      whole numbers. Writes MAP itself, or FILE, as described under\n"
     "      Files below, and prints what changed. A value the map cannot\n"
     "      hold is an error and nothing is written.\n"},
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
     "      numbers, for the coordinate finder to load. Neither output may\n"
     "      be the map, the map view or its picture.\n"},
}};

constexpr char kIntro[] =
    "Usage: maptool COMMAND ARGUMENTS...\n"
    "\n"
    "Lists and edits the player spawn points of game map files, compares\n"
    "maps, and draws the spawns on a map view's picture. Needs no display.\n"
    "\n"
    "Commands:\n";

constexpr char kOutro[] =
    "\n"
    "Options:\n"
    "  -h, --help      Show this help; maptool COMMAND --help shows one\n"
    "                  command's.\n"
    "  -v, --version   Show the version.\n"
    "\n"
    "Files:\n"
    "  A MAP given as - is read from standard input, and --output - writes\n"
    "  the map to standard output; pipes and FIFOs are read to their end.\n"
    "  A file is written by an atomic replace: a temporary file in the same\n"
    "  folder takes the new contents and is then renamed over the file, so a\n"
    "  failure leaves it as it was. Where the folder allows no temporary\n"
    "  file, set writes only into the very map it read, and only the\n"
    "  coordinates it changes, in place; a failure there may leave some of\n"
    "  them written. Any other file in such a folder is refused.\n"
    "\n"
    "Numbers:\n"
    "  Numbers are read with \".\" as the decimal point and no group\n"
    "  separators (\"2,500\" and \"1 000\" are refused), and written the same\n"
    "  way, whatever the locale. Values are stored as the spawn editor\n"
    "  stores them: its float codec rounds toward zero, so a value may read\n"
    "  back a little smaller than given, and very small values lose\n"
    "  precision.\n"
    "\n"
    "Exit status: 0 on success, 1 on failure (for diff: the maps differ),\n"
    "2 on a usage error (for diff: any error). Output that cannot be written\n"
    "is a failure.\n";

// Two spaces go before the synopsis; the description brings its own indent and its closing break.
std::string Section(const CommandDoc& doc) {
  return std::string("  ") + doc.synopsis + "\n" + doc.description;
}

// Matches the name exactly, case included; the pointer points into the static table and stays
// valid for the whole run.
const CommandDoc* FindDoc(const QString& command) {
  for (const CommandDoc& doc : kCommands) {
    if (command == QLatin1String(doc.name)) return &doc;
  }
  return nullptr;
}

}  // namespace

// The version text is the MAPTOOLS_VERSION macro placed after "maptool ".
std::string VersionText() { return std::string("maptool ") + MAPTOOLS_VERSION; }

std::string HelpText() {
  std::string text = kIntro;
  for (const CommandDoc& doc : kCommands) text += Section(doc);
  return text + kOutro;
}

// An unknown command gives an empty string, which lets the caller tell it apart from a real entry.
std::string CommandHelp(const QString& command) {
  const CommandDoc* doc = FindDoc(command);
  if (doc == nullptr) return {};
  return std::string("Usage: maptool ") + doc->synopsis + "\n\n" +
         doc->description;
}

// Positional names from the synopsis: "plot MAP VIEW.mvf --output ..." gives MAP and VIEW.mvf,
// "diff A B" gives A and B, and "check MAP..." gives MAP with its dots cut off. Words are split on
// single spaces, so a double space in a synopsis would yield an empty name.
QStringList ArgumentNames(const QString& command) {
  const CommandDoc* doc = FindDoc(command);
  if (doc == nullptr) return {};
  QStringList names;
  // The words after the name, up to the first option.
  const QStringList words =
      QString::fromLatin1(doc->synopsis).split(QLatin1Char(' ')).mid(1);
  for (QString word : words) {
    // An option or an optional group ends the positional words, as in "list MAP [--format ...".
    if (word.startsWith(QLatin1Char('-')) ||
        word.startsWith(QLatin1Char('['))) {
      break;
    }
    // "..." marks an argument that may repeat; the name is kept without it.
    if (word.endsWith(QLatin1String("..."))) word.chop(3);
    names << word;
  }
  return names;
}

bool IsCommand(const QString& name) { return FindDoc(name) != nullptr; }

}  // namespace maptool
