#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <vector>

#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/scripted_dialogs.h"

class QComboBox;
class QLineEdit;

namespace tarnwell {

namespace maps = tarnwell::testing;

using Coords = std::array<double, 3>;

// x, y and z of every spawn point, for whole-table comparisons.
std::vector<Coords> CoordsOf(const std::vector<SpawnPoint>& spawns);

// Spawn k at (k + 0.5, -2.25 k, 100 + 0.125 k): exact in single precision
// and different for every k.
std::vector<maps::Spawn> NumberedSpawns(int count);
std::vector<Coords> CoordsOf(const std::vector<maps::Spawn>& spawns);

// A shown window driven through its real controls, with scripted dialogs
// and maps written into a fresh folder.
class MainFrmTest : public ::testing::Test {
 protected:
  MainFrmTest();

  std::string PathOf(const std::string& name) const;
  std::string WriteMap(const std::string& name,
                       const std::vector<maps::Spawn>& spawns);
  // Answers the file dialog with `path` and clicks "Open Map".
  void OpenMap(const std::string& path);
  // Opens a map of NumberedSpawns(16), gives spawn 3 the coordinates
  // (1, 2, 3) and forgets the dialogs so far; returns every spawn's now.
  std::vector<Coords> OpenAndChangeSpawn3(const std::string& path);
  // Clicks "Save Map" on a save that must fail: one "Unknow Error: " box,
  // the program goes on with the window enabled, `changed` still there and
  // the path box still showing `path`.
  void ExpectSaveFailsAndKeeps(const std::vector<Coords>& changed,
                               const std::string& path);

  void Click(const char* button);
  // Replaces the text of a box as a user would: select all, type.
  void TypeInto(QLineEdit* box, const QString& text);
  void TypeInto(const char* box, const QString& text);
  // Picks an item of the spawn list with the mouse from its drop-down.
  void PickItem(int row);

  QLineEdit* Box(const char* name);
  QComboBox* SpawnList();
  QStringList ListItems();
  QString Text(const char* box);

  toolkit::ScriptedDialogs dialogs{"Tarnwick"};
  MainFrm window{dialogs};
  QTemporaryDir dir;
};

}  // namespace tarnwell
