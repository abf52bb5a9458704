// The spawn layer's commands: the Spawns menu, a spawn's own menu, and the
// question about unsaved changes on every way out of the map.

#include "coord_finder/spawn_tools/spawn_tools.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QUndoStack>
#include <array>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "coord_finder/spawn_tools/disk_change_bar.h"
#include "coord_finder/spawn_tools/spawn_layer_view.h"
#include "coord_finder/spawn_tools/spawn_list_dock.h"
#include "coord_finder/spawn_tools/spawn_status.h"
#include "coord_finder/tool_host/form_loop.h"
#include "coord_finder/tool_host/host_commands.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/menu_commands.h"
#include "coord_finder/tool_host/pixels.h"
#include "coord_finder/tool_host/tool_host.h"
#include "coord_finder/tool_host/window_undo.h"
#include "spawn_editor/map_file/map_lookup.h"
#include "spawn_editor/map_file/map_texts.h"
#include "toolkit/core/conversions.h"
#include "toolkit/guard.h"
#include "toolkit/qt/recent_menu.h"

namespace coord_finder {
namespace {

const char kNeedMapView[] =
    "Load a map view first: the spawns are drawn on its picture.";

}  // namespace

SpawnTools::SpawnTools(ToolHost& host) : host_(host) {
  view_ = new SpawnLayerView(layer_, host_.picture(), host_.picture_view());
  view_->say = [this](const QString& text) {
    host_.status_line().setAccessibleName(QStringLiteral("Status line"));
    host_.status_line().showMessage(text);
  };
  view_->on_move_end = [this] {
    if (on_move_end) on_move_end();
  };
  host_.history().Follow(layer_.UndoStack());
  unsaved_ = {[this] { return layer_.IsModified(); },
              [this] {
                return "The spawns of " +
                       QFileInfo(QString::fromStdString(layer_.Path()))
                           .fileName()
                           .toStdString();
              },
              /*is_plural=*/true,
              [this] { return layer_.Save(host_.dialogs()); },
              /*rank=*/1,
              // A map's save hangs on nothing else.
              /*saves_first=*/true,
              // The spawns are placed anew on another view.
              /*outlives_the_view=*/true};
  host_.AddUnsavedWork(unsaved_);
  BuildCommands();
  BuildList();

  status_ = new SpawnStatus(layer_, host_.status_line());
  // Another program's change to the map is picked up, never lost.
  DiskChangeBar* disk_bar =
      DiskChangeBar::AddAbove(host_.window(), layer_, *status_, host_.dialogs(),
                              [this](const std::function<void()>& command) {
                                host_.RunCommand(command);
                              });
  disk_bar->watch().is_busy = [this] {
    return host_.IsRunningCommand() || view_->IsMovingSpawn();
  };
}

// The spawn list's dock and model speak to the layer as they go: they go
// first, while it is whole, not with the window's other children after the
// layer has gone.
SpawnTools::~SpawnTools() { delete list_; }

void SpawnTools::BuildCommands() {
  QMainWindow& window = host_.window();
  menu_ = AddMenu(window.menuBar(), "&Spawns", "SpawnsMenu");
  open_map_ = AddCommand(window, menu_, "&Open Map\u2026", "OpenMap",
                         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)});
  recent_maps_ = new toolkit::RecentMenu(
      QStringLiteral("Open R&ecent Map"),
      toolkit::RecentFiles(QStringLiteral("Ostrav"), QStringLiteral("Maps")),
      host_.dialogs(), [this](const QString& path) { OpenRecentMap(path); },
      [this](const std::function<void()>& command) {
        host_.RunCommand(command);
      },
      &window);
  recent_maps_->setObjectName(QStringLiteral("OpenRecentMap"));
  menu_->addMenu(recent_maps_);
  save_map_ = AddCommand(window, menu_, "&Save Map", "SaveMap",
                         {QKeySequence(Qt::CTRL | Qt::Key_S)});
  menu_->addSeparator();
  menu_->addAction(&host_.undo_action());
  menu_->addAction(&host_.redo_action());
  menu_->addSeparator();
  show_list_ = AddCommand(window, menu_, "Show &List", "ShowList",
                          {QKeySequence(Qt::CTRL | Qt::Key_L)});
  show_list_->setCheckable(true);
  go_to_spawn_ = AddCommand(window, menu_, "&Go to Spawn\u2026", "GoToSpawn",
                            {QKeySequence(Qt::CTRL | Qt::Key_G)});
  select_all_ = AddCommand(window, menu_, "Select &All", "SelectAll",
                           {QKeySequence(Qt::CTRL | Qt::Key_A)});
  // Ctrl+0 fits the picture; Ctrl+Shift+F fits the spawns.
  fit_to_spawns_ = AddCommand(window, menu_, "&Fit to Spawns", "FitToSpawns",
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});
  menu_->addSeparator();
  move_selected_by_ = AddCommand(window, menu_, "&Move Selected By\u2026",
                                 "MoveSelectedBy", {});
  set_z_of_selected_ = AddCommand(window, menu_, "Set &Z of Selected\u2026",
                                  "SetZOfSelected", {});
  menu_->addSeparator();
  // Ctrl+W closes the document, here the map, as in most programs.
  close_map_ = AddCommand(window, menu_, "&Close Map", "CloseMap",
                          {QKeySequence(Qt::CTRL | Qt::Key_W)});
  // Each command is offered only while it has something to do.
  for (QAction* needs_map :
       {save_map_, go_to_spawn_, select_all_, fit_to_spawns_, move_selected_by_,
        set_z_of_selected_, close_map_}) {
    needs_map->setEnabled(false);
  }

  ConnectCommands(host_, *this,
                  {
                      {open_map_, &SpawnTools::OpenMap_Click},
                      {save_map_, &SpawnTools::SaveMap_Click},
                      {close_map_, &SpawnTools::CloseMap_Click},
                      {go_to_spawn_, &SpawnTools::GoToSpawn_Click},
                      {select_all_, &SpawnTools::SelectAll_Click},
                      {fit_to_spawns_, &SpawnTools::FitToSpawns_Click},
                      {move_selected_by_, &SpawnTools::MoveSelectedBy_Click},
                      {set_z_of_selected_, &SpawnTools::SetZOfSelected_Click},
                  });
  connect(&layer_, &SpawnLayer::ModifiedChanged, save_map_,
          &QAction::setEnabled);
  connect(&layer_, &SpawnLayer::MapChanged, this, [this] {
    for (QAction* needs_map :
         {close_map_, go_to_spawn_, select_all_, fit_to_spawns_}) {
      needs_map->setEnabled(layer_.IsOpen());
    }
  });
  // The selection is emptied whenever a map is opened or closed.
  connect(&layer_.Selection(), &SpawnSelection::Changed, this, [this] {
    for (QAction* needs_selection : {move_selected_by_, set_z_of_selected_}) {
      needs_selection->setEnabled(!layer_.Selection().IsEmpty());
    }
  });
}

bool SpawnTools::Press(float x, float y, Qt::MouseButton button) {
  return view_->Press(x, y, button);
}

void SpawnTools::Move(float x, float y, bool is_left_down) {
  view_->Move(x, y, is_left_down);
}

std::optional<int> SpawnTools::Release(float x, float y,
                                       Qt::MouseButton button) {
  return view_->Release(x, y, button);
}

void SpawnTools::Cancel() { view_->Cancel(); }

bool SpawnTools::IsMovingSpawn() const { return view_->IsMovingSpawn(); }

bool SpawnTools::MayOpenAMap() {
  view_->Cancel();  // a box would take the release
  // The spawns are placed by the view's numbers and drawn on its picture.
  if (!host_.IsViewShown()) {
    host_.dialogs().MsgBox(kNeedMapView, toolkit::kExclamation);
    return false;
  }
  return MayLeaveTheSpawns();
}

void SpawnTools::OpenRecentMap(const QString& path) {
  if (MayOpenAMap()) OpenMapFile(path.toStdString());
}

void SpawnTools::OpenMap_Click() {
  if (!MayOpenAMap()) return;
  const std::string path =
      host_.dialogs().ShowOpenIn(tarnwell::kMapFilter, map_folder_.Get());
  if (path.empty()) return;
  OpenMapFile(path);
}

void SpawnTools::OpenMapFile(const std::string& path) {
  if (!tarnwell::FindMap(path, host_.dialogs())) return;
  map_folder_.Remember(path);
  // A map refused leaves the one open as it was.
  if (const std::optional<std::string> refusal = layer_.Open(path)) {
    host_.dialogs().MsgBox(tarnwell::MapRefusal(*refusal),
                           toolkit::kExclamation);
    return;
  }
  recent_maps_->files().Add(QString::fromStdString(path));
}

void SpawnTools::SaveMap_Click() {
  view_->Cancel();  // a box would take the release
  // A failure has been shown by the writer and keeps every change; success
  // says nothing.
  if (layer_.IsModified()) layer_.Save(host_.dialogs());
}

void SpawnTools::CloseMap_Click() {
  view_->Cancel();  // a box would take the release
  if (!MayLeaveTheSpawns()) return;
  layer_.Close();
}

void SpawnTools::ShowSpawnMenu(int k, float x, float y) {
  auto* menu = new QMenu(&host_.window());
  menu->setObjectName(QStringLiteral("SpawnMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* set = menu->addAction(QStringLiteral("&Set Coordinates\u2026"));
  set->setObjectName(QStringLiteral("SetCoordinates"));
  connect(set, &QAction::triggered, this,
          [this, k] { host_.RunCommand([&] { SetCoordinates_Click(k); }); });
  host_.AddToSpawnMenu(*menu, k, x, y);
  menu->popup(host_.picture_view().mapToGlobal(
      ViewPixel(host_.picture(), x, y).toPoint()));
}

void SpawnTools::SetCoordinates_Click(int k) {
  // The map may have changed while the menu was open.
  if (k < 0 || k >= layer_.Count()) return;
  const tarnwell::SpawnPoint now = layer_.Spawn(k);
  const std::array<double, 3> values = {now.x, now.y, now.z};
  std::vector<std::string> shown;
  for (const double value : values) {
    shown.push_back(toolkit::NumberToText(value).toStdString());
  }
  std::vector<std::string> typed = shown;
  TypedCoordinates read;
  const bool is_taken = AskUntilTaken(
      host_.dialogs(), "Spawn " + std::to_string(k), {"X", "Y", "Z"}, typed,
      [&](const std::vector<std::string>& fields) {
        std::array<QString, 3> shown_texts;
        std::array<QString, 3> typed_texts;
        for (std::size_t c = 0; c < 3; ++c) {
          shown_texts[c] = QString::fromStdString(shown[c]);
          typed_texts[c] = QString::fromStdString(fields[c]);
        }
        // A box left as shown keeps every digit its value has, beyond those
        // shown.
        read = ReadTypedCoordinates(now, shown_texts, typed_texts);
        return read.point ? std::string() : read.refusal;
      });
  if (!is_taken) return;
  layer_.SetCoordinates(k, *read.point);
}

bool SpawnTools::MayLeaveTheSpawns() {
  return MayLeave(host_.dialogs(), {&unsaved_});
}

}  // namespace coord_finder
