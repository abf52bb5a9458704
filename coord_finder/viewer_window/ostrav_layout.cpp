/*
 * Builds the coordinate finder window's widgets and its menu bar. BuildOstravControls makes a
 * central client widget and creates its children from the bottom of the stacking order up: the
 * start-up picture, the map picture, the readout labels, the measuring picture, the marker and the
 * world X and Y boxes. It places the start-up picture, labels and boxes at fixed places, and the
 * readout widgets start hidden. BuildOstravMenus fills the File and Edit menus and puts the zoom,
 * fit and Find Cord commands straight on the bar. MenuBarWidth measures the bar with all its menus
 * laid out.
 */
#include "coord_finder/viewer_window/ostrav_layout.h"

#include <QAction>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include "coord_finder/tool_host/access_keys.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/menu_commands.h"
#include "coord_finder/tool_host/pixels.h"
#include "coord_finder/viewer_window/image_control.h"

namespace coord_finder {
namespace {

// PixelRect turns the place's left, top, width and height into the pixel rectangle the widget
// takes.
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
  // Dark red bold captions stand out against the map picture beneath.
  palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
  label->setPalette(palette);
  label->setAutoFillBackground(false);
  // With no background filled, only the caption's text covers whatever lies under the label.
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

}  // namespace

OstravControls BuildOstravControls(QMainWindow& window,
                                   const PictureControl& main_pic) {
  OstravControls c;
  c.client = new QWidget(&window);
  c.client->setObjectName(QStringLiteral("client"));
  window.setCentralWidget(c.client);

  // Made from the bottom of the stacking order up, so each lies over the
  // ones before it.
  c.Bg = new ImageControl(true, c.client);
  c.Bg->setObjectName(QStringLiteral("Bg"));
  c.Bg->setAccessibleName(QStringLiteral("Start-up picture"));
  PlaceWidget(c.Bg, kBgPlace);

  // The view is given the window's PictureControl. Unlike the start-up picture, labels and boxes,
  // it and the measuring picture get no fixed place here.
  c.MainPic = new MainPicView(main_pic, c.client);
  c.MainPic->setObjectName(QStringLiteral("MainPic"));
  c.MainPic->setAccessibleName(QStringLiteral("Map picture"));

  c.Lbl2 = MakeLabel(QStringLiteral("Y:"), "Lbl2", c.client);
  PlaceWidget(c.Lbl2, kLbl2Place);
  c.Lbl1 = MakeLabel(QStringLiteral("X:"), "Lbl1", c.client);
  PlaceWidget(c.Lbl1, kLbl1Place);

  c.TempPic = new ImageControl(false, c.client);
  c.TempPic->setObjectName(QStringLiteral("TempPic"));
  c.TempPic->setAccessibleName(QStringLiteral("Measuring picture"));

  c.FindShape = new MarkerShape(c.client);
  c.FindShape->setObjectName(QStringLiteral("FindShape"));
  c.FindShape->setAccessibleName(QStringLiteral("Marker"));

  // Y is made before X and comes first in the tab order, so Tab moves from Y to X.
  c.TxtY = MakeTextBox("TxtY", QStringLiteral("World Y"), c.client);
  PlaceWidget(c.TxtY, kTxtYPlace);
  c.TxtX = MakeTextBox("TxtX", QStringLiteral("World X"), c.client);
  PlaceWidget(c.TxtX, kTxtXPlace);
  QWidget::setTabOrder(c.TxtY, c.TxtX);

  // The readout's boxes and labels start hidden, so nothing of them shows on the start-up picture.
  for (QWidget* hidden :
       {static_cast<QWidget*>(c.TxtX), static_cast<QWidget*>(c.TxtY),
        static_cast<QWidget*>(c.Lbl1), static_cast<QWidget*>(c.Lbl2)}) {
    hidden->hide();
  }
  return c;
}

int MenuBarWidth(const QMenuBar& bar) {
  // The hint lays out every menu side by side, whatever the bar's width.
  return bar.sizeHint().width();
}

OstravMenus BuildOstravMenus(QMainWindow& window) {
  OstravMenus m;
  QMenuBar* bar = window.menuBar();
  bar->setAccessibleName(QStringLiteral("Menu bar"));
  // Each caption's "&" marks its access key (Alt+letter on the bar), one
  // letter of its own within its menu.
  m.MainMenu = AddMenu(bar, "&File", "MainMenu");
  // Ctrl+O follows the common desktop shortcut for opening a file.
  m.LoadMapView =
      AddCommand(window, m.MainMenu, "&Load Map View", "LoadMapView",
                 {QKeySequence(Qt::CTRL | Qt::Key_O)});
  m.Exit = AddCommand(window, m.MainMenu, "E&xit", "Exit", {});
  // Undo and Redo step through pins' changes as well as the spawns', so
  // they stand where a desktop user looks first, and in Spawns as before.
  m.EditMenu = AddMenu(bar, "&Edit", "EditMenu");
  m.Undo = AddCommand(window, m.EditMenu, "&Undo", "Undo",
                      {QKeySequence(Qt::CTRL | Qt::Key_Z)});
  // Both the Ctrl+Shift+Z and Ctrl+Y conventions redo, so either habit works.
  m.Redo = AddCommand(window, m.EditMenu, "&Redo", "Redo",
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                       QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // Ctrl+= too: on most keyboards "+" takes Shift.
  m.ZoomInM = AddCommand(window, bar, "&ZoomIn", "ZoomInM",
                         {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  m.ZoomOutM = AddCommand(window, bar, "Zoom&Out", "ZoomOutM",
                          {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
  m.Fit = AddCommand(window, bar, "FitIn&Window", "Fit",
                     {QKeySequence(Qt::CTRL | Qt::Key_0)});
  m.FindCord = AddCommand(window, bar, "Find &Cord", "FindCord", {});

  // No undo steps exist when the menus are built, so Undo and Redo start disabled.
  for (QAction* needs_steps : {m.Undo, m.Redo}) needs_steps->setEnabled(false);
  return m;
}

}  // namespace coord_finder
