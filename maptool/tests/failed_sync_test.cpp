// A file system that reports a failed write only when asked to sync: every
// command that writes a file says it could not, with the system's reason,
// leaves the file as it was and never says "wrote". Staged at the save's
// sync call, in this process.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/run_here.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/failing_sync.h"

namespace maptool {
namespace {

namespace maps = tarnwell::testing;

TEST(FailedSyncTest, NoCommandSaysItWroteWhatTheDiskDidNotTake) {
  QTemporaryDir dir;
  maps::MapLayout layout;
  layout.spawns = {{1, 2, 3}, {4, 5, 6}};
  const std::vector<std::uint8_t> map = maps::BuildMap(layout);
  maps::WriteBytes(dir.filePath("a.map").toStdString(), map);
  ASSERT_TRUE(coord_finder::testing::WriteGreyView(dir.filePath("view.mvf"),
                                                   {.world_width = 400,
                                                    .world_height = 300,
                                                    .offset_x = 200,
                                                    .offset_y = 150},
                                                   {40, 30}));
  QFile sheet(dir.filePath("edits.csv"));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  sheet.write("index,x\n0,9\n");
  sheet.close();
  const std::string reason = std::strerror(EIO);

  const struct {
    QStringList arguments;
    std::string error;  // the one line on standard error
  } cases[] = {
      {{"set", "a.map", "--from", "0", "--to", "1", "--x", "9"},
       "maptool: a.map: cannot write: " + reason + "\n"},
      {{"apply", "a.map", "edits.csv"},
       "maptool: a.map: cannot write: " + reason + "\n"},
      {{"fit", "pic.png", "--output", "new.mvf", "--point", "0,0=0,0",
        "--point", "40,30=400,300"},
       "maptool: new.mvf: cannot write: " + reason + "\n"},
      {{"plot", "a.map", "view.mvf", "--output", "new.png", "--view-output",
        "new.mvf"},
       "maptool: new.png: cannot write: " + reason + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    Ran ran;
    {
      const toolkit::FailingSync failing(EIO);
      ran = RunHere(dir, c.arguments);
      EXPECT_GE(failing.count(), 1);
    }
    EXPECT_EQ(ran.exit_code, 1);
    EXPECT_EQ(ran.out.find("wrote"), std::string::npos) << ran.out;
    EXPECT_EQ(ran.err, c.error);
    EXPECT_EQ(maps::ReadBytes(dir.filePath("a.map").toStdString()), map);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"a.map", "edits.csv", "pic.png", "view.mvf"}));
  }
}

// The files are in place but the disk did not confirm their folder: every
// command says that its file was written but may not survive a power cut,
// and none ends as a plain success.
TEST(FailedSyncTest, AFolderTheDiskDidNotConfirmIsNoPlainSuccess) {
  const std::string reason = std::strerror(EIO);
  const std::string may_not_survive =
      "written, but the disk did not confirm it (" + reason +
      "), so it may not survive a power cut\n";
  const struct {
    QStringList arguments;
    std::string error;  // the one line on standard error
    QString written;    // a file that holds the new contents
  } cases[] = {
      {{"set", "a.map", "--from", "0", "--to", "1", "--x", "9"},
       "maptool: a.map: the map was " + may_not_survive,
       "a.map"},
      {{"apply", "a.map", "edits.csv"},
       "maptool: a.map: the map was " + may_not_survive,
       "a.map"},
      {{"fit", "pic.png", "--output", "new.mvf", "--point", "0,0=0,0",
        "--point", "40,30=400,300"},
       "maptool: new.mvf: " + may_not_survive,
       "new.mvf"},
      {{"plot", "a.map", "view.mvf", "--output", "new.png", "--view-output",
        "new.mvf"},
       "maptool: new.png: " + may_not_survive,
       "new.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QTemporaryDir dir;
    maps::MapLayout layout;
    layout.spawns = {{1, 2, 3}, {4, 5, 6}};
    maps::WriteBytes(dir.filePath("a.map").toStdString(),
                     maps::BuildMap(layout));
    ASSERT_TRUE(coord_finder::testing::WriteGreyView(dir.filePath("view.mvf"),
                                                     {.world_width = 400,
                                                      .world_height = 300,
                                                      .offset_x = 200,
                                                      .offset_y = 150},
                                                     {40, 30}));
    QFile sheet(dir.filePath("edits.csv"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("index,x\n0,9\n");
    sheet.close();
    const auto Contents = [&] {
      QFile file(dir.filePath(c.written));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = Contents();

    Ran ran;
    {
      const toolkit::FailingSync failing(EIO, {},
                                         toolkit::FailingSync::Fails::kFolders);
      ran = RunHere(dir, c.arguments);
      EXPECT_EQ(failing.count(), 1);
    }
    EXPECT_EQ(ran.exit_code, 1);
    EXPECT_EQ(ran.err, c.error);
    EXPECT_FALSE(Contents().isEmpty());
    EXPECT_NE(Contents(), before);
  }
}

// plot saves the picture and the view together; when the view cannot take
// its place after the picture has taken its own, the message says that the
// picture was written rather than suggest that nothing changed.
TEST(FailedSyncTest, APlotWhoseViewFailsAfterThePictureSaysWhatWasWritten) {
  QTemporaryDir dir;
  maps::MapLayout layout;
  layout.spawns = {{1, 2, 3}, {4, 5, 6}};
  maps::WriteBytes(dir.filePath("a.map").toStdString(), maps::BuildMap(layout));
  ASSERT_TRUE(coord_finder::testing::WriteGreyView(dir.filePath("view.mvf"),
                                                   {.world_width = 400,
                                                    .world_height = 300,
                                                    .offset_x = 200,
                                                    .offset_y = 150},
                                                   {40, 30}));
  Ran ran;
  {
    // Once both copies are on the disk, something takes the view's name
    // that a file cannot replace: a folder that is not empty.
    int syncs = 0;
    const toolkit::FailingSync failing(0, [&] {
      if (++syncs != 2) return;
      ASSERT_TRUE(QDir(dir.path()).mkpath("new.mvf/inside"));
    });
    ran = RunHere(dir, {"plot", "a.map", "view.mvf", "--output", "new.png",
                        "--view-output", "new.mvf"});
  }
  EXPECT_EQ(ran.exit_code, 1);
  EXPECT_EQ(ran.out, "");
  const std::string lead = "maptool: new.mvf: cannot write: ";
  EXPECT_EQ(ran.err.substr(0, lead.size()), lead) << ran.err;
  const std::string tail = "; new.png was written all the same\n";
  ASSERT_GE(ran.err.size(), tail.size());
  EXPECT_EQ(ran.err.substr(ran.err.size() - tail.size()), tail) << ran.err;
  EXPECT_TRUE(QFileInfo(dir.filePath("new.png")).isFile());
  EXPECT_TRUE(QFileInfo(dir.filePath("new.mvf")).isDir());
}

}  // namespace
}  // namespace maptool
