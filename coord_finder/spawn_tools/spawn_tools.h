#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "coord_finder/map_view/map_view.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/tool_host/leaving.h"
#include "toolkit/core/last_folder.h"

class QAction;
class QMenu;
class QString;

namespace toolkit {
class RecentMenu;
}  // namespace toolkit

namespace coord_finder {

class SpawnLayerView;
class SpawnListDock;
class SpawnStatus;
class ToolHost;

// The spawn tools over the map picture: the spawns of a map opened with
// Spawns > Open Map, drawn where they are on the picture, selected and moved
// by the mouse and the keys or set through their menu, listed in the Spawns
// dock, found with Go to Spawn and Fit to Spawns, with the status line
// under the picture, a watch on the map on disk and a save as Tarnwell's.
// Their steps join the host's one history; nothing that leaves or replaces
// the map loses a change without asking first.
class SpawnTools : public QObject {
 public:
  explicit SpawnTools(ToolHost& host);
  ~SpawnTools() override;

  SpawnLayer& layer() { return layer_; }
  const SpawnLayer& layer() const { return layer_; }
  SpawnListDock& list() { return *list_; }
  // The status line of the open map; what selects spawns tells it how many.
  SpawnStatus& status() { return *status_; }

  // The spawns take the view's numbers (a view loaded, or its numbers
  // changed).
  void SetView(const MapView& view) { layer_.SetView(view); }

  // The picture's mouse, as SpawnLayerView takes it: twips from the
  // picture's corner. Press is true when the press is the spawns'.
  bool Press(float x, float y, Qt::MouseButton button);
  void Move(float x, float y, bool is_left_down);
  // The spawn whose menu a right click asks for.
  std::optional<int> Release(float x, float y, Qt::MouseButton button);
  // Esc, and every command that opens a box: a spawn being moved goes back.
  void Cancel();
  bool IsMovingSpawn() const;
  // Called when a move ends, however it ends.
  std::function<void()> on_move_end;

  // The menu of spawn k, at x, y twips from the picture's corner.
  void ShowSpawnMenu(int k, float x, float y);
  // A key on the picture: the menu key opens the one selected spawn's menu;
  // true when used.
  bool PressMenuKey(int key, Qt::KeyboardModifiers keys);
  // The keys that move and step through the selected spawns; true when
  // used.
  bool PressKey(int key, Qt::KeyboardModifiers keys);
  bool HasSelection() const;

 private:
  void BuildCommands();
  void BuildList();
  void OpenMap_Click();
  // A map chosen in Open Recent Map.
  void OpenRecentMap(const QString& path);
  // Whether a map may be opened now: a view is shown to place it on, and
  // the open one's changes are saved or let go.
  bool MayOpenAMap();
  // Open Map after its dialog: checks and reads the map at `path`.
  void OpenMapFile(const std::string& path);
  void SaveMap_Click();
  void CloseMap_Click();
  void SetCoordinates_Click(int k);
  void ShowList_Click(bool is_shown);
  void GoToSpawn_Click();
  void SelectAll_Click();
  void FitToSpawns_Click();
  // The typed steps over the selection (spawn_tools_typed.cpp).
  void MoveSelectedBy_Click();
  void SetZOfSelected_Click();
  // With unsaved changes to the spawns, asks whether to save them: true
  // when the caller may go on, the changes saved or let go.
  bool MayLeaveTheSpawns();

  ToolHost& host_;
  SpawnLayer layer_;
  toolkit::LastFolder map_folder_{QStringLiteral("Ostrav"),
                                  QStringLiteral("MapDialog")};
  SpawnLayerView* view_ = nullptr;
  SpawnListDock* list_ = nullptr;
  SpawnStatus* status_ = nullptr;
  // How many pixels the window widened to show the list, given back when it
  // is hidden.
  int list_widened_ = 0;
  QMenu* menu_ = nullptr;
  QAction* open_map_ = nullptr;
  // The maps opened last.
  toolkit::RecentMenu* recent_maps_ = nullptr;
  QAction* save_map_ = nullptr;
  QAction* show_list_ = nullptr;
  QAction* go_to_spawn_ = nullptr;
  QAction* select_all_ = nullptr;
  QAction* fit_to_spawns_ = nullptr;
  QAction* move_selected_by_ = nullptr;
  QAction* set_z_of_selected_ = nullptr;
  QAction* close_map_ = nullptr;
  UnsavedWork unsaved_;
};

}  // namespace coord_finder
