/*
 * Provides the helpers shared by the main window tests: writing map files of known spawns into the
 * fixture's temporary folder, driving the shown window through its real buttons and boxes with
 * simulated mouse and key input, and reading its state back. Dialogs are answered from queues on
 * `dialogs` that must be filled before the click that asks, and every dialog shown is recorded in
 * dialogs.calls. CoordsOf turns either the window's spawn table or the builder's spawns into one
 * comparable form.
 */
#include "spawn_editor/main_window/tests/main_frm_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tarnwell {

std::vector<Coords> CoordsOf(const std::vector<SpawnPoint>& spawns) {
  std::vector<Coords> coords;
  for (const SpawnPoint& s : spawns) coords.push_back({s.x, s.y, s.z});
  return coords;
}

std::vector<Coords> CoordsOf(const std::vector<maps::Spawn>& spawns) {
  std::vector<Coords> coords;
  for (const maps::Spawn& s : spawns) coords.push_back({s.x, s.y, s.z});
  return coords;
}

// For example, k = 2 gives (2.5, -4.5, 100.25).
std::vector<maps::Spawn> NumberedSpawns(int count) {
  std::vector<maps::Spawn> spawns;
  for (int k = 0; k < count; ++k) {
    const auto f = static_cast<float>(k);
    spawns.push_back({f + 0.5f, -2.25f * f, 100.0f + 0.125f * f});
  }
  return spawns;
}

// The window is shown and exposed before any test runs, so simulated clicks and keys reach a
// visible window.
MainFrmTest::MainFrmTest() {
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

std::string MainFrmTest::PathOf(const std::string& name) const {
  return dir.filePath(QString::fromStdString(name)).toStdString();
}

std::string MainFrmTest::WriteMap(const std::string& name,
                                  const std::vector<maps::Spawn>& spawns) {
  maps::MapLayout layout;
  layout.spawns = spawns;
  // This is the same fill the change tests give their layouts, so their expected bytes match a
  // file written here.
  layout.fill = maps::Fill::kPattern;
  const std::string path = PathOf(name);
  maps::WriteBytes(path, maps::BuildMap(layout));
  return path;
}

std::vector<Coords> MainFrmTest::OpenAndChangeSpawn3(const std::string& path) {
  OpenMap(path);
  TypeInto("fromtxt", "3");
  TypeInto("totxt", "3");
  TypeInto("Changex", "1");
  TypeInto("Changey", "2");
  TypeInto("Changez", "3");
  Click("changecmb");
  // The expected table is NumberedSpawns(16) with only index 3 replaced, so the range 3 to 3 must
  // have touched spawn 3 alone.
  std::vector<Coords> changed = CoordsOf(NumberedSpawns(16));
  changed[3] = {1, 2, 3};
  EXPECT_EQ(CoordsOf(window.table().Spawns), changed);
  // Clearing the record lets callers count only the dialogs that follow.
  dialogs.calls.clear();
  return changed;
}

void MainFrmTest::ExpectSaveFailsAndKeeps(const std::vector<Coords>& changed,
                                          const std::string& path) {
  Click("savecmb");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // Only the prefix is fixed; the rest carries the reason, which differs from one failure to
  // another.
  EXPECT_TRUE(dialogs.messages()[0].starts_with("Unknow Error: "))
      << dialogs.messages()[0];
  EXPECT_FALSE(dialogs.ended());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(CoordsOf(window.table().Spawns), changed);
  EXPECT_EQ(Text("mapfile").toStdString(), path);
}

void MainFrmTest::OpenMap(const std::string& path) {
  // The answer is queued before the click, because the open dialog takes its answer from this
  // queue when Command1 asks.
  dialogs.open_answers.push_back(path);
  Click("Command1");
}

void MainFrmTest::Click(const char* button) {
  auto* control = window.findChild<QPushButton*>(button);
  ASSERT_NE(control, nullptr) << button;
  QTest::mouseClick(control, Qt::LeftButton);
}

void MainFrmTest::TypeInto(QLineEdit* box, const QString& text) {
  // Ctrl+A then Backspace empties the box first, so the typed text replaces what was there, and
  // every key goes through the box as a user's would.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
}

void MainFrmTest::TypeInto(const char* box, const QString& text) {
  TypeInto(Box(box), text);
}

void MainFrmTest::PickItem(int row) {
  QComboBox* combo = SpawnList();
  // The drop-down is opened and the row's centre is clicked in its viewport; scrollTo first brings
  // rows outside the visible part, such as the last of sixteen, into view so the click lands on
  // them.
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  const QModelIndex index = view->model()->index(row, 0);
  view->scrollTo(index);
  const QPoint centre = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
}

QLineEdit* MainFrmTest::Box(const char* name) {
  auto* box = window.findChild<QLineEdit*>(name);
  EXPECT_NE(box, nullptr) << name;
  return box;
}

QComboBox* MainFrmTest::SpawnList() {
  return window.findChild<QComboBox*>("spawncmb");
}

QStringList MainFrmTest::ListItems() {
  QStringList items;
  for (int i = 0; i < SpawnList()->count(); ++i) {
    items << SpawnList()->itemText(i);
  }
  return items;
}

QString MainFrmTest::Text(const char* box) { return Box(box)->text(); }

}  // namespace tarnwell
