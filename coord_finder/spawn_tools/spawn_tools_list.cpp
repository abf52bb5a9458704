// The spawns' list, their selection and the ways to find them: Show List,
// Go to Spawn, Select All, Fit to Spawns and the layer's keys on the
// picture.

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <optional>
#include <string>

#include "coord_finder/spawn_tools/spawn_go_to.h"
#include "coord_finder/spawn_tools/spawn_keys.h"
#include "coord_finder/spawn_tools/spawn_list_dock.h"
#include "coord_finder/spawn_tools/spawn_list_model.h"
#include "coord_finder/spawn_tools/spawn_status.h"
#include "coord_finder/spawn_tools/spawn_tools.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/pixels.h"
#include "coord_finder/tool_host/tool_host.h"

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

void SpawnTools::BuildList() {
  QMainWindow& window = host_.window();
  list_ = new SpawnListDock(layer_, &window);
  window.addDockWidget(Qt::RightDockWidgetArea, list_);
  list_->hide();
  list_->model().refuse = [this](const std::string& reason) {
    host_.RunCommand(
        [&] { host_.dialogs().MsgBox(reason, toolkit::kExclamation); });
  };

  connect(show_list_, &QAction::toggled, this,
          [this](bool is_shown) { ShowList_Click(is_shown); });
  connect(list_, &QDockWidget::visibilityChanged, this, [this] {
    const QSignalBlocker quiet(show_list_);
    show_list_->setChecked(!list_->isHidden());
  });

  const auto say_selection = [this] {
    host_.picture_view().setAccessibleDescription(SelectionSpoken(layer_));
  };
  connect(&layer_.Selection(), &SpawnSelection::Changed, this, say_selection);
  connect(&layer_, &SpawnLayer::MapChanged, this, say_selection);
  connect(&layer_, &SpawnLayer::SpawnChanged, this, say_selection);
  say_selection();
}

bool SpawnTools::PressMenuKey(int key, Qt::KeyboardModifiers keys) {
  // The menu key opens the one selected spawn's menu at its marker, as a
  // right click on it does.
  const bool is_menu_key = (key == Qt::Key_Menu && keys == Qt::NoModifier) ||
                           (key == Qt::Key_F10 && keys == Qt::ShiftModifier);
  const std::optional<int> single = layer_.Selection().Single();
  if (!is_menu_key || !single) return false;
  const std::optional<QPointF> at = layer_.Fraction(*single);
  if (!at) return false;
  const PictureControl& pic = host_.picture();
  ShowSpawnMenu(*single, static_cast<float>(at->x() * pic.Width),
                static_cast<float>(at->y() * pic.Height));
  return true;
}

bool SpawnTools::HasSelection() const { return !layer_.Selection().IsEmpty(); }

bool SpawnTools::PressKey(int key, Qt::KeyboardModifiers keys) {
  return PressSpawnKey(
      layer_, host_.picture(), key, keys,
      [this](int k) { SetCoordinates_Click(k); },
      [this](const QString& why) { status_->Note(why); });
}

void SpawnTools::ShowList_Click(bool is_shown) {
  if (is_shown == !list_->isHidden()) return;
  // The window widens by the list as far as the screen has room, so that
  // the picture keeps its room; what the screen lacks, and all of it while
  // maximised, the list takes from the picture, and gives back when hidden.
  // Measured before the list shows: showing it may widen the window to its
  // least width at once.
  list_->MakeView();  // its width is known only then
  QMainWindow& window = host_.window();
  const bool is_free = !window.isMaximized() && !window.isFullScreen();
  const QRect outer = window.frameGeometry();
  const int window_width = window.width();
  const int list_width = list_->minimumSizeHint().width();
  const int wide =
      list_width + window.style()->pixelMetric(
                       QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window);
  // The keys the list had go to the picture, not to whatever comes next.
  const bool had_keys = list_->isAncestorOf(QApplication::focusWidget());
  list_->setVisible(is_shown);
  if (!is_shown && had_keys) {
    host_.picture_view().setFocus(Qt::ShortcutFocusReason);
  }
  // The window's least width follows at once, so that a hidden list's
  // room can be given back.
  window.layout()->activate();
  if (is_free && is_shown) {
    const QRect screen_area = window.screen()->availableGeometry();
    list_widened_ = std::clamp(screen_area.width() - outer.width(), 0, wide);
    // Widened past the screen's right edge, the window moves left.
    const int past = outer.right() + list_widened_ - screen_area.right();
    if (past > 0) window.move(window.pos() - QPoint(past, 0));
    window.resize(window_width + list_widened_, window.height());
  } else {
    if (is_free) window.resize(window_width - list_widened_, window.height());
    list_widened_ = 0;
  }
  if (is_shown) {
    // At its least width, however wide the user left it.
    window.resizeDocks({list_}, {list_width}, Qt::Horizontal);
    // Tab goes from the picture to the list. Set once the list is shown:
    // set while it was hidden, the order did not hold.
    QWidget::setTabOrder(&host_.picture_view(), &list_->view());
    list_->view().setFocus();
  }
}

void SpawnTools::GoToSpawn_Click() {
  if (!layer_.IsOpen()) return;
  const int count = layer_.Count();
  const std::string typed = host_.dialogs().InputBox(
      "Go to spawn number (0 to " + std::to_string(count - 1) + "):");
  if (typed.empty()) return;
  const std::optional<int> k = ReadSpawnNumber(typed, count);
  if (!k) {
    host_.dialogs().MsgBox("There is no spawn " + typed +
                               ": the spawns of this map "
                               "are numbered 0 to " +
                               std::to_string(count - 1) + ".",
                           toolkit::kExclamation);
    return;
  }
  layer_.Selection().SelectOnly(*k);
  list_->ShowRow(*k);
  const QSizeF room = TwipsSize(host_.picture_view().size());
  if (!GoToSpawn(layer_, *k, host_.picture(), room)) {
    host_.dialogs().MsgBox(
        "Spawn " + std::to_string(*k) +
            " is selected, but its place on the picture cannot "
            "be worked out from the map view's numbers.",
        toolkit::kExclamation);
    return;
  }
  host_.PictureMoved(/*hides_marker=*/true);
  host_.picture_view().setFocus();
}

void SpawnTools::SelectAll_Click() { layer_.Selection().SelectAll(); }

void SpawnTools::FitToSpawns_Click() {
  const QSizeF room = TwipsSize(host_.picture_view().size());
  if (!FitToSpawns(layer_, host_.picture(), room)) return;
  host_.PictureMoved(/*hides_marker=*/true);
}

}  // namespace coord_finder
