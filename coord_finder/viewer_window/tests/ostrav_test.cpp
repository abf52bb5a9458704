/*
 * Tests for the map-view window: loading a view file, sizing the picture and the window, zooming,
 * panning, the coordinate readout, Find Cord, pins, drops, shortcuts and ending the program. Each
 * test gets a fresh window wired to a scripted dialogs stub, so every file dialog, input box and
 * message box is answered from a queue and recorded for checking. Geometry is checked in twips,
 * where 15 twips make one pixel, so 7000 twips wide shows as 467 pixels. Readout values are
 * rebuilt from the view's world size and offset, for example 4000 * (twips / width) - 2000 for X.
 */
#include "coord_finder/viewer_window/ostrav.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResource>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "coord_finder/map_view/zoom.h"
#include "coord_finder/viewer_window/image_control.h"
#include "coord_finder/viewer_window/startup_picture.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "toolkit/core/conversions.h"
#include "toolkit/qt/testing/drops.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

// A 1600 x 1200 picture: red on its left half, blue on its right.
QImage HalvesPicture() {
  // Columns 0 to 799 are red and the rest stay blue, so when the picture is stretched to 7000
  // twips the colour boundary falls at 3500 twips, about pixel 233.
  QImage image(1600, 1200, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < 800; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  }
  return image;
}

// Owns a temporary folder, a scripted dialogs stub and one window built on that stub; most tests
// load a view through the window's own Load Map View action.
class OstravTest : public ::testing::Test {
 protected:
  // The picture is saved before anything is shown because every view file written later names
  // isle.png. Waiting for the window to be exposed lets mapTo, grabs and mouse input use its real
  // on-screen geometry.
  void SetUp() override {
    ASSERT_TRUE(HalvesPicture().save(dir_.filePath("isle.png")));
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // The numbers are pasted raw inside the struct element, so a caller can leave a field out or
  // give it letters to build a broken view. It uses EXPECT rather than ASSERT because gtest's
  // fatal assertions only compile in functions returning void.
  QString WriteMapView(const QString& name, const QString& numbers,
                       const QString& picture = "isle.png") {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<mapview>\n <struct>\n  <name>Isle</name>\n  <pic>" + picture +
                "</pic>\n  " + numbers + "\n </struct>\n</mapview>\n")
                   .toUtf8());
    return path;
  }

  // A 4000 by 3000 world offset by 2000 and 1500, so the readout runs from -2000 to 2000 across
  // and from -1500 to 1500 down.
  QString Sample() {
    return WriteMapView("isle.mvf",
                        "<w>4000</w><h>3000</h><x>2000</x><y>1500</y>");
  }

  void Load(const QString& path) {
    // The answer is queued before the action fires, so the stubbed open dialog returns this path.
    // With nothing queued, the same action behaves as a cancelled dialog.
    dialogs_.open_answers.push_back(path.toStdString());
    Trigger("LoadMapView");
  }

  void Trigger(const char* action) { testing::TriggerAsUser(window_, action); }

  QWidget* Widget(const char* name) {
    return window_.findChild<QWidget*>(name);
  }
  QString Text(const char* box) {
    return window_.findChild<QLineEdit*>(box)->text();
  }
  QWidget* MainPic() { return Widget("MainPic"); }

  // Mouse input at a pixel of the picture control, sent through the window
  // as the platform would. QTest takes (0, 0) for "the centre", so the
  // control's own corner pixel is avoided.
  QPoint InWindow(QPoint pixel) { return MainPic()->mapTo(&window_, pixel); }
  void MoveTo(QPoint pixel) {
    QTest::mouseMove(window_.windowHandle(), InWindow(pixel));
  }
  void Press(Qt::MouseButton button, QPoint pixel) {
    QTest::mousePress(window_.windowHandle(), button, {}, InWindow(pixel));
  }
  void Release(Qt::MouseButton button, QPoint pixel) {
    QTest::mouseRelease(window_.windowHandle(), button, {}, InWindow(pixel));
  }
  void DoubleClick(QPoint pixel) {
    QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {},
                       InWindow(pixel));
  }
  // The wheel turned by `eighths` of a degree (120 a notch, positive away
  // from the user) with the pointer at a pixel of the picture control.
  void Wheel(QPoint pixel, int eighths) {
    // Pixel delta is left null and the angle delta carries the turn on the vertical axis only, so
    // the window sees a plain wheel rather than a touchpad scroll.
    QWheelEvent wheel(QPointF(pixel), QPointF(MainPic()->mapToGlobal(pixel)),
                      QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers straight to the picture control and returns once it is handled, so a test
    // can read the geometry on the next line.
    QCoreApplication::sendEvent(MainPic(), &wheel);
  }
  // The folder the next Load Map View's dialog is asked to start in.
  static std::string NextDialogFolder(Ostrav& window,
                                      toolkit::ScriptedDialogs& dialogs) {
    // Earlier calls are dropped so that index 0 is this dialog. No answer is queued, so the dialog
    // is cancelled and only the folder it was asked to start in is kept.
    dialogs.calls.clear();
    window.findChild<QAction*>("LoadMapView")->trigger();
    EXPECT_EQ(dialogs.calls.size(), 1u);
    return dialogs.calls.empty() ? "?" : dialogs.calls[0].folder;
  }

  // Members are built in declaration order and destroyed in reverse: window_ holds dialogs_ by
  // reference, so the window must be declared after the stub and is torn down before it.
  QTemporaryDir dir_;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
  Ostrav window_{dialogs_};
};

TEST_F(OstravTest, StartsWithTheStartUpPictureAndAllMenus) {
  EXPECT_EQ(window_.windowTitle(), "Coordinates V.4.1.12 By Zorvald");
  // 4260 by 5070 twips are 284 by 338 pixels. The height is checked exactly below, while the width
  // may grow past 284 to fit the menus.
  EXPECT_EQ(window_.outer_width(), 4260);
  EXPECT_EQ(window_.outer_height(), 5070);
  // 4260 twips wide, or as wide as the menu bar needs to show every menu
  // on itself, none behind its extension button.
  EXPECT_EQ(window_.frameGeometry().height(), 338);
  EXPECT_GE(window_.frameGeometry().width(), 284);
  // Qt's menu bar shows this extension button only when some menus do not fit, so finding it
  // hidden means all eight menus are on the bar itself.
  auto* extension = window_.menuBar()->findChild<QWidget*>(
      QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(extension, nullptr);
  EXPECT_FALSE(extension->isVisible());
  EXPECT_EQ(window_.readout_mode(), kReadoutOff);
  EXPECT_EQ(window_.drag().Dragging, 0);

  // Until a view loads, the start-up picture fills a 284 pixel square at the client's corner.
  auto* bg = window_.findChild<ImageControl*>("Bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->isVisible());
  EXPECT_EQ(QImageReader(":/viewer/startup.jpg").size(), QSize(1600, 1200));
  EXPECT_EQ(bg->picture().size(), QSize(284, 284));
  // The pre-decoded copy shows exactly what decoding the JPEG would.
  const QImage decoded =
      DecodeStartupPicture(":/viewer/startup.jpg", QSize(284, 284));
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(bg->picture().convertToFormat(decoded.format()), decoded);
  EXPECT_EQ(StartupPicture(QSize(284, 284)), decoded);
  // Drawn from the program's own bytes, not a copy of them.
  EXPECT_EQ(StartupPicture(QSize(284, 284)).constBits(),
            QResource(":/viewer/startup.pixels").data() + 16);
  EXPECT_EQ(StartupPicture(QSize(568, 568)),
            DecodeStartupPicture(":/viewer/startup.jpg", QSize(568, 568)));
  EXPECT_EQ(bg->geometry(), QRect(0, 0, 284, 284));
  // The readout boxes, their labels and the find marker all wait for a loaded view.
  for (const char* hidden : {"TxtX", "TxtY", "Lbl1", "Lbl2", "FindShape"}) {
    EXPECT_FALSE(Widget(hidden)->isVisible()) << hidden;
  }
  EXPECT_EQ(Widget("TxtX")->geometry(), QRect(32, 8, 73, 21));
  EXPECT_EQ(Widget("TxtY")->geometry(), QRect(136, 8, 73, 21));

  // Stacking order, bottom first.
  const char* const order[] = {"Bg",      "MainPic",   "Lbl2", "Lbl1",
                               "TempPic", "FindShape", "TxtY", "TxtX"};
  // For widgets, Qt keeps a parent's children list in stacking order, with raise() moving a child
  // to the end. Rising indices therefore mean each name sits above the one before it.
  const QObjectList children = Widget("client")->children();
  int last = -1;
  for (const char* name : order) {
    const int index = static_cast<int>(children.indexOf(Widget(name)));
    EXPECT_GT(index, last) << name;
    last = index;
  }
  for (const char* name : order) {
    EXPECT_FALSE(Widget(name)->accessibleName().isEmpty()) << name;
  }

  QStringList bar;
  for (QAction* action : window_.menuBar()->actions()) {
    bar << action->iconText();
  }
  // Top-level entries are compared by their icon text, in the order they appear.
  EXPECT_EQ(bar, QStringList({"File", "Edit", "ZoomIn", "ZoomOut",
                              "FitInWindow", "Find Cord", "Spawns", "Pins"}));
  const std::pair<const char*, QStringList> shortcuts[] = {
      {"LoadMapView", {"Ctrl+O"}},
      {"Exit", {}},
      {"ZoomInM", {"Ctrl++", "Ctrl+="}},
      {"ZoomOutM", {"Ctrl+-"}},
      {"Fit", {"Ctrl+0"}},
      {"FindCord", {}},
  };
  // Each action must be enabled and carry exactly these key sequences in portable text. Zoom in
  // answers to both Ctrl++ and Ctrl+=, so it works with or without Shift.
  for (const auto& [name, keys] : shortcuts) {
    QAction* action = window_.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_TRUE(action->isEnabled()) << name;
    QStringList shown;
    for (const QKeySequence& key : action->shortcuts()) {
      shown << key.toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(shown, keys) << name;
  }

  // No map view yet: the pointer shows nothing, Find Cord asks nothing.
  MoveTo(QPoint(50, 50));
  // With no view loaded, moving the pointer leaves the readout empty, and Find Cord opens no input
  // box and does not end the program.
  EXPECT_TRUE(Text("TxtX").isEmpty());
  Trigger("FindCord");
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_FALSE(dialogs_.ended());
}

// Before a picture of its own the window takes no pins, and says so
// instead of what a fit would lack.
// The window starts centred on the screen's room at the size it shows at,
// grown past the 284 pixels asked for so that every menu shows.
TEST_F(OstravTest, StartsCentredAtItsOwnSize) {
  // A tolerance of one pixel allows for rounding when an odd-sized room is halved.
  const QRect outer = window_.frameGeometry();
  EXPECT_GT(outer.width(), 284);
  const QRectF screen = window_.screen()->availableGeometry();
  const QPointF centre = QRectF(outer).center();
  EXPECT_LE(std::abs(centre.x() - screen.center().x()), 1) << outer.x();
  EXPECT_LE(std::abs(centre.y() - screen.center().y()), 1) << outer.y();
}

TEST_F(OstravTest, PinsWaitForAPicture) {
  // Pin Here stays disabled and the panel explains the absence of a picture. Once a view loads,
  // the action is enabled and the panel turns to what fitting still needs.
  QAction* pin_here = window_.findChild<QAction*>("PinHereKey");
  ASSERT_NE(pin_here, nullptr);
  EXPECT_FALSE(pin_here->isEnabled());
  Trigger("PinsPanelToggle");
  auto* problems = window_.findChild<QLabel*>("PinsProblems");
  ASSERT_NE(problems, nullptr);
  EXPECT_TRUE(problems->isVisible());
  EXPECT_EQ(problems->text(),
            QString::fromUtf8("No picture to pin yet: choose File > New Map "
                              "View\u2026 or File > Load Map View."));
  Load(Sample());
  EXPECT_TRUE(pin_here->isEnabled());
  EXPECT_TRUE(problems->text().startsWith("Add a pin to fix X"))
      << problems->text().toStdString();
}

TEST_F(OstravTest, LoadingSizesPictureAndWindow) {
  Load(Sample());
  ASSERT_FALSE(dialogs_.ended());
  // The filter is given as a description and a pattern separated by a bar.
  EXPECT_EQ(dialogs_.calls.at(0).text, "MapView Files (*.mvf)|*.mvf");
  const PictureControl& pic = window_.main_pic();
  EXPECT_EQ(pic.Left, 0);
  EXPECT_EQ(pic.Top, 0);
  // The 1600 by 1200 picture fitted 7000 twips wide keeps its 4:3 ratio: 7000 * 1200 / 1600 =
  // 5250.
  EXPECT_EQ(pic.Width, 7000);
  EXPECT_EQ(pic.Height, 5250);
  EXPECT_EQ(window_.outer_width(), 7000);
  // The outer height is the picture's 5250 twips plus 810 twips for the frame and the menu bar.
  EXPECT_EQ(window_.outer_height(), 6060);
  // 7000 / 15 = 466.7 rounds up to 467 pixels, and 6060 / 15 = 404.
  EXPECT_EQ(window_.frameGeometry().size(), QSize(467, 404));
  EXPECT_EQ(window_.windowTitle(), "Ostravel: Isle");
  EXPECT_EQ(window_.readout_mode(), kReadoutLive);
  EXPECT_FALSE(Widget("Bg")->isVisible());
  for (const char* shown : {"TxtX", "TxtY", "Lbl1", "Lbl2"}) {
    EXPECT_TRUE(Widget(shown)->isVisible()) << shown;
  }
  // Drawn stretched: red left half, blue right half.
  const QImage shot = MainPic()->grab().toImage();
  // Pixel 100 is well left of the boundary near 233 and pixel 400 well right of it.
  EXPECT_EQ(shot.pixelColor(100, 200), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(400, 200), QColor(0, 0, 255));
}

TEST_F(OstravTest, ReadoutFollowsThePointerAndFreezes) {
  Load(Sample());
  MoveTo(QPoint(0, 1));  // left edge
  // Pixel 0 is twip 0 of a picture at Left 0, so 4000 * 0 - 2000 = -2000.
  EXPECT_EQ(Text("TxtX"), toolkit::NumberToText(-2000));
  MoveTo(QPoint(1, 0));  // top edge
  EXPECT_EQ(Text("TxtY"), toolkit::NumberToText(-1500));

  // A double click toggles between frozen and live: while frozen, moves leave the boxes unchanged,
  // and a second double click resumes following.
  DoubleClick(QPoint(300, 200));
  EXPECT_EQ(window_.readout_mode(), kReadoutFrozen);
  const QString frozen = Text("TxtX");
  MoveTo(QPoint(200, 100));
  EXPECT_EQ(Text("TxtX"), frozen);

  DoubleClick(QPoint(310, 210));
  EXPECT_EQ(window_.readout_mode(), kReadoutLive);
  MoveTo(QPoint(200, 100));
  EXPECT_NE(Text("TxtX"), frozen);

  // Loading again makes a frozen readout live.
  DoubleClick(QPoint(320, 220));
  Load(Sample());
  EXPECT_EQ(window_.readout_mode(), kReadoutLive);
}

TEST_F(OstravTest, ReadoutShowsTheLastOfQueuedMoves) {
  Load(Sample());
  // Two moves waiting at once: the first one's handler lets the second be
  // handled before it computes, and must not then write its older position.
  for (const QPoint pixel : {QPoint(100, 50), QPoint(300, 250)}) {
    // Both events are queued before either runs, so a single processEvents delivers them back to
    // back. The readout must end on the second position.
    QCoreApplication::postEvent(
        MainPic(), new QMouseEvent(QEvent::MouseMove, QPointF(pixel),
                                   QPointF(MainPic()->mapToGlobal(pixel)),
                                   Qt::NoButton, Qt::NoButton, Qt::NoModifier));
  }
  QCoreApplication::processEvents();
  // Pixel 300, 250 is x 4500, y 3750 twips on the 7000 x 5250 picture.
  EXPECT_EQ(Text("TxtX"),
            toolkit::NumberToText(4000.0 * (4500.0f / 7000.0f) - 2000));
  EXPECT_EQ(Text("TxtY"),
            toolkit::NumberToText(3000.0 * (3750.0f / 5250.0f) - 1500));
}

TEST_F(OstravTest, ShowingAgainKeepsTheSizeTheUserGaveTheWindow) {
  Load(Sample());
  // 90 by 60 pixels larger than the size the load set, standing in for a resize by the user.
  const QSize by_hand = window_.size() + QSize(90, 60);
  window_.resize(by_hand);
  window_.hide();
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  EXPECT_EQ(window_.size(), by_hand);

  // Minimising and restoring must not reapply the loaded size either; only a new load does.
  window_.showMinimized();
  window_.showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  EXPECT_EQ(window_.size(), by_hand);

  // Loading sets the size again.
  Load(Sample());
  EXPECT_EQ(window_.frameGeometry().size(), QSize(467, 404));
}

TEST_F(OstravTest, ReadoutRoundsTheFractionToSinglePrecision) {
  Load(WriteMapView("tenth.mvf", "<w>1000</w><h>1000</h><x>0</x><y>0</y>"));
  Trigger("ZoomInM");  // picture at -350, 7700 wide: pixel 28 is a tenth
  MoveTo(QPoint(28, 1));
  // Pixel 28 is 420 twips, and 420 + 350 = 770 twips into the picture. The fraction 770 / 7700 is
  // 0.1 in float, which is 0.100000001490116, and times 1000 gives the expected value.
  EXPECT_EQ(Text("TxtX"), toolkit::NumberToText(100.00000149011612));
}

TEST_F(OstravTest, ZoomStepsAndFitAfterZoomAndDrag) {
  Load(Sample());
  Trigger("ZoomInM");
  // One step in multiplies the size by 1.1 about the picture's centre: 7000 becomes 7700 and Left
  // drops by half the 700 gained, to -350.
  EXPECT_EQ(window_.main_pic().Left, -350);
  EXPECT_EQ(window_.main_pic().Width, 7700);
  Trigger("ZoomOutM");
  // One step out multiplies by 0.9 about the same centre at 3500 twips: 7700 becomes 6930, and
  // 3500 - 3465 = 35.
  EXPECT_EQ(window_.main_pic().Left, 35);
  EXPECT_EQ(window_.main_pic().Width, 6930);

  Trigger("ZoomInM");
  // The picture is zoomed, panned and marked so that Fit has each kind of change to undo.
  Press(Qt::LeftButton, QPoint(100, 100));
  MoveTo(QPoint(160, 80));
  Release(Qt::LeftButton, QPoint(160, 80));
  dialogs_.input_answers = {"0", "0"};
  Trigger("FindCord");
  ASSERT_TRUE(window_.find_shape().Visible);
  // Fit restores the loaded geometry and window size and hides the find marker.
  Trigger("Fit");
  EXPECT_EQ(window_.main_pic().Left, 0);
  EXPECT_EQ(window_.main_pic().Top, 0);
  EXPECT_EQ(window_.main_pic().Width, 7000);
  EXPECT_EQ(window_.main_pic().Height, 5250);
  EXPECT_FALSE(Widget("FindShape")->isVisible());
  EXPECT_EQ(window_.outer_width(), 7000);
  EXPECT_EQ(window_.outer_height(), 6060);
}

TEST_F(OstravTest, RightButtonDragsAndAnyReleaseEndsIt) {
  Load(Sample());
  Press(Qt::RightButton, QPoint(100, 100));
  // Pressing the right button also starts a drag, which Dragging reports as 1.
  EXPECT_EQ(window_.drag().Dragging, 1);
  MoveTo(QPoint(130, 90));
  // The move is +30 and -10 pixels, which is +450 and -150 twips.
  EXPECT_EQ(window_.main_pic().Left, 450);
  EXPECT_EQ(window_.main_pic().Top, -150);
  Release(Qt::RightButton, QPoint(130, 90));
  EXPECT_EQ(window_.drag().Dragging, 0);
  // After release, moves no longer pan the picture.
  MoveTo(QPoint(140, 95));
  EXPECT_EQ(window_.main_pic().Left, 450);
  // The readout counts from the moved picture: pixel 130 is x 1500.
  MoveTo(QPoint(130, 60));
  EXPECT_EQ(Text("TxtX"),
            toolkit::NumberToText(4000.0 * (1500.0f / 7000.0f) - 2000));
}

TEST_F(OstravTest, FindCordAfterAPanAndWithLetters) {
  Load(Sample());
  Press(Qt::LeftButton, QPoint(100, 100));
  MoveTo(QPoint(120, 110));
  Release(Qt::LeftButton, QPoint(120, 110));
  // A left drag of 20 pixels across is 300 twips.
  ASSERT_EQ(window_.main_pic().Left, 300);

  dialogs_.calls.clear();
  dialogs_.input_answers = {"-2000", "-1500"};
  Trigger("FindCord");
  // World -2000, -1500 is the picture's own corner, now at 300, 150 twips in the window. The 17
  // pixel marker is 255 twips, so half of it, 127.5, is taken off to centre it there.
  EXPECT_EQ(window_.find_shape().Left, 300 - 127.5);
  EXPECT_EQ(window_.find_shape().Top, 150 - 127.5);
  EXPECT_TRUE(Widget("FindShape")->isVisible());
  EXPECT_EQ(Widget("FindShape")->geometry().size(), QSize(17, 17));

  // A pan leaves the marker where it is in the window.
  Press(Qt::LeftButton, QPoint(200, 200));
  MoveTo(QPoint(150, 150));
  Release(Qt::LeftButton, QPoint(150, 150));
  EXPECT_TRUE(Widget("FindShape")->isVisible());
  EXPECT_EQ(window_.find_shape().Left, 300 - 127.5);

  dialogs_.calls.clear();
  // X gets letters: Y is still asked, as the two recorded calls show, and the marker stays where
  // it was.
  dialogs_.input_answers = {"west", "10"};
  Trigger("FindCord");
  ASSERT_EQ(dialogs_.calls.size(), 2u);
  EXPECT_EQ(dialogs_.calls[1].text, "Y Cord");
  EXPECT_EQ(window_.find_shape().Left, 300 - 127.5);
}

TEST_F(OstravTest, DialogCancelledOrMissingFileChangesNothing) {
  Load(Sample());
  dialogs_.input_answers = {"0", "0"};
  Trigger("FindCord");
  dialogs_.calls.clear();

  // With no path queued the open dialog is cancelled, and the marker from Find Cord stays.
  Trigger("LoadMapView");  // cancelled: no answer scripted
  EXPECT_TRUE(Widget("FindShape")->isVisible());
  Load(dir_.filePath("nowhere.mvf"));
  // A missing file gets its own exclamation box and the program keeps running.
  ASSERT_EQ(dialogs_.messages(),
            std::vector<std::string>{"File does not exist"});
  EXPECT_EQ(dialogs_.calls.back().title, "File not Found");
  EXPECT_EQ(dialogs_.calls.back().buttons, toolkit::kExclamation);
  EXPECT_TRUE(Widget("FindShape")->isVisible());
  EXPECT_FALSE(dialogs_.ended());

  // Any name is loaded, whatever it ends in; loading hides the marker.
  QFile::copy(Sample(), dir_.filePath("isle.xml"));
  // The name ends in .xml, yet the file loads like any view.
  Load(dir_.filePath("isle.xml"));
  EXPECT_FALSE(dialogs_.ended());
  EXPECT_FALSE(Widget("FindShape")->isVisible());
}

TEST_F(OstravTest, FailedLoadsShowTheirMessageAndEnd) {
  // A picture 1 x 1000 pixels would need a window taller than any screen
  // shows (466,667 pixels at 7000 twips wide).
  ASSERT_TRUE(
      QImage(1, 1000, QImage::Format_RGB32).save(dir_.filePath("strip.png")));
  // The header claims 60000 by 60000 pixels but only four bytes of data follow.
  QFile huge(dir_.filePath("huge.ppm"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  huge.write("P6\n60000 60000\n255\nxxxx");
  huge.close();
  const QString numbers = "<w>4000</w><h>3000</h><x>2000</x><y>1500</y>";
  struct Case {
    QString path;
    const char* message;
  };
  // Broken numbers give the database message, a picture that cannot be read gives the message
  // about the file inside, and a picture that loads but cannot be shown gives the unknown error.
  const Case cases[] = {
      {WriteMapView("bad.mvf", "<w>4000</w>"), "Error Loading DataBase File"},
      {WriteMapView("letters.mvf", "<w>wide</w><h>3000</h><x>2</x><y>1</y>"),
       "Error Loading DataBase File"},
      {WriteMapView("flat.mvf", "<w>4000</w><h>0</h><x>2</x><y>1</y>"),
       "Error Loading DataBase File"},
      {WriteMapView("nopic.mvf", numbers, "none.png"),
       "Error Loading File In DataBase File"},
      {WriteMapView("huge.mvf", numbers, "huge.ppm"),
       "Error Loading File In DataBase File"},
      {WriteMapView("strip.mvf", numbers, "strip.png"), "Unknown Error"},
  };
  for (const Case& c : cases) {
    // Each case gets its own stub and window, so end_count counts only that case's ending.
    toolkit::ScriptedDialogs dialogs("Ostravel");
    Ostrav window(dialogs);
    dialogs.open_answers.push_back(c.path.toStdString());
    window.findChild<QAction*>("LoadMapView")->trigger();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message})
        << c.path.toStdString();
    EXPECT_EQ(dialogs.calls.back().title, "Ostravel");
    EXPECT_EQ(dialogs.calls.back().buttons, toolkit::kOkOnly);
    // Every failed load shows an OK-only box titled with the program's name and ends the program
    // exactly once.
    EXPECT_EQ(dialogs.end_count, 1) << c.path.toStdString();
  }
}

TEST_F(OstravTest, NoRunOfZoomsBreaksThePicture) {
  Load(Sample());
  // 1000 steps in and then 2000 out push the size to whatever limits the zoom keeps, and the
  // readout must still show a number.
  for (int i = 0; i < 1000; ++i) Trigger("ZoomInM");
  MoveTo(QPoint(200, 200));
  EXPECT_TRUE(toolkit::IsNumeric(Text("TxtX")));
  const QImage zoomed_in = MainPic()->grab().toImage();
  EXPECT_FALSE(zoomed_in.isNull());
  for (int i = 0; i < 2000; ++i) Trigger("ZoomOutM");
  const PictureControl& pic = window_.main_pic();
  EXPECT_TRUE(std::isfinite(pic.Left) && std::isfinite(pic.Top));
  EXPECT_GT(pic.Width, 0);
  EXPECT_GT(pic.Height, 0);
  // Fit still restores 7000 twips after the run.
  Trigger("Fit");
  EXPECT_EQ(pic.Width, 7000);
}

TEST_F(OstravTest, FitBeforeAnyLoadTakesTheMeasuresSize) {
  // Before any view, Fit takes a square 7000 by 7000 twips, and nothing fails.
  Trigger("Fit");
  EXPECT_EQ(window_.main_pic().Width, 7000);
  EXPECT_EQ(window_.main_pic().Height, 7000);
  EXPECT_FALSE(dialogs_.ended());
}

TEST_F(OstravTest, WheelZoomsAboutThePointerAndTheReadoutStays) {
  Load(Sample());
  dialogs_.input_answers = {"0", "0"};
  Trigger("FindCord");
  ASSERT_TRUE(window_.find_shape().Visible);
  const QPoint pointer(100, 60);  // x 1500, y 900 twips
  MoveTo(pointer);
  const QString x = Text("TxtX");
  const QString y = Text("TxtY");

  // One notch up zooms about the pointer: 1500 - 1500 * 1.1 = -150 and 900 - 900 * 1.1 = -90, so
  // the point under the pointer does not move and the find marker is hidden.
  Wheel(pointer, 120);
  const PictureControl& pic = window_.main_pic();
  EXPECT_EQ(pic.Left, -150);
  EXPECT_EQ(pic.Top, -90);
  EXPECT_EQ(pic.Width, 7700);
  EXPECT_EQ(pic.Height, 5775);
  EXPECT_FALSE(Widget("FindShape")->isVisible());
  MoveTo(pointer);
  EXPECT_EQ(Text("TxtX"), x);
  EXPECT_EQ(Text("TxtY"), y);

  // Down: the point is now 1650, 990 twips from the picture's corner.
  Wheel(pointer, -120);
  // 1650 * 0.9 = 1485, so Left is 1500 - 1485 = 15, and 990 * 0.9 = 891, so Top is 900 - 891 = 9.
  EXPECT_EQ(pic.Left, 15);
  EXPECT_EQ(pic.Top, 9);
  EXPECT_EQ(pic.Width, 6930);
  EXPECT_EQ(pic.Height, 5197.5);
  MoveTo(pointer);
  EXPECT_EQ(Text("TxtX"), x);
  EXPECT_EQ(Text("TxtY"), y);

  // A fine wheel zooms once its turns add up to a notch.
  Wheel(pointer, 60);
  // Half a notch does nothing. The second half completes 120 eighths and zooms once: 6930 * 1.1 =
  // 7623.
  EXPECT_EQ(pic.Width, 6930);
  Wheel(pointer, 60);
  EXPECT_EQ(pic.Width, 7623);
  EXPECT_FALSE(dialogs_.ended());
}

TEST_F(OstravTest, WheelZoomKeepsTheBoundsOfTheZoomCommands) {
  Load(Sample());
  const QPoint pointer(30, 200);
  // 400 notches up from fitted, and then, after a Fit, 800 down.
  for (const int notches : {400, -800}) {
    SCOPED_TRACE(notches);
    // A single event carries every notch at once. The size it reaches must match the same number
    // of menu steps taken from the fitted picture, and stay inside the zoom bounds.
    Wheel(pointer, 120 * notches);
    const float width = window_.main_pic().Width;
    const float height = window_.main_pic().Height;
    Trigger("Fit");
    for (int i = 0; i < std::abs(notches); ++i) {
      Trigger(notches > 0 ? "ZoomInM" : "ZoomOutM");
    }
    EXPECT_EQ(window_.main_pic().Width, width);
    EXPECT_EQ(window_.main_pic().Height, height);
    EXPECT_LE(width, kMaxPicTwips);
    EXPECT_GE(height, kMinPicTwips);
    Trigger("Fit");
  }
}

TEST_F(OstravTest, ShortcutsRunTheMenuCommands) {
  Load(Sample());
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  struct Case {
    Qt::Key key;
    float width;
  };
  // Steps from the loaded 7000: Ctrl++ gives 7700, Ctrl+= gives 8470, Ctrl+- gives 8470 * 0.9 =
  // 7623, and Ctrl+0 fits back to 7000.
  const Case cases[] = {
      {Qt::Key_Plus, 7700},
      {Qt::Key_Equal, 8470},
      {Qt::Key_Minus, 7623},
      {Qt::Key_0, 7000},
  };
  for (const Case& c : cases) {
    QTest::keyClick(&window_, c.key, Qt::ControlModifier);
    EXPECT_EQ(window_.main_pic().Width, c.width) << c.key;
  }
  dialogs_.calls.clear();
  // Ctrl+O opens the file dialog, recorded as a show-open call.
  QTest::keyClick(&window_, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].kind, toolkit::ScriptedDialogs::Kind::kShowOpen);
}

TEST_F(OstravTest, AViewLoadsAlikeFromTheDialogTheCommandLineOrADrop) {
  struct Case {
    const char* name;
    QString path;
    const char* message;  // null: loads without a box
    bool is_ending;
  };
  // The copy sits beside isle.png, so its picture loads as the sample's does.
  const QString dot = dir_.filePath(".isle.mvf");
  ASSERT_TRUE(QFile::copy(Sample(), dot));
  const Case cases[] = {
      {"good", Sample(), nullptr, false},
      // A leading dot hides a file from listings, not from a user who
      // names it.
      {"dot file", dot, nullptr, false},
      {"missing", dir_.filePath("missing.mvf"), "File does not exist", false},
      {"bad", WriteMapView("bad.mvf", "<w>4000</w>"),
       "Error Loading DataBase File", true},
  };
  // Every case is run once through the open dialog, once as a command-line path and once as a
  // dropped file link.
  for (const std::string how : {"dialog", "argument", "drop"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(how + " " + c.name);
      toolkit::ScriptedDialogs dialogs("Ostravel");
      Ostrav window(dialogs);
      window.show();
      // The window is shown first because a drop needs it on screen.
      if (how == "dialog") {
        dialogs.open_answers.push_back(c.path.toStdString());
        window.findChild<QAction*>("LoadMapView")->trigger();
        ASSERT_FALSE(dialogs.calls.empty());
        EXPECT_EQ(dialogs.calls[0].kind,
                  toolkit::ScriptedDialogs::Kind::kShowOpen);
        dialogs.calls.erase(dialogs.calls.begin());  // the file dialog itself
      } else if (how == "argument") {
        window.OpenFile(c.path);
      } else {
        ASSERT_TRUE(toolkit::testing::DropOn(
            window, QPoint(100, 100),
            *toolkit::testing::LinksDrag({QUrl::fromLocalFile(c.path)})));
      }
      // Only the broken file ends the program. A missing file shows its box and the window keeps
      // running with the readout off.
      EXPECT_EQ(dialogs.ended(), c.is_ending);
      if (c.message == nullptr) {
        EXPECT_TRUE(dialogs.calls.empty());
        EXPECT_EQ(window.windowTitle(), "Ostravel: Isle");
        EXPECT_EQ(window.readout_mode(), kReadoutLive);
      } else {
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(window.readout_mode(), kReadoutOff);
      }
    }
  }
}

TEST_F(OstravTest, DropsTakeOnlyALocalFileWhileNoCommandRuns) {
  using toolkit::testing::DragOver;
  using toolkit::testing::DropOn;
  using toolkit::testing::LinksDrag;
  using toolkit::testing::TextDrag;
  const QString view = Sample();
  const QPoint at = InWindow(QPoint(150, 150));
  // Plain text, a web link and a folder are each refused, whether dragged over or dropped.
  const std::unique_ptr<QMimeData> refused[] = {
      TextDrag(view),
      LinksDrag({QUrl("https://example.invalid/isle.mvf")}),
      LinksDrag({QUrl::fromLocalFile(dir_.path())}),
  };
  for (const auto& data : refused) {
    EXPECT_FALSE(DragOver(window_, at, *data)) << data->text().toStdString();
    EXPECT_FALSE(DropOn(window_, at, *data)) << data->text().toStdString();
  }
  EXPECT_EQ(window_.readout_mode(), kReadoutOff);

  // While Find Cord asks, a drop is refused; afterwards the first local
  // file of a drop loads.
  const auto drop = LinksDrag({QUrl("https://example.invalid/isle.mvf"),
                               QUrl::fromLocalFile(view),
                               QUrl::fromLocalFile(dir_.filePath("x.mvf"))});
  bool was_taken = true;
  // The hook runs for each call the stub records, and so tries a drop while that dialog is open.
  dialogs_.on_call = [&](const toolkit::ScriptedDialogs::Call&) {
    was_taken = DropOn(window_, at, *drop);
  };
  // No view is loaded yet, so Find Cord asks nothing, the hook never runs and was_taken stays
  // true.
  Trigger("FindCord");  // before any view: asks nothing
  window_.OpenFile(view);
  dialogs_.on_call = [&](const toolkit::ScriptedDialogs::Call&) {
    was_taken = DragOver(window_, at, *drop) || DropOn(window_, at, *drop);
  };
  // With a view open, Find Cord asks. Every drop tried from inside its dialog must be refused,
  // leaving was_taken false.
  Trigger("FindCord");
  EXPECT_FALSE(was_taken);
  dialogs_.on_call = nullptr;
  // The web link is skipped and the first local file loads. The missing third file is never
  // opened, so no message appears.
  EXPECT_TRUE(DropOn(window_, at, *drop));
  EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
  EXPECT_EQ(window_.windowTitle(), "Ostravel: Isle");
}

TEST_F(OstravTest, EachWayTheWindowIsKeptRefusesADropOnItsOwn) {
  // What the window shows of a view: its title and whether it reads out.
  const auto shown = [](const Ostrav& window) {
    return window.windowTitle().toStdString() + ", readout " +
           std::to_string(window.readout_mode());
  };
  // The helper is given the program's name, a factory for a shown window with the action that
  // opens its dialog and a function that reports its state, the drop point, one dragged view, and
  // the state expected after that drop loads.
  toolkit::testing::ExpectEachWayKeptRefusesADrop(
      "Ostravel",
      [&](toolkit::ScriptedDialogs& dialogs) {
        auto window = std::make_unique<Ostrav>(dialogs);
        window->show();
        Ostrav* w = window.get();
        return toolkit::testing::DropWindow{
            std::move(window),
            // Load Map View's dialog, then cancelled.
            [w] { w->findChild<QAction*>("LoadMapView")->trigger(); },
            [w, shown] { return shown(*w); }, QPoint(100, 100)};
      },
      *toolkit::testing::LinksDrag({QUrl::fromLocalFile(Sample())}),
      "Ostravel: Isle, readout " + std::to_string(kReadoutLive));
}

TEST_F(OstravTest, TheDialogStartsWhereTheLastViewWasLoaded) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("views"));
  const QString view = dir_.filePath("views/isle.mvf");
  ASSERT_TRUE(QFile::copy(Sample(), view));
  ASSERT_TRUE(
      QFile::copy(dir_.filePath("isle.png"), dir_.filePath("views/isle.png")));
  Load(view);
  // The folder is compared in absolute form, as the dialog is asked to start there.
  const std::string views =
      QDir(dir_.filePath("views")).absolutePath().toStdString();
  EXPECT_EQ(NextDialogFolder(window_, dialogs_), views);
  {
    // A window built afterwards on a fresh stub still starts its dialog in the views folder.
    toolkit::ScriptedDialogs dialogs("Ostravel");
    Ostrav next_start(dialogs);
    EXPECT_EQ(NextDialogFolder(next_start, dialogs), views);
  }
  ASSERT_TRUE(QDir(dir_.filePath("views")).removeRecursively());
  toolkit::ScriptedDialogs dialogs("Ostravel");
  Ostrav after_removal(dialogs);
  // Once that folder is gone, a new window's dialog is given an empty start folder.
  EXPECT_EQ(NextDialogFolder(after_removal, dialogs), "");
}

TEST_F(OstravTest, ExitAndClosingEndTheProgram) {
  // Exit ends the program without asking, and closing the window ends it again, counted
  // separately.
  Trigger("Exit");
  EXPECT_EQ(dialogs_.end_count, 1);
  EXPECT_TRUE(dialogs_.calls.empty());
  window_.close();
  EXPECT_EQ(dialogs_.end_count, 2);
}

}  // namespace
}  // namespace coord_finder
