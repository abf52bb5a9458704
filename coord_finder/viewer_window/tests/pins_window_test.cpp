// A map view made from a picture in the window: New Map View, pins placed
// through the picture's right-click menu with real mouse events, the view
// fitted to them, saved, checked by maptool and loaded again; the pins
// dragged, edited, removed and undone in one order with the spawns' moves;
// the question about unsaved changes on every way out.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/map_view/pins_file.h"
#include "coord_finder/map_view/xml.h"
#include "coord_finder/pin_tools/pins_panel.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "spawn_editor/map_file/spawn_bytes.h"

namespace coord_finder::testing {
namespace {

// The grey picture's true view is the fixture's: 4000 by 3000 world units
// over 1600 by 1200 pixels, its corner at world (-2000, -1500).
constexpr double kPictureWidth = 1600;
constexpr double kPictureHeight = 1200;
// What one pixel of the picture allows: its size in world units.
constexpr double kPixelX = kWorldWidth / kPictureWidth;
constexpr double kPixelY = kWorldHeight / kPictureHeight;

std::string Digits(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

class PinsWindowTest : public SpawnWindowTest {
 protected:
  // File > New Map View… with the grey picture chosen.
  void NewView() {
    dialogs_.open_answers.push_back(dir_.filePath("grey.png").toStdString());
    Trigger("NewMapView");
    dialogs_.calls.clear();
  }

  // The place on the picture, in its pixels, that a pin made at `pixel` of
  // the picture control takes: the mouse event's twips as a fraction of the
  // picture's width and height.
  QPointF PicturePixel(QPoint pixel) const {
    const PictureControl& pic = window_.main_pic();
    const auto x = static_cast<float>(pixel.x() * 15.0 - pic.Left);
    const auto y = static_cast<float>(pixel.y() * 15.0 - pic.Top);
    return {double{x} / pic.Width * kPictureWidth,
            double{y} / pic.Height * kPictureHeight};
  }
  // The true world X and Y at a place on the picture.
  static double TrueX(QPointF at) {
    return kWorldWidth * at.x() / kPictureWidth - kOffsetX;
  }
  static double TrueY(QPointF at) {
    return kWorldHeight * at.y() / kPictureHeight - kOffsetY;
  }
  // Where world X, Y lies on the picture control under the true view.
  QPoint TruePixelOf(double x, double y) const {
    const PictureControl& pic = window_.main_pic();
    return {static_cast<int>(std::floor(
                (pic.Left + (x + kOffsetX) / kWorldWidth * pic.Width) / 15)),
            static_cast<int>(std::floor(
                (pic.Top + (y + kOffsetY) / kWorldHeight * pic.Height) / 15))};
  }

  // Pins the spot at `pixel` through "Pin Here…" with `x` and `y` typed.
  void PinHere(QPoint pixel, const std::string& x, const std::string& y) {
    dialogs_.form_answers.push_back(std::vector<std::string>{x, y});
    QMenu* menu = RightClick(pixel);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front()->iconText(),
              QString::fromUtf8("Pin Here\u2026"));
    Choose(menu, QString::fromUtf8("Pin Here\u2026"));
  }
  // Pins the true world spot at `pixel`.
  void PinTrue(QPoint pixel) {
    const QPointF at = PicturePixel(pixel);
    PinHere(pixel, Digits(TrueX(at)), Digits(TrueY(at)));
  }
  void PinSpawn(QPoint pixel, int k) {
    dialogs_.form_answers.push_back(
        std::vector<std::string>{std::to_string(k)});
    Choose(RightClick(pixel), QString::fromUtf8("Pin Spawn Here\u2026"));
  }
  // File > Save Map View As…, naming the view and choosing `path`.
  void SaveAs(const QString& path) {
    dialogs_.form_answers.push_back(std::vector<std::string>{"Grey Isle"});
    dialogs_.save_answers.push_back(path.toStdString());
    Trigger("SaveMapViewAs");
  }
  QString Problems() {
    return window_.findChild<QLabel*>("PinsProblems")->text();
  }

  // The four numbers of a view file as written.
  static std::array<QString, 4> Numbers(const QString& path) {
    const auto values = ReadSixValues(path);
    if (!values) return {};
    return {(*values)[2], (*values)[3], (*values)[4], (*values)[5]};
  }
  // maptool fit on the picture with the pins file beside `view`; the four
  // numbers it writes.
  std::array<QString, 4> MaptoolFit(const QString& view) {
    const QString out = dir_.filePath("maptool.mvf");
    QProcess tool;
    tool.start(QStringLiteral(MAPTOOL_PATH),
               {"fit", dir_.filePath("grey.png"), "--output", out, "--points",
                QFileInfo(view).path() + "/" +
                    QFileInfo(view).completeBaseName() + ".pins.csv"});
    EXPECT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return Numbers(out);
  }
};

TEST_F(PinsWindowTest, ANewViewShowsThePictureAndNoWorldCoordinatesYet) {
  NewView();
  EXPECT_EQ(window_.windowTitle(), "Ostravel: grey");
  EXPECT_EQ(window_.main_pic().Width, 7000);
  EXPECT_EQ(window_.main_pic().Height, 5250);
  MoveTo(QPoint(100, 100));
  EXPECT_EQ(Text("TxtX"), "");
  EXPECT_EQ(Text("TxtY"), "");
  Trigger("FindCord");
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages()[0].rfind(
                "This map view has no world coordinates yet", 0),
            0u);
  EXPECT_FALSE(window_.find_shape().Visible);
  EXPECT_FALSE(IsEnabled("SaveMapView"));
  EXPECT_EQ(Problems(),
            QString::fromUtf8(
                "Add a pin to fix X: right-click the picture and choose Pin "
                "Here\u2026\nAdd a pin to fix Y: right-click the picture and "
                "choose Pin Here\u2026"));
}

// A picture cut off would show its lower part flat grey, and pins placed
// there fit a view to nothing: New Map View refuses it with the reason, and
// the view shown stays.
TEST_F(PinsWindowTest, ANewViewRefusesAPictureCutOff) {
  LoadView("grey.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
  const QString title = window_.windowTitle();
  QImage(64, 48, QImage::Format_RGB32).save(dir_.filePath("small.jpg"));
  for (const QString& whole : {QString("grey.png"), QString("small.jpg")}) {
    SCOPED_TRACE(whole.toStdString());
    QFile file(dir_.filePath(whole));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString cut = "cut." + QFileInfo(whole).suffix();
    QFile out(dir_.filePath(cut));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    out.close();
    dialogs_.calls.clear();
    dialogs_.open_answers.push_back(dir_.filePath(cut).toStdString());
    Trigger("NewMapView");
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0],
              cut.toStdString() +
                  " cannot be shown: the file ends before the picture does.");
    EXPECT_EQ(window_.windowTitle(), title);
  }
}

// A new picture is shown at its own width, as a loaded view's is, whatever
// size the window had been given before.
TEST_F(PinsWindowTest, ANewViewAfterTheWindowGrewShowsThePictureWhole) {
  LoadView("grey.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
  window_.resize(window_.size() + QSize(500, 400));
  QCoreApplication::processEvents();
  ASSERT_GT(window_.main_pic().Width, 7000);
  NewView();
  EXPECT_EQ(window_.main_pic().Width, 7000);
  EXPECT_EQ(window_.main_pic().Height, 5250);
  EXPECT_EQ(window_.main_pic().Left, 0);
  EXPECT_EQ(window_.main_pic().Top, 0);
}

// Two pins fix the view exactly and three fit it; typed or taken from
// spawns, the saved view is maptool's fit of the saved pins to the last bit,
// the true view within what a pixel allows, and reads out the true world X
// and Y at another spot once loaded. A typed pin lies exactly where its
// world X and Y are; a spawn's is put on the pixel of the picture control
// its marker would cover, up to one pixel of it (8.6 world units at fit)
// away, which the fit spreads over the span between the pins.
TEST_F(PinsWindowTest, PinsMakeTheTrueViewAsMaptoolFitsIt) {
  const struct {
    const char* what;
    std::vector<QPoint> typed;
    std::vector<int> spawns;
    double pixels;  // how many of the picture's pixels the fit may be off
  } cases[] = {
      {"two typed", {{40, 30}, {400, 300}}, {}, 0.01},
      {"three typed", {{40, 30}, {400, 300}, {250, 60}}, {}, 0.01},
      {"two spawns", {}, {1, 2}, 8},
      {"a spawn and two typed", {{30, 300}, {420, 20}}, {0}, 4},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewView();
    if (!c.spawns.empty()) OpenTheMap();
    // Spawns first: once the view is fitted their markers take the right
    // click.
    for (const int k : c.spawns) {
      const tarnwell::SpawnPoint& spawn = window_.spawn_layer().Spawn(k);
      PinSpawn(TruePixelOf(spawn.x, spawn.y), k);
    }
    for (const QPoint& pixel : c.typed) PinTrue(pixel);
    ASSERT_EQ(window_.pins().Count(),
              static_cast<int>(c.typed.size() + c.spawns.size()))
        << (dialogs_.messages().empty() ? "" : dialogs_.messages()[0]);
    ASSERT_TRUE(window_.pins().Fit().usable());
    EXPECT_EQ(Problems(), "");
    EXPECT_TRUE(IsEnabled("SaveMapView"));
    const QString view = dir_.filePath(QStringLiteral("made%1.mvf").arg(++run));
    SaveAs(view);
    ASSERT_TRUE(dialogs_.messages().empty()) << dialogs_.messages()[0];
    // The view's name, then the open map's, if any.
    EXPECT_EQ(
        window_.windowTitle().section(QString::fromUtf8(" \u2014 "), 0, 0),
        "Ostravel: Grey Isle");
    EXPECT_FALSE(IsEnabled("SaveMapView"));
    const std::array<QString, 4> numbers = Numbers(view);
    EXPECT_EQ(numbers, MaptoolFit(view));
    const double tolerance[] = {c.pixels * kPixelX, c.pixels * kPixelY,
                                c.pixels * kPixelX, c.pixels * kPixelY};
    const double truth[] = {kWorldWidth, kWorldHeight, kOffsetX, kOffsetY};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(numbers[i].toDouble(), truth[i], tolerance[i]) << i;
    }
    // Loaded again, the view reads out the true X and Y elsewhere.
    if (window_.spawn_layer().IsOpen()) Trigger("CloseMap");
    dialogs_.open_answers.push_back(view.toStdString());
    Trigger("LoadMapView");
    ASSERT_EQ(window_.map_view().MapName, "Grey Isle");
    EXPECT_EQ(window_.pins().Count(),
              static_cast<int>(c.typed.size() + c.spawns.size()));
    EXPECT_FALSE(window_.pins().IsModified());
    const QPoint third(321, 123);
    MoveTo(third);
    const QPointF at = PicturePixel(third);
    EXPECT_NEAR(Text("TxtX").toDouble(), TrueX(at), c.pixels * kPixelX);
    EXPECT_NEAR(Text("TxtY").toDouble(), TrueY(at), c.pixels * kPixelY);
    dialogs_.calls.clear();
  }
}

// Each gives a line that says what is missing or wrong, and nothing can be
// saved, so nothing is written.
TEST_F(PinsWindowTest, PinsThatFixNoViewSayWhyAndSaveNothing) {
  const struct {
    const char* what;
    std::vector<std::array<std::string, 2>> world;
    std::vector<QPoint> at;
    QString problems;
  } cases[] = {
      {"one pin",
       {{"0", "0"}},
       {{100, 100}},
       "Add a pin further left or right to fix X\nAdd a pin at another "
       "height to fix Y"},
      {"two in one column",
       {{"0", "0"}, {"0", "500"}},
       {{100, 100}, {100, 300}},
       "Add a pin further left or right to fix X"},
      {"two in one row",
       {{"0", "0"}, {"500", "0"}},
       {{100, 100}, {300, 100}},
       "Add a pin at another height to fix Y"},
      {"one world X",
       {{"7", "0"}, {"7", "500"}},
       {{100, 100}, {300, 300}},
       "Every pin has world X 7, so the world width would be 0: give a pin "
       "another X"},
      // Next to each other, a world apart: a width of 1e302 no view can
      // use.
      {"a hair apart",
       {{"0", "0"}, {"1e300", "500"}},
       {{100, 100}, {101, 300}},
       "The pins give a world width of 4.67e+302, more than a map view can "
       "use: check the pins"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewView();
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      PinHere(c.at[i], c.world[i][0], c.world[i][1]);
    }
    EXPECT_EQ(window_.pins().Count(), static_cast<int>(c.at.size()));
    EXPECT_EQ(Problems(), c.problems);
    EXPECT_FALSE(IsEnabled("SaveMapView"));
    EXPECT_FALSE(IsEnabled("SaveMapViewAs"));
    // Their keys save nothing either, nor ask where.
    const std::size_t asked = dialogs_.calls.size();
    Key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs_.calls.size(), asked);
    MoveTo(QPoint(200, 200));
    EXPECT_EQ(Text("TxtX"), "");
    // Asked on the way to the next view, Discard.
    dialogs_.msgbox_answers.push_back(toolkit::kDiscard);
  }
  EXPECT_EQ(QDir(dir_.path()).entryList({"*.pins.csv"}), QStringList());
}

// A pin on the picture's very edge fits as any other.
TEST_F(PinsWindowTest, APinOnThePicturesEdgeFits) {
  NewView();
  // The picture's corner, and its last column and row as far as the window
  // shows them.
  PinTrue(QPoint(0, 0));
  PinTrue(QPoint(std::min(MainPic()->width() - 1, 466), 349));
  ASSERT_TRUE(window_.pins().Fit().usable());
  EXPECT_NEAR(window_.map_view().WorldWidth.toDouble(), kWorldWidth, 1e-6);
  EXPECT_NEAR(window_.map_view().OffsetY.toDouble(), kOffsetY, 1e-6);
}

TEST_F(PinsWindowTest, NumbersAreReadAsTheReadoutWritesThem) {
  NewView();
  dialogs_.form_answers.push_back(std::vector<std::string>{"2,500", "10"});
  dialogs_.form_answers.push_back(std::vector<std::string>{"1234.5", "-20"});
  Choose(RightClick(QPoint(50, 50)), QString::fromUtf8("Pin Here\u2026"));
  ASSERT_EQ(window_.pins().Count(), 1);
  EXPECT_EQ(window_.pins().Pins()[0].x, 1234.5);
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages()[0],
            "X \"2,500\" has a digit group separator (\",\"): type the number "
            "without it, as in 1234.5");
  // The form came back with what was typed.
  EXPECT_EQ(dialogs_.calls.back().filled,
            (std::vector<std::string>{"2,500", "10"}));
}

// On the loaded view the form is filled with what the readout shows; a pin
// dragged refits, edited and removed, and every step undoes in the order
// made, spawn moves among them.
TEST_F(PinsWindowTest, PinsAndSpawnMovesUndoInOneOrder) {
  OpenTheMap();
  dialogs_.form_answers.push_back(std::nullopt);  // cancelled: no pin
  Choose(RightClick(QPoint(60, 60)), QString::fromUtf8("Pin Here\u2026"));
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  const QPointF at = PicturePixel(QPoint(60, 60));
  EXPECT_NEAR(std::stod(dialogs_.calls[0].filled[0]), TrueX(at), 1e-3);
  EXPECT_EQ(window_.pins().Count(), 0);

  PinTrue(QPoint(60, 60));  // 1: a pin
  const tarnwell::SpawnPoint before = window_.spawn_layer().Spawn(0);
  DragSpawn(0, MarkerOf(0) + QPoint(30, 0));  // 2: a spawn moved
  const tarnwell::SpawnPoint moved = window_.spawn_layer().Spawn(0);
  EXPECT_NE(moved.x, before.x);
  PinTrue(QPoint(300, 250));  // 3: another pin, the view fits anew
  ASSERT_TRUE(window_.pins().Fit().usable());
  // 4: the second pin dragged by 20 pixels: the view follows.
  const QString width = window_.map_view().WorldWidth;
  Press(Qt::LeftButton, QPoint(300, 250));
  MoveTo(QPoint(310, 250));
  MoveTo(QPoint(320, 250));
  Release(Qt::LeftButton, QPoint(320, 250));
  EXPECT_NE(window_.map_view().WorldWidth, width);
  EXPECT_EQ(window_.pins().Pins()[1].pixel, PicturePixel(QPoint(320, 250)));

  Key(Qt::Key_Z, Qt::ControlModifier);  // the drag
  EXPECT_EQ(window_.pins().Pins()[1].pixel, PicturePixel(QPoint(300, 250)));
  EXPECT_EQ(window_.map_view().WorldWidth, width);
  Key(Qt::Key_Z, Qt::ControlModifier);  // the second pin
  EXPECT_EQ(window_.pins().Count(), 1);
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, moved.x);
  Key(Qt::Key_Z, Qt::ControlModifier);  // the spawn's move
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, before.x);
  EXPECT_EQ(window_.pins().Count(), 1);
  Key(Qt::Key_Z, Qt::ControlModifier);  // the first pin
  EXPECT_EQ(window_.pins().Count(), 0);
  EXPECT_FALSE(IsEnabled("Undo"));
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Count(), 1);
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, moved.x);
  Key(Qt::Key_Y, Qt::ControlModifier);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Pins()[1].pixel, PicturePixel(QPoint(320, 250)));

  // Edit Pin… and Remove Pin, from the pin's own menu.
  dialogs_.form_answers.push_back(std::vector<std::string>{"111", "-222"});
  Choose(RightClick(QPoint(60, 60)), QString::fromUtf8("Edit Pin\u2026"));
  EXPECT_EQ(window_.pins().Pins()[0].x, 111);
  EXPECT_EQ(window_.pins().Pins()[0].y, -222);
  Choose(RightClick(QPoint(60, 60)), "Remove Pin");
  EXPECT_EQ(window_.pins().Count(), 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Count(), 2);
  EXPECT_NEAR(window_.pins().Pins()[0].x, TrueX(at), 1e-6);
}

// Undo reaches only into what is open: a map closed or opened again takes
// its spawns' steps away and leaves the pins' steps, done or undone as they
// were; another view takes the pins' steps away and leaves the spawns'.
TEST_F(PinsWindowTest, TheHistoryFollowsWhatIsOpen) {
  OpenTheMap();
  PinTrue(QPoint(60, 60));
  DragSpawn(0, MarkerOf(0) + QPoint(30, 0));
  PinTrue(QPoint(300, 250));
  DragSpawn(1, MarkerOf(1) + QPoint(0, 30));
  Key(Qt::Key_Z, Qt::ControlModifier);  // spawn 1's move undone
  ASSERT_EQ(window_.pins().Count(), 2);

  dialogs_.msgbox_answers = {toolkit::kDiscard};
  Trigger("CloseMap");
  ASSERT_FALSE(window_.spawn_layer().IsOpen());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Count(), 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Count(), 0);
  EXPECT_FALSE(IsEnabled("Undo"));
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Count(), 1);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Count(), 2);
  EXPECT_FALSE(IsEnabled("Redo"));

  // Spawn moves, then another view: its pins start with no history, and
  // Undo takes back the spawns' moves alone.
  OpenTheMap();
  const tarnwell::SpawnPoint as_read = window_.spawn_layer().Spawn(2);
  DragSpawn(2, MarkerOf(2) + QPoint(-30, 10));
  PinTrue(QPoint(120, 80));
  dialogs_.msgbox_answers = {toolkit::kDiscard};
  NewView();
  ASSERT_EQ(window_.pins().Count(), 0);
  EXPECT_FALSE(window_.pins().IsModified());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window_.pins().Count(), 0) << "a pin of the old view came back";
  EXPECT_FALSE(window_.pins().IsModified());
  EXPECT_FALSE(tarnwell::IsChanged(window_.spawn_layer().Spawn(2), as_read));
  EXPECT_FALSE(IsEnabled("Undo"));
}

// One who only pins finds Undo and Redo in the Edit menu, the very commands
// of the Spawns menu, by the keyboard as well.
TEST_F(PinsWindowTest, UndoAndRedoStandInTheEditMenu) {
  NewView();
  PinTrue(QPoint(40, 30));
  ASSERT_EQ(window_.pins().Count(), 1);
  auto* edit = window_.findChild<QMenu*>("EditMenu");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->actions(),
            QList<QAction*>({window_.findChild<QAction*>("Undo"),
                             window_.findChild<QAction*>("Redo")}));
  Key(Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(QApplication::activePopupWidget(), edit);
  QTest::keyClick(edit, Qt::Key_U);
  EXPECT_EQ(window_.pins().Count(), 0);
  Key(Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(QApplication::activePopupWidget(), edit);
  QTest::keyClick(edit, Qt::Key_R);
  EXPECT_EQ(window_.pins().Count(), 1);
}

// A spot under a spawn's marker is pinned from the spawn's own menu, the
// form starting with that spawn's number.
TEST_F(PinsWindowTest, ASpawnsMenuPinsTheSpotUnderItsMarker) {
  OpenTheMap();
  const QPoint at = MarkerOf(2) + QPoint(1, -1);
  QMenu* menu = RightClick(at);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "SpawnMenu");
  dialogs_.form_answers.push_back(std::vector<std::string>{"2"});
  Choose(menu, QString::fromUtf8("Pin Spawn Here\u2026"));
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].filled, std::vector<std::string>{"2"});
  ASSERT_EQ(window_.pins().Count(), 1);
  const tarnwell::SpawnPoint& spawn = window_.spawn_layer().Spawn(2);
  EXPECT_EQ(window_.pins().Pins()[0],
            (Pin{PicturePixel(at), spawn.x, spawn.y, 2}));
}

// The menu key (or Shift+F10) opens the selected spawn's own menu, so that
// Pin Spawn Here… and Set Coordinates… need no mouse.
TEST_F(PinsWindowTest, TheMenuKeyOpensTheSelectedSpawnsMenu) {
  OpenTheMap();
  SelectByKeys(2);
  ASSERT_EQ(window_.spawn_layer().Selection().Single(), 2);
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
        std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
    Key(key, modifiers);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "SpawnMenu");
    EXPECT_TRUE(menu->geometry().contains(MainPic()->mapToGlobal(MarkerOf(2)) +
                                          QPoint(2, 2)));
    menu->close();
  }
  dialogs_.form_answers.push_back(std::vector<std::string>{"2"});
  Key(Qt::Key_Menu);
  Choose(qobject_cast<QMenu*>(QApplication::activePopupWidget()),
         QString::fromUtf8("Pin Spawn Here\u2026"));
  ASSERT_EQ(window_.pins().Count(), 1);
  EXPECT_EQ(window_.pins().Pins()[0].spawn, 2);
}

// Tab goes on from the pins' table, so that the keyboard reaches the rest
// of the window with the panel open.
TEST_F(PinsWindowTest, TabLeavesThePinsTable) {
  NewView();
  PinTrue(QPoint(40, 30));
  PinTrue(QPoint(400, 300));
  auto* table = window_.findChild<QTableView*>("PinsTable");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->isVisible());
  table->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), table);
  Key(Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), table);
}

// A pin is placed and moved with the keyboard alone: Ctrl+P pins, and the
// arrows then move the pin just placed by a pixel as shown (ten with
// Shift), one undo step each, never off the picture; while spawns are
// selected the arrows stay theirs.
TEST_F(PinsWindowTest, APinIsPlacedAndMovedWithTheKeyboardAlone) {
  NewView();
  MainPic()->setFocus(Qt::TabFocusReason);
  dialogs_.form_answers.push_back(std::vector<std::string>{"-100", "200"});
  Key(Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(window_.pins().Count(), 1);
  const QPointF placed = window_.pins().Pins()[0].pixel;
  auto* table = window_.findChild<QTableView*>("PinsTable");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->currentIndex().row(), 0);
  // One pixel of the control, in the picture's own pixels.
  const PictureControl& pic = window_.main_pic();
  const double shown_x = 15.0 / pic.Width * kPictureWidth;
  const double shown_y = 15.0 / pic.Height * kPictureHeight;
  Key(Qt::Key_Right);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  const QPointF moved = window_.pins().Pins()[0].pixel;
  EXPECT_NEAR(moved.x(), placed.x() + shown_x, 1e-9);
  EXPECT_NEAR(moved.y(), placed.y() + 10 * shown_y, 1e-9);
  EXPECT_EQ(window_.pins().Pins()[0].x, -100);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NEAR(window_.pins().Pins()[0].pixel.y(), placed.y(), 1e-9);
  for (int i = 0; i < 200; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(window_.pins().Pins()[0].pixel.x(), 0);

  OpenTheMap();
  MainPic()->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_A, Qt::ControlModifier);
  ASSERT_FALSE(window_.spawn_layer().Selection().IsEmpty());
  const QPointF before = window_.pins().Pins()[0].pixel;
  Key(Qt::Key_Right);
  EXPECT_EQ(window_.pins().Pins()[0].pixel, before);
}

// Pins go only on the picture: beside it, where the control shows black, a
// right click offers no pin, and Pin Here from the keyboard pins the middle
// of the picture in view rather than the pointer's place.
TEST_F(PinsWindowTest, PinsGoOnlyOnThePicture) {
  NewView();
  for (int i = 0; i < 3; ++i) Trigger("ZoomOutM");
  const PictureControl& pic = window_.main_pic();
  ASSERT_GT(pic.Left, 15);
  ASSERT_GT(pic.Top, 15);
  const QPoint beside(1, 1);
  EXPECT_EQ(RightClick(beside), nullptr);
  MoveTo(beside);
  dialogs_.form_answers.push_back(std::vector<std::string>{"1", "2"});
  Trigger("PinHereKey");
  ASSERT_EQ(window_.pins().Count(), 1);
  EXPECT_NEAR(window_.pins().Pins()[0].pixel.x(), kPictureWidth / 2, 1e-3);
  EXPECT_NEAR(window_.pins().Pins()[0].pixel.y(), kPictureHeight / 2, 1e-3);
  // Dragged beside the picture, it stops on its edge.
  const QPoint marker(
      static_cast<int>(std::lround((pic.Left + pic.Width / 2) / 15)),
      static_cast<int>(std::lround((pic.Top + pic.Height / 2) / 15)));
  Press(Qt::LeftButton, marker);
  MoveTo(marker + QPoint(20, 20));
  MoveTo(beside);
  Release(Qt::LeftButton, beside);
  EXPECT_EQ(window_.pins().Pins()[0].pixel, QPointF(0, 0));
}

// A pin dragged onto the picture's right and bottom edges stops there, on
// the first place beside the picture, and is still pressed and dragged
// there like any pin on it.
TEST_F(PinsWindowTest, APinOnTheFarEdgesIsStillTakenThere) {
  NewView();
  for (int i = 0; i < 3; ++i) Trigger("ZoomOutM");
  const PictureControl& pic = window_.main_pic();
  dialogs_.form_answers.push_back(std::vector<std::string>{"1", "2"});
  Trigger("PinHereKey");
  ASSERT_EQ(window_.pins().Count(), 1);
  const QPoint middle(
      static_cast<int>(std::lround((pic.Left + pic.Width / 2) / 15)),
      static_cast<int>(std::lround((pic.Top + pic.Height / 2) / 15)));
  // The screen pixel on the picture's bottom-right corner, beside it.
  const QPoint corner(static_cast<int>(std::ceil((pic.Left + pic.Width) / 15)),
                      static_cast<int>(std::ceil((pic.Top + pic.Height) / 15)));
  const QPoint far = corner + QPoint(30, 30);
  ASSERT_LT(far.x(), MainPic()->width());
  ASSERT_LT(far.y(), MainPic()->height());
  Press(Qt::LeftButton, middle);
  MoveTo(middle + QPoint(20, 20));
  MoveTo(far);
  Release(Qt::LeftButton, far);
  ASSERT_EQ(window_.pins().Pins()[0].pixel,
            QPointF(kPictureWidth, kPictureHeight));

  Press(Qt::LeftButton, corner);
  MoveTo(corner - QPoint(20, 20));
  MoveTo(middle);
  Release(Qt::LeftButton, middle);
  EXPECT_LT(window_.pins().Pins()[0].pixel.x(), kPictureWidth * 0.6);
  EXPECT_LT(window_.pins().Pins()[0].pixel.y(), kPictureHeight * 0.6);
}

// The panel is made when first shown, and then shows the pins made on a
// loaded view while it was closed, and what they lack.
TEST_F(PinsWindowTest, APanelFirstShownLaterShowsThePinsMadeMeanwhile) {
  auto* panel = window_.findChild<QDockWidget*>("PinsPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(window_.findChild<QTableView*>("PinsTable"), nullptr);
  PinTrue(QPoint(40, 30));
  ASSERT_EQ(window_.pins().Count(), 1);
  ASSERT_FALSE(panel->isVisible());
  Trigger("PinsPanelToggle");
  auto* table = window_.findChild<QTableView*>("PinsTable");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(table->model()->rowCount(), 1);
  EXPECT_TRUE(Problems().startsWith("Add a pin further left or right"))
      << Problems().toStdString();
}

// The panel lists every pin with its residual, marks one more than 3
// pixels off, and centres a pin chosen in it.
TEST_F(PinsWindowTest, ThePanelShowsResidualsAndMarksAPinFarOff) {
  NewView();
  for (const QPoint corner :
       {QPoint(40, 30), QPoint(400, 300), QPoint(40, 300), QPoint(400, 30)}) {
    PinTrue(corner);
  }
  // 10 pixels off, amid four that are not: it keeps most of that.
  const QPointF at = PicturePixel(QPoint(220, 165));
  PinHere(QPoint(220, 165), Digits(TrueX(at) + 25), Digits(TrueY(at)));
  auto* table = window_.findChild<QTableView*>("PinsTable");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  ASSERT_EQ(table->model()->rowCount(), 5);
  const auto cell = [&](int row, int column) {
    return table->model()->index(row, column).data().toString();
  };
  EXPECT_TRUE(cell(4, PinsTableModel::kPixels)
                  .endsWith(QString::fromUtf8(" \u2190 off")))
      << cell(4, PinsTableModel::kPixels).toStdString();
  for (int row = 0; row < 4; ++row) {
    EXPECT_FALSE(cell(row, PinsTableModel::kPixels)
                     .endsWith(QString::fromUtf8(" \u2190 off")))
        << cell(row, PinsTableModel::kPixels).toStdString();
  }
  EXPECT_NEAR(cell(4, PinsTableModel::kDx).toDouble(), 20, 0.01);
  // The row chosen with the keyboard, and Enter, as a double-click does.
  table->setFocus();
  QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(table->currentIndex().row(), 4);
  QTest::keyClick(table, Qt::Key_Return);
  const PictureControl& pic = window_.main_pic();
  const double pin_x = pic.Left + at.x() / kPictureWidth * pic.Width;
  EXPECT_NEAR(pin_x / 15, MainPic()->width() / 2.0, 1);
}

// Places on the picture are shown to a hundredth of a pixel, in the panel
// and in the forms, so that the panel's residuals and distances show beside
// them at the dock's own width; the pins keep every digit.
TEST_F(PinsWindowTest, PixelsAreShownToAHundredthAndThePanelShowsEveryColumn) {
  NewView();
  // Pixels of the control that fall between the picture's own pixels.
  const std::vector<QPoint> spots = {QPoint(41, 31), QPoint(401, 301),
                                     QPoint(43, 299)};
  for (const QPoint spot : spots) PinTrue(spot);
  const QPointF first = PicturePixel(spots[0]);
  ASSERT_NE(first.x(), std::round(first.x() * 100) / 100);
  EXPECT_EQ(window_.pins().Pins()[0].pixel, first);
  ASSERT_EQ(dialogs_.calls.size(), spots.size());
  EXPECT_EQ(dialogs_.calls[0].text,
            "World X and Y at pixel " +
                QString::number(first.x(), 'f', 2).toStdString() + ", " +
                QString::number(first.y(), 'f', 2).toStdString() +
                " of the picture");

  auto* table = window_.findChild<QTableView*>("PinsTable");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->isVisible());
  QAbstractItemModel& model = *table->model();
  EXPECT_EQ(model.index(0, PinsTableModel::kPx).data().toString(),
            QString::number(first.x(), 'f', 2));
  EXPECT_EQ(model.index(0, PinsTableModel::kPy).data().toString(),
            QString::number(first.y(), 'f', 2));
  // The distance and the residuals show inside the table as the dock
  // opens.
  for (const int column :
       {PinsTableModel::kPixels, PinsTableModel::kDx, PinsTableModel::kDy}) {
    EXPECT_FALSE(model.index(0, column).data().toString().isEmpty());
    EXPECT_LE(
        table->columnViewportPosition(column) + table->columnWidth(column),
        table->viewport()->width())
        << model.headerData(column, Qt::Horizontal).toString().toStdString();
  }
  if (const char* shot = std::getenv("PINS_PANEL_SHOT")) {
    window_.grab().save(QString::fromLocal8Bit(shot));
  }
}

// A view loaded with a pins file beside it shows them; one that cannot be
// read is named, and the view loads all the same.
TEST_F(PinsWindowTest, LoadingAViewShowsThePinsBesideIt) {
  QFile pins(dir_.filePath("grey.pins.csv"));
  ASSERT_TRUE(pins.open(QIODevice::WriteOnly));
  pins.write("px,py,x,y,spawn\n100,200,-1750,-1000,\n");
  pins.close();
  LoadView("grey.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
  EXPECT_TRUE(dialogs_.messages().empty());
  ASSERT_EQ(window_.pins().Count(), 1);
  EXPECT_EQ(window_.pins().Pins()[0].pixel, QPointF(100, 200));
  EXPECT_FALSE(window_.pins().IsModified());

  ASSERT_TRUE(pins.open(QIODevice::WriteOnly));
  pins.write("px,py,x,y,spawn\n100,2OO,-1750,-1000,\n");
  pins.close();
  LoadView("grey.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages()[0],
            "The pins of this map view could not be read from " +
                dir_.filePath("grey.pins.csv").toStdString() +
                ": line 2, column 2 (py): \"2OO\" is not a number (use \".\" "
                "as the decimal point and no digit grouping, as in "
                "1234.5)\r\nThe view is loaded without them.");
  EXPECT_EQ(window_.readout_mode(), kReadoutLive);
  EXPECT_EQ(window_.pins().Count(), 0);
}

// A loaded view refined with pins is written over, asking first when
// another program changed it meanwhile.
TEST_F(PinsWindowTest, SavingARefinedViewAsksWhenItChangedOnDisk) {
  PinTrue(QPoint(40, 30));
  PinTrue(QPoint(400, 300));
  const QString view = dir_.filePath("grey.mvf");
  QFile file(view);
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("<!-- theirs -->");
  file.close();
  QFile disk(view);
  ASSERT_TRUE(disk.open(QIODevice::ReadOnly));
  const QByteArray theirs = disk.readAll();
  disk.close();
  dialogs_.msgbox_answers.push_back(toolkit::kNo);
  Trigger("SaveMapView");
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages()[0].rfind(
                "The map view on disk has changed since it was loaded or last "
                "saved.",
                0),
            0u);
  EXPECT_TRUE(window_.pins().IsModified());
  ASSERT_TRUE(disk.open(QIODevice::ReadOnly));
  EXPECT_EQ(disk.readAll(), theirs);
  disk.close();
  dialogs_.msgbox_answers.push_back(toolkit::kYes);
  Trigger("SaveMapView");
  EXPECT_FALSE(window_.pins().IsModified());
  EXPECT_EQ(Numbers(view), MaptoolFit(view));
  EXPECT_TRUE(QFileInfo::exists(dir_.filePath("grey.pins.csv")));
  // Saved: the next save asks nothing.
  PinTrue(QPoint(200, 100));
  dialogs_.calls.clear();
  Trigger("SaveMapView");
  EXPECT_TRUE(dialogs_.messages().empty());
}

// Pins on disk that are not the ones shown are not written over unasked: a
// file that could not be read when the view was loaded, or one that another
// program wrote since. Once saved, the file is the window's own again.
TEST_F(PinsWindowTest, SavingOverPinsThatAreNotShownAsksFirst) {
  const QString pins_path = dir_.filePath("grey.pins.csv");
  const auto write = [&](const QByteArray& text) {
    QFile file(pins_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  const auto read = [&] {
    QFile file(pins_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray one_pin = "px,py,x,y,spawn\n100,200,-1750,-1000,\n";
  const struct {
    const char* what;
    QByteArray at_load;
    QByteArray later;  // written by another program after the load
  } cases[] = {
      {"unreadable when loaded", "px,py,x,y,spawn\n1,2,abc,4,\n", {}},
      {"changed since loaded", one_pin, one_pin + "300,400,-1000,-500,\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.at_load);
    LoadView("grey.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
    if (!c.later.isEmpty()) write(c.later);
    const QByteArray theirs = read();
    PinTrue(QPoint(40, 30));
    dialogs_.calls.clear();
    dialogs_.msgbox_answers.push_back(toolkit::kNo);
    Trigger("SaveMapView");
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0],
              "The pins file " + pins_path.toStdString() +
                  " holds pins that are not shown here: it could not be read "
                  "when the view was loaded, or another program has written "
                  "it since.\r\nWrite over it? The pins in it would be "
                  "lost.");
    EXPECT_EQ(read(), theirs);
    EXPECT_TRUE(window_.pins().IsModified());
    dialogs_.msgbox_answers.push_back(toolkit::kYes);
    Trigger("SaveMapView");
    EXPECT_FALSE(window_.pins().IsModified());
    EXPECT_EQ(read(), PinsFileText(window_.pins().Pins()));
    PinTrue(QPoint(200, 100));
    dialogs_.calls.clear();
    Trigger("SaveMapView");
    EXPECT_TRUE(dialogs_.messages().empty());
  }
}

// Save on the way out saves what it can: a loaded view keeps its own numbers
// while its pins fix none, and is saved with them beside it, spawns and all;
// a new picture's pins that fix no view are said to, and the window stays.
TEST_F(PinsWindowTest, SaveOnTheWayOutSavesALoadedViewWhoseOnePinFixesNothing) {
  LoadView("grey.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
  OpenTheMap();
  PinTrue(QPoint(40, 30));
  DragSpawn(1, MarkerOf(1) + QPoint(25, 5));
  ASSERT_TRUE(window_.spawn_layer().IsModified());
  ASSERT_FALSE(window_.pins().Fit().usable());
  EXPECT_TRUE(IsEnabled("SaveMapView"));
  dialogs_.calls.clear();
  dialogs_.msgbox_answers = {toolkit::kSave};
  Trigger("Exit");
  ASSERT_EQ(dialogs_.messages().size(), 1u) << dialogs_.messages().back();
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_FALSE(window_.pins().IsModified());
  EXPECT_TRUE(dialogs_.ended());
  EXPECT_EQ(Numbers(dir_.filePath("grey.mvf")),
            (std::array<QString, 4>{
                QString::number(kWorldWidth), QString::number(kWorldHeight),
                QString::number(kOffsetX), QString::number(kOffsetY)}));
  EXPECT_TRUE(QFileInfo::exists(dir_.filePath("grey.pins.csv")));
}

TEST_F(PinsWindowTest, SaveOnTheWayOutSaysWhyANewPicturesPinsSaveNothing) {
  NewView();
  PinTrue(QPoint(40, 30));
  dialogs_.msgbox_answers = {toolkit::kSave};
  Trigger("Exit");
  ASSERT_EQ(dialogs_.messages().size(), 2u);
  EXPECT_TRUE(dialogs_.messages()[1].starts_with(
      "The pins give no map view to save yet: "))
      << dialogs_.messages()[1];
  EXPECT_FALSE(dialogs_.ended());
  EXPECT_TRUE(window_.pins().IsModified());
}

enum class Way { kExit, kClose, kLoadMapView, kNewMapView };
enum class Answer { kSave, kDiscard, kCancel };

// Every way out asks about unsaved pins, and does as the answer says; with
// unsaved spawns too, one question names both.
TEST_F(PinsWindowTest, UnsavedPinsAreAskedAboutOnEveryWayOut) {
  for (const Way way :
       {Way::kExit, Way::kClose, Way::kLoadMapView, Way::kNewMapView}) {
    for (const Answer answer :
         {Answer::kCancel, Answer::kDiscard, Answer::kSave}) {
      for (const bool with_spawns : {false, true}) {
        SCOPED_TRACE(static_cast<int>(way) * 100 +
                     static_cast<int>(answer) * 10 + with_spawns);
        if (window_.pins().IsModified()) {
          dialogs_.msgbox_answers = {toolkit::kDiscard};
        }
        NewView();
        if (with_spawns) OpenTheMap();
        PinTrue(QPoint(40, 30));
        PinTrue(QPoint(400, 300));
        if (with_spawns) DragSpawn(1, MarkerOf(1) + QPoint(25, 5));
        const QString saved = dir_.filePath("asked.mvf");
        QFile::remove(saved);
        dialogs_.calls.clear();
        dialogs_.end_count = 0;
        dialogs_.msgbox_answers.push_back(
            answer == Answer::kSave      ? toolkit::kSave
            : answer == Answer::kDiscard ? toolkit::kDiscard
                                         : toolkit::kCancel);
        dialogs_.form_answers.push_back(std::vector<std::string>{"Asked"});
        dialogs_.save_answers.push_back(saved.toStdString());
        switch (way) {
          case Way::kExit:
            Trigger("Exit");
            break;
          case Way::kClose:
            window_.close();
            break;
          case Way::kLoadMapView:
            dialogs_.open_answers.push_back(
                dir_.filePath("grey.mvf").toStdString());
            Trigger("LoadMapView");
            break;
          case Way::kNewMapView:
            dialogs_.open_answers.push_back(
                dir_.filePath("grey.png").toStdString());
            Trigger("NewMapView");
            break;
        }
        ASSERT_FALSE(dialogs_.messages().empty());
        const bool asks_both =
            with_spawns && (way == Way::kExit || way == Way::kClose);
        EXPECT_EQ(dialogs_.messages()[0],
                  asks_both ? "The map view grey and the spawns of five.map "
                              "have changes that are not saved.\r\nSave them?"
                            : "The map view grey has changes that are not "
                              "saved.\r\nSave them?");
        const bool goes_on = answer != Answer::kCancel;
        const bool is_ending = way == Way::kExit || way == Way::kClose;
        EXPECT_EQ(dialogs_.ended(), goes_on && is_ending);
        EXPECT_EQ(QFileInfo::exists(saved), answer == Answer::kSave);
        if (answer == Answer::kCancel || is_ending) {
          EXPECT_EQ(window_.pins().Count(), 2);
          EXPECT_EQ(window_.pins().IsModified(), answer != Answer::kSave);
        } else {
          // The next view came: a new picture without pins, or the grey
          // view with none beside it.
          EXPECT_EQ(window_.pins().Count(), 0);
        }
        if (with_spawns && asks_both) {
          EXPECT_EQ(window_.spawn_layer().IsModified(),
                    answer != Answer::kSave);
        }
        if (!window_.isVisible()) {
          window_.show();
          ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        }
        // Whatever is still unsaved goes without a question.
        dialogs_.msgbox_answers = {toolkit::kDiscard};
        if (window_.spawn_layer().IsOpen()) Trigger("CloseMap");
        dialogs_.msgbox_answers.clear();
        dialogs_.form_answers.clear();
        dialogs_.save_answers.clear();
        dialogs_.open_answers.clear();
      }
    }
  }
}

}  // namespace
}  // namespace coord_finder::testing
