/*
 * Tests that maptool refuses bad command lines, files, file names and map views with one line on
 * standard error and the right exit code, and leaves every file as it was. BadInputTest's SetUp
 * fills the fixture's folder with a good two-spawn map, a map cut short, a folder named like a
 * map, and map views each broken in one way. The tests name these by relative path while the tool
 * runs in that folder. Usage errors, exit code 2, add the line HelpPointer builds; other failures,
 * exit code 1, stop after the first line. Several tests compare the folder's file list before and
 * after, so that no output is left behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// Each bad input: one line on standard error naming what was wrong, the
// exit code, and no file changed or left behind.
class BadInputTest : public ToolTest {
 protected:
  // Every file the cases name is made here, before any test takes its list of files.
  void SetUp() override {
    map_ = WriteMap("good.map", {{1, 2, 3}, {4, 5, 6}});
    std::vector<std::uint8_t> cut = Bytes(map_);
    // Cut to 300 bytes, the map is refused as "not a map", with the scenario data at offset 160
    // running past the end.
    cut.resize(300);
    broken_ = Write("broken.map", cut);
    Write("notes.txt", {'h', 'i'});
    Write("empty.map", {});
    // A folder with a map's name, for the cases that give a folder where a file belongs.
    QDir(dir_.path()).mkdir("folder.map");
    view_ = Path("view.mvf");
    // The picture name is relative. The expected message, DIR/missing.png, shows it is looked up
    // in the view's folder.
    ASSERT_TRUE(coord_finder::testing::WriteView(
        view_,
        {.picture = "missing.png", .world_width = 100, .world_height = 100}));
    // A view that reads without fault, for cases that must fail on something after it.
    ASSERT_TRUE(coord_finder::testing::WriteGreyView(
        Path("ok.mvf"), {.world_width = 100, .world_height = 100}, {8, 8}));
    // Each of these views breaks one rule: a width in letters, a blank picture name, a zero
    // height, a Y offset in letters, four values instead of six, no <struct>, the wrong root, or
    // XML cut short.
    WriteText(Path("letters.mvf"),
              "<mapview><struct><n>v</n><p>pic.png</p><w>wide</w>"
              "<h>100</h><x>0</x><y>0</y></struct></mapview>");
    WriteText(Path("nameless.mvf"),
              "<mapview><struct><n>v</n><p> </p><w>100</w>"
              "<h>100</h><x>0</x><y>0</y></struct></mapview>");
    WriteText(Path("flat.mvf"),
              "<mapview><struct><n>v</n><p>pic.png</p><w>100</w>"
              "<h>0</h><x>0</x><y>0</y></struct></mapview>");
    WriteText(Path("offset.mvf"),
              "<mapview><struct><n>v</n><p>pic.png</p><w>100</w>"
              "<h>100</h><x>0</x><y>south</y></struct></mapview>");
    WriteText(Path("four.mvf"),
              "<mapview><struct><n>v</n><p>pic.png</p><w>100</w>"
              "<h>100</h></struct></mapview>");
    WriteText(Path("nostruct.mvf"), "<mapview><view/></mapview>");
    WriteText(Path("root.mvf"),
              "<map><struct><n>v</n><p>pic.png</p><w>100</w>"
              "<h>100</h><x>0</x><y>0</y></struct></map>");
    WriteText(Path("cut.mvf"), "<mapview><struct><n>v</n>");
    // Over the limit by one byte, and a map view for all that.
    const QByteArray view = "<mapview><struct/></mapview>";
    // The total is (1 << 20) + 1 bytes, one over the 1 MiB limit. It is valid XML padded with
    // spaces, so only its size can be the reason it is refused.
    WriteText(Path("long.mvf"),
              view + QByteArray((1 << 20) + 1 - view.size(), ' '));
    // A valid sheet, so the apply cases can fail on their --output instead.
    WriteText(Path("edits.csv"), "index,x\n0,9\n");
    // Names notes.txt as its picture: a file that exists but is not an image.
    WriteText(Path("text.mvf"),
              "<mapview><struct><n>v</n><p>notes.txt</p><w>100</w>"
              "<h>100</h><x>0</x><y>0</y></struct></mapview>");
  }

  // Takes a full path. An ASSERT in a void helper ends only this helper, but gtest still marks the
  // test as failed.
  void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QString map_;
  QString broken_;
  QString view_;
};

// The line that points a usage error to the help: the command's own where
// one was named.
std::string HelpPointer(const QStringList& arguments) {
  // Only a first argument that is one of these commands gets its own help. Example: {"set", ...}
  // gives "Try 'maptool set --help' for more information.", while {"move", ...} and an empty list
  // give "Try 'maptool --help' ...".
  const bool names_command =
      !arguments.isEmpty() &&
      QStringList({"list", "set", "diff", "check", "plot", "fit", "apply"})
          .contains(arguments.front());
  return "Try 'maptool " +
         (names_command ? arguments.front().toStdString() + " " : "") +
         "--help' for more information.\n";
}

TEST_F(BadInputTest, GivesOneLineNamingTheFileAndChangesNothing) {
  const struct {
    QStringList arguments;
    int exit_code;
    // The line after "maptool: ", or its start; DIR/ stands for the
    // folder's full path.
    std::string message;
  } cases[] = {
      {{}, 2, "missing command"},
      {{"move", "good.map"}, 2, "unknown command 'move'"},
      {{"-x"}, 2, "unknown option '-x'"},
      {{"--version", "extra"}, 2, "unexpected argument 'extra'"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "-x", "2"},
       2,
       "option '--x' given more than once"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "\u22121"},
       2,
       "set: --x \"\u22121\" is not a number (it holds a Unicode minus sign "
       "(U+2212) where \"-\" belongs)\n"},
      {{"list", "no\nsuch.map"},
       1,
       "no\\nsuch.map: cannot open: No such file or directory\n"},
      {{"list", "good.map", "--colour"}, 2, "unknown option '--colour'"},
      {{"list", "good.map", "-colour=red"}, 2, "unknown option '-colour'"},
      {{"list", "good.map", "--raw=yes"}, 2, "option '--raw' takes no value"},
      {{"list", "good.map", "--format", "xml"},
       2,
       "unknown format 'xml' (text, csv, json or geojson)"},
      {{"list", "good.map", "--format", "geojson", "--raw"},
       2,
       "--raw has no place in GeoJSON (text, csv or json)"},
      {{"list"}, 2, "missing MAP"},
      {{"diff", "good.map"}, 2, "missing B"},
      {{"plot", "good.map"}, 2, "missing VIEW.mvf"},
      {{"list", "good.map", "other.map"}, 2, "unexpected argument 'other.map'"},
      {{"set", "good.map", "--from", "0", "--x", "1"},
       2,
       "missing option '--to'"},
      {{"set", "good.map", "--from", "0", "--to"},
       2,
       "option '--to' needs a value"},
      {{"set", "good.map", "--from", "0", "--to", "1"},
       2,
       "set: give at least one of --x, --y and --z"},
      {{"set", "good.map", "--from", "zero", "--to", "1", "--x", "1"},
       2,
       "set: --from \"zero\" is not a spawn index"},
      {{"set", "good.map", "--from", "0", "--to", "40000", "--x", "1"},
       1,
       "good.map: there is no spawn 40000 (--to): the map has 2 spawns, 0 "
       "to 1"},
      {{"set", "good.map", "--from", "0", "--to", "1", "--y", "1,5"},
       2,
       "set: --y \"1,5\" is not a number (use \".\" as the decimal point"},
      {{"set", "good.map", "--from", "0", "--to", "1", "--z", "nan"},
       1,
       "good.map: spawn 0 z: cannot store \"nan\": the editor's codec takes "
       "finite numbers only"},
      {{"set", "good.map", "--from", "1", "--to", "2", "--x", "1"},
       1,
       "good.map: there is no spawn 2 (--to): the map has 2 spawns, 0 to 1"},
      {{"set", "good.map", "--from", "-1", "--to", "0", "--x", "1"},
       1,
       "good.map: there is no spawn -1 (--from): the map has 2 spawns, 0 to "
       "1"},
      {{"set", "good.map", "--from", "0", "--to", "1", "--x", "3000000000"},
       1,
       "good.map: spawn 0 x: cannot store \"3000000000\": its whole part is "
       "beyond 2147483647, the largest the editor's codec takes"},
      {{"set", "-", "--from", "0", "--to", "0", "--x", "1"},
       2,
       "standard input: not a file that can be written back; give --output "
       "FILE, or --output - for standard output"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "folder.map"},
       1,
       "folder.map: cannot write: "},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "notes.txt/out.map"},
       1,
       "notes.txt/out.map: cannot write"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "no-such-folder/out.map"},
       1,
       "no-such-folder/out.map: cannot write"},
      {{"list", "missing.map"},
       1,
       "missing.map: cannot open: No such file or directory\n"},
      {{"set", "broken.map", "--from", "0", "--to", "0", "--x", "1"},
       1,
       "broken.map: not a map: the scenario data at offset 160 runs past the "
       "end of the 300-byte file\n"},
      {{"check", "broken.map"},
       1,
       "broken.map: not a map: the scenario data at offset 160 runs past the "
       "end of the 300-byte file\n"},
      {{"list", "folder.map"}, 1, "folder.map: is a folder\n"},
      {{"list", "empty.map"}, 1, "empty.map: is empty\n"},
      // Endless: refused as the read passes the limit.
      {{"list", "/dev/zero"},
       1,
       "/dev/zero: is larger than a map can be (4 GiB)\n"},
      {{"apply", "good.map", "/dev/zero"},
       1,
       "/dev/zero: is larger than a sheet may be (64 MiB); nothing written\n"},
      {{"apply", "good.map", "folder.map"},
       1,
       "folder.map: is a folder; nothing written\n"},
      {{"plot", "good.map", "missing.mvf", "--output", "out.png"},
       1,
       "missing.mvf: cannot open: No such file or directory\n"},
      {{"plot", "good.map", "good.map", "--output", "out.png"},
       1,
       "good.map: not a map view: not XML (line 1, column 1: "},
      // A view is small: only an ordinary file, and 1 MiB at most.
      {{"plot", "good.map", "/dev/zero", "--output", "out.png"},
       1,
       "/dev/zero: is not an ordinary file (a pipe or a device)\n"},
      {{"plot", "good.map", "long.mvf", "--output", "out.png"},
       1,
       "long.mvf: is larger than a map view can be (1 MiB)\n"},
      {{"plot", "good.map", "cut.mvf", "--output", "out.png"},
       1,
       "cut.mvf: not a map view: not XML (line 1, column 25: "},
      {{"plot", "good.map", "root.mvf", "--output", "out.png"},
       1,
       "root.mvf: not a map view: its root is <map>, not <mapview>\n"},
      {{"plot", "good.map", "nostruct.mvf", "--output", "out.png"},
       1,
       "nostruct.mvf: not a map view: no <struct> in <mapview>\n"},
      {{"plot", "good.map", "four.mvf", "--output", "out.png"},
       1,
       "four.mvf: not a map view: its <struct> holds 4 values, not 6\n"},
      {{"plot", "good.map", "letters.mvf", "--output", "out.png"},
       1,
       "letters.mvf: not a map view: the world width \"wide\" is not a "
       "number (use \".\" as the decimal point and no digit grouping, as in "
       "1234.5)\n"},
      {{"plot", "good.map", "nameless.mvf", "--output", "out.png"},
       1,
       "nameless.mvf: not a map view: it names no picture\n"},
      {{"plot", "good.map", "flat.mvf", "--output", "out.png"},
       1,
       "flat.mvf: not a map view: the world height '0' is zero\n"},
      {{"plot", "good.map", "offset.mvf", "--output", "out.png"},
       1,
       "offset.mvf: not a map view: the Y offset \"south\" is not a number "
       "(use \".\" as the decimal point and no digit grouping, as in "
       "1234.5)\n"},
      {{"plot", "good.map", "view.mvf", "--output", "out.png"},
       1,
       "DIR/missing.png: cannot open: No such file or directory\n"},
      {{"plot", "good.map", "text.mvf", "--output", "out.png"},
       1,
       "DIR/notes.txt: cannot read the picture: Unsupported image format\n"},
      {{"plot", "good.map", "view.mvf", "--output", "out.unknown"},
       2,
       "out.unknown: cannot write pictures of type 'unknown' (write one of "
       "the types "},
      {{"plot", "good.map", "view.mvf", "--output", "out"},
       2,
       "out: the name tells no picture type (write one of the types "},
      // A device is refused as set refuses it, whatever its name says.
      {{"plot", "good.map", "view.mvf", "--output", "/dev/full"},
       1,
       "/dev/full: cannot write: it is not an ordinary file"},
      {{"plot", "good.map", "view.mvf", "--output", "out.png", "--view-output",
        "/dev/full"},
       1,
       "/dev/full: cannot write: it is not an ordinary file"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "/dev/full"},
       1,
       "/dev/full: cannot write: it is not an ordinary file"},
      {{"plot", "good.map", "view.mvf"}, 2, "missing option '--output'"},
      {{"plot", "good.map", "-", "--output", "out.png"},
       2,
       "the map view cannot be read from standard input\n"},
      {{"plot", "good.map", "ok.mvf", "--output", "-", "--view-output",
        "new.mvf"},
       2,
       "--view-output needs --output to name a file\n"},
      {{"plot", "good.map", "ok.mvf", "--output", "no-such-folder/out.png"},
       1,
       "no-such-folder/out.png: cannot write: "},
      {{"plot", "good.map", "ok.mvf", "--output", "out.png", "--view-output",
        "notes.txt/out.mvf"},
       1,
       "notes.txt/out.mvf: cannot write: "},
      {{"list", ""}, 2, "empty file name for MAP\n"},
      {{"diff", "good.map", ""}, 2, "empty file name for B\n"},
      {{"check", "good.map", ""}, 2, "empty file name for MAP\n"},
      {{"apply", "good.map", ""}, 2, "empty file name for EDITS.csv\n"},
      {{"plot", "", "ok.mvf", "--output", "out.png"},
       2,
       "empty file name for MAP\n"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        ""},
       2,
       "empty file name for option '--output'\n"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output="},
       2,
       "empty file name for option '--output'\n"},
      {{"apply", "good.map", "edits.csv", "--output", ""},
       2,
       "empty file name for option '--output'\n"},
      {{"plot", "good.map", "ok.mvf", "--output", ""},
       2,
       "empty file name for option '--output'\n"},
      {{"plot", "good.map", "ok.mvf", "--output", "out.png", "--view-output",
        ""},
       2,
       "empty file name for option '--view-output'\n"},
      {{"fit", "pic.png", "--output", "", "--point", "0,0=1,1", "--point",
        "5,5=3,3"},
       2,
       "empty file name for option '--output'\n"},
      {{"fit", "pic.png", "--output", "v.mvf", "--map", "", "--spawn", "0=1,1",
        "--spawn", "1=2,2"},
       2,
       "empty file name for option '--map'\n"},
  };
  // The folder's file list, taken after SetUp, must be the same after every case, so no partial
  // output may remain.
  const QStringList before = Files();
  const std::vector<std::uint8_t> map_bytes = Bytes(map_);
  const std::vector<std::uint8_t> broken_bytes = Bytes(broken_);
  // Ends in '/' so that replacing "DIR/" keeps the separator.
  const std::string folder = dir_.path().toStdString() + "/";
  // Every case runs under both environments, and the message must be the same in each whatever the
  // locale.
  for (const Environment& environment : {kPlainC, kGerman}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.arguments.join(' ').toStdString());
      std::string message = c.message;
      if (message.starts_with("DIR/")) message.replace(0, 4, folder);
      // Started in the folder with relative names, so that the messages
      // name the files as given.
      const ToolRun run = RunTool(c.arguments, environment, dir_.path());
      EXPECT_EQ(run.exit_code, c.exit_code);
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(run.err.starts_with("maptool: " + message)) << run.err;
      // Keeps the line break. If standard error held none, npos + 1 wraps to 0, first_line is
      // empty, and the comparison below fails.
      const std::string first_line = run.err.substr(0, run.err.find('\n') + 1);
      // Exit code 2 must be followed by exactly the help line. Any other code must end after the
      // first line.
      EXPECT_EQ(run.err, c.exit_code == 2
                             ? first_line + HelpPointer(c.arguments)
                             : first_line);
      // Neither of these fixed texts may appear in a report's first line.
      EXPECT_EQ(first_line.find("Unknow Error:"), std::string::npos);
      EXPECT_EQ(first_line.find("Error Reading Map File"), std::string::npos);
      EXPECT_EQ(Files(), before);
      // Both maps are compared byte for byte, including the broken one that some cases try to
      // write.
      EXPECT_EQ(Bytes(map_), map_bytes);
      EXPECT_EQ(Bytes(broken_), broken_bytes);
    }
  }
}

// An endless pipe as the view is refused before anything is read from it:
// neither a wait for its end nor the memory to hold it. The memory is capped
// well below what reading on would take.
TEST_F(BadInputTest, AnEndlessPipeAsTheViewIsRefusedInBoundedMemory) {
  // AddressSanitizer reserves terabytes of address space at the start, so
  // under it no cap on that space lets maptool start at all; the plain run
  // keeps the bound.
#if defined(__SANITIZE_ADDRESS__)  // gcc
#define MAPTOOL_TESTS_UNDER_ASAN
#elif defined(__has_feature)  // clang
#if __has_feature(address_sanitizer)
#define MAPTOOL_TESTS_UNDER_ASAN
#endif
#endif
#ifdef MAPTOOL_TESTS_UNDER_ASAN
  // Under AddressSanitizer the test is skipped, so only the plain build checks the memory bound.
  GTEST_SKIP() << "the memory cap cannot hold under AddressSanitizer";
#endif
  // ulimit -v takes KiB, so the cap is about 2 GB of address space, and timeout ends the run after
  // 20 seconds if the tool waits for the pipe to close. The shell's <(...) passes a /dev/fd path
  // to a pipe that a loop keeps feeding forever.
  const ToolRun run = RunShell(
      "ulimit -v 2000000; timeout 20 \"$MAPTOOL\" plot good.map "
      "<(while :; do echo '<mapview><struct>'; done) --output out.png",
      dir_.path(), kPlainC);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  // The fd number varies, so the pattern takes any digits but otherwise requires the whole of
  // standard error to be this one line.
  EXPECT_TRUE(QString::fromStdString(run.err).contains(QRegularExpression(
      "^maptool: /dev/fd/[0-9]+: is not an ordinary file \\(a "
      "pipe or a device\\)\n$")))
      << run.err;
  // Refused before any output, so no picture may exist.
  EXPECT_FALSE(QFileInfo::exists(Path("out.png")));
}

// Qt reads file names as UTF-8: a name that is not would open nothing, or
// write a file under another name. Every such name is refused before
// anything is read or written, shown with its bad bytes escaped; a real
// file of that name is there to be found.
// A name with a line break or an escape in it keeps each report on one
// line, written out as the messages write it.
TEST_F(BadInputTest, ReportsNameControlCharactersWrittenOut) {
  const QString map = WriteMap("new\nline.map", {{1, 2, 3}});
  ToolRun run = RunTool({"check", map});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The line break in the name is written as \n, and standard output has exactly one line break,
  // at its end.
  EXPECT_NE(run.out.find("new\\nline.map: 1 spawn\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  // The write succeeds under the raw name, ESC and all. Only the report escapes it: no ESC byte
  // appears, just the text \x1B.
  run = RunTool({"set", map, "--from", "0", "--to", "0", "--x", "5", "--output",
                 Path("out\x1B[31m.map")});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("wrote "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("out\\x1B[31m.map"), std::string::npos) << run.out;
}

TEST_F(BadInputTest, RefusesNamesThatAreNotUtf8) {
  // Built as a std::string of raw bytes, so \xE9 reaches the file system unchanged.
  const std::string bad = dir_.path().toStdString() + "/bad\xE9.map";
  tarnwell::testing::WriteBytes(bad, Bytes(map_));
  // A copy of good.map whose name is valid UTF-8, for the case at the end that must be accepted.
  tarnwell::testing::WriteBytes(dir_.path().toStdString() + "/caf\xC3\xA9.map",
                                Bytes(map_));
  // bash turns each \xHH in $'...' into that raw byte. The messages show only the bytes that are
  // not UTF-8, as \x with upper-case hex.
  const struct {
    QString arguments;  // as bash reads them, after the program's name
    std::string message;
  } cases[] = {
      {"list $'bad\\xe9.map'", "bad\\xE9.map"},
      {"set good.map --from 0 --to 0 --z 1 --output $'out\\xe9.map'",
       "out\\xE9.map"},
      {"set good.map --from 0 --to 0 --z 1 --output=$'out\\xe9.map'",
       "out\\xE9.map"},
      {"plot good.map ok.mvf --output out.png --view-output $'v\\xe9.mvf'",
       "v\\xE9.mvf"},
      {"fit pic.png --output v.mvf --map $'bad\\xe9.map' --spawn 0=1,1 "
       "--spawn 1=2,2",
       "bad\\xE9.map"},
      // Only the bytes that are no UTF-8 are escaped: a cut sequence, an
      // overlong one, a surrogate.
      {"diff good.map $'caf\\xc3\\xa9\\xc3.map'", "caf\xC3\xA9\\xC3.map"},
      {"check $'\\xc0\\xaf.map'", "\\xC0\\xAF.map"},
      {"check $'\\xed\\xa0\\x80.map'", "\\xED\\xA0\\x80.map"},
  };
  const QStringList before = Files();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.toStdString());
    // Run through the shell, not RunTool, so that $'...' can pass bytes that a QString could not
    // hold.
    const ToolRun run =
        RunShell("\"$MAPTOOL\" " + c.arguments, dir_.path(), kPlainC);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    // Every case is a usage error, exit 2. The first word of the case is the command HelpPointer
    // looks for.
    EXPECT_EQ(run.err, "maptool: " + c.message +
                           ": the name is not valid UTF-8 and must be "
                           "renamed\n" +
                           HelpPointer(c.arguments.split(' ')));
    EXPECT_EQ(Files(), before);
  }
  // A name that is UTF-8 beyond ASCII is taken as it is.
  const ToolRun valid =
      RunShell("\"$MAPTOOL\" check $'caf\\xc3\\xa9.map'", dir_.path(), kPlainC);
  EXPECT_EQ(valid.exit_code, 0) << valid.err;
  // A copy of good.map, so 2 spawns, with the é shown as it is.
  EXPECT_EQ(valid.out, "caf\xC3\xA9.map: 2 spawns\n");
  // Qt cannot name it to remove it with the folder.
  std::remove(bad.c_str());
}

// Every error names what it is about once, in one of three shapes:
// "maptool: FILE: reason" (standard input and output by those names),
// "maptool: FILE:LINE: reason" for a line of a sheet, or "maptool: reason"
// when no file is concerned. Writing over an input is a usage error
// everywhere.
TEST_F(BadInputTest, EveryMessageNamesItsFileOnceInOneShape) {
  // The map's bytes, fed as standard input to the cases that read "-". They are empty if the file
  // cannot be read.
  const QByteArray map = [this] {
    QFile file(map_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  const QStringList two_points = {"--point", "0,0=1,1", "--point", "5,5=3,3"};
  const struct {
    QStringList arguments;
    Streams streams;
    int exit_code;
    // Each case names the subject the first line must carry, and how that line must go on.
    std::string subject;         // what the line names, once
    std::string reason;          // after "maptool: SUBJECT", or its start
    std::string following = {};  // the lines after the first
  } cases[] = {
      {{"set", "-", "--output", "out.map", "--from", "0", "--to", "0", "--z",
        "nan"},
       {map, {}},
       1,
       "standard input",
       ": spawn 0 z: cannot store \"nan\": the editor's codec takes finite "
       "numbers only\n"},
      {{"set", "-", "--output", "out.map", "--from", "0", "--to", "5", "--x",
        "1"},
       {map, {}},
       1,
       "standard input",
       ": there is no spawn 5 (--to): the map has 2 spawns, 0 to 1\n"},
      {QStringList{"fit", "pic.png", "--output", "v.mvf", "--map", "-",
                   "--spawn", "5=1,1", "--spawn", "0=2,2"},
       {map, {}},
       1,
       "standard input",
       ": there is no spawn 5 (--spawn): the map has 2 spawns, 0 to 1\n"},
      {{"apply", "good.map", "-", "--output", "out.map"},
       {"index,x\n7,1\n", {}},
       1,
       "standard input",
       ":2: column index: there is no spawn 7: the map has 2 spawns, 0 to "
       "1\n",
       "maptool: standard input: nothing written, the sheet has 1 error\n"},
      {{"set", "-", "--from", "0", "--to", "0", "--x", "1"},
       {map, {}},
       2,
       "standard input",
       ": not a file that can be written back; give --output FILE, or "
       "--output - for standard output\n"},
      {{"list", "good.map"},
       {{}, "/dev/full"},
       1,
       "standard output",
       ": cannot write: No space left on device\n"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "folder.map"},
       {},
       1,
       "folder.map",
       ": cannot write: "},
      {QStringList{"fit", "notes.txt", "--output", "v.mvf"} + two_points,
       {},
       1,
       "notes.txt",
       ": cannot read the picture: Unsupported image format\n"},
      {QStringList{"fit", "pic.png", "--output", "pic.png"} + two_points,
       {},
       2,
       "pic.png",
       ": the map view would be written over its own picture\n"},
      {{"fit", "pic.png", "--output", "good.map", "--map", "good.map",
        "--spawn", "0=1,1", "--spawn", "1=2,2"},
       {},
       2,
       "good.map",
       ": the map view would be written over the map\n"},
      {{"apply", "good.map", "edits.csv", "--output", "edits.csv"},
       {},
       2,
       "edits.csv",
       ": the map would be written over the edits\n"},
      {{"plot", "good.map", "ok.mvf", "--output", "pic.png"},
       {},
       2,
       "pic.png",
       ": the picture would be written over the map view's picture\n"},
  };
  const QStringList before = Files();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // A case that writes to a device such as /dev/full is skipped on a system without that device.
    if (!c.streams.output_file.isEmpty() &&
        !QFileInfo::exists(c.streams.output_file)) {
      continue;
    }
    const ToolRun run = RunTool(c.arguments, kPlainC, dir_.path(), c.streams);
    EXPECT_EQ(run.exit_code, c.exit_code);
    const std::string first_line = run.err.substr(0, run.err.find('\n') + 1);
    EXPECT_TRUE(first_line.starts_with("maptool: " + c.subject + c.reason))
        << first_line;
    // Searches again from just past the expected subject. 9 is the length of "maptool: ", so for
    // "standard input", 14 characters, the search starts at 23, and a second mention fails.
    EXPECT_EQ(first_line.find(c.subject, 9 + c.subject.size()),
              std::string::npos)
        << first_line;
    // Usage errors end with the help line. Other failures end with following, which is empty in
    // every case except apply's summary of 1 error.
    EXPECT_EQ(run.err, first_line + (c.exit_code == 2 ? HelpPointer(c.arguments)
                                                      : c.following));
    // This covers the cases refused for writing over an input: none may create or alter a file.
    EXPECT_EQ(Files(), before);
  }
}

}  // namespace
}  // namespace maptool::testing
