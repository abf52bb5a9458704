#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder::testing {

// Chooses the action named `action` in `window`'s menus or by its
// shortcut, as a user can: the test fails where it is disabled or hidden,
// or stands in a menu that is.
void TriggerAsUser(QWidget& window, const char* action);

// The map view of the spawn window tests: a grey 1600 x 1200 picture,
// 4000 by 3000 in the world, its corner at world (-2000, -1500).
inline constexpr double kWorldWidth = 4000;
inline constexpr double kWorldHeight = 3000;
inline constexpr double kOffsetX = 2000;
inline constexpr double kOffsetY = 1500;

// Five spawns: three far apart, and two side by side (3 and 4).
std::vector<maps::Spawn> FiveSpawns();

// Ostrav with the map view loaded and the map of FiveSpawns() written (not
// yet opened), driven with real mouse and key events through its window.
class SpawnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Spawns > Open Map with `path` chosen in the dialog.
  void OpenMap(const std::string& path);
  // Opens the map of FiveSpawns(), and forgets the dialogs that took.
  void OpenTheMap();
  // Loads another map view with the given numbers.
  void LoadView(const QString& name, double width, double height,
                double offset_x, double offset_y);

  // TriggerAsUser in the window.
  void Trigger(const char* action);
  bool IsEnabled(const char* action);

  // The pixel of the picture control where spawn k's marker is centred:
  // the pixel its X and Y fall on under the view.
  QPoint MarkerOf(int k);
  // The world X and Y that the readout shows at a pixel of the picture
  // control, worked out from the readout's formula.
  double WorldXAt(QPoint pixel) const;
  double WorldYAt(QPoint pixel) const;

  // What the spawn list shows in spawn k's cell of `column` (1 X, 2 Y,
  // 3 Z); empty where the list has no row for it.
  QString Listed(int k, int column);

  QWidget* MainPic();
  QString Text(const char* box);
  QImage Shot();
  void Press(Qt::MouseButton button, QPoint pixel);
  void MoveTo(QPoint pixel);
  void Release(Qt::MouseButton button, QPoint pixel);
  void DoubleClick(QPoint pixel);
  // Presses on spawn k's marker, moves past the drag distance and on to
  // `to`, and releases there.
  void DragSpawn(int k, QPoint to);
  // A right click at `pixel` and the menu that opens; null for none.
  QMenu* RightClick(QPoint pixel);
  // Clicks the item of `menu` that reads `item`.
  void Choose(QMenu* menu, const QString& item);
  // A right click on spawn k's marker, then "Set Coordinates…" in the
  // menu that opens.
  void SetCoordinatesOf(int k);
  // By the keyboard alone: Tab until the picture has the keys, then Go to
  // Spawn k.
  void SelectByKeys(int k);
  // A key as the window gets it from the platform.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  // The map as read with spawn k's x and y set as the codec stores `x` and
  // `y`.
  std::vector<std::uint8_t> WithXY(std::vector<std::uint8_t> bytes, int k,
                                   double x, double y) const;
  std::vector<std::uint8_t> OnDisk() const;

  QTemporaryDir dir_;
  MapOnDisk map_;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
  Ostrav window_{dialogs_};
};

}  // namespace coord_finder::testing
