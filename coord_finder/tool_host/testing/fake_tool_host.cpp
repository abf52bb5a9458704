/*
 * Builds a bare window that hosts one tool for its tests. The picture control's geometry feeds a
 * MainPicView that fills the window, the File and Edit menus are made, and Undo and Redo step the
 * shared WindowUndo directly. Commands run guarded under the scripted dialogs, with a depth
 * counter behind IsRunningCommand. The map view's numbers live in a plain copy that the setters
 * overwrite.
 */
#include "coord_finder/tool_host/testing/fake_tool_host.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>

#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/menu_commands.h"
#include "toolkit/guard.h"

namespace coord_finder::testing {

FakeToolHost::FakeToolHost(const QImage& picture, const MapView& view)
    : view_numbers_(view) {
  // picture_ takes its picture before the view is made, since the view keeps a reference to
  // picture_ and paints from it.
  picture_.SetPicture(picture);
  view_ = new MainPicView(picture_, this);
  setCentralWidget(view_);
  file_menu = AddMenu(menuBar(), "&File", "MainMenu");
  AddCommand(*this, file_menu, "E&xit", "Exit", {});
  QMenu* edit = AddMenu(menuBar(), "&Edit", "EditMenu");
  undo = AddCommand(*this, edit, "&Undo", "Undo", {});
  redo = AddCommand(*this, edit, "&Redo", "Redo", {});
  connect(undo, &QAction::triggered, this, [this] { history_.Undo(); });
  connect(redo, &QAction::triggered, this, [this] { history_.Redo(); });
  // Room for the picture, and a window to show before there is one.
  resize(std::max(picture.width(), 200),
         std::max(picture.height(), 200) + menuBar()->sizeHint().height());
}

bool FakeToolHost::MayLeave() {
  return coord_finder::MayLeave(script, AllUnsavedWorks());
}

void FakeToolHost::RunCommand(const std::function<void()>& command) {
  // A depth, not a flag: a command that runs another keeps IsRunningCommand true until the
  // outermost one returns.
  ++running_;
  toolkit::RunGuarded(script, command);
  --running_;
}

QStatusBar& FakeToolHost::status_line() { return *statusBar(); }

// The place is not used: each command is appended after Exit, in the order the tools add them.
void FakeToolHost::AddFileCommand(QAction* action, FilePlace) {
  file_menu->addAction(action);
}

void FakeToolHost::AddFileSeparator() { file_menu->addSeparator(); }

void FakeToolHost::PictureMoved(bool) { view_->update(); }

// Only the world size and offsets are copied, without first comparing them; the name and picture
// file stay.
void FakeToolHost::SetWorldNumbers(const MapView& next) {
  view_numbers_.WorldWidth = next.WorldWidth;
  view_numbers_.WorldHeight = next.WorldHeight;
  view_numbers_.OffsetX = next.OffsetX;
  view_numbers_.OffsetY = next.OffsetY;
}

void FakeToolHost::ShowNewPicture(const QImage& picture) {
  // The view numbers are left alone here; they change only when ShowNewView follows.
  picture_.SetPicture(picture);
  view_->update();
}

}  // namespace coord_finder::testing
