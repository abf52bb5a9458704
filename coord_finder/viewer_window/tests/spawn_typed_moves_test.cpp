// Spawns > Move Selected By… and Set Z of Selected…: one form each, read
// as Set Coordinates reads its boxes, and one undo step over every spawn
// selected; refused whole, and asked again, where the map could not hold a
// value.

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/conversions.h"

namespace coord_finder::testing {
namespace {

using Values = std::vector<tarnwell::SpawnPoint>;

class SpawnTypedMovesTest : public SpawnWindowTest {
 protected:
  Values AllValues() { return window_.spawn_layer().Table().Spawns; }
  void ExpectValues(const Values& expected) {
    const Values now = AllValues();
    ASSERT_EQ(now.size(), expected.size());
    for (std::size_t k = 0; k < now.size(); ++k) {
      EXPECT_FALSE(tarnwell::IsChanged(now[k], expected[k]))
          << "spawn " << k << ": " << now[k].x << ", " << now[k].y << ", "
          << now[k].z;
    }
  }
  // Spawns `spawns` selected by clicks on their markers, Ctrl held after the
  // first.
  void ClickSelect(const std::vector<int>& spawns) {
    for (std::size_t i = 0; i < spawns.size(); ++i) {
      QTest::mouseClick(window_.windowHandle(), Qt::LeftButton,
                        i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                        MainPic()->mapTo(&window_, MarkerOf(spawns[i])));
    }
    ASSERT_EQ(window_.spawn_layer().Selection().Selected(), spawns);
  }
  // Alt+S opens the Spawns menu, and `letter` chooses in it.
  void ByMenuKeys(Qt::Key letter) {
    Key(Qt::Key_S, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->objectName(), "SpawnsMenu");
    QTest::keyClick(menu, letter);
  }
  std::string ActionText(const char* name) {
    return window_.findChild<QAction*>(name)->iconText().toStdString();
  }
  // What the status line says of the last command, beside the map's own
  // figures.
  std::string Said() {
    return window_.findChild<QLabel*>("DiskNews")->text().toStdString();
  }
};

TEST_F(SpawnTypedMovesTest, EachMovesTheSelectionByTypedValuesAsOneStep) {
  const struct {
    const char* what;
    std::vector<int> selected;
    std::function<void()> command;
    std::vector<std::string> filled;  // what the form shows first
    std::vector<std::string> typed;
    // The values after, from those before.
    std::function<tarnwell::SpawnPoint(const tarnwell::SpawnPoint&)> then;
    const char* prompt;
    const char* step;
    const char* said;
  } cases[] = {
      {"one moved, by the menu's keys",
       {2},
       [&] { ByMenuKeys(Qt::Key_M); },
       {"0", "0", "0"},
       {"0.1", "-2.5", "0"},
       [](const tarnwell::SpawnPoint& p) {
         return tarnwell::SpawnPoint{p.x + 0.1, p.y - 2.5, p.z};
       },
       "Move spawn 2 by",
       "Undo Move Spawn 2 By\u2026",
       "Moved spawn 2 by dX 0.1, dY -2.5, dZ 0."},
      {"three moved",
       {0, 1, 2},
       [&] { Trigger("MoveSelectedBy"); },
       {"0", "0", "0"},
       {" 12.125 ", "1e-3", "-0.3"},
       [](const tarnwell::SpawnPoint& p) {
         return tarnwell::SpawnPoint{p.x + 12.125, p.y + 1e-3, p.z - 0.3};
       },
       "Move the 3 selected spawns by",
       "Undo Move 3 Spawns By\u2026",
       "Moved 3 spawns by dX 12.125, dY 0.001, dZ -0.3."},
      {"one given a Z, by the menu's keys",
       {2},
       [&] { ByMenuKeys(Qt::Key_Z); },
       {"-3.25"},
       {"12.7"},
       [](const tarnwell::SpawnPoint& p) {
         return tarnwell::SpawnPoint{p.x, p.y, 12.7};
       },
       "Set Z of spawn 2",
       "Undo Set Z of Spawn 2",
       "Set Z of spawn 2 to 12.7."},
      {"three given a Z, theirs not the same",
       {0, 1, 2},
       [&] { Trigger("SetZOfSelected"); },
       {""},
       {"-0.1"},
       [](const tarnwell::SpawnPoint& p) {
         return tarnwell::SpawnPoint{p.x, p.y, -0.1};
       },
       "Set Z of the 3 selected spawns",
       "Undo Set Z of 3 Spawns",
       "Set Z of 3 spawns to -0.1."},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A map of its own for each, so that each save starts from the same.
    const MapOnDisk map = WriteMap(
        dir_.filePath(QStringLiteral("case%1.map").arg(++n)), FiveSpawns());
    OpenMap(map.path);
    ASSERT_TRUE(window_.spawn_layer().IsOpen());
    Trigger("ShowList");
    ClickSelect(c.selected);
    const Values before = AllValues();
    Values after = before;
    for (const int k : c.selected) after[k] = c.then(before[k]);

    dialogs_.calls.clear();
    dialogs_.form_answers = {c.typed};
    c.command();
    ASSERT_EQ(dialogs_.calls.size(), 1u);
    EXPECT_EQ(dialogs_.calls[0].text, c.prompt);
    EXPECT_EQ(dialogs_.calls[0].filled, c.filled);
    ExpectValues(after);
    for (const int k : c.selected) {
      for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(Listed(k, column),
                  toolkit::NumberToText(tarnwell::Coordinate(
                      after[k], static_cast<std::size_t>(column - 1))));
      }
    }
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(ActionText("Undo"), c.step);

    // One Edit > Undo brings every spawn back exactly; Redo moves them again.
    Trigger("Undo");
    ExpectValues(before);
    EXPECT_FALSE(window_.spawn_layer().IsModified());
    // What the command said is past once it is undone.
    EXPECT_EQ(Said(), "");
    Trigger("Redo");
    ExpectValues(after);

    Trigger("SaveMap");
    std::vector<std::uint8_t> saved = map.bytes;
    for (const int k : c.selected) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        const double value = tarnwell::Coordinate(after[k], axis);
        if (value != tarnwell::Coordinate(before[k], axis)) {
          PutCodecBytes(saved, map.plan, k, static_cast<int>(axis), value);
        }
      }
    }
    EXPECT_EQ(maps::ReadBytes(map.path), saved);
    Trigger("ShowList");  // hidden again
  }
}

// What the map could not hold is refused before anything changes, the
// spawn and the field named, and the form comes back with what was typed.
TEST_F(SpawnTypedMovesTest, WhatTheMapCannotHoldIsRefusedAndAskedAgain) {
  const struct {
    const char* action;
    std::vector<std::string> typed;
    const char* refusal;
  } cases[] = {
      {"MoveSelectedBy",
       {"2147483000", "0", "0"},
       "Spawn 2's X would be 2147484000, beyond \u00b12147483647, the most a "
       "map can hold."},
      {"MoveSelectedBy",
       {"-2147483000", "0", "0"},
       "Spawn 1's X would be -2147484000, beyond \u00b12147483647, the most "
       "a map can hold."},
      {"MoveSelectedBy",
       {"0", "0", "-2147483660"},
       "Spawn 2's Z would be -2147483663.25, beyond \u00b12147483647, the "
       "most a map can hold."},
      {"MoveSelectedBy",
       {"0", "2,5", "0"},
       "dY: 2,5 is not a number: type digits with \".\" as the decimal point "
       "and no digit grouping, as in 1234.5."},
      {"MoveSelectedBy",
       {"0", "", "0"},
       "dY: the box is empty: type digits with \".\" as the decimal point and "
       "no digit grouping, as in 1234.5."},
      {"SetZOfSelected",
       {"3e9"},
       "Z: 3e9 is too large: a spawn coordinate must lie within "
       "\u00b12147483647."},
  };
  OpenTheMap();
  ClickSelect({1, 2});
  const Values before = AllValues();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed[0] + " | " + c.typed.back());
    dialogs_.calls.clear();
    dialogs_.form_answers = {c.typed, std::nullopt};
    Trigger(c.action);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.refusal});
    ASSERT_EQ(dialogs_.calls.size(), 3u);
    EXPECT_EQ(dialogs_.calls[2].filled, c.typed);
    ExpectValues(before);
    EXPECT_FALSE(window_.spawn_layer().IsModified());
  }
  ExpectValues(before);

  // An offset beyond what a coordinate may be, to where the map holds.
  ClickSelect({1});
  dialogs_.calls.clear();
  dialogs_.form_answers = {std::vector<std::string>{"2147484000", "0", "0"}};
  Trigger("MoveSelectedBy");
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_EQ(window_.spawn_layer().Spawn(1).x, 2147483000);
  Trigger("Undo");

  // A move by nothing is no step, and says so.
  dialogs_.calls.clear();
  dialogs_.form_answers = {std::vector<std::string>{"0", "-0", "0e5"}};
  Trigger("MoveSelectedBy");
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_FALSE(IsEnabled("Undo"));
  EXPECT_EQ(Said(), "Nothing moved: dX, dY and dZ are all 0.");
}

// Offered only with spawns selected, so never without a map.
TEST_F(SpawnTypedMovesTest, OfferedOnlyWithSpawnsSelected) {
  const char* const commands[] = {"MoveSelectedBy", "SetZOfSelected"};
  const auto offered = [&] {
    const bool move = IsEnabled(commands[0]);
    EXPECT_EQ(IsEnabled(commands[1]), move);
    return move;
  };
  EXPECT_FALSE(offered());
  OpenTheMap();
  EXPECT_FALSE(offered());
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(offered());
  MainPic()->setFocus();
  Key(Qt::Key_Escape);
  ASSERT_TRUE(window_.spawn_layer().Selection().IsEmpty());
  EXPECT_FALSE(offered());
  SelectByKeys(3);
  EXPECT_TRUE(offered());
  Trigger("CloseMap");
  EXPECT_FALSE(offered());
  for (const char* command : commands) {
    auto* action = window_.findChild<QAction*>(command);
    EXPECT_FALSE(action->statusTip().contains('&'));
    EXPECT_EQ(action->statusTip(), action->iconText());
  }
}

}  // namespace
}  // namespace coord_finder::testing
