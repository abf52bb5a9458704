#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <functional>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"

namespace tarnwell {
namespace {

constexpr char kQuestion[] =
    "Are you Sure you want to Set all the values\r\n"
    "Back to what they where whe you loaded the map";

using ResetSaveTest = MainFrmTest;

TEST_F(ResetSaveTest, ResetAnsweredNoChangesNothing) {
  const auto changed =
      OpenAndChangeSpawn3(WriteMap("a.map", NumberedSpawns(16)));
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
  const std::int64_t at = maps::SpawnOffset(plan, 3);
  maps::PutFloat(expected, at, 1.0f);
  maps::PutFloat(expected, at + 4, 2.0f);
  maps::PutFloat(expected, at + 8, 3.0f);
  EXPECT_EQ(maps::ReadBytes(path), expected);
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

TEST_F(ResetSaveTest, SaveBeforeAnyMapFailsAndGoesOn) {
  Click("savecmb");
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{"Unknow Error: No map is open"});
  EXPECT_FALSE(dialogs.ended());
  EXPECT_TRUE(window.isEnabled());
}

}  // namespace
}  // namespace tarnwell
