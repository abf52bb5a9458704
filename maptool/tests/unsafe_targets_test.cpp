// Writes that cannot be made safely must fail and leave every file as it
// was: onto a full disk, onto a device or a pipe, and over a file the
// command reads.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cerrno>
#include <cstring>
#include <vector>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// A map, a sheet, a picture and a view, all small enough that a save file
// still holds them in its buffer when it commits.
class UnsafeTargetTest : public ToolTest {
 protected:
  void MakeFiles(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString map = folder + "/a.map";
    tarnwell::testing::WriteBytes(map.toStdString(),
                                  tarnwell::testing::BuildMap([] {
                                    tarnwell::testing::MapLayout layout;
                                    layout.spawns = {{1, 2, 3}, {4, 5, 6}};
                                    return layout;
                                  }()));
    QFile sheet(folder + "/edits.csv");
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("index,x\n0,9\n");
    sheet.close();
    ASSERT_TRUE(coord_finder::testing::WriteGreyView(
        folder + "/v.mvf",
        {.world_width = 16, .world_height = 16, .offset_x = 8, .offset_y = 8},
        {16, 16}));
  }

  // Every ordinary file of `folder` with its bytes; links are left out,
  // since reading one that leads to a pipe would wait for a writer.
  std::vector<std::pair<QString, std::vector<std::uint8_t>>> Snapshot(
      const QString& folder) const {
    std::vector<std::pair<QString, std::vector<std::uint8_t>>> files;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::NoSymLinks)) {
      files.emplace_back(name, Bytes(folder + "/" + name));
    }
    return files;
  }
};

class FullDiskTest : public UnsafeTargetTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    disk_ = Path("disk");
    ASSERT_TRUE(QDir().mkpath(disk_));
    if (::mount("tmpfs", disk_.toLocal8Bit().constData(), "tmpfs", 0,
                "size=256k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    is_mounted_ = true;
    MakeFiles(disk_);
    FillDisk();
  }

  void TearDown() override {
    if (is_mounted_) ::umount2(disk_.toLocal8Bit().constData(), MNT_DETACH);
  }

  void FillDisk() {
    const int fd = ::open((disk_ + "/filler").toLocal8Bit().constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::vector<char> block(512, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }

  QString disk_;
  bool is_mounted_ = false;
};

TEST_F(FullDiskTest, EveryWriteFailsAndLeavesTheFilesAsTheyWere) {
  const QStringList cases[] = {
      {"set", "a.map", "--from", "0", "--to", "0", "--x", "9"},
      {"set", "a.map", "--from", "0", "--to", "0", "--x", "9", "--output",
       "edits.csv.map"},
      {"apply", "a.map", "edits.csv"},
      {"fit", "pic.png", "--output", "v.mvf", "--point", "0,0=1,1", "--point",
       "8,8=5,5"},
      {"plot", "a.map", "v.mvf", "--output", "plot.png"},
  };
  // The failed copies may take what little room there was; nothing else.
  const auto before = Snapshot(disk_);
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ToolRun run = RunTool(arguments, {}, disk_);
    EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos)
        << run.err;
    EXPECT_EQ(Snapshot(disk_), before);
  }
}

// A picture too large for the save file's buffer fails while it is written,
// not only at the end: still the one line with the system's reason, and
// nothing from the picture encoder.
TEST_F(FullDiskTest, APictureCutOffIsOneLineWithTheSystemsReason) {
  // Noise, which no encoder makes much smaller; kept off the full disk.
  QImage picture(128, 128, QImage::Format_RGB32);
  std::uint32_t state = 1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      picture.setPixel(x, y, state >> 8);
    }
  }
  ASSERT_TRUE(picture.save(Path("noise.png")));
  ASSERT_TRUE(coord_finder::testing::WriteView(
      Path("noise.mvf"),
      {.picture = "noise.png", .world_width = 128, .world_height = 128}));
  const auto before = Snapshot(disk_);
  const ToolRun run = RunTool(
      {"plot", "a.map", Path("noise.mvf"), "--output", "plot.png"}, {}, disk_);
  EXPECT_EQ(run.exit_code, 1) << run.out;
  EXPECT_EQ(run.err,
            "maptool: plot.png: cannot write: No space left on device\n");
  EXPECT_EQ(Snapshot(disk_), before);
}

// With a little room left, the new copy is cut off part-way; the message
// must still give the system's reason, not an unknown one.
TEST_F(FullDiskTest, ALittleRoomLeftGivesTheSystemsReason) {
  tarnwell::testing::MapLayout layout;
  layout.spawns.assign(400, {1, 2, 3});
  const std::vector<std::uint8_t> map = tarnwell::testing::BuildMap(layout);
  // Room for the map and a few pages more, fewer than a copy needs.
  const QString filler = disk_ + "/filler";
  ASSERT_EQ(::truncate(filler.toLocal8Bit().constData(),
                       QFileInfo(filler).size() -
                           static_cast<qint64>(map.size()) - 16384),
            0);
  tarnwell::testing::WriteBytes((disk_ + "/big.map").toStdString(), map);
  const auto before = Snapshot(disk_);
  for (const QString& output : {QString("big.map"), QString("new.map")}) {
    SCOPED_TRACE(output.toStdString());
    const ToolRun run = RunTool({"set", "big.map", "--from", "0", "--to", "399",
                                 "--x", "9", "--output", output},
                                {}, disk_);
    EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos)
        << run.err;
    EXPECT_EQ(Snapshot(disk_), before);
  }
}

// A save replaces its target with a new file; where the target is a device
// or a pipe, that would put a plain file in its place.
TEST_F(UnsafeTargetTest, DevicesAndPipesAreNeverReplaced) {
  MakeFiles(Path("f"));
  const QString fifo = Path("f/pipe");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0644), 0);
  ASSERT_TRUE(QFile::link(fifo, Path("f/link")));
  for (const char* target : {"pipe", "link"}) {
    const QStringList cases[] = {
        {"set", "a.map", "--from", "0", "--to", "0", "--x", "9", "--output",
         target},
        {"apply", "a.map", "edits.csv", "--output", target},
        {"fit", "pic.png", "--output", target, "--point", "0,0=1,1", "--point",
         "8,8=5,5"},
        {"plot", "a.map", "v.mvf", "--output", QString(target) + ".png"},
    };
    ASSERT_TRUE(QFile::link(fifo, Path("f/") + target + ".png") ||
                QFileInfo(Path("f/") + target + ".png").exists());
    for (const QStringList& arguments : cases) {
      SCOPED_TRACE(arguments.join(' ').toStdString());
      const auto before = Snapshot(Path("f"));
      const ToolRun run = RunTool(arguments, {}, Path("f"));
      EXPECT_EQ(run.exit_code, 1) << run.out << run.err;
      EXPECT_NE(run.err.find("not an ordinary file"), std::string::npos)
          << run.err;
      EXPECT_EQ(Snapshot(Path("f")), before);
      struct stat info {};
      ASSERT_EQ(::lstat(fifo.toLocal8Bit().constData(), &info), 0);
      EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
  }
}

// The user's own files are not outputs: the sheet they edited, the map a
// view is fitted from.
TEST_F(UnsafeTargetTest, InputsAreNotOverwritten) {
  MakeFiles(Path("f"));
  ASSERT_TRUE(QFile::link(Path("f/edits.csv"), Path("f/sheet-link.csv")));
  const QStringList cases[] = {
      {"apply", "a.map", "edits.csv", "--output", "edits.csv"},
      {"apply", "a.map", "edits.csv", "--output", "sheet-link.csv"},
      {"apply", "a.map", "sheet-link.csv", "--output", "./edits.csv"},
      {"fit", "pic.png", "--output", "a.map", "--map", "a.map", "--spawn",
       "0=1,1", "--spawn", "1=8,8"},
  };
  const auto before = Snapshot(Path("f"));
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ToolRun run = RunTool(arguments, {}, Path("f"));
    EXPECT_EQ(run.exit_code, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("would be written over"), std::string::npos)
        << run.err;
    EXPECT_EQ(Snapshot(Path("f")), before);
  }
}

// Every output against every input it could land on, by any name that
// leads there: the same path, the path through "./", a hard link and a
// symbolic link. Each is refused before anything is read or written.
TEST_F(UnsafeTargetTest, NoOutputOverAnInputByAnyName) {
  MakeFiles(Path("f"));
  QFile pins(Path("f/pins.csv"));
  ASSERT_TRUE(pins.open(QIODevice::WriteOnly));
  pins.write("px,py,x,y,spawn\n0,0,1,1,\n8,8,5,5,\n");
  pins.close();
  struct Case {
    QStringList arguments;  // "@" stands for the output's name
    const char* input;      // the file the output leads to
  };
  const Case cases[] = {
      {{"apply", "a.map", "edits.csv", "--output", "@"}, "edits.csv"},
      {{"fit", "pic.png", "--output", "@", "--points", "pins.csv"}, "pins.csv"},
      {{"fit", "pic.png", "--output", "@", "--points", "pins.csv"}, "pic.png"},
      {{"fit", "pic.png", "--output", "@", "--map", "a.map", "--spawn", "0=1,1",
        "--spawn", "1=8,8"},
       "a.map"},
      {{"plot", "a.map", "v.mvf", "--output", "@"}, "pic.png"},
      {{"plot", "a.map", "v.mvf", "--output", "new.png", "--view-output", "@"},
       "v.mvf"},
      {{"plot", "a.map", "v.mvf", "--output", "new.png", "--view-output", "@"},
       "a.map"},
  };
  for (const Case& c : cases) {
    const QString input = c.input;
    const QString hard = "hard-" + input;
    const QString soft = "soft-" + input;
    QFile::remove(Path("f/" + hard));
    QFile::remove(Path("f/" + soft));
    ASSERT_EQ(::link(QFile::encodeName(Path("f/" + input)).constData(),
                     QFile::encodeName(Path("f/" + hard)).constData()),
              0);
    ASSERT_TRUE(QFile::link(input, Path("f/" + soft)));
    for (const QString& name : {input, "./" + input, hard, soft}) {
      QStringList arguments = c.arguments;
      arguments.replaceInStrings("@", name);
      SCOPED_TRACE(arguments.join(' ').toStdString());
      const auto before = Snapshot(Path("f"));
      const ToolRun run = RunTool(arguments, {}, Path("f"));
      EXPECT_EQ(run.exit_code, 2) << run.out << run.err;
      EXPECT_NE(run.err.find("would be written over"), std::string::npos)
          << run.err;
      EXPECT_EQ(Snapshot(Path("f")), before);
    }
  }
}

// "-" with standard input redirected from a file is that file: an output
// of that name, or a link to it, is refused as any other would be.
TEST_F(UnsafeTargetTest, NoOutputOverTheFileStandardInputComesFrom) {
  MakeFiles(Path("f"));
  ASSERT_TRUE(QFile::link("a.map", Path("f/soft.png")));
  const char* const scripts[] = {
      R"("$MAPTOOL" plot - v.mvf --output soft.png < a.map)",
      R"("$MAPTOOL" fit - --output pic.png --map a.map --spawn 0=1,1 )"
      R"(--spawn 1=8,8 < pic.png)",
      R"("$MAPTOOL" fit pic.png --output a.map --map - --spawn 0=1,1 )"
      R"(--spawn 1=8,8 < a.map)",
      R"("$MAPTOOL" apply a.map - --output edits.csv < edits.csv)",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const auto before = Snapshot(Path("f"));
    const ToolRun run = RunShell(script, Path("f"));
    EXPECT_EQ(run.exit_code, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("would be written over"), std::string::npos)
        << run.err;
    EXPECT_EQ(Snapshot(Path("f")), before);
  }
}

}  // namespace
}  // namespace maptool::testing
