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

#include "coord_finder/viewer_window/access_keys.h"
#include "coord_finder/viewer_window/image_control.h"
#include "coord_finder/viewer_window/main_pic_view.h"
#include "coord_finder/viewer_window/pixels.h"

namespace coord_finder {
namespace {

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

QMenu* AddMenu(QMenuBar* bar, const char* caption, const char* name) {
  QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(QString::fromLatin1(name));
  menu->setAccessibleName(WithoutAccessKey(menu->title()));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

QAction* AddCommand(QMainWindow& window, QWidget* owner, const char* caption,
                    const char* name, const QList<QKeySequence>& keys) {
  auto* action = new QAction(QString::fromUtf8(caption), &window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  // Menu items take their accessible name from their text, the access key's
  // mark left out; the status tip repeats it for tools that read that
  // instead.
  action->setStatusTip(WithoutAccessKey(action->text()));
  owner->addAction(action);
  return action;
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

  c.TxtY = MakeTextBox("TxtY", QStringLiteral("World Y"), c.client);
  PlaceWidget(c.TxtY, kTxtYPlace);
  c.TxtX = MakeTextBox("TxtX", QStringLiteral("World X"), c.client);
  PlaceWidget(c.TxtX, kTxtXPlace);
  QWidget::setTabOrder(c.TxtY, c.TxtX);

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
  m.LoadMapView =
      AddCommand(window, m.MainMenu, "&Load Map View", "LoadMapView",
                 {QKeySequence(Qt::CTRL | Qt::Key_O)});
  m.Exit = AddCommand(window, m.MainMenu, "E&xit", "Exit", {});
  // Undo and Redo step through pins' changes as well as the spawns', so
  // they stand where a desktop user looks first, and in Spawns as before.
  m.EditMenu = AddMenu(bar, "&Edit", "EditMenu");
  m.Undo = AddCommand(window, m.EditMenu, "&Undo", "Undo",
                      {QKeySequence(Qt::CTRL | Qt::Key_Z)});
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

  m.SpawnsMenu = AddMenu(bar, "&Spawns", "SpawnsMenu");
  m.OpenMap = AddCommand(window, m.SpawnsMenu, "&Open Map\u2026", "OpenMap",
                         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)});
  m.SaveMap = AddCommand(window, m.SpawnsMenu, "&Save Map", "SaveMap",
                         {QKeySequence(Qt::CTRL | Qt::Key_S)});
  m.SpawnsMenu->addSeparator();
  m.SpawnsMenu->addAction(m.Undo);
  m.SpawnsMenu->addAction(m.Redo);
  m.SpawnsMenu->addSeparator();
  m.ShowList = AddCommand(window, m.SpawnsMenu, "Show &List", "ShowList",
                          {QKeySequence(Qt::CTRL | Qt::Key_L)});
  m.ShowList->setCheckable(true);
  m.GoToSpawn = AddCommand(window, m.SpawnsMenu, "&Go to Spawn\u2026",
                           "GoToSpawn", {QKeySequence(Qt::CTRL | Qt::Key_G)});
  m.SelectAll = AddCommand(window, m.SpawnsMenu, "Select &All", "SelectAll",
                           {QKeySequence(Qt::CTRL | Qt::Key_A)});
  // Ctrl+0 fits the picture; Ctrl+Shift+F fits the spawns.
  m.FitToSpawns =
      AddCommand(window, m.SpawnsMenu, "&Fit to Spawns", "FitToSpawns",
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});
  m.SpawnsMenu->addSeparator();
  // Ctrl+W closes the document, here the map, as in most programs.
  m.CloseMap = AddCommand(window, m.SpawnsMenu, "&Close Map", "CloseMap",
                          {QKeySequence(Qt::CTRL | Qt::Key_W)});
  for (QAction* needs_map : {m.SaveMap, m.Undo, m.Redo, m.GoToSpawn,
                             m.SelectAll, m.FitToSpawns, m.CloseMap}) {
    needs_map->setEnabled(false);
  }
  return m;
}

}  // namespace coord_finder
