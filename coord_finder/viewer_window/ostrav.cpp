#include "coord_finder/viewer_window/ostrav.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVersionNumber>
#include <cmath>
#include <cstdlib>
#include <future>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/xml.h"
#include "coord_finder/map_view/zoom.h"
#include "coord_finder/viewer_window/image_control.h"
#include "coord_finder/viewer_window/main_pic_view.h"
#include "coord_finder/viewer_window/pixels.h"
#include "coord_finder/viewer_window/startup_picture.h"
#include "toolkit/core/files.h"
#include "toolkit/guard.h"
#include "toolkit/qt/app_icon.h"
#include "toolkit/qt/file_drops.h"
#include "toolkit/runtime_error.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

// Twips geometry of the controls at start: left, top, width, height.
struct Place {
  float left, top, width, height;
};
constexpr Place kTxtX{480, 120, 1095, 315};
constexpr Place kTxtY{2040, 120, 1095, 315};
constexpr Place kFindShape{4320, 960, 255, 255};
constexpr Place kTempPic{4320, 0, 375, 375};
constexpr Place kLbl1{120, 120, 375, 255};
constexpr Place kLbl2{1680, 120, 375, 255};
constexpr Place kMainPic{0, 0, 4335, 4695};
constexpr Place kBg{0, 0, kStartupPictureTwips, kStartupPictureTwips};

const char kMapViewFilter[] = "MapView Files (*.mvf)|*.mvf";

void PlaceWidget(QWidget* widget, const Place& place) {
  widget->setGeometry(
      PixelRect(place.left, place.top, place.width, place.height));
}

QLabel* MakeLabel(const QString& caption, const char* name, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setAccessibleName(caption);
  QFont font(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
  label->setPalette(palette);
  label->setAutoFillBackground(false);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

QLineEdit* MakeTextBox(const char* name, const QString& accessible,
                       QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAccessibleName(accessible);
  return box;
}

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
      PixelRect(kBg.left, kBg.top, kBg.width, kBg.height).size();
  std::future<QImage> startup_picture =
      std::async(ratio == 1 ? std::launch::deferred : std::launch::async,
                 StartupPicture, shown * ratio);
  BuildControls();
  QImage picture = startup_picture.get();
  picture.setDevicePixelRatio(ratio);
  bg_->SetPicture(picture);
  // The menus and the icon come last: their pictures need Qt's image
  // plugins, which a program's start may still be loading meanwhile
  // (toolkit::StartupPrefetch).
  BuildMenus();
  setWindowIcon(toolkit::AppIcon());
  Guarded(&Ostrav::Form_Load);
  new toolkit::FileDrops(
      *this, [this] { return commands_running_ > 0; },
      [this](const QString& path) { OpenFile(path); });
}

Ostrav::~Ostrav() = default;

void Ostrav::BuildControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setCentralWidget(client_);

  main_pic_ = {QImage(),     true,           true,           kMainPic.left,
               kMainPic.top, kMainPic.width, kMainPic.height};
  temp_pic_ = {QImage(),     false,          true,           kTempPic.left,
               kTempPic.top, kTempPic.width, kTempPic.height};
  find_shape_ = {false, kFindShape.left, kFindShape.top, kFindShape.width,
                 kFindShape.height};

  // Made from the bottom of the stacking order up, so each lies over the
  // ones before it.
  bg_ = new ImageControl(true, client_);
  bg_->setObjectName(QStringLiteral("Bg"));
  bg_->setAccessibleName(QStringLiteral("Start-up picture"));
  PlaceWidget(bg_, kBg);

  main_pic_widget_ = new MainPicView(main_pic_, client_);
  main_pic_widget_->setObjectName(QStringLiteral("MainPic"));
  main_pic_widget_->setAccessibleName(QStringLiteral("Map picture"));
  main_pic_widget_->on_mouse_down = [this](float x, float y) {
    RunCommand([&] { MainPic_MouseDown(x, y); });
  };
  main_pic_widget_->on_mouse_move = [this](float x, float y) {
    RunCommand([&] { MainPic_MouseMove(x, y); });
  };
  main_pic_widget_->on_mouse_up = [this](float, float) {
    Guarded(&Ostrav::MainPic_MouseUp);
  };
  main_pic_widget_->on_double_click = [this] {
    Guarded(&Ostrav::MainPic_DblClick);
  };
  main_pic_widget_->on_wheel = [this](float x, float y, int steps) {
    RunCommand([&] { MainPic_Wheel(x, y, steps); });
  };

  lbl2_ = MakeLabel(QStringLiteral("Y:"), "Lbl2", client_);
  PlaceWidget(lbl2_, kLbl2);
  lbl1_ = MakeLabel(QStringLiteral("X:"), "Lbl1", client_);
  PlaceWidget(lbl1_, kLbl1);

  temp_pic_widget_ = new ImageControl(false, client_);
  temp_pic_widget_->setObjectName(QStringLiteral("TempPic"));
  temp_pic_widget_->setAccessibleName(QStringLiteral("Measuring picture"));

  find_shape_widget_ = new MarkerShape(client_);
  find_shape_widget_->setObjectName(QStringLiteral("FindShape"));
  find_shape_widget_->setAccessibleName(QStringLiteral("Marker"));

  txt_y_ = MakeTextBox("TxtY", QStringLiteral("World Y"), client_);
  PlaceWidget(txt_y_, kTxtY);
  txt_x_ = MakeTextBox("TxtX", QStringLiteral("World X"), client_);
  PlaceWidget(txt_x_, kTxtX);
  setTabOrder(txt_y_, txt_x_);

  for (QWidget* hidden :
       {static_cast<QWidget*>(txt_x_), static_cast<QWidget*>(txt_y_),
        static_cast<QWidget*>(lbl1_), static_cast<QWidget*>(lbl2_)}) {
    hidden->hide();
  }
  client_->installEventFilter(this);
  SyncControls();
}

void Ostrav::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setAccessibleName(QStringLiteral("Menu bar"));
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("MainMenu"));
  file->setAccessibleName(QStringLiteral("File"));
  file->menuAction()->setObjectName(QStringLiteral("MainMenu"));

  struct Command {
    QWidget* owner;
    const char* caption;
    const char* name;
    void (Ostrav::*handler)();
    QList<QKeySequence> keys;
  };
  const Command commands[] = {
      {file,
       "Load Map View",
       "LoadMapView",
       &Ostrav::LoadMapView_Click,
       {QKeySequence(Qt::CTRL | Qt::Key_O)}},
      {file, "Exit", "Exit", &Ostrav::Exit_Click, {}},
      // Ctrl+= too: on most keyboards "+" takes Shift.
      {bar,
       "ZoomIn",
       "ZoomInM",
       &Ostrav::ZoomInM_Click,
       {QKeySequence(Qt::CTRL | Qt::Key_Plus),
        QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
      {bar,
       "ZoomOut",
       "ZoomOutM",
       &Ostrav::ZoomOutM_Click,
       {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
      {bar,
       "FitInWindow",
       "Fit",
       &Ostrav::Fit_Click,
       {QKeySequence(Qt::CTRL | Qt::Key_0)}},
      {bar, "Find Cord", "FindCord", &Ostrav::FindCord_Click, {}},
  };
  for (const Command& command : commands) {
    auto* action = new QAction(QString::fromLatin1(command.caption), this);
    action->setObjectName(QString::fromLatin1(command.name));
    action->setShortcuts(command.keys);
    // Menu items take their accessible name from their text; the status tip
    // repeats it for tools that read that instead.
    action->setStatusTip(action->text());
    command.owner->addAction(action);
    const auto handler = command.handler;
    connect(action, &QAction::triggered, this,
            [this, handler] { Guarded(handler); });
  }
}

void Ostrav::Guarded(void (Ostrav::*handler)()) {
  RunCommand([this, handler] { (this->*handler)(); });
}

void Ostrav::RunCommand(const std::function<void()>& command) {
  ++commands_running_;
  toolkit::RunGuarded(dialogs_, command);
  --commands_running_;
}

void Ostrav::OpenFile(const QString& path) {
  RunCommand([this, file = path.toStdString()] { LoadMapViewFile(file); });
}

void Ostrav::Form_Load() {
  SetOuterSize(kBg.width, kBg.height + WindowExtraHeight);
  readout_mode_ = kReadoutOff;
  drag_.Dragging = 0;
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, Qt::black);
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);
  setWindowTitle(QStringLiteral("Coordinates V.") + VersionText() +
                 QStringLiteral(" By Zorvald"));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const QSize outer(toolkit::TwipsToPixels(outer_width_),
                      toolkit::TwipsToPixels(outer_height_));
    move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
  }
}

void Ostrav::Form_Unload() { dialogs_.End(); }

void Ostrav::closeEvent(QCloseEvent* event) {
  event->accept();
  Guarded(&Ostrav::Form_Unload);
}

bool Ostrav::eventFilter(QObject* watched, QEvent* event) {
  // The picture control covers the client area whatever its size.
  if (watched == client_ && event->type() == QEvent::Resize) {
    main_pic_widget_->setGeometry(client_->rect());
  }
  return QMainWindow::eventFilter(watched, event);
}

void Ostrav::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame is known only once shown: a size set before then is set again
  // with it. Later shows (restoring from minimised, say) keep the size the
  // user may have given the window since.
  if (!is_size_pending_frame_) return;
  toolkit::RunGuarded(dialogs_,
                      [this] { SetOuterSize(outer_width_, outer_height_); });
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
  resize(QSize(toolkit::TwipsToPixels(width), toolkit::TwipsToPixels(height)) -
         frame);
}

void Ostrav::SyncControls() {
  main_pic_widget_->setGeometry(client_->rect());
  main_pic_widget_->update();
  temp_pic_widget_->setGeometry(PixelRect(temp_pic_.Left, temp_pic_.Top,
                                          temp_pic_.Width, temp_pic_.Height));
  temp_pic_widget_->setVisible(temp_pic_.Visible);
  find_shape_widget_->setGeometry(PixelRect(find_shape_.Left, find_shape_.Top,
                                            find_shape_.Width,
                                            find_shape_.Height));
  find_shape_widget_->setVisible(find_shape_.Visible);
}

void Ostrav::LoadMapView_Click() {
  const std::string chosen =
      dialogs_.ShowOpenIn(kMapViewFilter, last_folder_.Get());
  if (chosen.empty()) return;
  LoadMapViewFile(chosen);
}

void Ostrav::LoadMapViewFile(const std::string& path) {
  if (!toolkit::IsOrdinaryFile(path)) {
    dialogs_.MsgBox("File does not exist", toolkit::kExclamation,
                    "File not Found");
    return;
  }
  // The next dialog starts here, whatever the file turns out to hold.
  last_folder_.Remember(path);
  find_shape_.Visible = false;
  SyncControls();
  OpenMapView(QString::fromStdString(path));
}

void Ostrav::OpenMapView(const QString& path) {
  if (!ReadMapView(path, map_view_, dialogs_)) return;
  if (!LoadMapPic(path, map_view_, main_pic_, temp_pic_, FitWidth,
                  readout_mode_, dialogs_)) {
    return;
  }
  SyncControls();
  try {
    SetOuterSize(main_pic_.Width, main_pic_.Height + WindowExtraHeight);
    lbl1_->show();
    lbl2_->show();
    txt_x_->show();
    txt_y_->show();
    bg_->hide();
    setWindowTitle(QStringLiteral("Ostravel: ") + map_view_.MapName);
  } catch (...) {
    dialogs_.MsgBox("Unknown Error");
    dialogs_.End();
  }
}

void Ostrav::Exit_Click() { dialogs_.End(); }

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
  FitPic(main_pic_, temp_pic_, FitWidth);
  find_shape_.Visible = false;
  SyncControls();
}

void Ostrav::FindCord_Click() {
  // Nothing to find on before a map view gives the numbers.
  if (readout_mode_ == kReadoutOff) return;
  MarkCord(find_shape_, main_pic_, map_view_, dialogs_);
  SyncControls();
}

void Ostrav::MainPic_MouseDown(float x, float y) { StartDrag(drag_, x, y); }

void Ostrav::MainPic_MouseMove(float x, float y) {
  if (drag_.Dragging == 1) {
    DragPic(drag_, main_pic_, x, y);
    main_pic_widget_->update();
  }
  if (readout_mode_ != kReadoutLive) return;
  // A newer move handled while events are let through has written its own,
  // newer position; this older one then leaves the boxes alone.
  const std::uint64_t move = ++readout_moves_;
  QCoreApplication::processEvents();
  if (move != readout_moves_) return;
  SetReadout(txt_x_, ReadoutX(map_view_, x, main_pic_.Width));
  SetReadout(txt_y_, ReadoutY(map_view_, y, main_pic_.Height));
}

void Ostrav::MainPic_MouseUp() { EndDrag(drag_); }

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
