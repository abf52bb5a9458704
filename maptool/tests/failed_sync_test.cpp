// A file system that reports a failed write only when asked to sync: every
// command that writes a file says it could not, with the system's reason,
// leaves the file as it was and never says "wrote". Staged at the save's
// sync call, in this process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/cli/io/output_file.h"
#include "maptool/cli/program/run.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/failing_sync.h"

namespace maptool {
namespace {

namespace maps = tarnwell::testing;

struct Ran {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs maptool with `arguments` in this process, from the folder `dir`.
Ran RunHere(const QTemporaryDir& dir, const QStringList& arguments) {
  const QString out_path = dir.filePath("out.txt");
  const int fd = ::open(QFile::encodeName(out_path).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  EXPECT_GE(fd, 0);
  OutputFile out(fd);
  std::ostringstream err;
  const QString before = QDir::currentPath();
  QDir::setCurrent(dir.path());
  Ran ran{Run(QStringList{"maptool"} + arguments, out, err), {}, err.str()};
  QDir::setCurrent(before);
  QFile file(out_path);
  if (file.open(QIODevice::ReadOnly)) ran.out = file.readAll().toStdString();
  QFile::remove(out_path);
  return ran;
}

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

}  // namespace
}  // namespace maptool
