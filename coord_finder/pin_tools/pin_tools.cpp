// The map view made from pins: New Map View, the pins' menus and forms, the
// view fitted to them, the Pins panel, Save Map View and the question about
// unsaved changes on every way out.

#include "coord_finder/pin_tools/pin_tools.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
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
#include "coord_finder/pin_tools/pins_panel.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/tool_host/access_keys.h"
#include "coord_finder/tool_host/form_loop.h"
#include "coord_finder/tool_host/host_commands.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/pixels.h"
#include "coord_finder/tool_host/tool_host.h"
#include "coord_finder/tool_host/window_undo.h"
#include "toolkit/core/conversions.h"
#include "toolkit/core/read_file.h"
#include "toolkit/core/save_file.h"

namespace coord_finder {
namespace {

// Each filter is a label, a bar, then semicolon-separated patterns, the form the dialogs' open and
// save calls take here.
const char kViewFilter[] = "MapView Files (*.mvf)|*.mvf";
const char kPointsFilter[] = "Points Files (*.points, *.csv)|*.points;*.csv";
const char kWorldFilter[] = "World Files|*.pgw;*.jgw;*.bpw;*.tfw;*.gfw;*.wld";

// Every picture type Qt's image plugins read.
std::string PictureFilter() {
  // Built at run time from the formats the image plugins report, so "png" becomes "*.png"; the
  // patterns are joined with ';' after the "Pictures|" label.
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  }
  return (QStringLiteral("Pictures|") + patterns.join(QLatin1Char(';')))
      .toStdString();
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// World X and Y as typed in a pin's form: why not, or empty with `world`
// holding them.
std::string ReadWorldXY(const std::vector<std::string>& typed,
                        std::optional<QPointF>& world) {
  // Both fields are read before either is judged: when X fails its refusal is returned, else Y's.
  // The function expects at least two fields.
  const TypedNumber x = ReadTypedNumber("X", Text(typed[0]));
  const TypedNumber y = ReadTypedNumber("Y", Text(typed[1]));
  if (!x.value || !y.value) {
    return (x.value ? y.refusal : x.refusal).toStdString();
  }
  world = QPointF(*x.value, *y.value);
  return {};
}

// Writes `bytes` to a file chosen in the save dialog, offered as `offered`;
// a failure says why.
void SaveChosen(toolkit::Dialogs& dialogs, const char* filter,
                const QString& offered, const QByteArray& bytes,
                const std::string& what) {
  // An empty choice means no file was chosen: nothing is written and nothing is said.
  const std::string chosen = dialogs.ShowSave(filter, offered.toStdString());
  if (chosen.empty()) return;
  const toolkit::SaveResult saved =
      toolkit::SaveAtomically(Text(chosen), bytes);
  // A save that did not happen names the failing path and why. One that happened but may not be
  // durable gets a separate notice under the chosen name.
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

// The pin set is made first because the mouse handler and the panel both take it by reference. The
// host's history follows its steps. The panel is docked but hidden until a view shows it.
PinTools::PinTools(ToolHost& host) : host_(host) {
  QMainWindow& window = host_.window();
  pins_ = new PinSet(&window);
  host_.history().Follow(pins_->Steps());
  mouse_ = new PinsMouse(*pins_, host_.picture(), host_.picture_view());
  panel_ = new PinsPanel(*pins_, &window);
  window.addDockWidget(Qt::RightDockWidgetArea, panel_);
  panel_->hide();
  // A selection in the panel becomes the mouse handler's selection, and centring a pin runs as a
  // host command.
  panel_->on_select = [this](std::optional<int> pin) { mouse_->Select(pin); };
  panel_->on_centre = [this](int pin) {
    host_.RunCommand([&] { CentrePin(pin); });
  };

  new_view_ = new QAction(QStringLiteral("&New Map View\u2026"), &window);
  new_view_->setObjectName(QStringLiteral("NewMapView"));
  new_view_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  // Ctrl+S saves the map, so the view takes Alt with it; Save As has the
  // desktops' own Ctrl+Shift+S.
  save_view_ = new QAction(QStringLiteral("&Save Map View"), &window);
  save_view_->setObjectName(QStringLiteral("SaveMapView"));
  save_view_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  save_view_as_ =
      new QAction(QStringLiteral("Save Map View &As\u2026"), &window);
  save_view_as_->setObjectName(QStringLiteral("SaveMapViewAs"));
  save_view_as_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  host_.AddFileCommand(new_view_, ToolHost::FilePlace::kTop);
  host_.AddFileCommand(save_view_, ToolHost::FilePlace::kAboveExit);
  host_.AddFileCommand(save_view_as_, ToolHost::FilePlace::kAboveExit);
  export_world_ =
      new QAction(QStringLiteral("Export &World File\u2026"), &window);
  export_world_->setObjectName(QStringLiteral("ExportWorldFile"));
  host_.AddFileCommand(export_world_, ToolHost::FilePlace::kAboveExit);
  host_.AddFileSeparator();

  // The pins' own menu: the panel, and pinning from the keyboard at the
  // pointer's last place on the picture.
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Pins"));
  menu->setObjectName(QStringLiteral("PinsMenu"));
  menu->setAccessibleName(WithoutAccessKey(menu->title()));
  // The dock's own toggle action is relabelled and given Ctrl+Shift+P, so the menu item and the
  // panel's visibility stay in step.
  QAction* panel = panel_->toggleViewAction();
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
  // Each action is also added to the window so that its shortcut works there, and its status tip
  // is its text without the access-key marker.
  for (QAction* action : {new_view_, save_view_, save_view_as_, export_world_,
                          panel, pin_here_, import_points_, export_points_}) {
    action->setStatusTip(WithoutAccessKey(action->text()));
    window.addAction(action);
  }

  // The six file and points commands go through ConnectCommands. Pin Here is connected apart
  // because its spot is worked out when it fires.
  ConnectCommands(host_, *this,
                  {
                      {new_view_, &PinTools::NewMapView_Click},
                      {save_view_, &PinTools::SaveMapView_Click},
                      {save_view_as_, &PinTools::SaveMapViewAs_Click},
                      {export_world_, &PinTools::ExportWorldFile_Click},
                      {import_points_, &PinTools::ImportPoints_Click},
                      {export_points_, &PinTools::ExportPoints_Click},
                  });
  connect(pin_here_, &QAction::triggered, this, [this] {
    host_.RunCommand([&] {
      // Without a shown picture or a pin-set picture size there is nothing to pin on.
      if (host_.picture().Picture.isNull() || pins_->Picture().isEmpty())
        return;
      const auto [x, y] = KeyPinSpot();
      PinHere_Click(x, y);
    });
  });
  // Any change to the pins refits the world numbers; a change of the modified state only
  // re-enables the commands.
  connect(pins_, &PinSet::Changed, this, [this] { ApplyPins(); });
  connect(pins_, &PinSet::ModifiedChanged, this,
          [this] { UpdatePinCommands(); });
  UpdatePinCommands();

  // While a view is made or refined, a spot under a spawn's marker can be
  // pinned too, as the picture's own menu pins one beside it.
  host_.AddSpawnMenuItems([this](QMenu& menu, int k, float x, float y) {
    // Only a view of this window's own takes pins, and only on the picture itself. The spawn `k`
    // under the marker is offered in the form.
    if (made_.picture_path.isEmpty() || !host_.picture().IsOnPicture(x, y)) {
      return;
    }
    QAction* pin = menu.addAction(QStringLiteral("&Pin Spawn Here\u2026"));
    pin->setObjectName(QStringLiteral("PinSpawnHere"));
    connect(pin, &QAction::triggered, this, [this, k, x, y] {
      host_.RunCommand([&] { PinSpawnHere_Click(x, y, k); });
    });
  });
  // The unsaved-work entry asks the pin set whether it is modified and names the work after the
  // map. It saves through SaveTheViewToLeave.
  unsaved_ = {[this] { return pins_->IsModified(); },
              [this] {
                return "The map view " + host_.map_view().MapName.toStdString();
              },
              /*is_plural=*/false, [this] { return SaveTheViewToLeave(); },
              /*rank=*/0,
              /*saves_first=*/false,
              // Another view is another picture: its pins go with it.
              /*outlives_the_view=*/false};
  host_.AddUnsavedWork(unsaved_);
}

PinTools::~PinTools() = default;

bool PinTools::Press(float x, float y, Qt::MouseButton button) {
  return mouse_->Press(x, y, button);
}

bool PinTools::IsOnPin(float x, float y) const { return mouse_->IsOnPin(x, y); }

void PinTools::Move(float x, float y) {
  last_pointer_ = {x, y};
  mouse_->Move(x, y);
}

std::optional<PinsMouse::Click> PinTools::Release(float x, float y,
                                                  Qt::MouseButton button) {
  return mouse_->Release(x, y, button);
}

void PinTools::Cancel() { mouse_->Cancel(); }

bool PinTools::PressKey(int key, Qt::KeyboardModifiers keys) {
  return mouse_->PressKey(key, keys);
}

void PinTools::UpdatePinCommands() {
  const bool has_view = !made_.picture_path.isEmpty();
  // Only a picture of the window's own, not the start-up one, takes pins.
  pin_here_->setEnabled(has_view);
  // Save needs both a change and numbers to write. Save As needs only the numbers, so an unchanged
  // view can be saved under another name. Export Points needs at least one pin.
  save_view_->setEnabled(has_view && pins_->IsModified() && HasViewToSave());
  save_view_as_->setEnabled(has_view && HasViewToSave());
  export_world_->setEnabled(has_view && HasWorldNumbers());
  import_points_->setEnabled(has_view);
  export_points_->setEnabled(has_view && pins_->Count() > 0);
}

void PinTools::ShowPinsPanel() {
  if (panel_->isVisible()) return;
  // The panel takes its room beside the picture, not from it.
  panel_->show();
  host_.KeepPictureRoom();
}

bool PinTools::HasWorldNumbers() const {
  return HasUsableNumbers(host_.map_view());
}

// Unsaved pins are dealt with before a picture is chosen. Cancelling the choice then keeps the
// current view.
void PinTools::NewMapView_Click() {
  if (!MayLeaveTheView()) return;
  const std::string chosen =
      host_.dialogs().ShowOpenIn(PictureFilter(), host_.view_folder().Get());
  if (chosen.empty()) return;
  NewMapViewFile(chosen);
}

void PinTools::NewMapViewFile(const std::string& path) {
  // When TakeViewFile refuses the path, nothing here changes.
  if (!host_.TakeViewFile(path)) return;
  const QString picture_path = Text(path);
  // Read whole: pins placed on a picture cut off, its lower part flat grey,
  // would fit a view to what is not there.
  const WholePicture whole = ReadWholePicture(picture_path);
  // A picture that cannot be read whole is refused with the reader's reason, before the window
  // shows anything new.
  if (whole.picture.isNull()) {
    host_.dialogs().MsgBox(
        QFileInfo(picture_path).fileName().toStdString() +
            " cannot be shown: " + whole.failure.toStdString() + ".",
        toolkit::kExclamation);
    return;
  }
  const QImage& picture = whole.picture;
  host_.ShowNewPicture(picture);
  const QString name = QFileInfo(picture_path).completeBaseName();
  // A picture placed in a GIS comes with its view.
  const std::optional<MapView> from_world =
      WorldFileView(picture_path, picture.size());
  MapView view = from_world.value_or(MapView{});
  view.MapName = name;
  view.PicFile = QFileInfo(picture_path).fileName();
  // made_ now holds only the picture path and the world file's view: no view file, no saved
  // numbers and no bytes on disk. The first save therefore asks for a name and a path.
  made_ = {{}, picture_path, std::nullopt, {}, std::nullopt, from_world};
  // Without pins or a world file the view has no numbers: the spawns wait
  // for a fit.
  host_.ShowNewView(view);
  // The pin set restarts empty at the new picture's pixel size.
  pins_->Reset(picture.size(), {});
  ShowPinsPanel();
  UpdatePinCommands();
}

std::optional<MapView> PinTools::WorldFileView(const QString& picture_path,
                                               QSize size) {
  // An empty path means no world file; the picture then opens without numbers and without a
  // notice.
  const QString path = FindWorldFile(picture_path);
  if (path.isEmpty()) return std::nullopt;
  const std::string named =
      "The world file " + QFileInfo(path).fileName().toStdString();
  const std::string ignored =
      "\r\nIt is ignored: pin the picture to make its view.";
  try {
    // A usable view becomes four texts: world width, world height, X offset and Y offset. They
    // fill the MapView's last four fields, leaving the name and the picture file to the caller.
    // Every failure ends in a notice that the world file is ignored.
    const ViewFit view = ViewOfWorldFile(ReadWorldFile(path), size);
    if (view.usable()) {
      const std::array<QString, 4> texts = FitTexts(*view.x, *view.y);
      return MapView{{}, {}, texts[0], texts[1], texts[2], texts[3]};
    }
    // Only the first problem is shown, worded to read on from "gives".
    host_.dialogs().MsgBox(named + " beside the picture gives " +
                               view.problems.front().reason.toStdString() +
                               "." + ignored,
                           toolkit::kExclamation);
  } catch (const WorldFileError& e) {
    host_.dialogs().MsgBox(
        named + " beside the picture cannot be read: " + e.Where() + ignored,
        toolkit::kExclamation);
  }
  return std::nullopt;
}

// Called with a loaded view file's path and its exact bytes. Those bytes become what a later save
// compares the file on disk against to notice another program's change.
void PinTools::ViewLoaded(const QString& path, const QByteArray& bytes) {
  const MapView& view = host_.map_view();
  made_ = {path,         PicturePath(path, view.PicFile),
           view,         bytes,
           std::nullopt, std::nullopt};
  std::vector<Pin> pins;
  const QString pins_path = PinsFilePath(path);
  // A missing pins file just means no pins. An unreadable one drops whatever was read and says so,
  // and leaves pins_on_disk empty, so a later save asks before writing over that file.
  if (QFileInfo::exists(pins_path)) {
    try {
      QByteArray pins_bytes;
      for (const PinRow& row : ReadPinsFile(pins_path, &pins_bytes)) {
        pins.push_back(row.pin);
      }
      made_.pins_on_disk = pins_bytes;
    } catch (const PinsFileError& e) {
      pins.clear();
      host_.dialogs().MsgBox(
          "The pins of this map view could not be read from " +
              pins_path.toStdString() + ": " + e.Where() +
              "\r\nThe view is loaded without them.",
          toolkit::kExclamation);
    }
  }
  // The pins are reset against the pixel size of the picture the host now shows.
  pins_->Reset(host_.picture().Picture.size(), std::move(pins));
  if (pins_->Count() > 0) ShowPinsPanel();
  UpdatePinCommands();
}

void PinTools::ApplyPins() {
  const PinsFit& fit = pins_->Fit();
  const MapView& now = host_.map_view();
  MapView next = now;
  // The view's own numbers hold while the pins are as saved with it; a
  // change of a pin fits them anew.
  const bool is_as_saved =
      made_.saved && pins_->Shown() == pins_->Pins() && !pins_->IsModified();
  // Numbers are chosen in this order: a usable fit of pins changed since the save, then the saved
  // or world-file numbers, then blanks. For example, a loaded view whose pins are untouched keeps
  // its saved numbers even where the pins would fit slightly differently.
  if (fit.usable() && !is_as_saved) {
    const std::array<QString, 4> texts = FitTexts(*fit.x, *fit.y);
    next.WorldWidth = texts[0];
    next.WorldHeight = texts[1];
    next.OffsetX = texts[2];
    next.OffsetY = texts[3];
  } else if (made_.saved || made_.from_world) {
    // When both exist, the saved numbers win over the world file's.
    const MapView& given = made_.saved ? *made_.saved : *made_.from_world;
    next.WorldWidth = given.WorldWidth;
    next.WorldHeight = given.WorldHeight;
    next.OffsetX = given.OffsetX;
    next.OffsetY = given.OffsetY;
  } else {
    // With no fit and nothing given, the view has no numbers until the pins fit.
    next.WorldWidth = next.WorldHeight = next.OffsetX = next.OffsetY = {};
  }
  UpdatePinCommands();
  host_.SetWorldNumbers(next);
}

// The menu deletes itself on closing. Each action captures the pin index or the spot by value,
// since the menu outlives this call.
void PinTools::ShowPinMenu(std::optional<int> pin, float x, float y) {
  auto* menu = new QMenu(&host_.window());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (pin) {
    menu->setObjectName(QStringLiteral("PinMenu"));
    const int i = *pin;
    QAction* edit = menu->addAction(QStringLiteral("&Edit Pin\u2026"));
    edit->setObjectName(QStringLiteral("EditPin"));
    connect(edit, &QAction::triggered, this,
            [this, i] { host_.RunCommand([&] { EditPin_Click(i); }); });
    QAction* remove = menu->addAction(QStringLiteral("&Remove Pin"));
    remove->setObjectName(QStringLiteral("RemovePin"));
    connect(remove, &QAction::triggered, this,
            [this, i] { host_.RunCommand([&] { pins_->Remove(i); }); });
  } else {
    // Only a picture of the window's own, not the start-up one, takes pins.
    if (made_.picture_path.isEmpty()) {
      // Without a view of the window's own, the picture menu would hold nothing, so it is deleted
      // unshown.
      delete menu;
      return;
    }
    menu->setObjectName(QStringLiteral("PictureMenu"));
    QAction* here = menu->addAction(QStringLiteral("Pin &Here\u2026"));
    here->setObjectName(QStringLiteral("PinHere"));
    connect(here, &QAction::triggered, this,
            [this, x, y] { host_.RunCommand([&] { PinHere_Click(x, y); }); });
    // Pinning a spawn is offered only while a spawn layer is shown and open.
    if (const SpawnLayer* spawns = host_.shown_spawns();
        spawns != nullptr && spawns->IsOpen()) {
      QAction* spawn = menu->addAction(QStringLiteral("&Pin Spawn Here\u2026"));
      spawn->setObjectName(QStringLiteral("PinSpawnHere"));
      connect(spawn, &QAction::triggered, this, [this, x, y] {
        host_.RunCommand([&] { PinSpawnHere_Click(x, y); });
      });
    }
  }
  // x and y are twips from the picture's corner. ViewPixel turns them into view pixels and
  // mapToGlobal turns those into the screen point for the popup.
  menu->popup(host_.picture_view().mapToGlobal(
      ViewPixel(host_.picture(), x, y).toPoint()));
}

// Gives the pointer's last spot while it is still on the picture. Otherwise it gives the centre of
// the visible part, in twips from the picture's corner. For example, a picture 6000 wide at Left
// -1000 in a view 4000 wide shows 1000 to 5000, so x is 3000.
std::pair<float, float> PinTools::KeyPinSpot() const {
  const PictureControl& pic = host_.picture();
  const QSizeF room = TwipsSize(host_.picture_view().size());
  if (last_pointer_ &&
      pic.IsOnPicture(last_pointer_->first, last_pointer_->second)) {
    return *last_pointer_;
  }
  // The middle of the part of the picture in view; of the whole picture
  // where none of it is.
  const double shown_left = std::max(0.0, -double{pic.Left});
  const double shown_top = std::max(0.0, -double{pic.Top});
  const double shown_right =
      std::min(double{pic.Width}, room.width() - pic.Left);
  const double shown_bottom =
      std::min(double{pic.Height}, room.height() - pic.Top);
  // A picture scrolled wholly out of view gives right below left or bottom above top; its own
  // centre is used then.
  if (shown_right < shown_left || shown_bottom < shown_top) {
    return {pic.Width / 2, pic.Height / 2};
  }
  return {static_cast<float>((shown_left + shown_right) / 2),
          static_cast<float>((shown_top + shown_bottom) / 2)};
}

// Once the view has usable numbers, the form is filled with the readout's values at the spot, so
// placing a pin needs only small edits. world is filled only when ReadWorldXY accepts both fields,
// and it is read after the form is taken.
void PinTools::PinHere_Click(float x, float y) {
  if (made_.picture_path.isEmpty()) return;
  const QPointF pixel = mouse_->PixelAt(x, y);
  // Filled with what the readout shows there, once it shows anything.
  std::vector<std::string> typed = {"", ""};
  if (HasWorldNumbers()) {
    const PictureControl& pic = host_.picture();
    typed = {ReadoutX(host_.map_view(), x, pic.Width).toStdString(),
             ReadoutY(host_.map_view(), y, pic.Height).toStdString()};
  }
  const std::string prompt =
      "World X and Y at pixel " + PixelText(pixel.x()).toStdString() + ", " +
      PixelText(pixel.y()).toStdString() + " of the picture";
  std::optional<QPointF> world;
  if (!AskUntilTaken(host_.dialogs(), prompt, {"X", "Y"}, typed,
                     [&](const std::vector<std::string>& fields) {
                       return ReadWorldXY(fields, world);
                     })) {
    return;
  }
  // The new pin carries no spawn: its values were typed.
  pins_->Add({pixel, world->x(), world->y(), std::nullopt});
  ChooseLastPin();
}

void PinTools::ChooseLastPin() {
  // The pin just placed is the one the arrow keys then move.
  const int last = pins_->Count() - 1;
  mouse_->Select(last);
  panel_->ShowPin(last);
}

// `spawn` fills the form with a spawn index. The prompt shows the range 0 to Count() - 1 as it was
// when the form opened, and the reader checks against the count again at each try.
void PinTools::PinSpawnHere_Click(float x, float y, std::optional<int> spawn) {
  const SpawnLayer* layer = host_.shown_spawns();
  if (layer == nullptr || !layer->IsOpen() || made_.picture_path.isEmpty()) {
    return;
  }
  const QPointF pixel = mouse_->PixelAt(x, y);
  const int last = layer->Count() - 1;
  std::vector<std::string> typed = {spawn ? std::to_string(*spawn) : ""};
  const std::string prompt =
      "The spawn at pixel " + PixelText(pixel.x()).toStdString() + ", " +
      PixelText(pixel.y()).toStdString() + " of the picture (0 to " +
      std::to_string(last) + ")";
  int k = -1;
  const auto read = [&](const std::vector<std::string>& fields) {
    const QString text = Text(fields[0]).trimmed();
    bool is_number = false;
    k = text.toInt(&is_number);
    // The map may have changed while the form was open.
    if (!is_number || k < 0 || k >= layer->Count() ||
        text != QString::number(k)) {
      return "Spawn \"" + text.toStdString() +
             "\" is not a spawn of this map: type a number from 0 to " +
             std::to_string(layer->Count() - 1) + ".";
    }
    const tarnwell::SpawnPoint& spawn = layer->Spawn(k);
    // A spawn whose world X or Y is not finite is refused, since the pin takes those as its world
    // values.
    if (!std::isfinite(spawn.x) || !std::isfinite(spawn.y)) {
      return "Spawn " + std::to_string(k) +
             " has no world X and Y to pin: its values are no finite "
             "numbers.";
    }
    return std::string();
  };
  if (!AskUntilTaken(host_.dialogs(), prompt, {"Spawn"}, typed, read)) return;
  const tarnwell::SpawnPoint& taken = layer->Spawn(k);
  // The pin keeps the index k together with that spawn's own X and Y.
  pins_->Add({pixel, taken.x, taken.y, k});
  ChooseLastPin();
}

void PinTools::EditPin_Click(int i) {
  // The pins may have changed while the menu was open.
  if (i < 0 || i >= pins_->Count()) return;
  // The pin is copied, since the set may change while the form is open.
  const Pin now = pins_->Pins()[static_cast<std::size_t>(i)];
  const std::vector<std::string> shown = {
      toolkit::NumberToText(now.x).toStdString(),
      toolkit::NumberToText(now.y).toStdString()};
  std::vector<std::string> typed = shown;
  std::optional<QPointF> world;
  if (!AskUntilTaken(host_.dialogs(), "Pin " + std::to_string(i + 1),
                     {"X", "Y"}, typed,
                     [&](const std::vector<std::string>& fields) {
                       return ReadWorldXY(fields, world);
                     })) {
    return;
  }
  // Checked again after the form, since pins may have been removed meanwhile.
  if (i >= pins_->Count()) return;
  Pin next = now;
  // A value left as shown keeps every digit it has, beyond those shown.
  if (typed[0] != shown[0]) next.x = world->x();
  if (typed[1] != shown[1]) next.y = world->y();
  // Typed values are no longer the spawn's.
  if (next.x != now.x || next.y != now.y) next.spawn.reset();
  pins_->Edit(i, next);
}

// Moves the picture so that the pin's point lands in the middle of the view. For example, in a
// view 6000 twips wide, a pin at pixel 200 of 400 on a 12000-twip picture gives x 6000 and Left
// -3000.
void PinTools::CentrePin(int i) {
  if (i < 0 || i >= pins_->Count() || pins_->Picture().isEmpty()) return;
  const QPointF pixel = pins_->Pins()[static_cast<std::size_t>(i)].pixel;
  PictureControl& pic = host_.picture();
  const QSizeF room = TwipsSize(host_.picture_view().size());
  const double x = pixel.x() / pins_->Picture().width() * pic.Width;
  const double y = pixel.y() / pins_->Picture().height() * pic.Height;
  pic.Left = static_cast<float>(room.width() / 2.0 - x);
  pic.Top = static_cast<float>(room.height() / 2.0 - y);
  mouse_->Select(i);
  host_.PictureMoved(/*hides_marker=*/false);
}

bool PinTools::HasViewToSave() const {
  // A loaded or saved view, or one a world file gave, keeps its numbers
  // while the pins fix none.
  return pins_->Fit().usable() || made_.saved.has_value() ||
         made_.from_world.has_value();
}

void PinTools::SaveMapView_Click() {
  // Nothing is saved unless the pins have changed and numbers exist. A view without a file yet
  // goes through Save As for a name and a path.
  if (!pins_->IsModified() || !HasViewToSave()) return;
  if (made_.view_path.isEmpty()) {
    SaveMapViewAs_Click();
    return;
  }
  SaveViewTo(made_.view_path);
}

void PinTools::SaveMapViewAs_Click() {
  if (made_.picture_path.isEmpty() || !HasWorldNumbers()) return;
  // Only a view never saved asks for a name. An empty name keeps the current one, and a cancelled
  // form or one not giving exactly one field saves nothing.
  if (!made_.saved) {
    // Named at the first save; the picture's name is offered.
    std::vector<std::string> name = {host_.map_view().MapName.toStdString()};
    if (!host_.dialogs().InputForm("Name of the map view", {"Name"}, name) ||
        name.size() != 1) {
      return;
    }
    const QString given = Text(name[0]).trimmed();
    if (!given.isEmpty()) host_.NameView(given);
  }
  const QFileInfo picture(made_.picture_path);
  // The offer is the picture's folder and base name with ".mvf", so /maps/town.png offers
  // /maps/town.mvf. Once the view has a file, that file is offered instead.
  const QString offered = made_.view_path.isEmpty()
                              ? picture.absolutePath() + QLatin1Char('/') +
                                    picture.completeBaseName() +
                                    QStringLiteral(".mvf")
                              : made_.view_path;
  const std::string chosen =
      host_.dialogs().ShowSave(kViewFilter, offered.toStdString());
  if (chosen.empty()) return;
  SaveViewTo(Text(chosen));
}

// Writes the view and its pins file together, after checking each against the bytes last read or
// written. A No at either question leaves both files untouched.
bool PinTools::SaveViewTo(const QString& path) {
  const bool is_loaded_view = !made_.view_path.isEmpty() &&
                              QFileInfo(path).absoluteFilePath() ==
                                  QFileInfo(made_.view_path).absoluteFilePath();
  // Another program's change to the view this one came from is asked about
  // before it is written over.
  if (is_loaded_view) {
    // The file is read again and compared byte for byte with bytes_on_disk; any difference asks,
    // with No the default.
    const toolkit::FileContents read = ReadMapViewFile(path);
    const QByteArrayView now = read.View();
    if (now != made_.bytes_on_disk &&
        host_.dialogs().MsgBox("The map view on disk has changed since it was "
                               "loaded or last saved.\r\nWrite over it? What "
                               "changed there would be lost.",
                               toolkit::kYesNo | toolkit::kExclamation |
                                   toolkit::kDefaultButton2) != toolkit::kYes) {
      return false;
    }
  }
  const MapView& view = host_.map_view();
  // The picture-file value is left empty here. MapViewDocument is given the view's path and the
  // picture's path, and what it wrote is read back after the save.
  const std::array<QString, 6> values = {view.MapName,    QString(),
                                         view.WorldWidth, view.WorldHeight,
                                         view.OffsetX,    view.OffsetY};
  const QByteArray document = MapViewDocument(values, path, made_.picture_path);
  const QString pins_path = PinsFilePath(path);
  const QByteArray pins = PinsFileText(pins_->Pins());
  if (!MayWriteOverPins(pins_path, is_loaded_view)) return false;
  // Both files are handed over at once, the view first.
  const toolkit::FileToSave files[] = {{path, document}, {pins_path, pins}};
  const toolkit::SaveResult saved = toolkit::SaveAtomically(files);
  if (!saved.saved()) {
    // The view goes first: written alone, it is named, so that no one takes
    // an older pins file beside it for this view's.
    const std::string written =
        saved.replaced > 0 ? "\r\n" + path.toStdString() +
                                 " was written all the same, without its "
                                 "pins beside it."
                           : std::string();
    host_.dialogs().MsgBox(
        "The map view was not saved: " + saved.path.toStdString() + ": " +
            saved.reason.toStdString() + written + "\r\nEvery pin is kept.",
        toolkit::kExclamation);
    return false;
  }
  if (!saved.durable()) {
    host_.dialogs().MsgBox(
        path.toStdString() + " " +
            toolkit::NotDurableReason(saved.not_durable).toStdString(),
        toolkit::kExclamation);
  }
  // The picture file name is taken from the file as written. If the read-back fails, the shown
  // name is left unchanged.
  const std::optional<std::array<QString, 6>> read = ReadSixValues(path);
  if (read) host_.SetViewPicFile((*read)[1]);
  // The state moves on only after a full save: path, numbers and both byte copies, then the pin
  // set is marked saved.
  made_.view_path = path;
  made_.saved = host_.map_view();
  made_.bytes_on_disk = document;
  made_.pins_on_disk = pins;
  host_.ViewFileSaved(path);
  host_.ShowViewName();
  pins_->MarkSaved();
  UpdatePinCommands();
  return true;
}

// The world file is built from the shown view's four numbers and the picture's pixel size. It is
// offered beside the picture under the conventional name.
void PinTools::ExportWorldFile_Click() {
  if (made_.picture_path.isEmpty() || !HasWorldNumbers()) return;
  const MapView& view = host_.map_view();
  const AxisFit x{MapViewNumber(view.WorldWidth), MapViewNumber(view.OffsetX)};
  const AxisFit y{MapViewNumber(view.WorldHeight), MapViewNumber(view.OffsetY)};
  // Beside the picture, by the name GIS programs look for.
  SaveChosen(host_.dialogs(), kWorldFilter, WorldFilePath(made_.picture_path),
             WorldFileText(WorldFileOf(x, y, host_.picture().Picture.size())),
             "world file");
}

void PinTools::ImportPoints_Click() {
  if (made_.picture_path.isEmpty()) return;
  const std::string chosen =
      host_.dialogs().ShowOpenIn(kPointsFilter, host_.view_folder().Get());
  if (chosen.empty()) return;
  // Every point is read before any is added, so a file that fails partway adds none. The points
  // that are read go in with a single AddAll.
  std::vector<Pin> pins;
  try {
    for (const PinRow& row : ReadPointsFile(Text(chosen))) {
      pins.push_back(row.pin);
    }
  } catch (const PinsFileError& e) {
    host_.dialogs().MsgBox("The points of " + chosen + " could not be read: " +
                               e.Where() + "\r\nNo pin was added.",
                           toolkit::kExclamation);
    return;
  }
  // An empty result is reported as a file with no enabled point.
  if (pins.empty()) {
    host_.dialogs().MsgBox(chosen + " holds no point that is enabled.",
                           toolkit::kExclamation);
    return;
  }
  pins_->AddAll(pins);
  ChooseLastPin();
  ShowPinsPanel();
}

void PinTools::ExportPoints_Click() {
  if (made_.picture_path.isEmpty() || pins_->Count() == 0) return;
  // The offer is the picture's full file name plus ".points", as in town.png.points. The text
  // carries the pins and the current fit.
  const QFileInfo picture(made_.picture_path);
  SaveChosen(host_.dialogs(), kPointsFilter,
             picture.absoluteFilePath() + QStringLiteral(".points"),
             GeoreferencerText(pins_->Pins(), pins_->Fit()), "points file");
}

bool PinTools::MayWriteOverPins(const QString& pins_path, bool is_loaded_view) {
  // Beside another view, an older pins file is replaced with the view, as
  // the user chose: it must not be taken for the new view's pins.
  if (!is_loaded_view || !QFileInfo::exists(pins_path)) return true;
  // A pins file byte for byte the same as the one last read or written is replaced without asking.
  // One unreadable at load, unreadable now or changed since asks, with No the default.
  const toolkit::FileContents read =
      toolkit::ReadSmallFile(pins_path, kPinsReadLimit);
  const QByteArrayView now = read.View();
  if (read.ok() && made_.pins_on_disk && now == *made_.pins_on_disk) {
    return true;
  }
  return host_.dialogs().MsgBox(
             "The pins file " + pins_path.toStdString() +
                 " holds pins that are not shown here: it could not be read "
                 "when the view was loaded, or another program has written "
                 "it since.\r\nWrite over it? The pins in it would be lost.",
             toolkit::kYesNo | toolkit::kExclamation |
                 toolkit::kDefaultButton2) == toolkit::kYes;
}

// Asks only about this tool's own unsaved entry.
bool PinTools::MayLeaveTheView() {
  return MayLeave(host_.dialogs(), {&unsaved_});
}

// Serves as the unsaved entry's save step. Without numbers it explains the pins' first problem and
// refuses. Otherwise it saves, and leaving is allowed only if the pins are no longer modified,
// which is not so after a cancelled Save As.
bool PinTools::SaveTheViewToLeave() {
  if (!HasViewToSave()) {
    host_.dialogs().MsgBox("The pins give no map view to save yet: " +
                               pins_->Fit().problems.front().toStdString() +
                               ".",
                           toolkit::kExclamation);
    return false;
  }
  SaveMapView_Click();
  return !pins_->IsModified();
}

}  // namespace coord_finder
