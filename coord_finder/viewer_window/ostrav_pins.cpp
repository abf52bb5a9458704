// The map view made from pins: New Map View, the pins' menus and forms, the
// view fitted to them, the Pins panel, Save Map View and the question about
// unsaved changes on every way out.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "coord_finder/map_view/georeferencer_points.h"
#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/map_view/pins.h"
#include "coord_finder/map_view/pins_file.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/typed_number.h"
#include "coord_finder/map_view/view_document.h"
#include "coord_finder/map_view/view_fit.h"
#include "coord_finder/map_view/world_file.h"
#include "coord_finder/map_view/xml.h"
#include "coord_finder/viewer_window/access_keys.h"
#include "coord_finder/viewer_window/image_control.h"
#include "coord_finder/viewer_window/main_pic_view.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "coord_finder/viewer_window/pins_mouse.h"
#include "coord_finder/viewer_window/pins_panel.h"
#include "coord_finder/viewer_window/window_undo.h"
#include "toolkit/core/conversions.h"
#include "toolkit/core/files.h"
#include "toolkit/core/read_file.h"
#include "toolkit/core/save_file.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

// Each filter is a caption, a bar, then patterns joined by semicolons, the same shape
// PictureFilter builds for the picture types.
const char kViewFilter[] = "MapView Files (*.mvf)|*.mvf";
const char kPointsFilter[] = "Points Files (*.points, *.csv)|*.points;*.csv";
const char kWorldFilter[] = "World Files|*.pgw;*.jgw;*.bpw;*.tfw;*.gfw;*.wld";

// Every picture type Qt's image plugins read.
std::string PictureFilter() {
  QStringList patterns;
  // Built from Qt's reader plugins at each call, so the list follows the image formats installed;
  // formats "png" and "jpg" give "Pictures|*.png;*.jpg".
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  }
  return (QStringLiteral("Pictures|") + patterns.join(QLatin1Char(';')))
      .toStdString();
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Writes `bytes` to a file chosen in the save dialog, offered as `offered`;
// a failure says why.
void SaveChosen(toolkit::Dialogs& dialogs, const char* filter,
                const QString& offered, const QByteArray& bytes,
                const std::string& what) {
  // An empty path stands for a cancelled dialog: nothing is written and nothing is said.
  const std::string chosen = dialogs.ShowSave(filter, offered.toStdString());
  if (chosen.empty()) return;
  const toolkit::SaveResult saved =
      toolkit::SaveAtomically(Text(chosen), bytes);
  // A failed save names the path that failed and why; a save that went through but is not durable
  // gets its own warning, naming the chosen file.
  if (!saved.saved()) {
    dialogs.MsgBox("The " + what +
                       " was not written: " + saved.path.toStdString() + ": " +
                       saved.reason.toStdString(),
                   toolkit::kExclamation);
  } else if (!saved.durable()) {
    dialogs.MsgBox(
        chosen + " " +
            toolkit::NotDurableReason(saved.not_durable).toStdString(),
        toolkit::kExclamation);
  }
}

}  // namespace

void Ostrav::BuildPins() {
  // The pin set comes first because the mouse handler and the panel both take it by reference;
  // following its steps lets the window's Undo and Redo cover pin changes.
  pins_ = new PinSet(this);
  undo_->Follow(pins_->Steps());
  pins_mouse_ = new PinsMouse(*pins_, main_pic_, *ui_.MainPic);
  pins_panel_ = new PinsPanel(*pins_, this);
  addDockWidget(Qt::RightDockWidgetArea, pins_panel_);
  pins_panel_->hide();
  // A pin chosen in the panel is chosen on the picture too, and centring goes through RunCommand
  // like the other commands.
  pins_panel_->on_select = [this](std::optional<int> pin) {
    pins_mouse_->Select(pin);
  };
  pins_panel_->on_centre = [this](int pin) {
    RunCommand([&] { CentrePin(pin); });
  };

  new_view_ = new QAction(QStringLiteral("&New Map View\u2026"), this);
  new_view_->setObjectName(QStringLiteral("NewMapView"));
  new_view_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  // Ctrl+S saves the map, so the view takes Alt with it; Save As has the
  // desktops' own Ctrl+Shift+S.
  save_view_ = new QAction(QStringLiteral("&Save Map View"), this);
  save_view_->setObjectName(QStringLiteral("SaveMapView"));
  save_view_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  save_view_as_ = new QAction(QStringLiteral("Save Map View &As\u2026"), this);
  save_view_as_->setObjectName(QStringLiteral("SaveMapViewAs"));
  save_view_as_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  // New Map View goes above Load Map View; the three Save and Export commands go above Exit,
  // followed by a separator that sets Exit apart.
  menus_.MainMenu->insertAction(menus_.LoadMapView, new_view_);
  menus_.MainMenu->insertAction(menus_.Exit, save_view_);
  menus_.MainMenu->insertAction(menus_.Exit, save_view_as_);
  export_world_ = new QAction(QStringLiteral("Export &World File\u2026"), this);
  export_world_->setObjectName(QStringLiteral("ExportWorldFile"));
  menus_.MainMenu->insertAction(menus_.Exit, export_world_);
  menus_.MainMenu->insertSeparator(menus_.Exit);

  // The pins' own menu: the panel, and pinning from the keyboard at the
  // pointer's last place on the picture.
  QMenu* menu = menuBar()->addMenu(QStringLiteral("&Pins"));
  menu->setObjectName(QStringLiteral("PinsMenu"));
  menu->setAccessibleName(WithoutAccessKey(menu->title()));
  // The dock's own toggle action, so its check mark follows the panel's visibility whichever way
  // the panel is shown or closed.
  QAction* panel = pins_panel_->toggleViewAction();
  panel->setText(QStringLiteral("&Pins Panel"));
  panel->setObjectName(QStringLiteral("PinsPanelToggle"));
  panel->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  menu->addAction(panel);
  pin_here_ = menu->addAction(QStringLiteral("Pin &Here\u2026"));
  pin_here_->setObjectName(QStringLiteral("PinHereKey"));
  pin_here_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // A GIS georeferencer's control points, in and out.
  menu->addSeparator();
  import_points_ = menu->addAction(QStringLiteral("&Import Points\u2026"));
  import_points_->setObjectName(QStringLiteral("ImportPoints"));
  export_points_ = menu->addAction(QStringLiteral("E&xport Points\u2026"));
  export_points_->setObjectName(QStringLiteral("ExportPoints"));
  // Each command is added to the window as well as to its menu, and its status tip is its caption
  // without the access-key marker.
  for (QAction* action : {new_view_, save_view_, save_view_as_, export_world_,
                          panel, pin_here_, import_points_, export_points_}) {
    action->setStatusTip(WithoutAccessKey(action->text()));
    addAction(action);
  }

  // Member-function pointers, each run through Guarded when its action fires.
  const std::pair<QAction*, void (Ostrav::*)()> commands[] = {
      {new_view_, &Ostrav::NewMapView_Click},
      {save_view_, &Ostrav::SaveMapView_Click},
      {save_view_as_, &Ostrav::SaveMapViewAs_Click},
      {export_world_, &Ostrav::ExportWorldFile_Click},
      {import_points_, &Ostrav::ImportPoints_Click},
      {export_points_, &Ostrav::ExportPoints_Click},
  };
  for (const auto& [action, handler] : commands) {
    // The handler is captured by copy under a new name because a structured binding cannot be
    // captured directly in C++17.
    connect(action, &QAction::triggered, this,
            [this, handler = handler] { Guarded(handler); });
  }
  connect(pin_here_, &QAction::triggered, this, [this] {
    RunCommand([&] {
      // Without a picture on screen, or with a pin set whose picture size is empty, the key does
      // nothing.
      if (main_pic_.Picture.isNull() || pins_->Picture().isEmpty()) return;
      const auto [x, y] = KeyPinSpot();
      PinHere_Click(x, y);
    });
  });
  // Every change of the pins refits the view; a change of the modified flag only refreshes which
  // commands are enabled.
  connect(pins_, &PinSet::Changed, this, [this] { ApplyPins(); });
  connect(pins_, &PinSet::ModifiedChanged, this,
          [this] { UpdatePinCommands(); });
  // Sets the commands' state before any view exists, when picture_path is still empty and all of
  // them are disabled.
  UpdatePinCommands();
}

void Ostrav::UpdatePinCommands() {
  // picture_path is set only by NewMapViewFile and ViewLoaded, so it marks a view of the window's
  // own.
  const bool has_view = !made_.picture_path.isEmpty();
  // Only a picture of the window's own, not the start-up one, takes pins.
  pin_here_->setEnabled(has_view);
  // Save needs unsaved changes and something to save; Save As needs only the latter, and Export
  // Points needs at least one pin.
  save_view_->setEnabled(has_view && pins_->IsModified() && HasViewToSave());
  save_view_as_->setEnabled(has_view && HasViewToSave());
  export_world_->setEnabled(has_view && HasWorldNumbers());
  import_points_->setEnabled(has_view);
  export_points_->setEnabled(has_view && pins_->Count() > 0);
}

void Ostrav::ShowPinsPanel() {
  // An open panel is left alone; otherwise, after showing it, the layout is activated so the
  // dock's size counts, and the outer size is set again so the window grows instead of the picture
  // shrinking.
  if (pins_panel_->isVisible()) return;
  // The panel takes its room beside the picture, not from it.
  pins_panel_->show();
  // A maximized or full-screen window cannot grow, so its picture gives up the room instead.
  if (isMaximized() || isFullScreen() || layout() == nullptr) return;
  layout()->activate();
  SetOuterSize(outer_width_, outer_height_);
}

bool Ostrav::HasWorldNumbers() const { return HasUsableNumbers(map_view_); }

void Ostrav::NewMapView_Click() {
  // Unsaved pins are asked about first; Cancel, or a failed save, keeps the current view.
  if (!MayLeaveTheView()) return;
  const std::string chosen =
      dialogs_.ShowOpenIn(PictureFilter(), last_folder_.Get());
  if (chosen.empty()) return;
  NewMapViewFile(chosen);
}

void Ostrav::NewMapViewFile(const std::string& path) {
  // Anything that is not an ordinary file is refused before its folder is remembered.
  if (!toolkit::IsOrdinaryFile(path)) {
    dialogs_.MsgBox("File does not exist", toolkit::kExclamation,
                    "File not Found");
    return;
  }
  // The folder is remembered even when the picture then cannot be read.
  last_folder_.Remember(path);
  const QString picture_path = Text(path);
  // Read whole: pins placed on a picture cut off, its lower part flat grey,
  // would fit a view to what is not there.
  const WholePicture whole = ReadWholePicture(picture_path);
  // A null picture means it could not be read whole; the failure text says why and the current
  // view stays.
  if (whole.picture.isNull()) {
    dialogs_.MsgBox(QFileInfo(picture_path).fileName().toStdString() +
                        " cannot be shown: " + whole.failure.toStdString() +
                        ".",
                    toolkit::kExclamation);
    return;
  }
  const QImage& picture = whole.picture;
  // The marker is hidden and the unstretched temporary control takes the picture, giving
  // SizeFromMeasure the picture's own size to fit the main control to.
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
  const QString name = QFileInfo(picture_path).completeBaseName();
  // A picture placed in a GIS comes with its view.
  const std::optional<MapView> from_world =
      WorldFileView(picture_path, picture.size());
  map_view_ = from_world.value_or(MapView{});
  map_view_.MapName = name;
  map_view_.PicFile = QFileInfo(picture_path).fileName();
  // Fresh record for an unsaved view: no view path, no saved view, no bytes or pins on disk, only
  // the picture path and whatever the world file gave.
  made_ = {{}, picture_path, std::nullopt, {}, std::nullopt, from_world};
  // The window takes the picture's height plus the fixed extra for the rest of the window.
  SetOuterSize(main_pic_.Width, main_pic_.Height + WindowExtraHeight);
  ui_.TxtX->clear();
  ui_.TxtY->clear();
  // The readout's boxes and labels appear, and the start-up background is hidden.
  ui_.Lbl1->show();
  ui_.Lbl2->show();
  ui_.TxtX->show();
  ui_.TxtY->show();
  ui_.Bg->hide();
  SetCaption(QStringLiteral("Ostravel: ") + name);
  // No pins yet, sized to the new picture so pixels map onto it.
  pins_->Reset(picture.size(), {});
  // Without pins or a world file the view has no numbers: the spawns wait
  // for a fit.
  layer_.SetView(map_view_);
  ShowPinsPanel();
  UpdatePinCommands();
}

std::optional<MapView> Ostrav::WorldFileView(const QString& picture_path,
                                             QSize size) {
  // With no world file found there is nothing to say and no view.
  const QString path = FindWorldFile(picture_path);
  if (path.isEmpty()) return std::nullopt;
  const std::string named =
      "The world file " + QFileInfo(path).fileName().toStdString();
  const std::string ignored =
      "\r\nIt is ignored: pin the picture to make its view.";
  try {
    // Read errors arrive as WorldFileError; a file that reads but gives no usable view is reported
    // with the first problem's reason.
    const ViewFit view = ViewOfWorldFile(ReadWorldFile(path), size);
    if (view.usable()) {
      const std::array<QString, 4> texts = FitTexts(*view.x, *view.y);
      // The four texts go in the same order ApplyPins copies them: world width, world height,
      // offset X, offset Y.
      return MapView{{}, {}, texts[0], texts[1], texts[2], texts[3]};
    }
    dialogs_.MsgBox(named + " beside the picture gives " +
                        view.problems.front().reason.toStdString() + "." +
                        ignored,
                    toolkit::kExclamation);
  } catch (const WorldFileError& e) {
    dialogs_.MsgBox(
        named + " beside the picture cannot be read: " + e.Where() + ignored,
        toolkit::kExclamation);
  }
  // Either failure lets the picture open without a view, to be pinned.
  return std::nullopt;
}

void Ostrav::ViewLoaded(const QString& path, const QByteArray& bytes) {
  // The loaded view counts as saved, with the bytes read from disk kept so a later save can tell
  // whether another program changed the file.
  made_ = {path,         PicturePath(path, map_view_.PicFile),
           map_view_,    bytes,
           std::nullopt, std::nullopt};
  std::vector<Pin> pins;
  const QString pins_path = PinsFilePath(path);
  // A view with no pins file beside it simply loads with no pins.
  if (QFileInfo::exists(pins_path)) {
    try {
      QByteArray pins_bytes;
      for (const PinRow& row : ReadPinsFile(pins_path, &pins_bytes)) {
        pins.push_back(row.pin);
      }
      // Set only after every row was read; when reading fails it stays empty, so MayWriteOverPins
      // later asks before writing over that file.
      made_.pins_on_disk = pins_bytes;
    } catch (const PinsFileError& e) {
      // Rows read before the error are dropped: the view loads with no pins rather than some of
      // them.
      pins.clear();
      dialogs_.MsgBox("The pins of this map view could not be read from " +
                          pins_path.toStdString() + ": " + e.Where() +
                          "\r\nThe view is loaded without them.",
                      toolkit::kExclamation);
    }
  }
  pins_->Reset(main_pic_.Picture.size(), std::move(pins));
  // The panel opens by itself only when the view brought pins.
  if (pins_->Count() > 0) ShowPinsPanel();
  UpdatePinCommands();
}

void Ostrav::ApplyPins() {
  // Three cases: pins changed and fitting give fitted numbers; otherwise a saved view's numbers,
  // else a world file's, are kept; with neither, the view has no numbers.
  const PinsFit& fit = pins_->Fit();
  MapView next = map_view_;
  // The view's own numbers hold while the pins are as saved with it; a
  // change of a pin fits them anew.
  const bool is_as_saved =
      made_.saved && pins_->Shown() == pins_->Pins() && !pins_->IsModified();
  if (fit.usable() && !is_as_saved) {
    const std::array<QString, 4> texts = FitTexts(*fit.x, *fit.y);
    next.WorldWidth = texts[0];
    next.WorldHeight = texts[1];
    next.OffsetX = texts[2];
    next.OffsetY = texts[3];
  } else if (made_.saved || made_.from_world) {
    // A saved view's numbers win over the world file's.
    const MapView& given = made_.saved ? *made_.saved : *made_.from_world;
    next.WorldWidth = given.WorldWidth;
    next.WorldHeight = given.WorldHeight;
    next.OffsetX = given.OffsetX;
    next.OffsetY = given.OffsetY;
  } else {
    next.WorldWidth = next.WorldHeight = next.OffsetX = next.OffsetY = {};
  }
  // Command state is refreshed even when the numbers stay the same, since the fit may have
  // changed.
  UpdatePinCommands();
  // Unchanged numbers leave the marker, readout and spawn layer as they are.
  if (next.WorldWidth == map_view_.WorldWidth &&
      next.WorldHeight == map_view_.WorldHeight &&
      next.OffsetX == map_view_.OffsetX && next.OffsetY == map_view_.OffsetY) {
    return;
  }
  map_view_ = next;
  // The marker stood for world numbers that now lie elsewhere.
  find_shape_.Visible = false;
  SyncControls();
  // With no numbers the readout would show stale values, so its boxes are emptied.
  if (!HasWorldNumbers()) {
    ui_.TxtX->clear();
    ui_.TxtY->clear();
  }
  // The spawn layer is placed anew from the view's new numbers.
  layer_.SetView(map_view_);
}

void Ostrav::ShowPinMenu(std::optional<int> pin, float x, float y) {
  auto* menu = new QMenu(this);
  // The menu is deleted when it closes, and popup returns at once, so the actions' lambdas run
  // after this function has returned.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (pin) {
    menu->setObjectName(QStringLiteral("PinMenu"));
    // Only the index is captured; EditPin_Click checks it again.
    const int i = *pin;
    QAction* edit = menu->addAction(QStringLiteral("&Edit Pin\u2026"));
    edit->setObjectName(QStringLiteral("EditPin"));
    connect(edit, &QAction::triggered, this,
            [this, i] { RunCommand([&] { EditPin_Click(i); }); });
    QAction* remove = menu->addAction(QStringLiteral("&Remove Pin"));
    remove->setObjectName(QStringLiteral("RemovePin"));
    connect(remove, &QAction::triggered, this,
            [this, i] { RunCommand([&] { pins_->Remove(i); }); });
  } else {
    // Only a picture of the window's own, not the start-up one, takes pins.
    if (made_.picture_path.isEmpty()) {
      // The menu was never shown, so it is deleted at once.
      delete menu;
      return;
    }
    menu->setObjectName(QStringLiteral("PictureMenu"));
    QAction* here = menu->addAction(QStringLiteral("Pin &Here\u2026"));
    here->setObjectName(QStringLiteral("PinHere"));
    connect(here, &QAction::triggered, this,
            [this, x, y] { RunCommand([&] { PinHere_Click(x, y); }); });
    // The spawn entry is offered only while a spawns layer is open.
    if (layer_.IsOpen()) {
      QAction* spawn = menu->addAction(QStringLiteral("&Pin Spawn Here\u2026"));
      spawn->setObjectName(QStringLiteral("PinSpawnHere"));
      connect(spawn, &QAction::triggered, this,
              [this, x, y] { RunCommand([&] { PinSpawnHere_Click(x, y); }); });
    }
  }
  // x and y are twips on the picture; adding its offset gives twips in the control, then pixels.
  // With x = 300 and Left = -150 the point lies 150 twips into the control.
  const QPointF at =
      QPointF(double{x} + main_pic_.Left, double{y} + main_pic_.Top) /
      toolkit::kTwipsPerPixel;
  menu->popup(ui_.MainPic->mapToGlobal(at.toPoint()));
}

std::pair<float, float> Ostrav::KeyPinSpot() const {
  // The pointer's last place is used only while it still lies on the picture.
  if (last_pointer_ &&
      main_pic_.IsOnPicture(last_pointer_->first, last_pointer_->second)) {
    return *last_pointer_;
  }
  // The middle of the part of the picture in view; of the whole picture
  // where none of it is.
  const double shown_left = std::max(0.0, -double{main_pic_.Left});
  const double shown_top = std::max(0.0, -double{main_pic_.Top});
  const double shown_right =
      std::min(double{main_pic_.Width},
               toolkit::PixelsToTwips(ui_.MainPic->width()) - main_pic_.Left);
  const double shown_bottom =
      std::min(double{main_pic_.Height},
               toolkit::PixelsToTwips(ui_.MainPic->height()) - main_pic_.Top);
  // A picture scrolled wholly out of view has an empty span.
  if (shown_right < shown_left || shown_bottom < shown_top) {
    return {main_pic_.Width / 2, main_pic_.Height / 2};
  }
  return {static_cast<float>((shown_left + shown_right) / 2),
          static_cast<float>((shown_top + shown_bottom) / 2)};
}

void Ostrav::PinHere_Click(float x, float y) {
  if (made_.picture_path.isEmpty()) return;
  // The pin stores the picture pixel under the point, not twips, so it stays put when the picture
  // is resized or moved.
  const QPointF pixel = pins_mouse_->PixelAt(x, y);
  // Filled with what the readout shows there, once it shows anything.
  std::vector<std::string> typed = {"", ""};
  if (HasWorldNumbers()) {
    typed = {ReadoutX(map_view_, x, main_pic_.Width).toStdString(),
             ReadoutY(map_view_, y, main_pic_.Height).toStdString()};
  }
  const std::string prompt =
      "World X and Y at pixel " + PixelText(pixel.x()).toStdString() + ", " +
      PixelText(pixel.y()).toStdString() + " of the picture";
  // The form returns until both numbers read or it is cancelled; typed is in and out, so it
  // reopens with what was typed.
  for (;;) {
    // The size check guards the two indexes below.
    if (!dialogs_.InputForm(prompt, {"X", "Y"}, typed) || typed.size() != 2) {
      return;
    }
    const TypedNumber read_x = ReadTypedNumber("X", Text(typed[0]));
    const TypedNumber read_y = ReadTypedNumber("Y", Text(typed[1]));
    // When both fail, the X refusal is the one shown.
    if (read_x.value && read_y.value) {
      // A typed pin belongs to no spawn.
      pins_->Add({pixel, *read_x.value, *read_y.value, std::nullopt});
      ChooseLastPin();
      return;
    }
    // Said why; the form comes back with what was typed, to be mended.
    dialogs_.MsgBox(
        (read_x.value ? read_y.refusal : read_x.refusal).toStdString(),
        toolkit::kExclamation);
  }
}

void Ostrav::ChooseLastPin() {
  // The pin just placed is the one the arrow keys then move.
  const int last = pins_->Count() - 1;
  pins_mouse_->Select(last);
  pins_panel_->ShowPin(last);
}

void Ostrav::PinSpawnHere_Click(float x, float y, std::optional<int> spawn) {
  if (!layer_.IsOpen() || made_.picture_path.isEmpty()) return;
  const QPointF pixel = pins_mouse_->PixelAt(x, y);
  const int last = layer_.Count() - 1;
  // Pre-filled only when a spawn number is given.
  std::vector<std::string> typed = {spawn ? std::to_string(*spawn) : ""};
  const std::string prompt =
      "The spawn at pixel " + PixelText(pixel.x()).toStdString() + ", " +
      PixelText(pixel.y()).toStdString() + " of the picture (0 to " +
      std::to_string(last) + ")";
  for (;;) {
    if (!dialogs_.InputForm(prompt, {"Spawn"}, typed) || typed.size() != 1) {
      return;
    }
    // Spaces round the number are trimmed before it is read.
    const QString text = Text(typed[0]).trimmed();
    bool is_number = false;
    // The text must be the number's own form, so "07" or "+7", which toInt reads as 7, is refused:
    // "7" differs from "07".
    const int k = text.toInt(&is_number);
    // The map may have changed while the form was open.
    if (is_number && k >= 0 && k < layer_.Count() &&
        text == QString::number(k)) {
      const tarnwell::SpawnPoint& spawn = layer_.Spawn(k);
      // A spawn whose coordinates are not finite cannot give a pin; the form reopens.
      if (std::isfinite(spawn.x) && std::isfinite(spawn.y)) {
        // The pin keeps the spawn's number along with its world X and Y.
        pins_->Add({pixel, spawn.x, spawn.y, k});
        ChooseLastPin();
        return;
      }
      dialogs_.MsgBox("Spawn " + std::to_string(k) +
                          " has no world X and Y to pin: its values are no "
                          "finite numbers.",
                      toolkit::kExclamation);
      continue;
    }
    // The range is taken from the count at this moment, not the one in the prompt.
    dialogs_.MsgBox("Spawn \"" + text.toStdString() +
                        "\" is not a spawn of this map: type a number from 0 "
                        "to " +
                        std::to_string(layer_.Count() - 1) + ".",
                    toolkit::kExclamation);
  }
}

void Ostrav::EditPin_Click(int i) {
  // The pins may have changed while the menu was open.
  if (i < 0 || i >= pins_->Count()) return;
  // Copied before the form opens, so the pin as it was is what gets compared and edited.
  const Pin now = pins_->Pins()[static_cast<std::size_t>(i)];
  // Kept as shown, to tell which fields the user changed.
  const std::vector<std::string> shown = {
      toolkit::NumberToText(now.x).toStdString(),
      toolkit::NumberToText(now.y).toStdString()};
  std::vector<std::string> typed = shown;
  for (;;) {
    if (!dialogs_.InputForm("Pin " + std::to_string(i + 1), {"X", "Y"},
                            typed) ||
        typed.size() != 2) {
      return;
    }
    const TypedNumber read_x = ReadTypedNumber("X", Text(typed[0]));
    const TypedNumber read_y = ReadTypedNumber("Y", Text(typed[1]));
    // Leaves the loop only with both fields readable.
    if (read_x.value && read_y.value) break;
    dialogs_.MsgBox(
        (read_x.value ? read_y.refusal : read_x.refusal).toStdString(),
        toolkit::kExclamation);
  }
  // Checked again after the form, since the pins may have changed while it was open; the index is
  // already known not to be negative.
  if (i >= pins_->Count()) return;
  Pin next = now;
  // A value left as shown keeps every digit it has, beyond those shown.
  if (typed[0] != shown[0])
    next.x = *ReadTypedNumber("X", Text(typed[0])).value;
  if (typed[1] != shown[1])
    next.y = *ReadTypedNumber("Y", Text(typed[1])).value;
  // Typed values are no longer the spawn's.
  if (next.x != now.x || next.y != now.y) next.spawn.reset();
  pins_->Edit(i, next);
}

void Ostrav::CentrePin(int i) {
  // An empty picture size would divide by zero below.
  if (i < 0 || i >= pins_->Count() || pins_->Picture().isEmpty()) return;
  const QPointF pixel = pins_->Pins()[static_cast<std::size_t>(i)].pixel;
  // Pixel to twips on the scaled picture, then offset so it lands mid-control: pixel 500 of a
  // 1000-wide picture shown 6000 twips wide is 3000; in a 4000-twip control Left becomes 2000 -
  // 3000 = -1000.
  const double x = pixel.x() / pins_->Picture().width() * main_pic_.Width;
  const double y = pixel.y() / pins_->Picture().height() * main_pic_.Height;
  main_pic_.Left = static_cast<float>(
      toolkit::PixelsToTwips(ui_.MainPic->width()) / 2.0 - x);
  main_pic_.Top = static_cast<float>(
      toolkit::PixelsToTwips(ui_.MainPic->height()) / 2.0 - y);
  pins_mouse_->Select(i);
  SyncControls();
}

bool Ostrav::HasViewToSave() const {
  // A loaded or saved view, or one a world file gave, keeps its numbers
  // while the pins fix none.
  return pins_->Fit().usable() || made_.saved.has_value() ||
         made_.from_world.has_value();
}

void Ostrav::SaveMapView_Click() {
  // Nothing unsaved, or nothing to save, does nothing without a message.
  if (!pins_->IsModified() || !HasViewToSave()) return;
  // A view never saved has no path yet, so it is named and placed through Save As.
  if (made_.view_path.isEmpty()) {
    SaveMapViewAs_Click();
    return;
  }
  SaveViewTo(made_.view_path);
}

void Ostrav::SaveMapViewAs_Click() {
  // A view without usable numbers cannot be saved.
  if (made_.picture_path.isEmpty() || !HasWorldNumbers()) return;
  if (!made_.saved) {
    // Named at the first save; the picture's name is offered.
    std::vector<std::string> name = {map_view_.MapName.toStdString()};
    if (!dialogs_.InputForm("Name of the map view", {"Name"}, name) ||
        name.size() != 1) {
      return;
    }
    const QString given = Text(name[0]).trimmed();
    // A blank name keeps the one there was.
    if (!given.isEmpty()) map_view_.MapName = given;
  }
  const QFileInfo picture(made_.picture_path);
  // First save offers the picture's folder and name with .mvf, so /maps/town.png offers
  // /maps/town.mvf; later saves offer the view's own path.
  const QString offered = made_.view_path.isEmpty()
                              ? picture.absolutePath() + QLatin1Char('/') +
                                    picture.completeBaseName() +
                                    QStringLiteral(".mvf")
                              : made_.view_path;
  const std::string chosen =
      dialogs_.ShowSave(kViewFilter, offered.toStdString());
  if (chosen.empty()) return;
  SaveViewTo(Text(chosen));
}

bool Ostrav::SaveViewTo(const QString& path) {
  // Absolute paths are compared, so the same file reached by another spelling still counts as the
  // loaded view.
  const bool is_loaded_view = !made_.view_path.isEmpty() &&
                              QFileInfo(path).absoluteFilePath() ==
                                  QFileInfo(made_.view_path).absoluteFilePath();
  // Another program's change to the view this one came from is asked about
  // before it is written over.
  if (is_loaded_view) {
    const toolkit::FileContents read = ReadMapViewFile(path);
    const QByteArrayView now = read.View();
    // On a difference the default answer is No; No writes nothing.
    if (now != made_.bytes_on_disk &&
        dialogs_.MsgBox("The map view on disk has changed since it was "
                        "loaded or last saved.\r\nWrite over it? What "
                        "changed there would be lost.",
                        toolkit::kYesNo | toolkit::kExclamation |
                            toolkit::kDefaultButton2) != toolkit::kYes) {
      return false;
    }
  }
  // The second slot is left empty; after writing, PicFile is taken from what the written file
  // holds there.
  const std::array<QString, 6> values = {
      map_view_.MapName,     QString(),         map_view_.WorldWidth,
      map_view_.WorldHeight, map_view_.OffsetX, map_view_.OffsetY};
  const QByteArray document = MapViewDocument(values, path, made_.picture_path);
  const QString pins_path = PinsFilePath(path);
  const QByteArray pins = PinsFileText(pins_->Pins());
  // Asked before anything is written, so a No leaves both files untouched.
  if (!MayWriteOverPins(pins_path, is_loaded_view)) return false;
  const toolkit::FileToSave files[] = {{path, document}, {pins_path, pins}};
  // Both files go in one call; replaced counts how many were already replaced when a failure
  // stopped it.
  const toolkit::SaveResult saved = toolkit::SaveAtomically(files);
  if (!saved.saved()) {
    // The view goes first: written alone, it is named, so that no one takes
    // an older pins file beside it for this view's.
    const std::string written =
        saved.replaced > 0 ? "\r\n" + path.toStdString() +
                                 " was written all the same, without its "
                                 "pins beside it."
                           : std::string();
    // Nothing in memory changes on failure: the pins stay modified and can be saved again.
    dialogs_.MsgBox("The map view was not saved: " + saved.path.toStdString() +
                        ": " + saved.reason.toStdString() + written +
                        "\r\nEvery pin is kept.",
                    toolkit::kExclamation);
    return false;
  }
  // A save that went through but is not durable is warned about, and the save still counts.
  if (!saved.durable()) {
    dialogs_.MsgBox(
        path.toStdString() + " " +
            toolkit::NotDurableReason(saved.not_durable).toStdString(),
        toolkit::kExclamation);
  }
  // The view's picture name is read back from the written file; if reading it fails the old one
  // stays.
  const std::optional<std::array<QString, 6>> read = ReadSixValues(path);
  if (read) map_view_.PicFile = (*read)[1];
  made_.view_path = path;
  // These records make the next save's checks compare against what was just written.
  made_.saved = map_view_;
  made_.bytes_on_disk = document;
  made_.pins_on_disk = pins;
  last_folder_.Remember(path.toStdString());
  SetCaption(QStringLiteral("Ostravel: ") + map_view_.MapName);
  // Clearing the modified flag disables Save and lets the view be left without a question.
  pins_->MarkSaved();
  UpdatePinCommands();
  return true;
}

void Ostrav::ExportWorldFile_Click() {
  if (made_.picture_path.isEmpty() || !HasWorldNumbers()) return;
  // Parsed from the view's texts, which HasWorldNumbers has found usable.
  const AxisFit x{MapViewNumber(map_view_.WorldWidth),
                  MapViewNumber(map_view_.OffsetX)};
  const AxisFit y{MapViewNumber(map_view_.WorldHeight),
                  MapViewNumber(map_view_.OffsetY)};
  // Beside the picture, by the name GIS programs look for.
  SaveChosen(dialogs_, kWorldFilter, WorldFilePath(made_.picture_path),
             WorldFileText(WorldFileOf(x, y, main_pic_.Picture.size())),
             "world file");
}

void Ostrav::ImportPoints_Click() {
  if (made_.picture_path.isEmpty()) return;
  const std::string chosen =
      dialogs_.ShowOpenIn(kPointsFilter, last_folder_.Get());
  if (chosen.empty()) return;
  std::vector<Pin> pins;
  // A read error adds nothing, not even the rows read before it.
  try {
    for (const PinRow& row : ReadPointsFile(Text(chosen))) {
      pins.push_back(row.pin);
    }
  } catch (const PinsFileError& e) {
    dialogs_.MsgBox("The points of " + chosen + " could not be read: " +
                        e.Where() + "\r\nNo pin was added.",
                    toolkit::kExclamation);
    return;
  }
  // A file with no enabled points is reported rather than silently adding nothing.
  if (pins.empty()) {
    dialogs_.MsgBox(chosen + " holds no point that is enabled.",
                    toolkit::kExclamation);
    return;
  }
  // The imported pins are added after those already there, and the last of them is chosen.
  pins_->AddAll(pins);
  ChooseLastPin();
  ShowPinsPanel();
}

void Ostrav::ExportPoints_Click() {
  // There must be a pin to export.
  if (made_.picture_path.isEmpty() || pins_->Count() == 0) return;
  const QFileInfo picture(made_.picture_path);
  // The offer appends .points to the picture's full name, so town.png offers town.png.points.
  SaveChosen(dialogs_, kPointsFilter,
             picture.absoluteFilePath() + QStringLiteral(".points"),
             GeoreferencerText(pins_->Pins(), pins_->Fit()), "points file");
}

bool Ostrav::MayWriteOverPins(const QString& pins_path, bool is_loaded_view) {
  // Beside another view, an older pins file is replaced with the view, as
  // the user chose: it must not be taken for the new view's pins.
  if (!is_loaded_view || !QFileInfo::exists(pins_path)) return true;
  // Read with a size limit; a failed read, a different content, or pins never read at load all
  // lead to the question.
  const toolkit::FileContents read =
      toolkit::ReadSmallFile(pins_path, kPinsReadLimit);
  const QByteArrayView now = read.View();
  // Unchanged since loaded or last saved: written over without asking.
  if (read.ok() && made_.pins_on_disk && now == *made_.pins_on_disk) {
    return true;
  }
  return dialogs_.MsgBox(
             "The pins file " + pins_path.toStdString() +
                 " holds pins that are not shown here: it could not be read "
                 "when the view was loaded, or another program has written "
                 "it since.\r\nWrite over it? The pins in it would be lost.",
             toolkit::kYesNo | toolkit::kExclamation |
                 toolkit::kDefaultButton2) == toolkit::kYes;
}

bool Ostrav::MayLeaveTheView() {
  // Only the pins' unsaved state counts here; the spawns are asked about in MayLeave.
  if (!pins_->IsModified()) return true;
  switch (
      dialogs_.MsgBox("The map view " + map_view_.MapName.toStdString() +
                          " has changes that are not saved.\r\nSave "
                          "them?",
                      toolkit::kSaveDiscardCancel | toolkit::kExclamation)) {
    case toolkit::kSave:
      // Leaving depends on whether the save really cleared the changes.
      return SaveTheViewToLeave();
    case toolkit::kDiscard:
      return true;
    default:
      // Cancel, or closing the question, keeps the view.
      return false;
  }
}

bool Ostrav::SaveTheViewToLeave() {
  // With nothing to save, the first of the fit's problems says why and the view stays.
  if (!HasViewToSave()) {
    dialogs_.MsgBox("The pins give no map view to save yet: " +
                        pins_->Fit().problems.front().toStdString() + ".",
                    toolkit::kExclamation);
    return false;
  }
  // This may open Save As, which can be cancelled; the modified flag then stays set and leaving is
  // refused.
  SaveMapView_Click();
  return !pins_->IsModified();
}

bool Ostrav::MayLeave() {
  // Only the spawns, or nothing, unsaved: their own question; only the pins: the view's; both: the
  // single question below.
  if (!pins_->IsModified()) return MayLeaveTheSpawns();
  if (!layer_.IsModified()) return MayLeaveTheView();
  const std::string map =
      QFileInfo(Text(layer_.Path())).fileName().toStdString();
  switch (
      dialogs_.MsgBox("The map view " + map_view_.MapName.toStdString() +
                          " and the spawns of " + map +
                          " have changes that are not saved.\r\nSave "
                          "them?",
                      toolkit::kSaveDiscardCancel | toolkit::kExclamation)) {
    case toolkit::kSave:
      // The spawns first: their save does not hang on the pins' fit.
      return layer_.Save(dialogs_) && SaveTheViewToLeave();
    case toolkit::kDiscard:
      // Discard leaves both unsaved.
      return true;
    default:
      return false;
  }
}

}  // namespace coord_finder
