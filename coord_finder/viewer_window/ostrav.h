#pragma once

#include <QAction>
#include <QByteArray>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/map_view/drag.h"
#include "coord_finder/map_view/map_view.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/tool_host/tool_host.h"
#include "coord_finder/viewer_window/ostrav_layout.h"
#include "coord_finder/viewer_window/picture_area.h"
#include "toolkit/core/last_folder.h"
#include "toolkit/dialogs.h"

namespace toolkit {
class RecentMenu;
}  // namespace toolkit

namespace coord_finder {

class PinSet;
class PinTools;
class SpawnListDock;
class SpawnStatus;
class SpawnTools;
class WindowUndo;

// The coordinate finder's one window: a start-up picture until a map view
// is loaded, then the map picture with the world X and Y under the pointer,
// zoom, fit, drag and the "Find Cord" marker. Everything modal or final goes
// through `dialogs`. A map view named on the command line or dropped on the
// window loads as one chosen in Load Map View's dialog, whose start folder is
// the last one a map view was loaded from; the mouse wheel zooms about the
// pointer.
//
// It hosts the tools over the picture: the spawn tools (spawn_tools/) and
// the pin tools (pin_tools/). It gives them the picture, the one history of
// undo steps they share, its menus and docks, and asks the one question
// about what is unsaved on every way out; it hands the picture's mouse and
// keys to them, the pins over the spawns.
class Ostrav : public QMainWindow, public ToolHost {
 public:
  explicit Ostrav(toolkit::Dialogs& dialogs, QWidget* parent = nullptr);
  ~Ostrav() override;

  // Loads `path` as Load Map View does with a path chosen in its dialog.
  void OpenFile(const QString& path);

  // State, for tests and the benchmark.
  const MapView& map_view() const override { return map_view_; }
  int readout_mode() const { return readout_mode_; }
  const DragState& drag() const { return drag_; }
  const PictureControl& main_pic() const { return main_pic_; }
  const ShapeControl& find_shape() const { return find_shape_; }
  const SpawnLayer& spawn_layer() const;
  SpawnListDock& spawn_list();
  const PinSet& pins() const;
  // The file the view was loaded from or last saved as; empty for a view
  // made from a picture and not saved yet.
  const QString& view_path() const;
  // The status line of the open map; what selects spawns tells it how many.
  SpawnStatus& spawn_status();
  // The outer size as last set, in twips.
  float outer_width() const { return outer_width_; }
  float outer_height() const { return outer_height_; }

  // What the tools get from their host (tool_host.h).
  toolkit::Dialogs& dialogs() override { return dialogs_; }
  void RunCommand(const std::function<void()>& command) override;
  bool IsRunningCommand() const override { return commands_running_ > 0; }
  QMainWindow& window() override { return *this; }
  void KeepPictureRoom() override;
  QStatusBar& status_line() override;
  void AddFileCommand(QAction* action, FilePlace place) override;
  void AddFileSeparator() override;
  QAction& undo_action() override { return *menus_.Undo; }
  QAction& redo_action() override { return *menus_.Redo; }
  WindowUndo& history() override { return *undo_; }
  toolkit::LastFolder& view_folder() override { return last_folder_; }
  void ViewFileSaved(const QString& path) override;
  PictureControl& picture() override { return main_pic_; }
  MainPicView& picture_view() override;
  void PictureMoved(bool hides_marker) override;
  bool IsViewShown() const override { return readout_mode_ != kReadoutOff; }
  void NameView(const QString& name) override { map_view_.MapName = name; }
  void SetViewPicFile(const QString& pic_file) override {
    map_view_.PicFile = pic_file;
  }
  void ShowViewName() override;
  void SetWorldNumbers(const MapView& next) override;
  void ShowNewPicture(const QImage& picture) override;
  void ShowNewView(const MapView& view) override;
  const SpawnLayer* shown_spawns() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  // The tools over the picture, their menus after the window's own.
  void BuildTools();
  void Guarded(void (Ostrav::*handler)());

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
  void Undo_Click();
  void Redo_Click();
  void MainPic_MouseDown(float x, float y, Qt::MouseButton button);
  void MainPic_MouseMove(float x, float y, bool is_left_down);
  void MainPic_MouseUp(float x, float y, Qt::MouseButton button);
  void MainPic_DblClick();
  // `steps` notches of the wheel at x, y (twips from the picture's corner):
  // up zooms in, down zooms out.
  void MainPic_Wheel(float x, float y, int steps);
  // A key on the picture; true when a tool used it.
  bool MainPic_KeyPress(int key, Qt::KeyboardModifiers keys);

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
  // with unsaved work that outlives the view it is offered for saving
  // first, and if the user keeps it, the window goes back to `before`
  // instead.
  void OpenMapView(const QString& path, const ViewState& before);
  // The ending on a map view that cannot be used, with unsaved work.
  void EndOfferingTheWork(const ViewState& before);
  // The picture in main_pic_, its area set, becomes the shown view, named
  // by map_view_: the window takes its size, the readout shows, the caption
  // names it. Throws where the window cannot take that size.
  void ShowTheView();

  // While a spawn moves the readout's boxes show where it goes, frozen or
  // not; when the move ends a frozen readout shows its spot again.
  void ShowWhereTheSpawnGoes(float x, float y);
  void EndTheSpawnsReadout();
  // With unsaved work that goes with the view, asks whether to save it:
  // true when the caller may go on.
  bool MayLeaveTheView();
  // The same for all the work of every tool, in one question: every way
  // out of the program asks this.
  bool MayLeave();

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
  int commands_running_ = 0;

  OstravControls ui_;
  OstravMenus menus_;
  // File > Open Recent: the map views loaded or saved last.
  toolkit::RecentMenu* recent_views_ = nullptr;
  WindowUndo* undo_ = nullptr;
  std::unique_ptr<SpawnTools> spawn_tools_;
  std::unique_ptr<PinTools> pin_tools_;
  QString caption_;
};

}  // namespace coord_finder
