// The spawns' list, their selection and the ways to find them: Show List,
// Go to Spawn, Select All, Fit to Spawns and the layer's keys on the
// picture.

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <optional>
#include <string>

#include "coord_finder/viewer_window/main_pic_view.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "coord_finder/viewer_window/pins_mouse.h"
#include "coord_finder/viewer_window/spawn_go_to.h"
#include "coord_finder/viewer_window/spawn_keys.h"
#include "coord_finder/viewer_window/spawn_list_dock.h"
#include "coord_finder/viewer_window/spawn_list_model.h"
#include "coord_finder/viewer_window/spawn_status.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

// What assistive technology says about the selection on the picture.
QString SelectionSpoken(const SpawnLayer& layer) {
  const SpawnSelection& selection = layer.Selection();
  if (selection.IsEmpty()) return QStringLiteral("No spawn selected");
  if (const std::optional<int> single = selection.Single()) {
    return SpawnListModel::SpokenName(layer, *single) +
           QStringLiteral(", selected");
  }
  return QStringLiteral("%1 spawns selected").arg(selection.Count());
}

// A spawn number as typed: digits only, surrounding blanks aside.
std::optional<int> ReadSpawnNumber(const std::string& typed, int count) {
  const QString text = QString::fromStdString(typed).trimmed();
  bool is_number = !text.isEmpty();
  for (const QChar c : text) is_number = is_number && c.isDigit();
  const int k = is_number ? text.toInt(&is_number) : -1;
  if (!is_number || k >= count) return std::nullopt;
  return k;
}

}  // namespace

void Ostrav::BuildSpawnList() {
  spawn_list_ = new SpawnListDock(layer_, this);
  addDockWidget(Qt::RightDockWidgetArea, spawn_list_);
  spawn_list_->hide();
  spawn_list_->model().refuse = [this](const std::string& reason) {
    RunCommand([&] { dialogs_.MsgBox(reason, toolkit::kExclamation); });
  };

  connect(menus_.ShowList, &QAction::toggled, this,
          [this](bool is_shown) { ShowList_Click(is_shown); });
  connect(spawn_list_, &QDockWidget::visibilityChanged, this, [this] {
    const QSignalBlocker quiet(menus_.ShowList);
    menus_.ShowList->setChecked(!spawn_list_->isHidden());
  });
  const std::pair<QAction*, void (Ostrav::*)()> commands[] = {
      {menus_.GoToSpawn, &Ostrav::GoToSpawn_Click},
      {menus_.SelectAll, &Ostrav::SelectAll_Click},
      {menus_.FitToSpawns, &Ostrav::FitToSpawns_Click},
  };
  for (const auto& [action, handler] : commands) {
    connect(action, &QAction::triggered, this,
            [this, handler = handler] { Guarded(handler); });
  }
  connect(&layer_, &SpawnLayer::MapChanged, this, [this] {
    for (QAction* needs_map :
         {menus_.GoToSpawn, menus_.SelectAll, menus_.FitToSpawns}) {
      needs_map->setEnabled(layer_.IsOpen());
    }
  });

  const auto say_selection = [this] {
    ui_.MainPic->setAccessibleDescription(SelectionSpoken(layer_));
  };
  connect(&layer_.Selection(), &SpawnSelection::Changed, this, say_selection);
  connect(&layer_, &SpawnLayer::MapChanged, this, say_selection);
  connect(&layer_, &SpawnLayer::SpawnChanged, this, say_selection);
  say_selection();

  ui_.MainPic->on_key_press = [this](int key, Qt::KeyboardModifiers keys) {
    bool is_used = false;
    RunCommand([&] {
      // The menu key opens the one selected spawn's menu at its marker, as a
      // right click on it does.
      const bool is_menu_key =
          (key == Qt::Key_Menu && keys == Qt::NoModifier) ||
          (key == Qt::Key_F10 && keys == Qt::ShiftModifier);
      const std::optional<int> single = layer_.Selection().Single();
      if (is_menu_key && single) {
        if (const std::optional<QPointF> at = layer_.Fraction(*single)) {
          ShowSpawnMenu(*single, static_cast<float>(at->x() * main_pic_.Width),
                        static_cast<float>(at->y() * main_pic_.Height));
          is_used = true;
          return;
        }
      }
      // A chosen pin takes the arrows while no spawn is selected.
      if (layer_.Selection().IsEmpty() && pins_mouse_ != nullptr &&
          pins_mouse_->PressKey(key, keys)) {
        is_used = true;
        return;
      }
      is_used = PressSpawnKey(
          layer_, main_pic_, key, keys,
          [this](int k) { SetCoordinates_Click(k); },
          [this](const QString& why) { spawn_status_->Note(why); });
    });
    return is_used;
  };
}

void Ostrav::ShowList_Click(bool is_shown) {
  if (is_shown == !spawn_list_->isHidden()) return;
  // The window widens by the list as far as the screen has room, so that
  // the picture keeps its room; what the screen lacks, and all of it while
  // maximised, the list takes from the picture, and gives back when hidden.
  // Measured before the list shows: showing it may widen the window to its
  // least width at once.
  spawn_list_->MakeView();  // its width is known only then
  const bool is_free = !isMaximized() && !isFullScreen();
  const QRect outer = frameGeometry();
  const int window_width = width();
  const int list_width = spawn_list_->minimumSizeHint().width();
  const int wide =
      list_width +
      style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
  // The keys the list had go to the picture, not to whatever comes next.
  const bool had_keys = spawn_list_->isAncestorOf(QApplication::focusWidget());
  spawn_list_->setVisible(is_shown);
  if (!is_shown && had_keys) ui_.MainPic->setFocus(Qt::ShortcutFocusReason);
  // The window's least width follows at once, so that a hidden list's
  // room can be given back.
  layout()->activate();
  if (is_free && is_shown) {
    const QRect screen_area = screen()->availableGeometry();
    list_widened_ = std::clamp(screen_area.width() - outer.width(), 0, wide);
    // Widened past the screen's right edge, the window moves left.
    const int past = outer.right() + list_widened_ - screen_area.right();
    if (past > 0) move(pos() - QPoint(past, 0));
    resize(window_width + list_widened_, height());
  } else {
    if (is_free) resize(window_width - list_widened_, height());
    list_widened_ = 0;
  }
  if (is_shown) {
    // At its least width, however wide the user left it.
    resizeDocks({spawn_list_}, {list_width}, Qt::Horizontal);
    // Tab goes from the picture to the list. Set once the list is shown:
    // set while it was hidden, the order did not hold.
    QWidget::setTabOrder(ui_.MainPic, &spawn_list_->view());
    spawn_list_->view().setFocus();
  }
}

void Ostrav::GoToSpawn_Click() {
  if (!layer_.IsOpen()) return;
  const int count = layer_.Count();
  const std::string typed = dialogs_.InputBox("Go to spawn number (0 to " +
                                              std::to_string(count - 1) + "):");
  if (typed.empty()) return;
  const std::optional<int> k = ReadSpawnNumber(typed, count);
  if (!k) {
    dialogs_.MsgBox("There is no spawn " + typed +
                        ": the spawns of this map "
                        "are numbered 0 to " +
                        std::to_string(count - 1) + ".",
                    toolkit::kExclamation);
    return;
  }
  layer_.Selection().SelectOnly(*k);
  spawn_list_->ShowRow(*k);
  const QSizeF client = QSizeF(ui_.client->size()) * toolkit::kTwipsPerPixel;
  if (!GoToSpawn(layer_, *k, main_pic_, client)) {
    dialogs_.MsgBox("Spawn " + std::to_string(*k) +
                        " is selected, but its place on the picture cannot "
                        "be worked out from the map view's numbers.",
                    toolkit::kExclamation);
    return;
  }
  find_shape_.Visible = false;
  SyncControls();
  ui_.MainPic->setFocus();
}

void Ostrav::SelectAll_Click() { layer_.Selection().SelectAll(); }

void Ostrav::FitToSpawns_Click() {
  const QSizeF client = QSizeF(ui_.client->size()) * toolkit::kTwipsPerPixel;
  if (!FitToSpawns(layer_, main_pic_, client)) return;
  find_shape_.Visible = false;
  SyncControls();
}

}  // namespace coord_finder
