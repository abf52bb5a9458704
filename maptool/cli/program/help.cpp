/*
 * Holds the help text of every command in one table and builds three things from it: the whole
 * program's help, one command's help, and the names a command's synopsis gives its positional
 * arguments. The whole help is the intro, then each table entry's synopsis and description in
 * table order, then the closing sections on options, files, numbers and exit status. Each lookup
 * compares the command name exactly, case included, against the table's names. A name absent from
 * the table gets empty help and no argument names, and is no command. Each synopsis is used twice:
 * as printed usage, and as the text ArgumentNames reads.
 */
#include "maptool/cli/program/help.h"

#include <array>

namespace maptool {
namespace {

// One command's help. The synopsis is printed after "maptool " and may run over several lines,
// each continuation carrying its own six-space indent. The description's lines are already
// indented six spaces and end with a newline.
struct CommandDoc {
  // Matched exactly against the command typed; ArgumentNames drops the synopsis's first word in
  // its place.
  const char* name;
  // Words are separated by single spaces up to the first option or bracket, because ArgumentNames
  // splits on ' ' and reads only those words.
  const char* synopsis;
  const char* description;
};

// Commands in the order the whole help lists them; the array's size must be kept equal to the
// number of entries. Each description must end with a newline, because Section and CommandHelp
// append nothing after it and the next section or kOutro follows directly.
constexpr std::array<CommandDoc, 9> kCommands = {{
    {"list", "list MAP [--format text|csv|json|geojson] [--raw]",
     "      One row per spawn point: its index and x, y, z as the spawn\n"
     "      editor shows them (15 significant digits; negative zero as\n"
     "      -0). --format picks plain columns (text, the default),\n"
     "      comma-separated values (csv) or JSON, where NaN and infinities\n"
     "      are strings; geojson writes a GeoJSON FeatureCollection for GIS\n"
     "      programs, a Point [x, y, z] a spawn (the shortest decimal of each\n"
     "      stored float) with property \"spawn\", its index, leaving out and\n"
     "      naming any spawn with a NaN or an infinity (exit status 1).\n"
     "      --raw adds each coordinate's four bytes as stored,\n"
     "      in file order (least significant first), as eight hexadecimal\n"
     "      digits (x_hex, y_hex, z_hex).\n"},
    {"set",
     "set MAP (--from N --to M | --spawns LIST) [--x X | --dx D]\n"
     "      [--y Y | --dy D] [--z Z | --dz D] [--output FILE|-]\n"
     "      [--format text|csv|json]",
     "      Gives spawns N to M (both included, counting up or down; any\n"
     "      spawn the map has) the coordinates given; axes not given keep\n"
     "      their values. --spawns LIST names the spawns instead (1,4,7-9:\n"
     "      indexes and ranges, each spawn edited once); --dx, --dy and --dz\n"
     "      add to the stored value. A value the map already holds as far\n"
     "      as single precision tells (17.09 for a stored 17.0900001525878,\n"
     "      0 for a stored -0), or the exact text list shows for it, keeps\n"
     "      the stored bytes; when no stored byte changes, MAP is left\n"
     "      untouched. Writes MAP itself, or FILE (-: standard output), as\n"
     "      described under Files below, and prints what changed. MAP may be\n"
     "      - (standard input) with --output. A value the map cannot hold is\n"
     "      an error and nothing is written. --format csv or json reports\n"
     "      one row per changed coordinate (spawn, axis, old, new, old_hex,\n"
     "      new_hex: values and bytes as list --raw shows them) instead.\n"},
    {"diff", "diff A B [--format text|csv|json]",
     "      Lists the spawns whose stored bytes differ between maps A and B,\n"
     "      with both values. Exit status 0 when the spawn tables are equal,\n"
     "      1 when they differ, 2 on any error. --format csv or json gives\n"
     "      the rows set reports, A's values as old and B's as new.\n"},
    {"check", "check MAP...",
     "      Reads each map and prints its spawn count, or on standard error\n"
     "      the reason it cannot be read. Exit status 1 when any fails.\n"},
    {"plot", "plot MAP VIEW.mvf --output PICTURE.png|- [--view-output NEW.mvf]",
     "      Draws every spawn as a marker with its index on the picture of\n"
     "      the map view VIEW.mvf, on the pixel where the coordinate finder\n"
     "      reads out its world x and y, and writes PICTURE.png (the type\n"
     "      follows the name's suffix). Spawns outside the picture are\n"
     "      listed on standard error. --view-output also writes a map view\n"
     "      naming the new picture with the same four numbers, for the\n"
     "      coordinate finder to load. Neither output may be the map, the\n"
     "      map view or its picture. --output - writes a PNG to standard\n"
     "      output.\n"},
    {"fit",
     "fit PICTURE --output VIEW.mvf|- [--name TEXT] [--point PX,PY=X,Y]...\n"
     "      [--points PINS.csv] [--map MAP --spawn K=PX,PY...]\n"
     "      [--max-error PIXELS] [--world WORLD_FILE]",
     "      Makes a map view for PICTURE from control points: spots whose\n"
     "      position on the picture (PX, PY: pixels from its top-left corner;\n"
     "      with the pointer on pixel column i the coordinate finder reads\n"
     "      out world width * i / picture width - X offset) and world X, Y\n"
     "      are known. --spawn K=PX,PY takes X and Y from spawn K of MAP.\n"
     "      --points takes the pins of a pins file, as Ostrav saves one\n"
     "      beside a map view it made (NAME.pins.csv): a header\n"
     "      px,py,x,y,spawn and one row a pin, \".\" as the decimal point, or\n"
     "      the points file of a GIS georeferencer (PICTURE.points: header\n"
     "      mapX,mapY,sourceX,sourceY,enable,...; sourceY is -PY, rows with\n"
     "      enable 0 are left out); a bad row is named as PINS.csv:LINE:\n"
     "      column N (NAME): reason. The\n"
     "      view's four numbers are fitted by least squares, each axis on its\n"
     "      own; two points at different PX and PY are the least, and with\n"
     "      two the fit is exact. Prints per point the given X, Y, what the\n"
     "      coordinate finder reads out at its position, the residual (dx,\n"
     "      dy: given minus fitted) and its distance in pixels, then the root\n"
     "      mean square per axis. A point more than 3 pixels off is named on\n"
     "      standard error; with --max-error, a point further off than\n"
     "      PIXELS is an error and nothing is written. Residuals under 0.01\n"
     "      pixels are the readout's own rounding and count as 0, so points\n"
     "      on one line pass --max-error 0. A point further outside the\n"
     "      picture than its width or height is named on standard error.\n"
     "      VIEW.mvf names the picture relative to its own folder and is\n"
     "      called TEXT (default: the picture's name); --output - writes it\n"
     "      to standard output, naming the picture by its full path, and the\n"
     "      table to standard error.\n"
     "      --world takes the view from a world file instead (as GIS\n"
     "      programs write beside a picture; see worldfile), without points:\n"
     "      world width A * picture width, X offset A / 2 - C, and so for\n"
     "      the height; one that turns the picture (B or D not 0) is\n"
     "      refused.\n"
     "      Example: fit from three spawns, check with plot, load in Ostrav:\n"
     "        maptool fit isle.jpg --output isle.mvf --map isle.map \\\n"
     "          --spawn 0=412,300 --spawn 5=1210,845 --spawn 9=96.5,1002\n"
     "        maptool plot isle.map isle.mvf --output check.png\n"
     "        Ostrav, then Load Map View: isle.mvf\n"},
    {"apply",
     "apply MAP EDITS.csv [--output FILE|-] [--dry-run]\n"
     "      [--format text|csv|json]",
     "      Sets the spawns' coordinates from a sheet: a header row naming\n"
     "      the column index and one or more of x, y and z (other columns\n"
     "      are ignored), then one row per spawn, in any order, each index\n"
     "      once. An empty cell, a value the map already holds (as single\n"
     "      precision tells; 0 for a stored -0) and the text list shows for\n"
     "      it keep the stored bytes; any other value is stored as set\n"
     "      stores it. Reads what list --format csv writes and what\n"
     "      spreadsheets save as UTF-8 CSV: a byte-order mark, CRLF, quoted\n"
     "      cells, rows of separators alone (a cleared row, skipped); a\n"
     "      header separated by \";\" means \";\" between cells and \",\" as\n"
     "      the decimal point. A UTF-16 sheet is refused. Any bad row is\n"
     "      named as EDITS.csv:LINE: column NAME: reason, and then nothing\n"
     "      is written. A sheet larger than 64 MiB (some 600,000 rows) is\n"
     "      refused. Writes and reports as set does; --dry-run only prints\n"
     "      what would change.\n"
     "      Example: list to a sheet, edit it, apply it:\n"
     "        maptool list isle.map --format csv > spawns.csv\n"
     "        (edit spawns.csv in a spreadsheet, save it as CSV)\n"
     "        maptool apply isle.map spawns.csv --dry-run\n"
     "        maptool apply isle.map spawns.csv\n"},
    {"worldfile", "worldfile VIEW.mvf [--output FILE|-] [--force]",
     "      Writes the world file of the map view's picture, which GIS\n"
     "      programs (GDAL, QGIS) read beside it to place it in the world:\n"
     "      six lines, A = world width / picture width, 0, 0, E = world\n"
     "      height / picture height, C = A / 2 - X offset and F = E / 2 - Y\n"
     "      offset (the centre of the top-left pixel), 17 significant\n"
     "      digits each. It goes beside the picture, named by the picture's\n"
     "      extension's first and last letters and \"w\" (isle.png:\n"
     "      isle.pgw, isle.jpg: isle.jgw; isle.wld for a shorter extension),\n"
     "      or to FILE. A file already there is replaced only with --force.\n"},
    {"merge", "merge BASE MINE THEIRS [--output FILE|-] [--prefer mine|theirs]",
     "      Merges two versions of one map made from BASE: each spawn\n"
     "      coordinate (its four bytes) and each other byte takes the side\n"
     "      that changed it, and where both changed it to different values\n"
     "      it is a conflict. Maps of another length or spawn table than\n"
     "      BASE are not merged (exit status 2, saying why). Writes the merge\n"
     "      over MINE, or to FILE, as set writes, and prints what came from\n"
     "      THEIRS. Each conflict is named on standard error as\n"
     "      \"maptool: MINE: spawn K x: base B, mine M, theirs T\" or\n"
     "      \"maptool: MINE: bytes A-B: changed on both sides\"; then nothing\n"
     "      is written and the exit status is 1, unless --prefer settles\n"
     "      every conflict for one side. As git's merge driver for maps:\n"
     "        echo '*.map merge=spawns' >> .gitattributes\n"
     "        git config merge.spawns.driver 'maptool merge %O %A %B'\n"},
}};

// Printed before the sections; it ends with the "Commands:" heading so the first section follows
// on the next line.
constexpr char kIntro[] =
    "Usage: maptool COMMAND ARGUMENTS...\n"
    "\n"
    "Lists and edits the player spawn points of game map files, compares\n"
    "maps, and draws the spawns on a map view's picture. Needs no display.\n"
    "\n"
    "Commands:\n";

// Printed after the last section; its leading newline leaves a blank line after the last
// description. Adjacent literals are joined into one string, so output lines break only at an
// explicit \n, not where a literal ends.
constexpr char kOutro[] =
    "\n"
    "Options:\n"
    "  -h, --help      Show this help; maptool COMMAND --help shows one\n"
    "                  command's.\n"
    "  -v, --version   Show the version.\n"
    "\n"
    "Files:\n"
    "  A file to read given as - (a MAP, a sheet, fit's PICTURE and\n"
    "  --points) is read from standard input, once a command, and --output -\n"
    "  writes to standard output; pipes and FIFOs are read to their end,\n"
    "  up to 4 GiB for a map and 64 MiB for a sheet.\n"
    "  A file is written by an atomic replace: a temporary file in the same\n"
    "  folder takes the new contents, is synced to the disk and is then\n"
    "  renamed over the file, so a failure leaves it as it was. Where the\n"
    "  folder allows no temporary file (or a map's name is too long to leave\n"
    "  room for one), set, apply and merge write only into the very map\n"
    "  they read, and only the bytes they change, in place; a failure there "
    "may\n"
    "  leave some of them written. Any other file there is refused, and so\n"
    "  is a device or a pipe as an output (use --output - and a\n"
    "  redirection). A map that another program changed after set, apply\n"
    "  or merge read it is refused, and nothing is written.\n"
    "\n"
    "Numbers:\n"
    "  Numbers are read with \".\" as the decimal point and no group\n"
    "  separators (\"2,500\" and \"1 000\" are refused, in a map view's\n"
    "  numbers too), and written the same way, whatever the locale. Values are "
    "stored and read back as the\n"
    "  spawn editor stores and shows them: a value may read back a little\n"
    "  different from the value given (99999 as 99999.0000000002), and very\n"
    "  small values lose precision.\n"
    "\n"
    "Exit status: 0 on success, 1 on failure (for diff: the maps differ;\n"
    "for merge: there are conflicts), 2 on a usage error (for diff and\n"
    "merge: any error), such as an option given\n"
    "twice (but --point and --spawn) or an extra argument. Output that\n"
    "cannot be written is a failure.\n";

// Two spaces indent the synopsis's first line; its continuation lines and the description bring
// their own indent. Example: for check this gives "  check MAP...\n" followed by the description.
std::string Section(const CommandDoc& doc) {
  return std::string("  ") + doc.synopsis + "\n" + doc.description;
}

// Linear search of the table by exact name; it returns a pointer into the static table, valid for
// the program's whole run, or null when nothing matches.
const CommandDoc* FindDoc(const QString& command) {
  for (const CommandDoc& doc : kCommands) {
    if (command == QLatin1String(doc.name)) return &doc;
  }
  return nullptr;
}

}  // namespace

// Puts "maptool " before the version string MAPTOOLS_VERSION, with no newline; the caller adds
// one.
std::string VersionText() { return std::string("maptool ") + MAPTOOLS_VERSION; }

// Starts with the intro, appends each section in table order, then the closing text, so a command
// added to the table appears here with no other change.
std::string HelpText() {
  std::string text = kIntro;
  for (const CommandDoc& doc : kCommands) text += Section(doc);
  return text + kOutro;
}

// Unlike the whole help, this starts with "Usage: maptool " and the synopsis, then a blank line
// and the description, with no closing sections. Example: for "diff" it starts "Usage: maptool
// diff A B [--format text|csv|json]\n\n".
std::string CommandHelp(const QString& command) {
  const CommandDoc* doc = FindDoc(command);
  // An unknown name yields an empty string, so a caller that prints it prints nothing.
  if (doc == nullptr) return {};
  return std::string("Usage: maptool ") + doc->synopsis + "\n\n" +
         doc->description;
}

// Reads the positional names out of the synopsis itself, so they follow any change to it.
QStringList ArgumentNames(const QString& command) {
  const CommandDoc* doc = FindDoc(command);
  if (doc == nullptr) return {};
  QStringList names;
  // The words after the name, up to the first option.
  const QStringList words =
      QString::fromLatin1(doc->synopsis).split(QLatin1Char(' ')).mid(1);
  // The split is on single spaces only, so every word taken must come before the synopsis's first
  // line break; each synopsis in the table reaches an option or a bracket before one. Traced for
  // merge: "BASE", "MINE" and "THEIRS" are taken, then "[--output" ends the loop.
  for (QString word : words) {
    // A word opening an option (-), an optional part ([) or a choice of options (() ends the
    // positional names. For set the loop stops at "(--from", leaving only "MAP".
    if (word.startsWith(QLatin1Char('-')) ||
        word.startsWith(QLatin1Char('[')) ||
        word.startsWith(QLatin1Char('('))) {
      break;
    }
    // A repeatable argument keeps its bare name: check's "MAP..." gives "MAP".
    if (word.endsWith(QLatin1String("..."))) word.chop(3);
    names << word;
  }
  // Empty for a synopsis whose first word after the name is an option or a bracket.
  return names;
}

// True only for names in this help table, so a command needs an entry here to count as one.
bool IsCommand(const QString& name) { return FindDoc(name) != nullptr; }

}  // namespace maptool
