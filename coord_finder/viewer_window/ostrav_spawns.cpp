// The spawn layer's commands: the Spawns menu, a spawn's own menu, and the
// question about unsaved changes on every way out of the map.

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QUndoStack>
#include <array>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "coord_finder/viewer_window/disk_change_bar.h"
#include "coord_finder/viewer_window/main_pic_view.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "coord_finder/viewer_window/pins_mouse.h"
#include "coord_finder/viewer_window/spawn_layer_view.h"
#include "coord_finder/viewer_window/spawn_status.h"
#include "coord_finder/viewer_window/unsaved_marks.h"
#include "coord_finder/viewer_window/window_undo.h"
#include "spawn_editor/map_file/map_lookup.h"
#include "spawn_editor/map_file/map_texts.h"
#include "toolkit/core/conversions.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

const char kNeedMapView[] =
    "Load a map view first: the spawns are drawn on its picture.";

}  // namespace

void Ostrav::BuildSpawnLayer() {
  spawns_view_ = new SpawnLayerView(layer_, main_pic_, *ui_.MainPic);
  spawns_view_->say = [this](const QString& text) {
    statusBar()->setAccessibleName(QStringLiteral("Status line"));
    statusBar()->showMessage(text);
  };
  spawns_view_->on_move_end = [this] { EndTheSpawnsReadout(); };
  undo_ = new WindowUndo(this);
  undo_->Follow(layer_.UndoStack());
  ui_.MainPic->on_key = [this](int key) {
    RunCommand([&] {
      if (key != Qt::Key_Escape) return;
      spawns_view_->Cancel();
      if (pins_mouse_ != nullptr) pins_mouse_->Cancel();
    });
  };

  ConnectCommands({
      {menus_.OpenMap, &Ostrav::OpenMap_Click},
      {menus_.SaveMap, &Ostrav::SaveMap_Click},
      {menus_.Undo, &Ostrav::Undo_Click},
      {menus_.Redo, &Ostrav::Redo_Click},
      {menus_.CloseMap, &Ostrav::CloseMap_Click},
  });
  // Each command is offered only while it has something to do. Undo and
  // Redo step through the window's one order, pins' changes included.
  const QUndoStack& steps = undo_->Steps();
  connect(&layer_, &SpawnLayer::ModifiedChanged, menus_.SaveMap,
          &QAction::setEnabled);
  connect(&steps, &QUndoStack::canUndoChanged, menus_.Undo,
          &QAction::setEnabled);
  connect(&steps, &QUndoStack::canRedoChanged, menus_.Redo,
          &QAction::setEnabled);
  connect(&layer_, &SpawnLayer::MapChanged, menus_.CloseMap,
          [this] { menus_.CloseMap->setEnabled(layer_.IsOpen()); });
  BuildSpawnList();

  // What is unsaved shows in the caption, on Undo and Redo, and in the
  // status line.
  NameTheSteps(steps, *menus_.Undo, *menus_.Redo);
  connect(&layer_, &SpawnLayer::MapChanged, this, &Ostrav::ShowCaption);
  connect(&layer_, &SpawnLayer::ModifiedChanged, this,
          &Ostrav::setWindowModified);
  spawn_status_ = new SpawnStatus(layer_, *statusBar());

  // Another program's change to the map is picked up, never lost.
  DiskChangeBar* disk_bar = DiskChangeBar::AddAbove(
      *this, layer_, *spawn_status_, dialogs_,
      [this](const std::function<void()>& command) { RunCommand(command); });
  disk_bar->watch().is_busy = [this] {
    return commands_running_ > 0 || spawns_view_->IsMovingSpawn();
  };
}

void Ostrav::SetCaption(const QString& caption) {
  caption_ = caption;
  ShowCaption();
}

void Ostrav::ShowCaption() {
  setWindowTitle(CaptionWithMap(caption_, layer_.Path()));
  setWindowModified(layer_.IsModified());
}

void Ostrav::OpenMap_Click() {
  spawns_view_->Cancel();  // a box would take the release
  // The spawns are placed by the view's numbers and drawn on its picture.
  if (readout_mode_ == kReadoutOff) {
    dialogs_.MsgBox(kNeedMapView, toolkit::kExclamation);
    return;
  }
  if (!MayLeaveTheSpawns()) return;
  const std::string path =
      dialogs_.ShowOpenIn(tarnwell::kMapFilter, map_folder_.Get());
  if (path.empty()) return;
  OpenMapFile(path);
}

void Ostrav::OpenMapFile(const std::string& path) {
  if (!tarnwell::FindMap(path, dialogs_)) return;
  map_folder_.Remember(path);
  // A map refused leaves the one open as it was.
  if (const std::optional<std::string> refusal = layer_.Open(path)) {
    dialogs_.MsgBox(tarnwell::MapRefusal(*refusal), toolkit::kExclamation);
  }
}

void Ostrav::SaveMap_Click() {
  spawns_view_->Cancel();  // a box would take the release
  // A failure has been shown by the writer and keeps every change; success
  // says nothing.
  if (layer_.IsModified()) layer_.Save(dialogs_);
}

void Ostrav::Undo_Click() { undo_->Undo(); }

void Ostrav::Redo_Click() { undo_->Redo(); }

void Ostrav::CloseMap_Click() {
  spawns_view_->Cancel();  // a box would take the release
  if (!MayLeaveTheSpawns()) return;
  layer_.Close();
}

void Ostrav::ShowSpawnMenu(int k, float x, float y) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("SpawnMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* set = menu->addAction(QStringLiteral("&Set Coordinates\u2026"));
  set->setObjectName(QStringLiteral("SetCoordinates"));
  connect(set, &QAction::triggered, this,
          [this, k] { RunCommand([&] { SetCoordinates_Click(k); }); });
  // While a view is made or refined, a spot under a marker can be pinned
  // too, as the picture's own menu pins one beside it.
  if (!made_.picture_path.isEmpty() && main_pic_.IsOnPicture(x, y)) {
    QAction* pin = menu->addAction(QStringLiteral("&Pin Spawn Here\u2026"));
    pin->setObjectName(QStringLiteral("PinSpawnHere"));
    connect(pin, &QAction::triggered, this, [this, k, x, y] {
      RunCommand([&] { PinSpawnHere_Click(x, y, k); });
    });
  }
  const QPointF at =
      QPointF(double{x} + main_pic_.Left, double{y} + main_pic_.Top) /
      toolkit::kTwipsPerPixel;
  menu->popup(ui_.MainPic->mapToGlobal(at.toPoint()));
}

void Ostrav::SetCoordinates_Click(int k) {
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
  for (;;) {
    if (!dialogs_.InputForm("Spawn " + std::to_string(k), {"X", "Y", "Z"},
                            typed) ||
        typed.size() != shown.size()) {
      return;
    }
    std::array<QString, 3> shown_texts;
    std::array<QString, 3> typed_texts;
    for (std::size_t c = 0; c < 3; ++c) {
      shown_texts[c] = QString::fromStdString(shown[c]);
      typed_texts[c] = QString::fromStdString(typed[c]);
    }
    // A box left as shown keeps every digit its value has, beyond those
    // shown.
    read = ReadTypedCoordinates(now, shown_texts, typed_texts);
    if (read.point) break;
    // Refused and said so; the form comes back with what was typed, to be
    // mended rather than typed again.
    dialogs_.MsgBox(read.refusal, toolkit::kExclamation);
  }
  layer_.SetCoordinates(k, *read.point);
}

int Ostrav::AskToSaveTheSpawns(bool is_ending) {
  const std::string name =
      QFileInfo(QString::fromStdString(layer_.Path())).fileName().toStdString();
  // Ending is not what the user asked for, so the question says it.
  const std::string ask =
      is_ending ? "The map view cannot be used, so the program will close. "
                  "Save them first? Cancel keeps it open with the view it had."
                : "Save them?";
  return dialogs_.MsgBox(
      "The spawns of " + name + " have changes that are not saved.\r\n" + ask,
      toolkit::kSaveDiscardCancel | toolkit::kExclamation);
}

bool Ostrav::MayLeaveTheSpawns() {
  if (!layer_.IsModified()) return true;
  switch (AskToSaveTheSpawns()) {
    case toolkit::kSave:
      return layer_.Save(dialogs_);
    case toolkit::kDiscard:
      return true;
    default:
      return false;
  }
}

}  // namespace coord_finder
