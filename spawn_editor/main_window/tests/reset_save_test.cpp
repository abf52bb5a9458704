/*
 * Tests the window's reset and save commands on temporary maps, with scripted dialogs that answer
 * questions and record every box shown. Reset asks first and, on yes, puts back the values read.
 * Save writes the edited coordinates into the map, shows a final box while the window is disabled,
 * then ends the program. The failure cases spoil the map's folder, fail the disk's confirmation,
 * or cut the write short with a file size limit. They check that the window stays, keeps its
 * edits, and that a later reset and save give back the map as read. Two guard classes serve that
 * last case: one makes permission bits bind root too, the other caps file size.
 */
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <csignal>
#include <cstring>
#include <functional>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"
#include "toolkit/testing/failing_sync.h"

namespace tarnwell {
namespace {

constexpr char kQuestion[] =
    "Are you Sure you want to Set all the values\r\n"
    "Back to what they where whe you loaded the map";

using ResetSaveTest = MainFrmTest;

TEST_F(ResetSaveTest, ResetAnsweredNoChangesNothing) {
  const auto changed =
      OpenAndChangeSpawn3(WriteMap("a.map", NumberedSpawns(16)));
  // The scripted answer goes to the next question box; answering no must leave the edited spawn 3
  // as it was.
  dialogs.msgbox_answers.push_back(toolkit::kNo);
  Click("resetcmd");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].text, kQuestion);
  EXPECT_EQ(dialogs.calls[0].buttons, toolkit::kYesNo);
  EXPECT_EQ(dialogs.calls[0].title, "Reset?");
  EXPECT_EQ(CoordsOf(window.table().Spawns), changed);
}

TEST_F(ResetSaveTest, ResetAnsweredYesPutsBackTheValuesRead) {
  OpenAndChangeSpawn3(WriteMap("a.map", NumberedSpawns(16)));
  dialogs.msgbox_answers.push_back(toolkit::kYes);
  Click("resetcmd");
  EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kQuestion});
  EXPECT_EQ(CoordsOf(window.table().Spawns), CoordsOf(NumberedSpawns(16)));
  // Picking item 3 after the reset must also show its read value in the x box, not only in the
  // table.
  PickItem(3);
  EXPECT_EQ(Text("txtx"), "3.5");
}

TEST_F(ResetSaveTest, ResetBeforeAnyMap) {
  struct Case {
    int answer;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {toolkit::kNo, {kQuestion}},
      {toolkit::kYes, {kQuestion, "Errorr Check Values"}},
  };
  for (const Case& c : cases) {
    dialogs.calls.clear();
    dialogs.msgbox_answers.push_back(c.answer);
    Click("resetcmd");
    EXPECT_EQ(dialogs.messages(), c.messages);
    EXPECT_EQ(dialogs.calls.back().title,
              c.answer == toolkit::kYes ? "Tarnwick" : "Reset?");
    EXPECT_FALSE(dialogs.ended());
  }
}

TEST_F(ResetSaveTest, SaveWritesTheEditsWhileDisabledThenEnds) {
  maps::MapLayout layout;
  layout.spawns = NumberedSpawns(16);
  layout.fill = maps::Fill::kPattern;
  const maps::MapPlan plan = maps::PlanMap(layout);
  const std::vector<std::uint8_t> original = maps::BuildMap(layout);
  const std::string path = PathOf("save.map");
  maps::WriteBytes(path, original);
  OpenAndChangeSpawn3(path);

  bool is_enabled_at_box = true;
  // The hook runs as each box is shown, so it records whether the window was disabled at the
  // moment the done box appeared, before the program ended.
  dialogs.on_call = [&](const toolkit::ScriptedDialogs::Call& call) {
    if (call.text == "Ta Da Done!! Sign Map") {
      is_enabled_at_box = window.isEnabled();
    }
  };
  Click("savecmb");

  ASSERT_EQ(dialogs.messages(),
            std::vector<std::string>{"Ta Da Done!! Sign Map"});
  EXPECT_EQ(dialogs.calls.back().buttons, toolkit::kOkOnly);
  EXPECT_EQ(dialogs.calls.back().title, "Tarnwick");
  EXPECT_FALSE(is_enabled_at_box);
  EXPECT_TRUE(dialogs.ended());

  std::vector<std::uint8_t> expected = original;
  // Spawn 3's x, y and z are consecutive 4-byte floats from its offset. Only these twelve bytes
  // may differ from the file as built, and any other byte written fails the comparison of the
  // whole file.
  const std::int64_t at = maps::SpawnOffset(plan, 3);
  maps::PutFloat(expected, at, 1.0f);
  maps::PutFloat(expected, at + 4, 2.0f);
  maps::PutFloat(expected, at + 8, 3.0f);
  EXPECT_EQ(maps::ReadBytes(path), expected);
}

// A map written whose folder the disk did not confirm may come back as it
// was after a power cut: the window says so instead of "Ta Da Done!! Sign
// Map", and stays, so that the user may save again.
TEST_F(ResetSaveTest, SaveTheDiskDidNotConfirmSaysSoAndGoesOn) {
  const std::string path = PathOf("save.map");
  maps::MapLayout layout;
  layout.spawns = NumberedSpawns(16);
  maps::WriteBytes(path, maps::BuildMap(layout));
  const auto changed = OpenAndChangeSpawn3(path);
  {
    // Only folder confirmations fail, with EIO, and only while this object lives, so the second
    // save below confirms normally and ends the program.
    const toolkit::FailingSync failing(EIO, {},
                                       toolkit::FailingSync::Fails::kFolders);
    Click("savecmb");
  }
  ASSERT_EQ(dialogs.messages(),
            (std::vector<std::string>{
                "Unknow Error: the map \"" + path +
                "\" was written, but the disk did not confirm it (" +
                std::strerror(EIO) + "), so it may not survive a power cut"}));
  EXPECT_FALSE(dialogs.ended());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(CoordsOf(window.table().Spawns), changed);
  Click("savecmb");
  EXPECT_EQ(dialogs.messages().back(), "Ta Da Done!! Sign Map");
  EXPECT_TRUE(dialogs.ended());
}

TEST_F(ResetSaveTest, FailedSaveKeepsTheEditsAndGoesOn) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> spoil;
  };
  const Case cases[] = {
      {"folder removed",
       [](const std::string& path) {
         ASSERT_TRUE(QDir(QFileInfo(QString::fromStdString(path)).path())
                         .removeRecursively());
       }},
      {"path now a folder",
       [](const std::string& path) {
         const QString name = QString::fromStdString(path);
         ASSERT_TRUE(QFile::remove(name));
         ASSERT_TRUE(QDir().mkdir(name));
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own numbered folder, so removing the first case's folder leaves the
    // second case's setup alone.
    const QString folder = dir.filePath(QString::number(++n));
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::string path = (folder + "/a.map").toStdString();
    maps::MapLayout layout;
    layout.spawns = NumberedSpawns(16);
    maps::WriteBytes(path, maps::BuildMap(layout));
    const auto changed = OpenAndChangeSpawn3(path);
    c.spoil(path);
    ExpectSaveFailsAndKeeps(changed, path);
  }
}

// While it lives, permission bits bind this thread as they bind any user,
// root too: the capabilities that override them leave its effective set
// and come back at the end.
class PermissionBitsBind {
 public:
  // For a user other than root the bits already bind, so nothing is dropped. For root, it reads
  // the thread's capability sets and clears the two that bypass file permission checks, in a copy
  // of the effective set only. It then applies that copy. The permitted set is untouched, which
  // lets the destructor raise them again. is_bound() stays false when either call fails.
  PermissionBitsBind() {
    if (geteuid() != 0) {
      is_bound_ = true;
      return;
    }
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
    for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      // Version 3 of the interface spreads capability bits over two 32-bit words, so a capability
      // numbered 33 lands in word 1 at bit 1.
      bound[cap / 32].effective &= ~(1u << (cap % 32));
    }
    is_bound_ = has_dropped_ = ::syscall(SYS_capset, &header_, bound) == 0;
  }
  ~PermissionBitsBind() {
    // Only a drop that succeeded is undone, with the sets read before it.
    if (has_dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  PermissionBitsBind(const PermissionBitsBind&) = delete;
  PermissionBitsBind& operator=(const PermissionBitsBind&) = delete;

  bool is_bound() const { return is_bound_; }

 private:
  // A pid of 0 names the calling thread, whose sets both calls read and write.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool is_bound_ = false;
  bool has_dropped_ = false;
};

// While it lives, no write reaches past `bytes` into any file; such a write
// fails with EFBIG instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::int64_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The previous disposition is kept so the destructor can put it back once the limit is lifted.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered, under the unchanged hard limit, so the destructor may raise
    // it back to the saved value.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = SIG_DFL;
};

// A save into a folder that takes no new file goes into the map in place;
// cut off part-way, it leaves some changes in the map though the table
// holds none of them once reset. Saving then must give back the map read.
TEST_F(ResetSaveTest, ResetAndSaveAfterAPartWayFailureGiveBackTheMapAsRead) {
  const QString folder = dir.filePath("maps");
  ASSERT_TRUE(QDir().mkdir(folder));
  maps::MapLayout layout;
  layout.spawns = NumberedSpawns(16);
  layout.fill = maps::Fill::kPattern;
  const maps::MapPlan plan = maps::PlanMap(layout);
  const std::vector<std::uint8_t> original = maps::BuildMap(layout);
  const std::string path = (folder + "/a.map").toStdString();
  maps::WriteBytes(path, original);
  OpenMap(path);
  // Changing all sixteen spawns makes every spawn's bytes differ from the map read, so a write cut
  // off at spawn 8 still leaves some of them changed.
  TypeInto("fromtxt", "0");
  TypeInto("totxt", "15");
  TypeInto("Changex", "1");
  TypeInto("Changey", "2");
  TypeInto("Changez", "3");
  Click("changecmb");
  const std::vector<Coords> changed(16, Coords{1, 2, 3});
  ASSERT_EQ(CoordsOf(window.table().Spawns), changed);
  dialogs.calls.clear();

  // With read and search but no write permission, the folder accepts no new file.
  ASSERT_TRUE(
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  // The guard gives the folder its write permission back however the test leaves, including on a
  // skip or a failed assertion.
  const auto writable_again = qScopeGuard([&] {
    QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  });
  {
    // Root passes permission bits unless its overriding capabilities are dropped, so the case
    // cannot run without the drop.
    const PermissionBitsBind bound;
    if (!bound.is_bound()) {
      GTEST_SKIP() << "cannot drop the capabilities that override "
                      "permission bits";
    }
    ASSERT_FALSE(QFile(folder + "/stray").open(QIODevice::WriteOnly))
        << "the folder still takes new files";
    {
      // Spawns 0 to 7 land, spawn 8 does not.
      const FileSizeLimit limit(maps::SpawnOffset(plan, 8));
      ExpectSaveFailsAndKeeps(changed, path);
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(
        dialogs.messages()[0].ends_with("the map may hold some of the changes"))
        << dialogs.messages()[0];
    // Checks that the cut left the file partly written, not untouched.
    ASSERT_NE(maps::ReadBytes(path), original) << "nothing was written";

    dialogs.calls.clear();
    dialogs.msgbox_answers.push_back(toolkit::kYes);
    // After the reset the table holds the values read, yet spawns 0 to 7 on disk still carry the
    // edits. The save must therefore write the map as read back over them.
    Click("resetcmd");
    Click("savecmb");
  }
  EXPECT_EQ(dialogs.messages(),
            (std::vector<std::string>{kQuestion, "Ta Da Done!! Sign Map"}));
  EXPECT_TRUE(dialogs.ended());
  EXPECT_EQ(maps::ReadBytes(path), original);
  // No leftover file may remain beside the map after the failed save and the successful one.
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                   QDir::System | QDir::NoDotAndDotDot),
            QStringList{"a.map"});
}

// Without an open map the save shows an error, and the window stays open and enabled.
TEST_F(ResetSaveTest, SaveBeforeAnyMapFailsAndGoesOn) {
  Click("savecmb");
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{"Unknow Error: No map is open"});
  EXPECT_FALSE(dialogs.ended());
  EXPECT_TRUE(window.isEnabled());
}

}  // namespace
}  // namespace tarnwell
