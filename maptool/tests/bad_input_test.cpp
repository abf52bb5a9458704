#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// Each bad input: one line on standard error naming what was wrong, the
// exit code, and no file changed or left behind.
class BadInputTest : public ToolTest {
 protected:
  void SetUp() override {
    map_ = WriteMap("good.map", {{1, 2, 3}, {4, 5, 6}});
    std::vector<std::uint8_t> cut = Bytes(map_);
    cut.resize(300);
    broken_ = Write("broken.map", cut);
    Write("notes.txt", {'h', 'i'});
    QDir(dir_.path()).mkdir("folder.map");
    view_ = Path("view.mvf");
    WriteText(view_,
              "<mapview><struct><n>v</n><p>missing.png</p><w>100</w>"
              "<h>100</h><x>0</x><y>0</y></struct></mapview>");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(Path("pic.png")));
    WriteText(Path("ok.mvf"),
              "<mapview><struct><n>v</n><p>pic.png</p><w>100</w>"
              "<h>100</h><x>0</x><y>0</y></struct></mapview>");
    WriteText(Path("letters.mvf"),
              "<mapview><struct><n>v</n><p>pic.png</p><w>wide</w>"
              "<h>100</h><x>0</x><y>0</y></struct></mapview>");
  }

  void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QString map_;
  QString broken_;
  QString view_;
};

TEST_F(BadInputTest, GivesOneLineNamingTheFileAndChangesNothing) {
  const struct {
    QStringList arguments;
    int exit_code;
    std::string message;  // the line after "maptool: ", or its start
  } cases[] = {
      {{}, 2, "missing command (try \"maptool --help\")"},
      {{"move", "good.map"},
       2,
       "unknown command \"move\" (try \"maptool --help\")"},
      {{"list", "good.map", "--colour"}, 2, "list: Unknown option 'colour'."},
      {{"list", "good.map", "--format", "xml"},
       2,
       "list: unknown format \"xml\" (text, csv or json)"},
      {{"list"}, 2, "list: missing argument"},
      {{"list", "good.map", "other.map"},
       2,
       "list: unexpected argument \"other.map\""},
      {{"set", "good.map", "--from", "0", "--x", "1"},
       2,
       "set: missing option --to"},
      {{"set", "good.map", "--from", "0", "--to"},
       2,
       "set: Missing value after '--to'."},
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
       "set: standard input is not a file that can be written back; give "
       "--output FILE, or --output - for standard output"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "folder.map"},
       1,
       "folder.map: Unknow Error: cannot write \"folder.map\""},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "notes.txt/out.map"},
       1,
       "notes.txt/out.map: Unknow Error: cannot write"},
      {{"set", "good.map", "--from", "0", "--to", "0", "--x", "1", "--output",
        "no-such-folder/out.map"},
       1,
       "no-such-folder/out.map: Unknow Error: cannot write"},
      {{"list", "missing.map"},
       1,
       "missing.map: Error Reading Map File - cannot open \"missing.map\": No "
       "such file or directory"},
      {{"set", "broken.map", "--from", "0", "--to", "0", "--x", "1"},
       1,
       "broken.map: Error Reading Map File - "},
      {{"list", "folder.map"},
       1,
       "folder.map: Error Reading Map File - cannot open \"folder.map\""},
      {{"plot", "good.map", "missing.mvf", "--output", "out.png"},
       1,
       "missing.mvf: Error Loading DataBase File"},
      {{"plot", "good.map", "good.map", "--output", "out.png"},
       1,
       "good.map: Error Loading DataBase File"},
      {{"plot", "good.map", "view.mvf", "--output", "out.png"},
       1,
       "missing.png: Error Loading File In DataBase File"},
      {{"plot", "good.map", "view.mvf", "--output", "out.unknown"},
       2,
       "out.unknown: plot: cannot write pictures of type \"unknown\""},
      {{"plot", "good.map", "view.mvf"}, 2, "plot: missing option --output"},
      {{"plot", "good.map", "letters.mvf", "--output", "out.png"},
       1,
       "letters.mvf: Error Loading DataBase File (world width \"wide\" is not "
       "a number)"},
      {{"plot", "good.map", "ok.mvf", "--output", "no-such-folder/out.png"},
       1,
       "no-such-folder/out.png: cannot write: "},
      {{"plot", "good.map", "ok.mvf", "--output", "out.png", "--view-output",
        "notes.txt/out.mvf"},
       1,
       "notes.txt/out.mvf: cannot write: "},
  };
  const QStringList before = Files();
  const std::vector<std::uint8_t> map_bytes = Bytes(map_);
  const std::vector<std::uint8_t> broken_bytes = Bytes(broken_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // Started in the folder with relative names, so that the messages name
    // the files as given.
    const ToolRun run = RunTool(c.arguments, {}, dir_.path());
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("maptool: " + c.message)) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n"));
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Bytes(map_), map_bytes);
    EXPECT_EQ(Bytes(broken_), broken_bytes);
  }
}

}  // namespace
}  // namespace maptool::testing
