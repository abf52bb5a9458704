#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>
#include <string>
#include <vector>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/map_view/map_view.h"
#include "coord_finder/tool_host/leaving.h"
#include "toolkit/core/last_folder.h"
#include "toolkit/dialogs.h"

class QAction;
class QMainWindow;
class QMenu;
class QStatusBar;

namespace coord_finder {

class MainPicView;
class SpawnLayer;
class WindowUndo;

// What a tool over the map picture (the spawn tools, the pin tools) gets
// from the window that hosts it: the dialogs, the picture and the widget
// that draws it, the map view shown, the one history, the window's menus,
// docks and status line, and the one question on every way out. A tool asks
// its host, never another tool: what one offers the others (the spawns
// shown, items on a spawn's menu) passes through here.
class ToolHost {
 public:
  virtual ~ToolHost() = default;

  // Every question and message goes through these.
  virtual toolkit::Dialogs& dialogs() = 0;
  // Runs `command` as the window runs its menu commands: under the
  // last-resort handler, counted as running until it returns.
  virtual void RunCommand(const std::function<void()>& command) = 0;
  // Whether a command runs now (dialogs and the readout let events
  // through meanwhile).
  virtual bool IsRunningCommand() const = 0;

  // The window, for its menu bar, docks, bars above the picture and size.
  virtual QMainWindow& window() = 0;
  // A dock beside the picture was shown: the window widens by it where it
  // can, so that the picture keeps its room.
  virtual void KeepPictureRoom() = 0;
  // The status line under the picture.
  virtual QStatusBar& status_line() = 0;

  // Where a tool's command stands in the File menu: at its top, or above
  // Exit.
  enum class FilePlace { kTop, kAboveExit };
  virtual void AddFileCommand(QAction* action, FilePlace place) = 0;
  // A line above Exit, below the commands added there.
  virtual void AddFileSeparator() = 0;
  // Undo and Redo, which step through the one history.
  virtual QAction& undo_action() = 0;
  virtual QAction& redo_action() = 0;
  // The one order of undo steps that each tool's steps join.
  virtual WindowUndo& history() = 0;
  // The folder the map view dialogs start in.
  virtual toolkit::LastFolder& view_folder() = 0;
  // A tool wrote the view to `path`: the view dialogs start in its folder
  // next, and it is among the views opened last.
  virtual void ViewFileSaved(const QString& path) = 0;
  // Whether `path`, chosen to become the shown view (a map view, or a
  // picture to make one from), is a file; says so where it is not. The
  // view dialogs start next in its folder, whatever it turns out to hold.
  bool TakeViewFile(const std::string& path);

  // The picture's geometry, twips; a tool that moves it says so with
  // PictureMoved.
  virtual PictureControl& picture() = 0;
  // The widget that draws the picture, which tools draw over and take the
  // mouse from; it covers the window's room for the picture.
  virtual MainPicView& picture_view() = 0;
  // A tool moved or zoomed the picture: the controls follow; the "Find
  // Cord" marker hides where `hides_marker`.
  virtual void PictureMoved(bool hides_marker) = 0;

  // The map view shown, and whether one is (not the start-up picture).
  virtual const MapView& map_view() const = 0;
  virtual bool IsViewShown() const = 0;
  // The view's name, and its picture's file as the view file names it.
  virtual void NameView(const QString& name) = 0;
  virtual void SetViewPicFile(const QString& pic_file) = 0;
  // The caption names the view again (after it was saved under a name).
  virtual void ShowViewName() = 0;
  // The view takes the world numbers of `next`: the marker hides, the
  // readout and the spawns follow. Nothing happens where they are the same.
  virtual void SetWorldNumbers(const MapView& next) = 0;
  // A picture read by a tool is shown at the window's fit width, to become
  // a new view with ShowNewView; the readout is live.
  virtual void ShowNewPicture(const QImage& picture) = 0;
  // The picture ShowNewPicture shows becomes the view `view`, with no
  // numbers read out yet.
  virtual void ShowNewView(const MapView& view) = 0;

  // The spawns shown over the picture, for tools that use their places;
  // null where no tool shows spawns.
  virtual const SpawnLayer* shown_spawns() const { return nullptr; }

  // Items a tool adds to a spawn's menu, for spawn `spawn` whose menu opens
  // at x, y twips from the picture's corner.
  using SpawnMenuItems =
      std::function<void(QMenu& menu, int spawn, float x, float y)>;
  void AddSpawnMenuItems(SpawnMenuItems items) {
    spawn_menu_items_.push_back(std::move(items));
  }
  void AddToSpawnMenu(QMenu& menu, int spawn, float x, float y) const {
    for (const SpawnMenuItems& items : spawn_menu_items_) {
      items(menu, spawn, x, y);
    }
  }

  // A tool's work that a way out would lose: every way out asks about it,
  // in one question with the others'.
  void AddUnsavedWork(UnsavedWork work) {
    unsaved_works_.push_back(std::move(work));
  }

 protected:
  // The works added, those that outlive a change of view or not.
  std::vector<const UnsavedWork*> UnsavedWorks(bool outliving_the_view) const {
    std::vector<const UnsavedWork*> works;
    for (const UnsavedWork& work : unsaved_works_) {
      if (work.outlives_the_view == outliving_the_view) works.push_back(&work);
    }
    return works;
  }
  std::vector<const UnsavedWork*> AllUnsavedWorks() const {
    std::vector<const UnsavedWork*> works;
    for (const UnsavedWork& work : unsaved_works_) works.push_back(&work);
    return works;
  }

 private:
  std::vector<SpawnMenuItems> spawn_menu_items_;
  std::vector<UnsavedWork> unsaved_works_;
};

}  // namespace coord_finder
