#pragma once

#include "coord_finder/map_view/controls.h"
#include "coord_finder/viewer_window/startup_picture.h"

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace coord_finder {

class ImageControl;
class MainPicView;
class MarkerShape;

// Twips geometry of a control at start: left, top, width, height.
struct Place {
  float left, top, width, height;
};
inline constexpr Place kTxtXPlace{480, 120, 1095, 315};
inline constexpr Place kTxtYPlace{2040, 120, 1095, 315};
inline constexpr Place kFindShapePlace{4320, 960, 255, 255};
inline constexpr Place kTempPicPlace{4320, 0, 375, 375};
inline constexpr Place kLbl1Place{120, 120, 375, 255};
inline constexpr Place kLbl2Place{1680, 120, 375, 255};
inline constexpr Place kMainPicPlace{0, 0, 4335, 4695};
inline constexpr Place kBgPlace{0, 0, kStartupPictureTwips,
                                kStartupPictureTwips};

// The controls of the viewer window, each named as its object name. The
// window owns them through Qt's parent chain.
struct OstravControls {
  QWidget* client = nullptr;
  ImageControl* Bg = nullptr;
  MainPicView* MainPic = nullptr;
  QLabel* Lbl2 = nullptr;
  QLabel* Lbl1 = nullptr;
  ImageControl* TempPic = nullptr;
  MarkerShape* FindShape = nullptr;
  QLineEdit* TxtY = nullptr;
  QLineEdit* TxtX = nullptr;
};

// Creates the client area and every control in it, from the bottom of the
// stacking order up, at its place and with its caption; the readout's boxes
// and labels start hidden. `main_pic` is what the picture control draws.
OstravControls BuildOstravControls(QMainWindow& window,
                                   const PictureControl& main_pic);

// The menu bar's commands, each named as its object name.
struct OstravMenus {
  QMenu* MainMenu = nullptr;
  QAction* LoadMapView = nullptr;
  QAction* Exit = nullptr;
  QAction* ZoomInM = nullptr;
  QAction* ZoomOutM = nullptr;
  QAction* Fit = nullptr;
  QAction* FindCord = nullptr;
  // Undo and Redo: one order of steps for every tool over the picture.
  QMenu* EditMenu = nullptr;
  QAction* Undo = nullptr;
  QAction* Redo = nullptr;
};

// Creates the menu bar with its commands and their shortcuts, none of them
// connected yet. Undo and Redo start disabled.
OstravMenus BuildOstravMenus(QMainWindow& window);

// The width in pixels that `bar` needs to show every menu on itself, none
// behind its extension button.
int MenuBarWidth(const QMenuBar& bar);

}  // namespace coord_finder
