// Ostrav as a user meets it: the real window with Qt's own file dialog,
// message boxes and input boxes, answered with the mouse and the keyboard
// while the program's event loop runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/map_view/pins.h"
#include "coord_finder/map_view/xml.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "spawn_editor/map_file/map_reader.h"
#include "toolkit/core/conversions.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/testing/user_script.h"

namespace coord_finder {
namespace {

using toolkit::testing::AnswerInputBox;
using toolkit::testing::AnswerInputForm;
using toolkit::testing::AnswerMessageBox;
using toolkit::testing::CancelDialog;
using toolkit::testing::Check;
using toolkit::testing::ChooseFile;
using toolkit::testing::ClickMenuBar;
using toolkit::testing::ClickMenuItem;
using toolkit::testing::HasEndedAfterAll;
using toolkit::testing::IsStillRunningAfterAll;
using toolkit::testing::PressEnterOnMessageBox;
using toolkit::testing::UserScript;
using toolkit::testing::UserStep;

const QString kSample = QStringLiteral(OSTRAV_SAMPLE_VIEW);
const QString kSampleMap = QStringLiteral(OSTRAV_SAMPLE_MAP);
const QString kUnsaved =
    QStringLiteral("The spawns of sample.map have changes that are not saved.");

bool NoDialogInFront() {
  return QApplication::activeModalWidget() == nullptr &&
         QApplication::activePopupWidget() == nullptr;
}

// Maximises the window, wider than `smaller` (a size read when the step
// runs). Without a window manager nothing maximises a window; the screen's
// whole area is then what one would give it.
UserStep Maximise(QWidget& window, const QSize& smaller) {
  return {
      "maximise the window", NoDialogInFront,
      [&window, &smaller] {
        window.showMaximized();
        if (!QTest::qWaitFor(
                [&] { return window.size().width() > smaller.width(); },
                1000)) {
          window.setGeometry(window.screen()->availableGeometry());
        }
      },
      [&window, &smaller] { return window.size().width() > smaller.width(); }};
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OstravRealDialogsTest : public ::testing::Test {
 protected:
  OstravRealDialogsTest() {
    // The window system's own pointer moves the readout too, whenever the
    // window moves or grows under it: it waits in the screen's corner, where
    // the picture never comes (a window as large as the screen has its menu
    // bar there).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QCursor::setPos(screen->geometry().topLeft());
    }
  }
  UserScript::Outcome Run() {
    return user.Run([this] { return toolkit::RunProgram(dialogs, window); });
  }
  void LoadMapView(const QString& path) {
    user.Then(ClickMenuBar(window.menuBar(), "File"))
        .Then(ClickMenuItem("Load Map View"))
        .Then(ChooseFile(path));
  }
  // A copy of the sample map to change, opened with Spawns > Open Map…
  // through the file dialog.
  void OpenSampleMap() {
    ASSERT_TRUE(QFile::copy(kSampleMap, map));
    user.Then(ClickMenuBar(window.menuBar(), "Spawns"))
        .Then(ClickMenuItem(QString::fromUtf8("Open Map\u2026")))
        .Then(ChooseFile(map));
  }
  // Where spawn k's marker lies on the picture control, once a map is open.
  QPoint MarkerOf(int k) {
    const QPointF at = window.spawn_layer().Fraction(k).value_or(QPointF());
    const PictureControl& pic = window.main_pic();
    return {static_cast<int>((pic.Left + at.x() * pic.Width) / 15),
            static_cast<int>((pic.Top + at.y() * pic.Height) / 15)};
  }
  QPoint InWindow(QPoint pixel) {
    return window.findChild<QWidget*>("MainPic")->mapTo(&window, pixel);
  }
  // The user drags spawn k's marker by `by` pixels with the left button.
  // The readout lets waiting events through on each move, so the steps
  // after this one wait until the button is up.
  UserStep DragSpawn(int k, QPoint by) {
    auto is_done = std::make_shared<bool>(false);
    return {"drag spawn " + std::to_string(k), NoDialogInFront,
            [this, k, by, is_done] {
              const QPoint from = InWindow(MarkerOf(k));
              QWindow* handle = window.windowHandle();
              QTest::mousePress(handle, Qt::LeftButton, {}, from);
              QTest::mouseMove(handle, from + by / 2);
              QTest::mouseMove(handle, from + by);
              QTest::mouseRelease(handle, Qt::LeftButton, {}, from + by);
              *is_done = true;
            },
            [is_done] { return *is_done; }};
  }
  UserStep RightClickSpawn(int k) {
    return {
        "right-click spawn " + std::to_string(k), NoDialogInFront, [this, k] {
          const QPoint at = InWindow(MarkerOf(k));
          QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, at);
          QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, at);
        }};
  }
  // Keys pressed once the window is active again, as a user would press
  // them after closing a dialog.
  UserStep PressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return {"press keys",
            [this] {
              if (!NoDialogInFront()) return false;
              if (QApplication::activeWindow() != &window) {
                window.activateWindow();
              }
              return QApplication::activeWindow() == &window;
            },
            [this, key, modifiers] {
              QTest::keyClick(window.windowHandle(), key, modifiers);
            }};
  }

  bool IsMarkerShown() {
    return window.findChild<QWidget*>("FindShape")->isVisible();
  }

  // The readout's boxes with the pointer at `pixel` of the picture control.
  std::pair<QString, QString> ReadAt(QPoint pixel) {
    // Moves through the window system arrive whenever it sends them, and
    // may fill the boxes after they are read: those waiting are taken
    // first, and this one goes straight to the picture, as the window
    // system would pass it on.
    QTest::qWait(50);
    QWidget* picture = window.findChild<QWidget*>("MainPic");
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel),
                     QPointF(picture->mapToGlobal(pixel)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    return {window.findChild<QLineEdit*>("TxtX")->text(),
            window.findChild<QLineEdit*>("TxtY")->text()};
  }

  // The picture, `fitted` at the window's own size where the picture
  // control was `own_shown`, fills the window as it is now, and the readout
  // at its corners reads as the readout's arithmetic says.
  void ExpectThePictureFills(const PictureControl& fitted, QSize own_shown) {
    // The window system may still be giving the window its size: nothing
    // is measured or pointed at until the size has held a while.
    QSize last;
    int held = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          held = window.size() == last ? held + 1 : 0;
          last = window.size();
          return held >= 5;
        },
        2000))
        << "the window's size did not hold";
    window.layout()->activate();
    const PictureControl& pic = window.main_pic();
    EXPECT_EQ(pic.Left, 0);
    EXPECT_EQ(pic.Top, 0);
    EXPECT_FLOAT_EQ(pic.Height / pic.Width, fitted.Height / fitted.Width);
    QWidget* shown = window.findChild<QWidget*>("MainPic");
    // The picture as large as the window shows it: the room beside it and
    // below it at least what it was at the window's own size, and on one
    // side just that.
    const double beside = shown->width() - pic.Width / 15;
    const double below = shown->height() - pic.Height / 15;
    const double own_beside = own_shown.width() - fitted.Width / 15;
    const double own_below = own_shown.height() - fitted.Height / 15;
    EXPECT_GT(beside, own_beside - 1);
    EXPECT_GT(below, own_below - 1);
    EXPECT_TRUE(std::abs(beside - own_beside) < 1 ||
                std::abs(below - own_below) < 1)
        << pic.Width / 15 << " x " << pic.Height / 15 << " in "
        << shown->width() << " x " << shown->height();
    // Fit in Window fits it there again, as it is.
    const PictureControl before = pic;
    window.findChild<QAction*>("Fit")->trigger();
    EXPECT_EQ(pic.Width, before.Width);
    EXPECT_EQ(pic.Height, before.Height);
    // The map's corner at the picture's corner.
    const MapView& view = window.map_view();
    EXPECT_EQ(ReadAt(QPoint(0, 1)).first,
              toolkit::NumberToText(-view.OffsetX.toDouble()));
    EXPECT_EQ(ReadAt(QPoint(1, 0)).second,
              toolkit::NumberToText(-view.OffsetY.toDouble()));
    // And the far corner as the readout's arithmetic gives it.
    const QPoint far(
        std::min(static_cast<int>(pic.Width / 15), shown->width()) - 1,
        std::min(static_cast<int>(pic.Height / 15), shown->height()) - 1);
    const auto [fx, fy] = ReadAt(far);
    const auto fraction_x = static_cast<float>(far.x() * 15.0) / pic.Width;
    const auto fraction_y = static_cast<float>(far.y() * 15.0) / pic.Height;
    EXPECT_EQ(fx,
              toolkit::NumberToText(view.WorldWidth.toDouble() * fraction_x -
                                    view.OffsetX.toDouble()));
    EXPECT_EQ(fy,
              toolkit::NumberToText(view.WorldHeight.toDouble() * fraction_y -
                                    view.OffsetY.toDouble()));
  }

  QTemporaryDir dir;
  const QString map = dir.filePath("sample.map");
  toolkit::QtDialogs dialogs{QStringLiteral("Ostravel")};
  Ostrav window{dialogs};
  UserScript user;
};

TEST_F(OstravRealDialogsTest, CancelledDialogAndMissingFileChangeNothing) {
  user.Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Load Map View"))
      .Then(CancelDialog())
      .Then(Check("still at start-up",
                  [&] { EXPECT_EQ(window.readout_mode(), 0); }));
  LoadMapView(dir.filePath("missing.mvf"));
  user.Then(AnswerMessageBox("File does not exist", "File not Found",
                             QMessageBox::Ok))
      .Then(Check("still at start-up", [&] {
        EXPECT_EQ(window.readout_mode(), 0);
        EXPECT_TRUE(window.isVisible());
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, FindCordAsksForXThenYAndMarksThePlace) {
  LoadMapView(kSample);
  user.Then(Check("the map view is loaded",
                  [&] {
                    EXPECT_EQ(window.readout_mode(), 1);
                    EXPECT_EQ(window.map_view().MapName, "Isle of Ostrav");
                  }))
      .Then(ClickMenuBar(window.menuBar(), "Find Cord"))
      .Then(CancelDialog())
      .Then(CancelDialog())
      .Then(
          Check("cancelled: no marker", [&] { EXPECT_FALSE(IsMarkerShown()); }))
      .Then(ClickMenuBar(window.menuBar(), "Find Cord"))
      .Then(AnswerInputBox("X Cord", "0"))
      .Then(AnswerInputBox("Y Cord", "0"))
      .Then(Check("the marker is shown", [&] {
        EXPECT_TRUE(IsMarkerShown());
        EXPECT_TRUE(window.find_shape().Visible);
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, ARefusedMapViewIsReportedThenTheProgramEnds) {
  const QString bad = dir.filePath("bad.mvf");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<mapview><struct><name>x</name></struct>");
  file.close();
  LoadMapView(bad);
  user.Then(AnswerMessageBox("Error Loading DataBase File", "Ostravel",
                             QMessageBox::Ok));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, StartedWithAViewItIsLoaded) {
  user.Then(Check("the map view is loaded", [&] {
    EXPECT_EQ(window.windowTitle(), "Ostravel: Isle of Ostrav");
    EXPECT_EQ(window.readout_mode(), 1);
    EXPECT_FALSE(window.findChild<QWidget*>("Bg")->isVisible());
  }));
  EXPECT_TRUE(IsStillRunningAfterAll(user.Run([this] {
    return toolkit::RunProgram(dialogs, window,
                               [this] { window.OpenFile(kSample); });
  })));
}

TEST_F(OstravRealDialogsTest, StartedWithAViewItCannotUseItSaysSoAndEnds) {
  const QString bad = dir.filePath("bad.mvf");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<mapview/>");
  file.close();
  user.Then(AnswerMessageBox("Error Loading DataBase File", "Ostravel",
                             QMessageBox::Ok));
  EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
    return toolkit::RunProgram(dialogs, window, [&] { window.OpenFile(bad); });
  })));
}

TEST_F(OstravRealDialogsTest, TheFileDialogOpensInTheLastViewsFolder) {
  {
    toolkit::QtDialogs d{QStringLiteral("Ostravel")};
    Ostrav first_start{d};
    first_start.OpenFile(kSample);
  }
  user.Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Load Map View"))
      .Then({"the dialog starts in the view's folder",
             [] {
               return qobject_cast<QFileDialog*>(
                          QApplication::activeModalWidget()) != nullptr;
             },
             [&] {
               auto* dialog = qobject_cast<QFileDialog*>(
                   QApplication::activeModalWidget());
               EXPECT_EQ(dialog->directory().absolutePath(),
                         QFileInfo(kSample).absolutePath());
             }})
      .Then(CancelDialog());
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, SpawnsAreDraggedSavedAndOfferedForSavingOnExit) {
  LoadMapView(kSample);
  OpenSampleMap();
  tarnwell::SpawnPoint first_move;
  QByteArray first_save;
  user.Then(Check("the map is open",
                  [&] {
                    EXPECT_TRUE(window.spawn_layer().IsOpen());
                    EXPECT_EQ(window.spawn_layer().Count(), 16);
                  }))
      // The sample's spawns lie close together: zoomed in, they spread.
      .Then(PressKeys(Qt::Key_Plus, Qt::ControlModifier))
      .Then(PressKeys(Qt::Key_Plus, Qt::ControlModifier))
      .Then(DragSpawn(8, QPoint(-60, 40)))
      .Then(Check("spawn 8 has moved",
                  [&] {
                    first_move = window.spawn_layer().Spawn(8);
                    EXPECT_LT(first_move.x, -100);
                    EXPECT_TRUE(window.spawn_layer().IsModified());
                  }))
      .Then(PressKeys(Qt::Key_S, Qt::ControlModifier))
      .Then(Check("saved, quietly",
                  [&] {
                    EXPECT_FALSE(window.spawn_layer().IsModified());
                    first_save = Bytes(map);
                    EXPECT_NE(first_save, Bytes(kSampleMap));
                    tarnwell::SpawnTable saved;
                    std::vector<std::string> items;
                    tarnwell::ReadSpawnTable(map.toStdString(), items, saved);
                    EXPECT_EQ(saved.Spawns[8].z, first_move.z);
                  }))
      .Then(RightClickSpawn(0))
      .Then(ClickMenuItem(QString::fromUtf8("Set Coordinates\u2026")))
      .Then(AnswerInputForm("Spawn 0", {"42.25", "0", "0.75"},
                            {"100", "-20", "0.75"}))
      .Then(Check("spawn 0 has its new values",
                  [&] {
                    EXPECT_EQ(window.spawn_layer().Spawn(0).x, 100);
                    EXPECT_EQ(window.spawn_layer().Spawn(0).y, -20);
                    // Left as shown.
                    EXPECT_EQ(window.spawn_layer().Spawn(0).z, 0.75);
                  }))
      .Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Exit"))
      .Then(AnswerMessageBox(kUnsaved, "Ostravel", QMessageBox::Cancel))
      .Then(Check("still running, nothing written",
                  [&] {
                    EXPECT_TRUE(window.isVisible());
                    EXPECT_EQ(Bytes(map), first_save);
                  }))
      .Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Exit"))
      .Then(AnswerMessageBox(kUnsaved, "Ostravel", QMessageBox::Save));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
  tarnwell::SpawnTable saved;
  std::vector<std::string> items;
  tarnwell::ReadSpawnTable(map.toStdString(), items, saved);
  EXPECT_EQ(saved.Spawns[0].x, 100);
  EXPECT_EQ(saved.Spawns[0].y, -20);
}

// Without the mouse: the map opened by its shortcut, a spawn found by its
// number, moved with the arrow keys, set with Enter, and saved.
TEST_F(OstravRealDialogsTest, ASpawnIsFoundMovedAndSavedByTheKeyboardAlone) {
  ASSERT_TRUE(QFile::copy(kSampleMap, map));
  tarnwell::SpawnPoint before;
  tarnwell::SpawnPoint moved;
  user.Then(PressKeys(Qt::Key_O, Qt::ControlModifier))
      .Then(ChooseFile(kSample))
      .Then(PressKeys(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier))
      .Then(ChooseFile(map))
      .Then(PressKeys(Qt::Key_L, Qt::ControlModifier))
      .Then(PressKeys(Qt::Key_G, Qt::ControlModifier))
      .Then(AnswerInputBox("Go to spawn number (0 to 15):", "5"))
      .Then(Check("spawn 5 is selected and in view",
                  [&] {
                    const std::vector<int> selected =
                        window.spawn_layer().Selection().Selected();
                    EXPECT_EQ(selected, std::vector<int>{5});
                    const QPoint at = MarkerOf(5);
                    const QWidget* pic = window.findChild<QWidget*>("MainPic");
                    EXPECT_TRUE(pic->rect().contains(at));
                    EXPECT_EQ(window.focusWidget(), pic);
                    before = window.spawn_layer().Spawn(5);
                  }))
      .Then(PressKeys(Qt::Key_Right, Qt::NoModifier))
      .Then(PressKeys(Qt::Key_Down, Qt::ShiftModifier))
      .Then(Check("spawn 5 has moved right and down",
                  [&] {
                    moved = window.spawn_layer().Spawn(5);
                    EXPECT_GT(moved.x, before.x);
                    EXPECT_GT(moved.y, before.y);
                    EXPECT_EQ(moved.z, before.z);
                  }))
      .Then(PressKeys(Qt::Key_S, Qt::ControlModifier))
      .Then(PressKeys(Qt::Key_Return, Qt::NoModifier))
      .Then(AnswerInputForm("Spawn 5", {}, {"1", "2", "3"}))
      .Then(Check("the move was saved; the values typed are not yet",
                  [&] {
                    tarnwell::SpawnTable saved;
                    std::vector<std::string> items;
                    tarnwell::ReadSpawnTable(map.toStdString(), items, saved);
                    EXPECT_EQ(saved.Spawns[5].z, moved.z);
                    EXPECT_NE(saved.Spawns[5].x, before.x);
                    EXPECT_EQ(window.spawn_layer().Spawn(5).x, 1);
                    EXPECT_TRUE(window.spawn_layer().IsModified());
                  }))
      .Then(PressKeys(Qt::Key_Z, Qt::ControlModifier));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
  EXPECT_FALSE(window.spawn_layer().IsModified());
}

TEST_F(OstravRealDialogsTest, ClosingWithUnsavedSpawnsCanDiscardThem) {
  LoadMapView(kSample);
  OpenSampleMap();
  user.Then(DragSpawn(4, QPoint(30, 30)))
      .Then(Check("moved",
                  [&] { EXPECT_TRUE(window.spawn_layer().IsModified()); }))
      .Then({"close the window", NoDialogInFront, [&] { window.close(); }})
      .Then(AnswerMessageBox(kUnsaved, "Ostravel", QMessageBox::Discard));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
  EXPECT_EQ(Bytes(map), Bytes(kSampleMap));
}

// Another program writes the map while spawns are moved: Save asks before
// writing over it, and No writes nothing.
TEST_F(OstravRealDialogsTest, SaveAsksBeforeWritingOverAMapChangedOnDisk) {
  const QString changed_text = QStringLiteral(
      "The map on disk has changed since it was opened or last saved.");
  LoadMapView(kSample);
  OpenSampleMap();
  QByteArray theirs;
  user.Then(DragSpawn(4, QPoint(40, 30)))
      .Then(Check("another program writes the map",
                  [&] {
                    theirs = Bytes(kSampleMap);
                    // The last byte of the file, past the spawns.
                    theirs[theirs.size() - 1] =
                        static_cast<char>(theirs[theirs.size() - 1] ^ 0x5a);
                    QFile file(map);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(theirs);
                  }))
      .Then(PressKeys(Qt::Key_S, Qt::ControlModifier))
      // Enter does not write over: No is the default.
      .Then(PressEnterOnMessageBox(changed_text, "Ostravel"))
      .Then(Check("nothing written, the move kept",
                  [&] {
                    EXPECT_EQ(Bytes(map), theirs);
                    EXPECT_TRUE(window.spawn_layer().IsModified());
                  }))
      .Then(PressKeys(Qt::Key_S, Qt::ControlModifier))
      .Then(AnswerMessageBox(changed_text, "Ostravel", QMessageBox::Yes))
      .Then(Check("written over", [&] {
        EXPECT_FALSE(window.spawn_layer().IsModified());
        // The map as read with the move: their last byte is gone.
        EXPECT_EQ(Bytes(map).right(1), Bytes(kSampleMap).right(1));
        EXPECT_NE(Bytes(map), Bytes(kSampleMap));
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// Maximised, the picture fills the window, and the readout at its corners
// reads the map's corners; back to its own size, all is as it was.
TEST_F(OstravRealDialogsTest, MaximisedThePictureFillsTheWindow) {
  LoadMapView(kSample);
  PictureControl fitted;
  QSize own_size;
  QSize own_shown;
  user.Then(Check("the view is loaded",
                  [&] {
                    fitted = window.main_pic();
                    own_size = window.size();
                    own_shown = window.findChild<QWidget*>("MainPic")->size();
                    EXPECT_EQ(fitted.Width, 7000);
                  }))
      .Then(Maximise(window, own_size))
      .Then(Check("the picture fills the window",
                  [&] {
                    EXPECT_GT(window.main_pic().Width, fitted.Width);
                    ExpectThePictureFills(fitted, own_shown);
                  }))
      .Then({"back to its own size", NoDialogInFront,
             [&] {
               window.showNormal();
               if (window.size() != own_size) window.resize(own_size);
             },
             [&] { return window.size() == own_size; }})
      .Then(Check("as it was", [&] {
        EXPECT_EQ(window.main_pic().Width, fitted.Width);
        EXPECT_EQ(window.main_pic().Height, fitted.Height);
        EXPECT_EQ(window.main_pic().Left, 0);
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// Resized through the window system, as a user drags the window's edge, the
// picture fills the larger window. The list beside it keeps the window on
// the screen; on a window as large as the screen it takes its room from the
// picture, and gives it back when hidden.
TEST_F(OstravRealDialogsTest, ResizedByTheWindowSystemThePictureFollows) {
  LoadMapView(kSample);
  PictureControl fitted;
  QSize own_size;
  QSize own_shown;
  const auto is_on_screen = [this] {
    const QRect screen = window.screen()->availableGeometry();
    const QRect outer = window.frameGeometry();
    return outer.left() >= screen.left() && outer.right() <= screen.right();
  };
  const auto list_shown = [this](bool is_shown) -> UserStep {
    return {is_shown ? "the list is shown" : "the list is hidden",
            [this, is_shown] {
              return window.findChild<QWidget*>("SpawnList")->isVisible() ==
                     is_shown;
            },
            [] {}};
  };
  const auto picture_fills = [&](const char* what) {
    return Check(what, [&] { ExpectThePictureFills(fitted, own_shown); });
  };
  QSize large;
  int with_list = 0;
  user.Then(Check("the view is loaded",
                  [&] {
                    fitted = window.main_pic();
                    own_size = window.size();
                    own_shown = window.findChild<QWidget*>("MainPic")->size();
                    large = own_size + QSize(300, 200);
                  }))
      .Then(PressKeys(Qt::Key_L, Qt::ControlModifier))
      .Then(list_shown(true))
      .Then(Check("the window widens for the list as far as the screen lets it",
                  [&] {
                    EXPECT_TRUE(is_on_screen())
                        << window.frameGeometry().width() << " wide";
                    const QRect screen = window.screen()->availableGeometry();
                    if (window.frameGeometry().width() < screen.width()) {
                      EXPECT_EQ(window.findChild<QWidget*>("MainPic")->width(),
                                own_shown.width());
                    }
                  }))
      .Then(PressKeys(Qt::Key_L, Qt::ControlModifier))
      .Then(list_shown(false))
      .Then(Check("back to its own size",
                  [&] { EXPECT_EQ(window.size(), own_size); }))
      .Then({"the window system makes the window larger", NoDialogInFront,
             [&] { window.windowHandle()->resize(large); },
             [&] { return window.size() == large; }})
      .Then(Check("the picture grew",
                  [&] { EXPECT_GT(window.main_pic().Width, fitted.Width); }))
      .Then(picture_fills("the picture fills the larger window"))
      .Then(Maximise(window, large))
      .Then(picture_fills("the picture fills the screen"))
      .Then(PressKeys(Qt::Key_L, Qt::ControlModifier))
      .Then(list_shown(true))
      .Then(Check("the list stays on the screen, beside a smaller picture",
                  [&] {
                    EXPECT_TRUE(is_on_screen())
                        << window.frameGeometry().width() << " wide";
                    with_list = window.findChild<QWidget*>("MainPic")->width();
                    EXPECT_LT(with_list, window.width());
                  }))
      .Then(picture_fills("the picture fills what the list leaves"))
      .Then(PressKeys(Qt::Key_L, Qt::ControlModifier))
      .Then(list_shown(false))
      .Then(Check("the picture has its room back",
                  [&] {
                    EXPECT_GT(window.findChild<QWidget*>("MainPic")->width(),
                              with_list);
                  }))
      .Then(picture_fills("the picture fills the screen again"));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// At start every menu shows on the bar, none behind its extension button;
// the window is wider than the start-up picture only as far as the bar
// needs, and as high as ever.
TEST_F(OstravRealDialogsTest, EveryMenuShowsOnTheBarAtStart) {
  user.Then(Check("every menu in sight", [&] {
    QMenuBar* bar = window.menuBar();
    auto* extension =
        bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_FALSE(extension->isVisible());
    QStringList shown;
    for (QAction* action : bar->actions()) {
      const QRect at = bar->actionGeometry(action);
      if (!at.isEmpty() && bar->rect().contains(at)) {
        shown << action->iconText();
      }
    }
    EXPECT_EQ(shown,
              QStringList({"File", "Edit", "ZoomIn", "ZoomOut", "FitInWindow",
                           "Find Cord", "Spawns", "Pins"}));
    const int frame = window.frameGeometry().width() - window.width();
    const int start = 284 - frame;  // 4260 twips, frame included
    EXPECT_LE(window.width(), std::max(start, bar->sizeHint().width() + 1));
    EXPECT_EQ(window.frameGeometry().height(), 338);
  }));
  user.Then(ClickMenuBar(window.menuBar(), "Spawns"))
      .Then(ClickMenuItem(QString::fromUtf8("Open Map\u2026")))
      .Then(AnswerMessageBox(
          "Load a map view first: the spawns are drawn on its picture.",
          "Ostravel", QMessageBox::Ok))
      .Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Exit"));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
}

// A map view made from a picture alone: New Map View, two pins through the
// picture's right-click menu and their form, a third over the readout's
// numbers the form offers, Save Map View As through the
// file dialog, and Exit, which asks nothing once all is saved.
TEST_F(OstravRealDialogsTest, AMapViewIsMadeFromAPictureWithTwoPins) {
  const QString picture = dir.filePath("grey.png");
  QImage grey(1600, 1200, QImage::Format_RGB32);
  grey.fill(QColor(128, 128, 128));
  ASSERT_TRUE(grey.save(picture));
  const QString view = dir.filePath("grey isle.mvf");
  // The place on the picture a pin at `pixel` of the picture control
  // takes, as its form names it, once the picture is shown 7000 twips wide.
  const auto prompt = [](QPoint pixel) {
    const double px =
        double{static_cast<float>(pixel.x() * 15.0)} / 7000 * 1600;
    const double py =
        double{static_cast<float>(pixel.y() * 15.0)} / 5250 * 1200;
    return "World X and Y at pixel " + PixelText(px) + ", " + PixelText(py) +
           " of the picture";
  };
  const auto right_click = [this](QPoint pixel) -> UserStep {
    return {"right-click the picture", NoDialogInFront, [this, pixel] {
              const QPoint at = InWindow(pixel);
              QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, at);
              QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {},
                                  at);
            }};
  };
  user.Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem(QString::fromUtf8("New Map View\u2026")))
      .Then(ChooseFile(picture))
      .Then(Check("the picture is shown without world coordinates",
                  [&] {
                    EXPECT_EQ(window.windowTitle(), "Ostravel: grey");
                    EXPECT_EQ(window.pins().Count(), 0);
                  }))
      .Then(right_click(QPoint(40, 30)))
      .Then(ClickMenuItem(QString::fromUtf8("Pin Here\u2026")))
      .Then(
          AnswerInputForm(prompt(QPoint(40, 30)), {"", ""}, {"-1000", "-750"}))
      .Then(right_click(QPoint(400, 300)))
      .Then(ClickMenuItem(QString::fromUtf8("Pin Here\u2026")))
      .Then(
          AnswerInputForm(prompt(QPoint(400, 300)), {"", ""}, {"2000", "1500"}))
      .Then(Check("the view is fitted",
                  [&] {
                    EXPECT_EQ(window.pins().Count(), 2);
                    EXPECT_TRUE(window.pins().Fit().usable());
                  }))
      // Now the form opens with what the readout shows there, and what is
      // typed replaces it.
      .Then(right_click(QPoint(220, 165)))
      .Then(ClickMenuItem(QString::fromUtf8("Pin Here…")))
      .Then(AnswerInputForm(prompt(QPoint(220, 165)), {}, {"500", "375"}))
      .Then(Check("the third pin has what was typed",
                  [&] {
                    ASSERT_EQ(window.pins().Count(), 3);
                    EXPECT_EQ(window.pins().Pins()[2].x, 500);
                    EXPECT_EQ(window.pins().Pins()[2].y, 375);
                  }))
      .Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem(QString::fromUtf8("Save Map View As\u2026")))
      .Then(AnswerInputForm("Name of the map view", {"grey"}, {"Grey Isle"}))
      .Then(ChooseFile(view))
      .Then(Check("saved",
                  [&] {
                    EXPECT_EQ(window.windowTitle(), "Ostravel: Grey Isle");
                    EXPECT_FALSE(window.pins().IsModified());
                  }))
      .Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Exit"));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
  const auto values = ReadSixValues(view);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ((*values)[0], "Grey Isle");
  EXPECT_EQ((*values)[1], "grey.png");
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("grey isle.pins.csv")));
}

TEST_F(OstravRealDialogsTest, ExitEndsAtOnce) {
  user.Then(ClickMenuBar(window.menuBar(), "File")).Then(ClickMenuItem("Exit"));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
}

}  // namespace
}  // namespace coord_finder
