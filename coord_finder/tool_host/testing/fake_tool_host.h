#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>

#include "coord_finder/tool_host/tool_host.h"
#include "coord_finder/tool_host/window_undo.h"
#include "toolkit/testing/scripted_dialogs.h"

class QMenu;

namespace coord_finder::testing {

// A bare window that hosts a tool for its own tests, without Ostrav: a
// picture at its natural size over the whole window, a File menu with one
// command, Edit's Undo and Redo over the one history, scripted dialogs.
class FakeToolHost : public QMainWindow, public ToolHost {
 public:
  // Shows `picture` under the view `view`.
  FakeToolHost(const QImage& picture, const MapView& view);

  toolkit::ScriptedDialogs script{"Fake"};
  // Where the tools' File commands went, in order.
  QMenu* file_menu = nullptr;
  QAction* undo = nullptr;
  QAction* redo = nullptr;
  // The spawns offered to other tools; none unless set.
  const SpawnLayer* spawns = nullptr;

  // The one question on every way out, over every tool's work.
  bool MayLeave();

  toolkit::Dialogs& dialogs() override { return script; }
  void RunCommand(const std::function<void()>& command) override;
  bool IsRunningCommand() const override { return running_ > 0; }
  QMainWindow& window() override { return *this; }
  void KeepPictureRoom() override {}
  QStatusBar& status_line() override;
  void AddFileCommand(QAction* action, FilePlace place) override;
  void AddFileSeparator() override;
  QAction& undo_action() override { return *undo; }
  QAction& redo_action() override { return *redo; }
  WindowUndo& history() override { return history_; }
  toolkit::LastFolder& view_folder() override { return folder_; }
  void ViewFileSaved(const QString& path) override {
    folder_.Remember(path.toStdString());
  }
  PictureControl& picture() override { return picture_; }
  MainPicView& picture_view() override { return *view_; }
  void PictureMoved(bool hides_marker) override;
  const MapView& map_view() const override { return view_numbers_; }
  bool IsViewShown() const override { return true; }
  void NameView(const QString& name) override { view_numbers_.MapName = name; }
  void SetViewPicFile(const QString& pic_file) override {
    view_numbers_.PicFile = pic_file;
  }
  void ShowViewName() override {}
  void SetWorldNumbers(const MapView& next) override;
  void ShowNewPicture(const QImage& picture) override;
  void ShowNewView(const MapView& view) override { view_numbers_ = view; }
  const SpawnLayer* shown_spawns() const override { return spawns; }

 private:
  PictureControl picture_;
  MapView view_numbers_;
  MainPicView* view_ = nullptr;
  WindowUndo history_;
  toolkit::LastFolder folder_{QStringLiteral("FakeToolHost")};
  int running_ = 0;
};

}  // namespace coord_finder::testing
