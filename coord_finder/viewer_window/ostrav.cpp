#include "coord_finder/viewer_window/ostrav.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>
#include <QVersionNumber>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <optional>

#include "coord_finder/map_view/area.h"
#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/xml.h"
#include "coord_finder/map_view/zoom.h"
#include "coord_finder/pin_tools/pin_tools.h"
#include "coord_finder/spawn_tools/spawn_list_dock.h"
#include "coord_finder/spawn_tools/spawn_tools.h"
#include "coord_finder/tool_host/host_commands.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/pixels.h"
#include "coord_finder/tool_host/window_undo.h"
#include "coord_finder/viewer_window/ending_held.h"
#include "coord_finder/viewer_window/image_control.h"
#include "coord_finder/viewer_window/startup_picture.h"
#include "coord_finder/viewer_window/unsaved_marks.h"
#include "toolkit/guard.h"
#include "toolkit/qt/app_icon.h"
#include "toolkit/qt/file_drops.h"
#include "toolkit/qt/recent_menu.h"
#include "toolkit/runtime_error.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

const char kMapViewFilter[] = "MapView Files (*.mvf)|*.mvf";

// Long numbers are read from their first digit, as a text box shows them.
void SetReadout(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}

QString VersionText() {
  QVersionNumber version =
      QVersionNumber::fromString(QCoreApplication::applicationVersion());
  if (version.isNull()) {
    version = QVersionNumber::fromString(QStringLiteral(MAPTOOLS_VERSION));
  }
  return QStringLiteral("%1.%2.%3")
      .arg(version.majorVersion())
      .arg(version.minorVersion())
      .arg(version.microVersion());
}

// An image control without a picture, shown at `place`.
PictureControl EmptyPictureAt(const Place& place, bool is_stretched) {
  return {QImage(),  is_stretched, true,        place.left,
          place.top, place.width,  place.height};
}

}  // namespace

Ostrav::Ostrav(toolkit::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Ostrav"));
  setAccessibleName(QStringLiteral("Ostrav"));
  // The start-up picture at the size it is shown at: on a screen of 96 dots
  // per inch it comes pre-decoded; elsewhere it is decoded on another thread
  // while the controls are made.
  const qreal ratio = devicePixelRatio();
  const QSize shown =
      PixelRect(kBgPlace.left, kBgPlace.top, kBgPlace.width, kBgPlace.height)
          .size();
  std::future<QImage> startup_picture =
      std::async(ratio == 1 ? std::launch::deferred : std::launch::async,
                 StartupPicture, shown * ratio);
  BuildControls();
  QImage picture = startup_picture.get();
  picture.setDevicePixelRatio(ratio);
  ui_.Bg->SetPicture(picture);
  BuildMenus();
  BuildTools();
  setWindowIcon(toolkit::AppIcon());
  Guarded(&Ostrav::Form_Load);
  new toolkit::FileDrops(
      *this, [this] { return commands_running_ > 0; },
      [this](const QString& path) { OpenFile(path); });
}

// The tools go before the window's children, which they speak to as they
// go; the pins last made, first gone.
Ostrav::~Ostrav() {
  pin_tools_.reset();
  spawn_tools_.reset();
}

void Ostrav::BuildControls() {
  main_pic_ = EmptyPictureAt(kMainPicPlace, true);
  temp_pic_ = EmptyPictureAt(kTempPicPlace, false);
  find_shape_ = {false, kFindShapePlace.left, kFindShapePlace.top,
                 kFindShapePlace.width, kFindShapePlace.height};
  ui_ = BuildOstravControls(*this, main_pic_);
  ui_.MainPic->on_mouse_down = [this](float x, float y,
                                      Qt::MouseButton button) {
    RunCommand([&] { MainPic_MouseDown(x, y, button); });
  };
  ui_.MainPic->on_mouse_move = [this](float x, float y,
                                      Qt::MouseButton button) {
    RunCommand([&] { MainPic_MouseMove(x, y, button == Qt::LeftButton); });
  };
  ui_.MainPic->on_mouse_up = [this](float x, float y, Qt::MouseButton button) {
    RunCommand([&] { MainPic_MouseUp(x, y, button); });
  };
  ui_.MainPic->on_double_click = [this] { Guarded(&Ostrav::MainPic_DblClick); };
  ui_.MainPic->on_wheel = [this](float x, float y, int steps) {
    RunCommand([&] { MainPic_Wheel(x, y, steps); });
  };
  ui_.client->installEventFilter(this);
  SyncControls();
}

void Ostrav::BuildMenus() {
  menus_ = BuildOstravMenus(*this);
  ConnectCommands(*this, *this,
                  {
                      {menus_.LoadMapView, &Ostrav::LoadMapView_Click},
                      {menus_.Exit, &Ostrav::Exit_Click},
                      {menus_.ZoomInM, &Ostrav::ZoomInM_Click},
                      {menus_.ZoomOutM, &Ostrav::ZoomOutM_Click},
                      {menus_.Fit, &Ostrav::Fit_Click},
                      {menus_.FindCord, &Ostrav::FindCord_Click},
                      {menus_.Undo, &Ostrav::Undo_Click},
                      {menus_.Redo, &Ostrav::Redo_Click},
                  });
  recent_views_ = new toolkit::RecentMenu(
      QStringLiteral("Open &Recent"),
      toolkit::RecentFiles(QStringLiteral("Ostrav"),
                           QStringLiteral("MapViews")),
      dialogs_,
      [this](const QString& path) {
        spawn_tools_->Cancel();  // a box would take the release
        if (MayLeaveTheView()) LoadMapViewFile(path.toStdString());
      },
      [this](const std::function<void()>& command) { RunCommand(command); },
      this);
  recent_views_->setObjectName(QStringLiteral("OpenRecent"));
  recent_views_->menuAction()->setObjectName(
      QStringLiteral("OpenRecentAction"));
  menus_.MainMenu->insertMenu(menus_.Exit, recent_views_);
}

void Ostrav::BuildTools() {
  // One order of undo steps for every tool; Undo and Redo are offered only
  // while it has a step to take.
  undo_ = new WindowUndo(this);
  const QUndoStack& steps = undo_->Steps();
  connect(&steps, &QUndoStack::canUndoChanged, menus_.Undo,
          &QAction::setEnabled);
  connect(&steps, &QUndoStack::canRedoChanged, menus_.Redo,
          &QAction::setEnabled);
  NameTheSteps(steps, *menus_.Undo, *menus_.Redo);

  spawn_tools_ = std::make_unique<SpawnTools>(*this);
  spawn_tools_->on_move_end = [this] { EndTheSpawnsReadout(); };
  // The caption shows the open map and whether it is unsaved.
  const SpawnLayer& layer = spawn_tools_->layer();
  connect(&layer, &SpawnLayer::MapChanged, this, &Ostrav::ShowCaption);
  connect(&layer, &SpawnLayer::ModifiedChanged, this,
          &Ostrav::setWindowModified);
  pin_tools_ = std::make_unique<PinTools>(*this);

  ui_.MainPic->on_key = [this](int key) {
    RunCommand([&] {
      if (key != Qt::Key_Escape) return;
      spawn_tools_->Cancel();
      pin_tools_->Cancel();
    });
  };
  ui_.MainPic->on_key_press = [this](int key, Qt::KeyboardModifiers keys) {
    bool is_used = false;
    RunCommand([&] { is_used = MainPic_KeyPress(key, keys); });
    return is_used;
  };
}

const SpawnLayer& Ostrav::spawn_layer() const { return spawn_tools_->layer(); }

SpawnListDock& Ostrav::spawn_list() { return spawn_tools_->list(); }

const PinSet& Ostrav::pins() const { return pin_tools_->pins(); }

const QString& Ostrav::view_path() const { return pin_tools_->view_path(); }

SpawnStatus& Ostrav::spawn_status() { return spawn_tools_->status(); }

const SpawnLayer* Ostrav::shown_spawns() const {
  return &spawn_tools_->layer();
}

MainPicView& Ostrav::picture_view() { return *ui_.MainPic; }

QStatusBar& Ostrav::status_line() { return *statusBar(); }

void Ostrav::AddFileCommand(QAction* action, FilePlace place) {
  menus_.MainMenu->insertAction(
      place == FilePlace::kTop ? menus_.LoadMapView : menus_.Exit, action);
}

void Ostrav::ViewFileSaved(const QString& path) {
  last_folder_.Remember(path.toStdString());
  recent_views_->files().Add(path);
}

void Ostrav::AddFileSeparator() {
  menus_.MainMenu->insertSeparator(menus_.Exit);
}

void Ostrav::KeepPictureRoom() {
  if (isMaximized() || isFullScreen() || layout() == nullptr) return;
  layout()->activate();
  SetOuterSize(outer_width_, outer_height_);
}

void Ostrav::PictureMoved(bool hides_marker) {
  if (hides_marker) find_shape_.Visible = false;
  SyncControls();
}

void Ostrav::Undo_Click() { undo_->Undo(); }

void Ostrav::Redo_Click() { undo_->Redo(); }

void Ostrav::Guarded(void (Ostrav::*handler)()) {
  RunCommand([this, handler] { (this->*handler)(); });
}

void Ostrav::RunCommand(const std::function<void()>& command) {
  ++commands_running_;
  toolkit::RunGuarded(dialogs_, command);
  --commands_running_;
}

void Ostrav::OpenFile(const QString& path) {
  RunCommand([this, file = path.toStdString()] {
    if (MayLeaveTheView()) LoadMapViewFile(file);
  });
}

void Ostrav::Form_Load() {
  SetOuterSize(kBgPlace.width, kBgPlace.height + WindowExtraHeight);
  readout_mode_ = kReadoutOff;
  drag_.Dragging = 0;
  QPalette palette = ui_.client->palette();
  palette.setColor(QPalette::Window, Qt::black);
  ui_.client->setPalette(palette);
  ui_.client->setAutoFillBackground(true);
  SetCaption(QStringLiteral("Coordinates V.") + VersionText() +
             QStringLiteral(" By Zorvald"));
  CentreOnScreen();
}

void Ostrav::CentreOnScreen() {
  const QScreen* on = screen();
  if (on == nullptr) on = QGuiApplication::primaryScreen();
  if (on == nullptr) return;
  // At the size the window has taken, which may be wider than asked for to
  // show every menu, not at the size asked for.
  QRect outer = frameGeometry();
  outer.moveCenter(on->availableGeometry().center());
  move(outer.topLeft());
}

void Ostrav::Form_Unload() { dialogs_.End(); }

void Ostrav::closeEvent(QCloseEvent* event) {
  bool may_close = true;
  RunCommand([&] { may_close = MayLeave(); });
  if (!may_close) {
    event->ignore();
    return;
  }
  event->accept();
  Guarded(&Ostrav::Form_Unload);
}

bool Ostrav::eventFilter(QObject* watched, QEvent* event) {
  // The picture control covers the client area whatever its size.
  if (watched == ui_.client && event->type() == QEvent::Resize) {
    ui_.MainPic->setGeometry(ui_.client->rect());
    toolkit::RunGuarded(dialogs_, [this] { FollowTheArea(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void Ostrav::FollowTheArea() {
  if (!area_.HasBox()) return;
  // Docks shown or hidden beside the picture take their room from it or
  // give it back, as the window's own size does.
  const PicArea after =
      area_.Of(QSize(centralWidget()->width(), size().height()));
  const QSizeF room = TwipsSize(centralWidget()->size());
  const QPointF centre(room.width() / 2.0, room.height() / 2.0);
  const PicArea before = area_.now();
  const QPointF centre_before = area_.centre();
  area_.set_now(after, centre);
  if (after == before) return;
  FollowArea(main_pic_, find_shape_, temp_pic_, FitWidth, area_.box(), before,
             after, centre_before, centre);
  SyncControls();
}

void Ostrav::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame is known only once shown: a size set before then is set again
  // with it. Later shows (restoring from minimised, say) keep the size the
  // user may have given the window since.
  if (!is_size_pending_frame_) return;
  toolkit::RunGuarded(dialogs_, [this] {
    SetOuterSize(outer_width_, outer_height_);
    // Placed before the frame was known; now at the size it shows at.
    if (!is_placed_) CentreOnScreen();
    is_placed_ = true;
  });
}

void Ostrav::SetOuterSize(float width, float height) {
  const double pixels_wide = width / toolkit::kTwipsPerPixel;
  const double pixels_high = height / toolkit::kTwipsPerPixel;
  // No window system shows a window beyond 32767 pixels, and painting one
  // that large takes the whole machine: such a size counts as refused.
  constexpr double kMaxWindowPixels = 32767;
  if (!(pixels_wide >= 0 && pixels_wide <= kMaxWindowPixels &&
        pixels_high >= 0 && pixels_high <= kMaxWindowPixels)) {
    throw toolkit::RuntimeError(384, "A form can't be moved or sized");
  }
  outer_width_ = width;
  outer_height_ = height;
  is_size_pending_frame_ = !isVisible();
  const QSize frame = frameGeometry().size() - geometry().size();
  // Docks beside the picture take their room on top of its width.
  const int docks = centralWidget() != nullptr && centralWidget()->isVisible()
                        ? std::max(0, this->width() - centralWidget()->width())
                        : 0;
  QSize inner = QSize(toolkit::TwipsToPixels(width) + docks,
                      toolkit::TwipsToPixels(height)) -
                frame;
  // Wide enough that every menu shows on the bar, none behind its
  // extension button.
  inner.setWidth(std::max(inner.width(), MenuBarWidth(*menuBar())));
  // The picture's room is the window's less the docks beside it.
  area_.SetRequested(inner - QSize(docks, 0));
  resize(inner);
}

void Ostrav::SyncControls() {
  ui_.MainPic->setGeometry(ui_.client->rect());
  ui_.MainPic->update();
  ui_.TempPic->setGeometry(PixelRect(temp_pic_.Left, temp_pic_.Top,
                                     temp_pic_.Width, temp_pic_.Height));
  ui_.TempPic->setVisible(temp_pic_.Visible);
  ui_.FindShape->setGeometry(PixelRect(find_shape_.Left, find_shape_.Top,
                                       find_shape_.Width, find_shape_.Height));
  ui_.FindShape->setVisible(find_shape_.Visible);
}

void Ostrav::LoadMapView_Click() {
  spawn_tools_->Cancel();  // a box would take the release
  if (!MayLeaveTheView()) return;
  const std::string chosen =
      dialogs_.ShowOpenIn(kMapViewFilter, last_folder_.Get());
  if (chosen.empty()) return;
  LoadMapViewFile(chosen);
}

void Ostrav::LoadMapViewFile(const std::string& path) {
  if (!TakeViewFile(path)) return;
  const ViewState before{map_view_,   main_pic_,     temp_pic_,
                         find_shape_, readout_mode_, area_};
  find_shape_.Visible = false;
  SyncControls();
  OpenMapView(QString::fromStdString(path), before);
}

void Ostrav::OpenMapView(const QString& path, const ViewState& before) {
  // With unsaved work that outlives the view, the ending waits until it has
  // been offered.
  EndHeld held(dialogs_);
  const bool is_work_unsaved =
      !Unsaved(UnsavedWorks(/*outliving_the_view=*/true)).empty();
  toolkit::Dialogs& dialogs =
      is_work_unsaved ? static_cast<toolkit::Dialogs&>(held) : dialogs_;
  // The bytes parsed are the ones remembered: a file replaced meanwhile
  // cannot pass for the one shown.
  QByteArray bytes;
  const bool is_loaded = [&] {
    if (!ReadMapView(path, map_view_, dialogs, &bytes)) return false;
    if (!LoadMapPic(path, map_view_, main_pic_, temp_pic_, FitWidth,
                    readout_mode_, dialogs)) {
      return false;
    }
    area_.SetBox({main_pic_.Width, main_pic_.Height});
    SyncControls();
    try {
      ShowTheView();
    } catch (...) {
      dialogs.MsgBox("Unknown Error");
      dialogs.End();
      return false;
    }
    return true;
  }();
  if (is_loaded) {
    recent_views_->files().Add(path);
    spawn_tools_->SetView(map_view_);
    pin_tools_->ViewLoaded(path, bytes);
  } else if (held.has_ended()) {
    EndOfferingTheWork(before);
  }
}

void Ostrav::ShowTheView() {
  SetOuterSize(main_pic_.Width, main_pic_.Height + WindowExtraHeight);
  ui_.Lbl1->show();
  ui_.Lbl2->show();
  ui_.TxtX->show();
  ui_.TxtY->show();
  ui_.Bg->hide();
  ShowViewName();
}

void Ostrav::SetCaption(const QString& caption) {
  caption_ = caption;
  ShowCaption();
}

void Ostrav::ShowCaption() {
  const SpawnLayer& layer = spawn_tools_->layer();
  setWindowTitle(CaptionWithMap(caption_, layer.Path()));
  setWindowModified(layer.IsModified());
}

void Ostrav::ShowViewName() {
  SetCaption(QStringLiteral("Ostravel: ") + map_view_.MapName);
}

void Ostrav::ShowNewPicture(const QImage& picture) {
  find_shape_.Visible = false;
  temp_pic_.Visible = false;
  temp_pic_.Stretch = false;
  temp_pic_.SetPicture(picture);
  SizeFromMeasure(main_pic_, temp_pic_, FitWidth);
  // The window's room is measured from the new picture's, as a loaded
  // view's is: the room the old one had is no measure for it.
  area_.SetBox({main_pic_.Width, main_pic_.Height});
  readout_mode_ = kReadoutLive;
  SyncControls();
}

void Ostrav::ShowNewView(const MapView& view) {
  map_view_ = view;
  ShowTheView();
  ui_.TxtX->clear();
  ui_.TxtY->clear();
  spawn_tools_->SetView(map_view_);
}

void Ostrav::SetWorldNumbers(const MapView& next) {
  if (next.WorldWidth == map_view_.WorldWidth &&
      next.WorldHeight == map_view_.WorldHeight &&
      next.OffsetX == map_view_.OffsetX && next.OffsetY == map_view_.OffsetY) {
    return;
  }
  map_view_.WorldWidth = next.WorldWidth;
  map_view_.WorldHeight = next.WorldHeight;
  map_view_.OffsetX = next.OffsetX;
  map_view_.OffsetY = next.OffsetY;
  // The marker stood for world numbers that now lie elsewhere.
  find_shape_.Visible = false;
  SyncControls();
  if (!HasUsableNumbers(map_view_)) {
    ui_.TxtX->clear();
    ui_.TxtY->clear();
  }
  spawn_tools_->SetView(map_view_);
}

void Ostrav::EndOfferingTheWork(const ViewState& before) {
  const std::string ending =
      "The map view cannot be used, so the program will close. Save them "
      "first? Cancel keeps it open with the view it had.";
  for (;;) {
    const std::vector<const UnsavedWork*> unsaved =
        Unsaved(UnsavedWorks(/*outliving_the_view=*/true));
    switch (AskToSave(dialogs_, unsaved, ending)) {
      case toolkit::kSave:
        // A failed save has said why; the question comes again.
        if (!SaveAll(unsaved)) continue;
        dialogs_.End();
        return;
      case toolkit::kDiscard:
        dialogs_.End();
        return;
      default:
        // Kept: the program goes on as it was before this view.
        map_view_ = before.map_view;
        main_pic_ = before.main_pic;
        temp_pic_ = before.temp_pic;
        find_shape_ = before.find_shape;
        readout_mode_ = before.readout_mode;
        area_ = before.area;
        SyncControls();
        return;
    }
  }
}

bool Ostrav::MayLeaveTheView() {
  return coord_finder::MayLeave(dialogs_,
                                UnsavedWorks(/*outliving_the_view=*/false));
}

bool Ostrav::MayLeave() {
  return coord_finder::MayLeave(dialogs_, AllUnsavedWorks());
}

void Ostrav::Exit_Click() {
  spawn_tools_->Cancel();  // a box would take the release
  if (!MayLeave()) return;
  dialogs_.End();
}

void Ostrav::ZoomInM_Click() {
  // At the zoom limit the picture stays; the marker is hidden all the same.
  GrowPic(main_pic_, ZoomStep);
  find_shape_.Visible = false;
  SyncControls();
}

void Ostrav::ZoomOutM_Click() {
  ShrinkPic(main_pic_, ZoomStep);
  find_shape_.Visible = false;
  SyncControls();
}

void Ostrav::Fit_Click() {
  // Into the area the window has now; at its own size, FitWidth wide.
  FitPic(main_pic_, temp_pic_,
         area_.HasBox() ? FitWidthIn(FitWidth, area_.box(), area_.now())
                        : FitWidth);
  find_shape_.Visible = false;
  SyncControls();
}

void Ostrav::FindCord_Click() {
  spawn_tools_->Cancel();  // a box would take the release
  // Nothing to find on before a map view gives the numbers.
  if (readout_mode_ == kReadoutOff) return;
  if (!HasUsableNumbers(map_view_)) {
    dialogs_.MsgBox(
        "This map view has no world coordinates yet: pin two spots of the "
        "picture at different heights and columns first (right-click the "
        "picture, Pin Here\u2026).",
        toolkit::kExclamation);
    return;
  }
  MarkCord(find_shape_, main_pic_, map_view_, dialogs_);
  SyncControls();
}

void Ostrav::MainPic_MouseDown(float x, float y, Qt::MouseButton button) {
  // A press that takes a pin or a spawn leaves the picture where it is;
  // pins lie over the spawns.
  if (pin_tools_->Press(x, y, button)) return;
  if (!pin_tools_->IsOnPin(x, y) && spawn_tools_->Press(x, y, button)) return;
  StartDrag(drag_, x, y);
}

void Ostrav::MainPic_MouseMove(float x, float y, bool is_left_down) {
  pin_tools_->Move(x, y);
  spawn_tools_->Move(x, y, is_left_down);
  if (drag_.Dragging == 1) {
    DragPic(drag_, main_pic_, x, y);
    ui_.MainPic->update();
  }
  if (spawn_tools_->IsMovingSpawn()) {
    ShowWhereTheSpawnGoes(x, y);
    return;
  }
  if (readout_mode_ != kReadoutLive) return;
  // A view made from a picture reads out nothing until its pins fix it.
  if (!HasUsableNumbers(map_view_)) {
    SetReadout(ui_.TxtX, {});
    SetReadout(ui_.TxtY, {});
    return;
  }
  // A newer move handled while events are let through has written its own,
  // newer position; this older one then leaves the boxes alone.
  const std::uint64_t move = ++readout_moves_;
  QCoreApplication::processEvents();
  if (move != readout_moves_) return;
  SetReadout(ui_.TxtX, ReadoutX(map_view_, x, main_pic_.Width));
  SetReadout(ui_.TxtY, ReadoutY(map_view_, y, main_pic_.Height));
}

void Ostrav::MainPic_MouseUp(float x, float y, Qt::MouseButton button) {
  const std::optional<PinsMouse::Click> click =
      pin_tools_->Release(x, y, button);
  const std::optional<int> menu_of = spawn_tools_->Release(x, y, button);
  EndDrag(drag_);
  if (click && click->pin) {
    pin_tools_->ShowPinMenu(click->pin, x, y);
  } else if (menu_of) {
    spawn_tools_->ShowSpawnMenu(*menu_of, x, y);
  } else if (click) {
    pin_tools_->ShowPinMenu(std::nullopt, x, y);
  }
}

bool Ostrav::MainPic_KeyPress(int key, Qt::KeyboardModifiers keys) {
  if (spawn_tools_->PressMenuKey(key, keys)) return true;
  // A chosen pin takes the arrows while no spawn is selected.
  if (!spawn_tools_->HasSelection() && pin_tools_->PressKey(key, keys)) {
    return true;
  }
  return spawn_tools_->PressKey(key, keys);
}

void Ostrav::ShowWhereTheSpawnGoes(float x, float y) {
  if (readout_mode_ == kReadoutOff) return;
  if (!frozen_readout_) {
    frozen_readout_.emplace(ui_.TxtX->text(), ui_.TxtY->text());
  }
  // A newer readout waiting in the events would be older than this.
  ++readout_moves_;
  SetReadout(ui_.TxtX, ReadoutX(map_view_, x, main_pic_.Width));
  SetReadout(ui_.TxtY, ReadoutY(map_view_, y, main_pic_.Height));
}

void Ostrav::EndTheSpawnsReadout() {
  if (!frozen_readout_) return;
  if (readout_mode_ == kReadoutFrozen) {
    SetReadout(ui_.TxtX, frozen_readout_->first);
    SetReadout(ui_.TxtY, frozen_readout_->second);
  }
  frozen_readout_.reset();
}

void Ostrav::MainPic_DblClick() { ToggleReadout(readout_mode_); }

void Ostrav::MainPic_Wheel(float x, float y, int steps) {
  // One notch is one ZoomIn or ZoomOut, about the pointer instead of the
  // centre; at the zoom limit the picture stays and the marker still hides.
  for (int i = 0; i < std::abs(steps); ++i) {
    const double width = main_pic_.Width;
    const double height = main_pic_.Height;
    if (steps > 0) {
      GrowPicAt(main_pic_, ZoomStep, x, y);
    } else {
      ShrinkPicAt(main_pic_, ZoomStep, x, y);
    }
    // The same point of the picture, measured from its new corner.
    x = static_cast<float>(x * (main_pic_.Width / width));
    y = static_cast<float>(y * (main_pic_.Height / height));
  }
  find_shape_.Visible = false;
  SyncControls();
}

}  // namespace coord_finder
