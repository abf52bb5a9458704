// The spawn layer in Ostrav's window, driven with real mouse and key events:
// its menu, the markers, moving a spawn by dragging it, its menu's Set
// Coordinates, undo and redo, and saving.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "toolkit/core/conversions.h"

namespace coord_finder::testing {
namespace {

const QColor kMarker(255, 214, 0);
const QColor kPicture(128, 128, 128);

struct Values {
  double x, y, z;
  bool operator==(const Values&) const = default;
};

void PrintTo(const Values& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

class SpawnLayerWindowTest : public SpawnWindowTest {
 protected:
  Values ValuesOf(int k) {
    const tarnwell::SpawnPoint& p = window_.spawn_layer().Spawn(k);
    return {p.x, p.y, p.z};
  }
  std::vector<Values> AllValues() {
    std::vector<Values> all;
    for (int k = 0; k < window_.spawn_layer().Count(); ++k) {
      all.push_back(ValuesOf(k));
    }
    return all;
  }
  bool IsMarkerAt(QPoint pixel) { return Shot().pixelColor(pixel) == kMarker; }
  // Whether any pixel of `area` of the picture control is white, as the
  // numbers beside the markers are.
  bool HasWhiteIn(const QRect& area) {
    const QImage shot = Shot();
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (shot.pixelColor(x, y) == Qt::white) return true;
      }
    }
    return false;
  }
  void Wheel(QPoint pixel, int eighths) {
    QWheelEvent wheel(QPointF(pixel), QPointF(MainPic()->mapToGlobal(pixel)),
                      QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(MainPic(), &wheel);
  }
  void ActivateWindow() {
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }
};

TEST_F(SpawnLayerWindowTest, TheSpawnsMenuComesAfterFindCordThenThePins) {
  QStringList bar;
  for (QAction* action : window_.menuBar()->actions()) {
    bar << action->iconText();
  }
  EXPECT_EQ(bar, QStringList({"File", "Edit", "ZoomIn", "ZoomOut",
                              "FitInWindow", "Find Cord", "Spawns", "Pins"}));
  auto* menu = window_.findChild<QMenu*>("SpawnsMenu");
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) items << action->iconText();
  }
  EXPECT_EQ(
      items,
      QStringList({QString::fromUtf8("Open Map\u2026"), "Open Recent Map",
                   "Save Map", "Undo", "Redo", "Show List",
                   QString::fromUtf8("Go to Spawn\u2026"), "Select All",
                   "Fit to Spawns", QString::fromUtf8("Move Selected By\u2026"),
                   QString::fromUtf8("Set Z of Selected\u2026"), "Close Map"}));
  const struct {
    const char* name;
    QStringList keys;
    bool is_enabled;  // with no map open
  } commands[] = {
      {"OpenMap", {"Ctrl+Shift+O"}, true},
      {"SaveMap", {"Ctrl+S"}, false},
      {"Undo", {"Ctrl+Z"}, false},
      {"Redo", {"Ctrl+Shift+Z", "Ctrl+Y"}, false},
      {"ShowList", {"Ctrl+L"}, true},
      {"GoToSpawn", {"Ctrl+G"}, false},
      {"SelectAll", {"Ctrl+A"}, false},
      {"FitToSpawns", {"Ctrl+Shift+F"}, false},
      {"MoveSelectedBy", {}, false},
      {"SetZOfSelected", {}, false},
      {"CloseMap", {"Ctrl+W"}, false},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    QAction* action = window_.findChild<QAction*>(c.name);
    ASSERT_NE(action, nullptr);
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts()) {
      keys << key.toString(QKeySequence::PortableText);
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(action->isEnabled(), c.is_enabled);
  }

  OpenTheMap();
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_TRUE(window_.spawn_layer().IsOpen());
  EXPECT_TRUE(IsEnabled("CloseMap"));
  EXPECT_FALSE(IsEnabled("SaveMap"));
  Trigger("CloseMap");
  EXPECT_FALSE(window_.spawn_layer().IsOpen());
  EXPECT_FALSE(IsEnabled("CloseMap"));
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(SpawnLayerWindowTest, OpenMapWithoutAMapViewSaysOneIsNeeded) {
  toolkit::ScriptedDialogs dialogs("Ostravel");
  Ostrav fresh(dialogs);
  dialogs.open_answers.push_back(map_.path);
  fresh.findChild<QAction*>("OpenMap")->trigger();
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, toolkit::ScriptedDialogs::Kind::kMsgBox);
  EXPECT_EQ(dialogs.calls[0].text,
            "Load a map view first: the spawns are drawn on its picture.");
  EXPECT_EQ(dialogs.calls[0].title, "Ostravel");
  EXPECT_FALSE(fresh.spawn_layer().IsOpen());
  EXPECT_FALSE(dialogs.ended());
}

TEST_F(SpawnLayerWindowTest, ARefusedMapIsSaidAndLeavesTheOpenOneAsItWas) {
  QFile junk(dir_.filePath("junk.map"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is no map at all");
  junk.close();

  OpenMap(dir_.filePath("missing.map").toStdString());
  EXPECT_EQ(dialogs_.calls.front().kind,
            toolkit::ScriptedDialogs::Kind::kShowOpen);
  EXPECT_EQ(dialogs_.calls.front().text, "Map Files (*.map)|*.map");
  ASSERT_EQ(dialogs_.messages(),
            std::vector<std::string>{"File does not exist"});
  EXPECT_EQ(dialogs_.calls.back().title, "File not Found");
  EXPECT_FALSE(window_.spawn_layer().IsOpen());

  dialogs_.calls.clear();
  OpenMap(dir_.filePath("junk.map").toStdString());
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  const std::string refusal = dialogs_.messages().front();
  EXPECT_TRUE(refusal.starts_with("Error Reading Map File\r\n")) << refusal;
  EXPECT_GT(refusal.size(), std::string("Error Reading Map File\r\n").size());
  EXPECT_EQ(dialogs_.calls.back().title, "Ostravel");
  EXPECT_FALSE(window_.spawn_layer().IsOpen());

  OpenTheMap();
  DragSpawn(0, QPoint(300, 200));
  const std::vector<Values> moved = AllValues();
  dialogs_.calls.clear();
  OpenMap(dir_.filePath("junk.map").toStdString());
  EXPECT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(window_.spawn_layer().Path(), map_.path);
  EXPECT_EQ(AllValues(), moved);
  EXPECT_TRUE(window_.spawn_layer().IsModified());
  EXPECT_FALSE(dialogs_.ended());
}

TEST_F(SpawnLayerWindowTest, MarkersStayOnTheirPlaceThroughZoomPanAndViews) {
  OpenTheMap();
  const auto expect_markers = [&](const char* after) {
    SCOPED_TRACE(after);
    int shown = 0;
    for (const int k : {0, 1, 2}) {
      if (!MainPic()->rect().contains(MarkerOf(k))) continue;
      EXPECT_TRUE(IsMarkerAt(MarkerOf(k))) << "spawn " << k;
      ++shown;
    }
    EXPECT_GT(shown, 0);
  };
  expect_markers("opening");
  EXPECT_EQ(Shot().pixelColor(20, 330), kPicture);
  // Alone, a spawn has its number beside it; crowded, neither has.
  const QPoint lone = MarkerOf(2);
  EXPECT_TRUE(HasWhiteIn(QRect(lone + QPoint(5, -7), QSize(20, 14))));
  const QPoint crowded = MarkerOf(4);
  EXPECT_FALSE(HasWhiteIn(QRect(crowded + QPoint(5, -7), QSize(20, 14))));

  Trigger("ZoomInM");
  Trigger("ZoomInM");
  expect_markers("zooming in");
  Wheel(QPoint(100, 80), 3 * 120);
  expect_markers("the wheel");
  Trigger("ZoomOutM");
  expect_markers("zooming out");
  Press(Qt::LeftButton, QPoint(30, 320));
  MoveTo(QPoint(70, 300));
  Release(Qt::LeftButton, QPoint(70, 300));
  ASSERT_NE(window_.main_pic().Left, 0);
  expect_markers("a pan");
  Trigger("Fit");
  expect_markers("fitting");

  // Another view of the same picture: the map stays open, the markers go
  // where its numbers put the spawns.
  LoadView("half.mvf", 8000, 6000, 4000, 3000);
  ASSERT_TRUE(window_.spawn_layer().IsOpen());
  EXPECT_EQ(MarkerOf(0), QPoint(233, 175));
  EXPECT_EQ(MarkerOf(2), QPoint(291, 218));
  expect_markers("another view");
  EXPECT_FALSE(IsMarkerAt(QPoint(350, 262)));
  EXPECT_TRUE(dialogs_.messages().empty());
}

// Spawns denser than markers can show are each a dot on their own pixel.
TEST_F(SpawnLayerWindowTest, DenseSpawnsAreDotsOnTheirPixels) {
  std::vector<maps::Spawn> dense;
  for (int k = 0; k < 4000; ++k) {
    // Every 60th world unit along rows 40 apart, inside the picture.
    dense.push_back({-1900.0f + 60.0f * static_cast<float>(k % 60),
                     -1400.0f + 40.0f * static_cast<float>(k / 60), 0});
  }
  map_ = WriteMap(dir_.filePath("dense.map"), dense);
  OpenTheMap();
  const QImage shot = Shot();
  for (const int k : {0, 59, 61, 1234, 3999}) {
    EXPECT_EQ(shot.pixelColor(MarkerOf(k)), kMarker) << "spawn " << k;
    // Its neighbours on the picture lie a few pixels away.
    EXPECT_EQ(shot.pixelColor(MarkerOf(k) + QPoint(3, 0)), kPicture)
        << "beside spawn " << k;
  }
  EXPECT_EQ(shot.pixelColor(20, 340), kPicture);
}

// The layer draws the picture under its markers: away from them the view
// shows what it shows with no map open, pixel for pixel, at fit, zoomed
// (also about the pointer, which leaves the picture between pixels) and
// panned.
TEST_F(SpawnLayerWindowTest, ThePictureLooksTheSameWithAMapOpen) {
  QImage detail(1600, 1200, QImage::Format_RGB32);
  for (int y = 0; y < detail.height(); ++y) {
    for (int x = 0; x < detail.width(); ++x) {
      detail.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff));
    }
  }
  ASSERT_TRUE(detail.save(dir_.filePath("grey.png")));
  LoadView("detail.mvf", kWorldWidth, kWorldHeight, kOffsetX, kOffsetY);
  const auto expect_same = [&](const char* after) {
    SCOPED_TRACE(after);
    Trigger("CloseMap");
    const QImage alone = Shot();
    OpenTheMap();
    const QImage with_map = Shot();
    ASSERT_EQ(alone.size(), with_map.size());
    int worst = 0;
    QPoint where;
    // Alone, the picture is smoothed from the part in view, whose edge the
    // smoothing keeps to; the layer smooths from the whole picture. So the
    // view's edge is left out.
    constexpr int kEdge = 8;
    for (int y = kEdge; y < alone.height() - kEdge; ++y) {
      for (int x = kEdge; x < alone.width() - kEdge; ++x) {
        bool is_near_a_marker = false;
        for (int k = 0; k < window_.spawn_layer().Count(); ++k) {
          const QPoint d = QPoint(x, y) - MarkerOf(k);
          is_near_a_marker |= d.x() > -12 && d.x() < 40 && std::abs(d.y()) < 14;
        }
        if (is_near_a_marker) continue;
        const QRgb a = alone.pixel(x, y);
        const QRgb b = with_map.pixel(x, y);
        const int difference = std::max({std::abs(qRed(a) - qRed(b)),
                                         std::abs(qGreen(a) - qGreen(b)),
                                         std::abs(qBlue(a) - qBlue(b))});
        if (difference > worst) {
          worst = difference;
          where = QPoint(x, y);
        }
      }
    }
    EXPECT_LE(worst, 2) << "at " << where.x() << ", " << where.y();
  };
  OpenTheMap();
  expect_same("fitting");
  Trigger("ZoomInM");
  Trigger("ZoomInM");
  expect_same("zooming in");
  Wheel(QPoint(101, 77), 3 * 120);
  expect_same("the wheel");
  Press(Qt::LeftButton, QPoint(30, 320));
  MoveTo(QPoint(77, 291));
  Release(Qt::LeftButton, QPoint(77, 291));
  expect_same("a pan");
  // As far in as the picture goes, where it is over a million pixels wide.
  for (int i = 0; i < 120; ++i) Trigger("ZoomInM");
  expect_same("zoomed in all the way");
}

// The saved bytes are the codec's for what the readout showed where the
// spawn was let go, and nothing else in the file changes.
TEST_F(SpawnLayerWindowTest, ADraggedSpawnTakesWhatTheReadoutShowsThere) {
  OpenTheMap();
  const QPoint to(301, 203);
  const Values before = ValuesOf(0);
  DragSpawn(0, to);
  const double x = WorldXAt(to);
  const double y = WorldYAt(to);
  EXPECT_EQ(Text("TxtX"), toolkit::NumberToText(x));
  EXPECT_EQ(Text("TxtY"), toolkit::NumberToText(y));
  EXPECT_EQ(ValuesOf(0), (Values{x, y, before.z}));
  EXPECT_EQ(window_.main_pic().Left, 0) << "the picture moved";
  EXPECT_TRUE(IsMarkerAt(MarkerOf(0)));
  EXPECT_LE((MarkerOf(0) - to).manhattanLength(), 2);
  EXPECT_TRUE(IsEnabled("SaveMap"));

  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_.calls.empty()) << dialogs_.calls.front().text;
  EXPECT_EQ(OnDisk(), WithXY(map_.bytes, 0, x, y));
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_FALSE(IsEnabled("SaveMap"));
}

TEST_F(SpawnLayerWindowTest, ClicksDoubleClicksAndOtherDragsMoveNoSpawn) {
  OpenTheMap();
  const std::vector<Values> before = AllValues();
  const QPoint marker = MarkerOf(0);

  Press(Qt::LeftButton, marker);
  Release(Qt::LeftButton, marker);
  // A hand that shakes a little is still a click.
  Press(Qt::LeftButton, marker);
  MoveTo(marker + QPoint(2, 1));
  Release(Qt::LeftButton, marker + QPoint(2, 1));
  EXPECT_EQ(window_.main_pic().Left, 0);

  DoubleClick(marker);
  EXPECT_EQ(window_.readout_mode(), kReadoutFrozen);
  DoubleClick(marker);
  EXPECT_EQ(window_.readout_mode(), kReadoutLive);

  // The right button on a marker drags the picture, as anywhere.
  Press(Qt::RightButton, marker);
  MoveTo(marker + QPoint(30, 10));
  Release(Qt::RightButton, marker + QPoint(30, 10));
  EXPECT_EQ(window_.main_pic().Left, 450);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // So does the left button off every marker.
  Press(Qt::LeftButton, QPoint(30, 320));
  MoveTo(QPoint(10, 300));
  Release(Qt::LeftButton, QPoint(10, 300));
  EXPECT_EQ(window_.main_pic().Left, 150);

  EXPECT_EQ(AllValues(), before);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(dialogs_.calls.empty());
}

TEST_F(SpawnLayerWindowTest, EscDuringAMovePutsTheSpawnBack) {
  OpenTheMap();
  const std::vector<Values> before = AllValues();
  const QPoint marker = MarkerOf(1);
  Press(Qt::LeftButton, marker);
  MoveTo(marker + QPoint(30, 30));
  MoveTo(QPoint(300, 200));
  EXPECT_TRUE(IsMarkerAt(QPoint(300, 200)));
  EXPECT_FALSE(IsMarkerAt(marker));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(IsMarkerAt(QPoint(300, 200)));
  EXPECT_TRUE(IsMarkerAt(marker));
  MoveTo(QPoint(320, 210));
  Release(Qt::LeftButton, QPoint(320, 210));
  EXPECT_EQ(AllValues(), before);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_EQ(window_.main_pic().Left, 0);
}

TEST_F(SpawnLayerWindowTest, HoveringAMarkerShowsItsNumberAndValues) {
  OpenTheMap();
  const auto hover = [&](QPoint pixel) {
    QHelpEvent help(QEvent::ToolTip, pixel, MainPic()->mapToGlobal(pixel));
    QCoreApplication::sendEvent(MainPic(), &help);
  };
  hover(QPoint(30, 320));
  EXPECT_FALSE(QToolTip::isVisible());
  hover(MarkerOf(2) + QPoint(2, -1));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Spawn 2\nX: 1000\nY: 750\nZ: -3.25");
  // Once the spawn has moved, the tip's values are gone with it.
  DragSpawn(2, QPoint(100, 100));
  hover(MarkerOf(2));
  ASSERT_TRUE(QToolTip::isVisible());
  Trigger("Undo");
  // A tip fades out; it must go without the pointer moving.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
}

TEST_F(SpawnLayerWindowTest, EveryMoveIsOneStepToUndoAndRedo) {
  OpenTheMap();
  const std::vector<Values> as_read = AllValues();
  DragSpawn(0, QPoint(300, 200));
  const std::vector<Values> one = AllValues();
  DragSpawn(1, QPoint(60, 300));
  const std::vector<Values> two = AllValues();
  ASSERT_NE(one, as_read);
  ASSERT_NE(two, one);

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(AllValues(), one);
  Trigger("Undo");
  EXPECT_EQ(AllValues(), as_read);
  EXPECT_FALSE(IsEnabled("Undo"));
  EXPECT_FALSE(IsEnabled("SaveMap"));
  EXPECT_TRUE(IsEnabled("Redo"));
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(AllValues(), one);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(AllValues(), two);
  EXPECT_FALSE(IsEnabled("Redo"));

  // Saved, then every step undone and saved again: the map as it was read.
  Trigger("SaveMap");
  ASSERT_NE(OnDisk(), map_.bytes);
  Trigger("Undo");
  Trigger("Undo");
  EXPECT_TRUE(IsEnabled("SaveMap"));
  Trigger("SaveMap");
  EXPECT_EQ(OnDisk(), map_.bytes);
  EXPECT_TRUE(dialogs_.messages().empty());
}

// The picture is drawn from tiles kept between paints: those around a move
// undone or redone are drawn anew, the marker only where the spawn is.
TEST_F(SpawnLayerWindowTest, AMoveUndoneOrRedoneShowsTheMarkerWhereTheSpawnIs) {
  OpenTheMap();
  const QPoint from = MarkerOf(0);
  ASSERT_TRUE(IsMarkerAt(from));
  DragSpawn(0, from + QPoint(60, 40));
  const QPoint to = MarkerOf(0);
  ASSERT_TRUE(IsMarkerAt(to));
  ASSERT_FALSE(IsMarkerAt(from));
  const struct {
    const char* step;
    Qt::Key key;
    QPoint shown;
    QPoint gone;
  } steps[] = {
      {"undone", Qt::Key_Z, from, to},
      {"redone", Qt::Key_Y, to, from},
      {"undone again", Qt::Key_Z, from, to},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    Key(s.key, Qt::ControlModifier);
    ASSERT_EQ(MarkerOf(0), s.shown);
    EXPECT_TRUE(IsMarkerAt(s.shown));
    EXPECT_FALSE(IsMarkerAt(s.gone));
  }
}

TEST_F(SpawnLayerWindowTest, SetCoordinatesTakesTypedNumbers) {
  using Answer = std::optional<std::vector<std::string>>;
  const Values as_read{1000, 750, -3.25};
  const struct {
    const char* what;
    Answer answer;
    Values then;
    const char* message;  // none when null
  } cases[] = {
      {"new values", std::vector<std::string>{"12.5", "-7", "3e2"},
       Values{12.5, -7, 300}, nullptr},
      {"one value", std::vector<std::string>{"1000", "751", "-3.25"},
       Values{1000, 751, -3.25}, nullptr},
      {"letters", std::vector<std::string>{"12.5", "abc", "3"}, as_read,
       "Y: abc is not a number: type digits with \".\" as the decimal point "
       "and no digit grouping, as in 1234.5."},
      {"an empty box", std::vector<std::string>{"", "1", "2"}, as_read,
       "X: the box is empty: type digits with \".\" as the decimal point "
       "and no digit grouping, as in 1234.5."},
      {"cancelled", std::nullopt, as_read, nullptr},
  };
  OpenTheMap();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.calls.clear();
    dialogs_.form_answers = {c.answer};
    SetCoordinatesOf(2);
    ASSERT_FALSE(dialogs_.calls.empty());
    const auto& form = dialogs_.calls.front();
    EXPECT_EQ(form.kind, toolkit::ScriptedDialogs::Kind::kInputForm);
    EXPECT_EQ(form.text, "Spawn 2");
    EXPECT_EQ(form.labels, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(form.filled, (std::vector<std::string>{"1000", "750", "-3.25"}));
    EXPECT_EQ(ValuesOf(2), c.then);
    EXPECT_EQ(dialogs_.messages(), c.message
                                       ? std::vector<std::string>{c.message}
                                       : std::vector<std::string>{});
    if (c.message) {
      // Then the form again, with what was typed; here it is cancelled.
      ASSERT_EQ(dialogs_.calls.size(), 3u);
      EXPECT_EQ(dialogs_.calls[2].kind,
                toolkit::ScriptedDialogs::Kind::kInputForm);
      EXPECT_EQ(dialogs_.calls[2].filled, *c.answer);
    }
    EXPECT_EQ(window_.spawn_layer().IsModified(), c.then != as_read);
    if (window_.spawn_layer().IsModified()) Trigger("Undo");
  }

  // Saved, the values are stored as the codec stores them; the values shown
  // and given back unchanged keep their bytes.
  dialogs_.form_answers = {std::vector<std::string>{"12.5", "750", "-3.25"}};
  SetCoordinatesOf(2);
  Trigger("SaveMap");
  EXPECT_EQ(OnDisk(), WithXY(map_.bytes, 2, 12.5, 750));
}

TEST_F(SpawnLayerWindowTest, SaveMapIsOfferedOnlyWhileThereAreChanges) {
  OpenTheMap();
  EXPECT_FALSE(IsEnabled("SaveMap"));
  DragSpawn(2, QPoint(400, 300));
  EXPECT_TRUE(IsEnabled("SaveMap"));
  Trigger("SaveMap");
  EXPECT_FALSE(IsEnabled("SaveMap"));
  Trigger("Undo");
  EXPECT_TRUE(IsEnabled("SaveMap"));
  Trigger("Redo");
  EXPECT_FALSE(IsEnabled("SaveMap"));
  EXPECT_TRUE(dialogs_.calls.empty());
}

// A save that fails says why and keeps every move; once the cause has gone
// the next save writes them.
TEST_F(SpawnLayerWindowTest, AFailedSaveSaysWhyAndKeepsTheMoves) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("maps"));
  const QString folder = dir_.filePath("maps");
  map_ = WriteMap(folder + "/five.map", FiveSpawns());
  OpenTheMap();
  DragSpawn(1, QPoint(80, 300));
  const std::vector<Values> moved = AllValues();
  ASSERT_TRUE(QDir(dir_.path()).rename("maps", "gone"));

  Trigger("SaveMap");
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_TRUE(dialogs_.messages().front().starts_with("Could not save "))
      << dialogs_.messages().front();
  EXPECT_EQ(AllValues(), moved);
  EXPECT_TRUE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(IsEnabled("SaveMap"));
  EXPECT_FALSE(dialogs_.ended());

  ASSERT_TRUE(QDir(dir_.path()).rename("gone", "maps"));
  dialogs_.calls.clear();
  Trigger("SaveMap");
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_EQ(OnDisk(), WithXY(map_.bytes, 1, moved[1].x, moved[1].y));
}

// A map that another program changed after it was opened is not written
// over without asking; No keeps every move and writes nothing.
TEST_F(SpawnLayerWindowTest, AMapChangedOnDiskIsAskedAboutFirst) {
  OpenTheMap();
  const QPoint to(310, 220);
  DragSpawn(0, to);
  std::vector<std::uint8_t> theirs = map_.bytes;
  PutCodecBytes(theirs, map_.plan, 3, 2, 99.5);
  maps::WriteBytes(map_.path, theirs);

  dialogs_.msgbox_answers = {toolkit::kNo};
  Trigger("SaveMap");
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].text,
            "The map on disk has changed since it was opened or last saved. "
            "Write over it? What the other program changed will be lost.");
  EXPECT_TRUE(toolkit::AsksYesNo(dialogs_.calls[0].buttons));
  EXPECT_EQ(OnDisk(), theirs);
  EXPECT_TRUE(window_.spawn_layer().IsModified());
  EXPECT_EQ(ValuesOf(0), (Values{WorldXAt(to), WorldYAt(to), 10}));

  dialogs_.calls.clear();
  dialogs_.msgbox_answers = {toolkit::kYes};
  Trigger("SaveMap");
  EXPECT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(OnDisk(), WithXY(map_.bytes, 0, WorldXAt(to), WorldYAt(to)));
  EXPECT_FALSE(window_.spawn_layer().IsModified());
}

// While a spawn follows the pointer, each step repaints only where its
// marker was and is.
TEST_F(SpawnLayerWindowTest, AMoveStepRepaintsOnlyAroundTheMarker) {
  OpenTheMap();
  QCoreApplication::processEvents();
  struct PaintWatch : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        painted += static_cast<QPaintEvent*>(event)->region();
      }
      return false;
    }
  } watch;
  MainPic()->installEventFilter(&watch);
  const QPoint marker = MarkerOf(2);
  Press(Qt::LeftButton, marker);
  MoveTo(marker + QPoint(-20, -20));
  QCoreApplication::processEvents();
  watch.painted = QRegion();
  MoveTo(marker + QPoint(-30, -24));
  QCoreApplication::processEvents();
  // The readout's boxes show through as they always have.
  for (const char* box : {"TxtX", "TxtY"}) {
    const QWidget* shown = window_.findChild<QWidget*>(box);
    watch.painted -=
        QRect(MainPic()->mapFrom(&window_, shown->mapTo(&window_, QPoint())),
              shown->size());
  }
  const QRect painted = watch.painted.boundingRect();
  EXPECT_FALSE(painted.isEmpty());
  EXPECT_LE(painted.width(), 40);
  EXPECT_LE(painted.height(), 40);
  Release(Qt::LeftButton, marker + QPoint(-30, -24));
}

}  // namespace
}  // namespace coord_finder::testing
