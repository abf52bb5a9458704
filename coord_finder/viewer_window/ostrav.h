#pragma once

#include <QAction>
#include <QByteArray>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/map_view/drag.h"
#include "coord_finder/map_view/map_view.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/viewer_window/ostrav_layout.h"
#include "coord_finder/viewer_window/picture_area.h"
#include "toolkit/core/last_folder.h"
#include "toolkit/dialogs.h"

namespace coord_finder {

class PinSet;
class PinsMouse;
class PinsPanel;
class SpawnLayerView;
class SpawnListDock;
class WindowUndo;
class SpawnStatus;

// The coordinate finder's one window: a start-up picture until a map view
// is loaded, then the map picture with the world X and Y under the pointer,
// zoom, fit, drag and the "Find Cord" marker. Everything modal or final goes
// through `dialogs`. A map view named on the command line or dropped on the
// window loads as one chosen in Load Map View's dialog, whose start folder is
// the last one a map view was loaded from; the mouse wheel zooms about the
// pointer.
//
// Over the map view lies the spawn layer: the spawns of a map opened with
// Spawns > Open Map, drawn where they are on the picture, moved by dragging
// or set through their menu, with undo and a save as Tarnwell's. Nothing
// that leaves or replaces the map loses a change without asking first.
//
// A map view is also made here from a picture alone (New Map View), or
// refined: pins tie spots of the picture to world X and Y, the view is
// fitted to them at every change, and Save Map View writes it with its pins
// beside it. Pin changes and spawn moves share one order of undo steps.
class Ostrav : public QMainWindow {
 public:
  explicit Ostrav(toolkit::Dialogs& dialogs, QWidget* parent = nullptr);
  ~Ostrav() override;

  // Loads `path` as Load Map View does with a path chosen in its dialog.
  void OpenFile(const QString& path);

  // State, for tests and the benchmark.
  const MapView& map_view() const { return map_view_; }
  int readout_mode() const { return readout_mode_; }
  const DragState& drag() const { return drag_; }
  const PictureControl& main_pic() const { return main_pic_; }
  const ShapeControl& find_shape() const { return find_shape_; }
  const SpawnLayer& spawn_layer() const { return layer_; }
  SpawnListDock& spawn_list() { return *spawn_list_; }
  const PinSet& pins() const { return *pins_; }
  // The file the view was loaded from or last saved as; empty for a view
  // made from a picture and not saved yet.
  const QString& view_path() const { return made_.view_path; }
  // The status line of the open map; what selects spawns tells it how many.
  SpawnStatus& spawn_status() { return *spawn_status_; }
  // The outer size as last set, in twips.
  float outer_width() const { return outer_width_; }
  float outer_height() const { return outer_height_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void Guarded(void (Ostrav::*handler)());
  // Runs each handler, guarded, when its menu command is chosen.
  using Command = std::pair<QAction*, void (Ostrav::*)()>;
  void ConnectCommands(std::initializer_list<Command> commands);
  // Runs a command under the last-resort handler, counting it as running
  // until it returns (dialogs and the readout let events through).
  void RunCommand(const std::function<void()>& command);

  void Form_Load();
  void Form_Unload();
  void LoadMapView_Click();
  // Load Map View after its dialog: checks and loads the file at `path`.
  void LoadMapViewFile(const std::string& path);
  void Exit_Click();
  void ZoomInM_Click();
  void ZoomOutM_Click();
  void Fit_Click();
  void FindCord_Click();
  void MainPic_MouseDown(float x, float y, Qt::MouseButton button);
  void MainPic_MouseMove(float x, float y, bool is_left_down);
  void MainPic_MouseUp(float x, float y, Qt::MouseButton button);
  void MainPic_DblClick();
  // `steps` notches of the wheel at x, y (twips from the picture's corner):
  // up zooms in, down zooms out.
  void MainPic_Wheel(float x, float y, int steps);

  // What a load of a map view changes, so that it can be taken back.
  struct ViewState {
    MapView map_view;
    PictureControl main_pic;
    PictureControl temp_pic;
    ShapeControl find_shape;
    int readout_mode = kReadoutOff;
    PictureArea area;
  };
  // Loads the map view at `path`. A view it cannot use ends the program;
  // with unsaved changes to the spawns they are offered for saving first,
  // and if the user keeps them, the window goes back to `before` instead.
  void OpenMapView(const QString& path, const ViewState& before);
  // The ending on a map view that cannot be used, with unsaved changes.
  void EndOfferingTheSpawns(const ViewState& before);

  // The spawn layer's commands (ostrav_spawns.cpp).
  void BuildSpawnLayer();
  void OpenMap_Click();
  // Open Map after its dialog: checks and reads the map at `path`.
  void OpenMapFile(const std::string& path);
  void SaveMap_Click();
  void Undo_Click();
  void Redo_Click();
  void CloseMap_Click();
  // The menu of spawn k, at x, y twips from the picture's corner.
  void ShowSpawnMenu(int k, float x, float y);
  void SetCoordinates_Click(int k);
  // While a spawn moves the readout's boxes show where it goes, frozen or
  // not; when the move ends a frozen readout shows its spot again.
  void ShowWhereTheSpawnGoes(float x, float y);
  void EndTheSpawnsReadout();
  // The list, selection and navigation of the spawns
  // (ostrav_spawn_list.cpp).
  void BuildSpawnList();
  void ShowList_Click(bool is_shown);
  void GoToSpawn_Click();
  void SelectAll_Click();
  void FitToSpawns_Click();
  // With unsaved changes to the spawns, asks whether to save them: true
  // when the caller may go on, the changes saved or let go.
  bool MayLeaveTheSpawns();
  // The question, Save, Discard or Cancel; `is_ending` when the program is
  // to end whatever the user does.
  int AskToSaveTheSpawns(bool is_ending = false);
  // The pins and the view made from them (ostrav_pins.cpp).
  void BuildPins();
  void NewMapView_Click();
  // New Map View after its dialog: checks and shows the picture at `path`.
  void NewMapViewFile(const std::string& path);
  // The view a world file beside the picture at `picture_path` gives it at
  // `size`; empty without one, and for one that cannot be read or used,
  // which is said.
  std::optional<MapView> WorldFileView(const QString& picture_path, QSize size);
  void SaveMapView_Click();
  void ExportWorldFile_Click();
  void ImportPoints_Click();
  void ExportPoints_Click();
  void SaveMapViewAs_Click();
  // Writes the view and its pins to `path`; false when not written (the
  // user said No, or the save failed and said why).
  bool SaveViewTo(const QString& path);
  // Where Pins > Pin Here… pins: the pointer's last place on the picture,
  // or else the middle of the part of the picture in view.
  std::pair<float, float> KeyPinSpot() const;
  // Shows the pin placed last as the chosen one, here and in the panel.
  void ChooseLastPin();
  // Whether the pins file at `pins_path` may be written over: beside the
  // loaded view, asks unless it holds the pins as loaded or last saved.
  bool MayWriteOverPins(const QString& pins_path, bool is_loaded_view);
  // After a view loaded from `path` as `bytes`, the ones parsed: those are
  // remembered for the check before it is written over, and its pins come
  // from the pins file beside it.
  void ViewLoaded(const QString& path, const QByteArray& bytes);
  // The picture's menu (pin empty) or a pin's, at x, y twips from the
  // picture's corner.
  void ShowPinMenu(std::optional<int> pin, float x, float y);
  void PinHere_Click(float x, float y);
  // Pins a spawn's world X and Y at x, y; `spawn`, from the spawn's own
  // menu, is the number the form starts with.
  void PinSpawnHere_Click(float x, float y,
                          std::optional<int> spawn = std::nullopt);
  void EditPin_Click(int i);
  // The pins changed: the view takes their fit, or goes back to the numbers
  // it was loaded with, and everything that shows them follows.
  void ApplyPins();
  // Centres the picture on pin i.
  void CentrePin(int i);
  // Whether the view's world numbers can be used yet.
  bool HasWorldNumbers() const;
  // With unsaved changes to the view, asks whether to save them: true when
  // the caller may go on.
  // Saves the pins' view before the window leaves it, or says why it
  // cannot; whether it was saved.
  bool SaveTheViewToLeave();
  // Whether there are numbers to save: the pins' fit, or else the view's
  // own as loaded or last saved.
  bool HasViewToSave() const;
  bool MayLeaveTheView();
  // The same for the view and the spawns together, in one question when
  // both are unsaved: every way out of the program asks this.
  bool MayLeave();
  void UpdatePinCommands();
  // Shows the Pins panel beside the picture, the window widened for it.
  void ShowPinsPanel();

  // Sets the outer size (frame and menu bar included) in twips. Throws when
  // the window cannot take that size.
  void SetOuterSize(float width, float height);
  // Centres the window, frame included, at its own size on its screen's
  // room left by the panels and task bars.
  void CentreOnScreen();
  // Shows the model's picture, measure and marker state in their widgets.
  void SyncControls();
  // The picture follows its area after its room changed: the window
  // resized, or a dock beside the picture shown or hidden.
  void FollowTheArea();
  // Sets the caption; with a map open, its file name and the unsaved mark
  // follow it.
  void SetCaption(const QString& caption);
  void ShowCaption();

  toolkit::Dialogs& dialogs_;

  MapView map_view_;
  int readout_mode_ = kReadoutOff;
  DragState drag_;
  PictureControl main_pic_;
  PictureControl temp_pic_;
  ShapeControl find_shape_;
  float outer_width_ = 0;
  float outer_height_ = 0;
  PictureArea area_;
  // Whether the outer size was set before the window was shown, when its
  // frame was not yet known.
  bool is_size_pending_frame_ = false;
  // Whether the window has been centred with its frame, at its first show.
  bool is_placed_ = false;
  // What a frozen readout showed before a spawn's move took its boxes.
  std::optional<std::pair<QString, QString>> frozen_readout_;
  // Mouse moves that reached the readout, to tell the newest one.
  std::uint64_t readout_moves_ = 0;
  toolkit::LastFolder last_folder_{QStringLiteral("Ostrav")};
  toolkit::LastFolder map_folder_{QStringLiteral("Ostrav"),
                                  QStringLiteral("MapDialog")};
  SpawnLayer layer_;
  int commands_running_ = 0;

  OstravControls ui_;
  OstravMenus menus_;
  SpawnLayerView* spawns_view_ = nullptr;
  SpawnListDock* spawn_list_ = nullptr;
  // How many pixels the window widened to show the list, given back when it
  // is hidden.
  int list_widened_ = 0;

  // The view being made or refined.
  struct MadeView {
    QString view_path;     // empty until loaded or saved
    QString picture_path;  // the picture, as found
    // The numbers the view was loaded or last saved with; empty for a new
    // one.
    std::optional<MapView> saved;
    QByteArray bytes_on_disk;  // the view file as loaded or last saved
    // The pins file beside it as loaded or last saved, where the pins shown
    // are what it holds; empty where there was none or it could not be
    // read.
    std::optional<QByteArray> pins_on_disk;
    // The numbers a world file beside a new view's picture gave it, which
    // hold while the pins fix none.
    std::optional<MapView> from_world;
  };
  MadeView made_;
  WindowUndo* undo_ = nullptr;
  PinSet* pins_ = nullptr;
  PinsMouse* pins_mouse_ = nullptr;
  PinsPanel* pins_panel_ = nullptr;
  QAction* new_view_ = nullptr;
  QAction* pin_here_ = nullptr;  // Pins > Pin Here…, at the pointer
  QAction* save_view_ = nullptr;
  QAction* save_view_as_ = nullptr;
  QAction* export_world_ = nullptr;
  QAction* import_points_ = nullptr;
  QAction* export_points_ = nullptr;
  // Where the pointer last was on the picture, for the keyboard's Pin Here.
  std::optional<std::pair<float, float>> last_pointer_;
  SpawnStatus* spawn_status_ = nullptr;
  QString caption_;
};

}  // namespace coord_finder
