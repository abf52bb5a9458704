// How a spawn's move ends: on a drop inside the picture only, and whenever
// the window can no longer see the button go up (a box opens, the window
// loses the keyboard, the button is up by the next mouse event), with the
// spawn put back. Markers beside the picture are taken as those on it, and
// the readout shows where a moved spawn goes.

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "toolkit/core/conversions.h"

namespace coord_finder::testing {
namespace {

const QColor kMarker(255, 214, 0);

class SpawnDragEndTest : public SpawnWindowTest {
 protected:
  bool IsMarkerAt(QPoint pixel) { return Shot().pixelColor(pixel) == kMarker; }
  // Spawn k taken with the left button and moved on to `to`, the button
  // still down.
  void StartMoving(int k, QPoint to) {
    const QPoint from = MarkerOf(k);
    Press(Qt::LeftButton, from);
    MoveTo(from + QPoint(20, 20));
    MoveTo(to);
  }
  std::vector<double> XYOf(int k) {
    const tarnwell::SpawnPoint& p = window_.spawn_layer().Spawn(k);
    return {p.x, p.y, p.z};
  }
  QString Status() {
    auto* bar = window_.findChild<QStatusBar*>();
    return bar == nullptr ? QString() : bar->currentMessage();
  }
  // The picture zoomed out so that there is room around it.
  void ZoomOut(int times) {
    for (int i = 0; i < times; ++i) Trigger("ZoomOutM");
  }
};

// A box of any kind opened during a move, in its own event loop, takes the
// release; the move ends when it opens, and the spawn goes back.
TEST_F(SpawnDragEndTest, AModalBoxDuringAMoveEndsIt) {
  OpenTheMap();
  const std::vector<double> before = XYOf(1);
  const QPoint marker = MarkerOf(1);
  StartMoving(1, QPoint(300, 200));
  ASSERT_TRUE(IsMarkerAt(QPoint(300, 200)));

  bool was_shown = false;
  bool is_done = false;
  QTimer::singleShot(0, &window_, [&] {
    QMessageBox box(QMessageBox::Information, "Other", "A box of its own",
                    QMessageBox::Ok, &window_);
    QTimer::singleShot(50, &box, [&] {
      was_shown = box.isVisible();
      // The user lets go while the box is in front: the box has it.
      Release(Qt::LeftButton, QPoint(300, 200));
      box.accept();
    });
    box.exec();
    is_done = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return is_done; }, 5000));
  EXPECT_TRUE(was_shown);

  // The button is up: the marker follows the pointer no more, and the next
  // click elsewhere drops nothing.
  MoveTo(QPoint(320, 220));
  EXPECT_FALSE(IsMarkerAt(QPoint(320, 220)));
  EXPECT_TRUE(IsMarkerAt(marker));
  Press(Qt::LeftButton, QPoint(100, 100));
  Release(Qt::LeftButton, QPoint(100, 100));
  EXPECT_EQ(XYOf(1), before);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
}

// The shortcuts that open a box end the move before they run.
TEST_F(SpawnDragEndTest, AShortcutThatOpensABoxEndsTheMoveFirst) {
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Save Map", Qt::Key_S, Qt::ControlModifier},
      {"Load Map View", Qt::Key_O, Qt::ControlModifier},
      {"Open Map", Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier},
  };
  OpenTheMap();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Something to save, so that Save Map has work.
    DragSpawn(0, QPoint(100 + 10 * static_cast<int>(&c - cases), 150));
    const std::vector<double> before = XYOf(1);
    const QPoint marker = MarkerOf(1);
    StartMoving(1, QPoint(300, 200));
    ASSERT_TRUE(IsMarkerAt(QPoint(300, 200)));
    Key(c.key, c.modifiers);
    EXPECT_TRUE(IsMarkerAt(marker));
    EXPECT_FALSE(IsMarkerAt(QPoint(300, 200)));
    Release(Qt::LeftButton, QPoint(300, 200));
    EXPECT_EQ(XYOf(1), before);
    EXPECT_TRUE(window_.spawn_layer().IsOpen());
  }
}

// Without the release ever seen: the next mouse event without the left
// button, or the window losing the keyboard, ends the move.
TEST_F(SpawnDragEndTest, AMoveEndsWhenTheButtonIsUpOrTheWindowIsLeft) {
  OpenTheMap();
  const std::vector<double> before = XYOf(1);
  const QPoint marker = MarkerOf(1);

  StartMoving(1, QPoint(300, 200));
  const QPoint at(310, 210);
  QMouseEvent up(QEvent::MouseMove, QPointF(at),
                 QPointF(MainPic()->mapToGlobal(at)), Qt::NoButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(MainPic(), &up);
  EXPECT_FALSE(IsMarkerAt(at));
  EXPECT_TRUE(IsMarkerAt(marker));
  Release(Qt::LeftButton, at);
  EXPECT_EQ(XYOf(1), before);

  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  StartMoving(1, QPoint(300, 200));
  ASSERT_TRUE(IsMarkerAt(QPoint(300, 200)));
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(IsMarkerAt(marker));
  EXPECT_FALSE(IsMarkerAt(QPoint(300, 200)));
  Release(Qt::LeftButton, QPoint(300, 200));
  EXPECT_EQ(XYOf(1), before);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
}

// A marker beside the picture, where the view's area ends short of the
// spawn, is pressed, dragged and right-clicked as one on it.
TEST_F(SpawnDragEndTest, AMarkerBesideThePictureCanBeTaken) {
  // The picture ends at world X 900; spawn 2 lies at X 1000.
  LoadView("short.mvf", 1900, kWorldHeight, kOffsetX - 1000, kOffsetY);
  OpenTheMap();
  ZoomOut(3);
  const QPoint marker = MarkerOf(2);
  const PictureControl& pic = window_.main_pic();
  ASSERT_GT(marker.x(), (pic.Left + pic.Width) / 15 + 2);
  ASSERT_LT(marker.x(), MainPic()->width());
  ASSERT_TRUE(IsMarkerAt(marker));

  const QPoint to(200, 200);
  DragSpawn(2, to);
  EXPECT_EQ(window_.main_pic().Left, pic.Left) << "the picture moved";
  EXPECT_EQ(XYOf(2), (std::vector<double>{WorldXAt(to), WorldYAt(to), -3.25}));
  Trigger("Undo");

  dialogs_.form_answers = {std::vector<std::string>{"1000", "700", "-3.25"}};
  SetCoordinatesOf(2);
  EXPECT_EQ(XYOf(2), (std::vector<double>{1000, 700, -3.25}));
}

// While a spawn moves, the boxes show the X and Y it would take, also with
// the readout frozen; after the move the frozen values come back.
TEST_F(SpawnDragEndTest, TheReadoutShowsWhereAMovedSpawnGoes) {
  OpenTheMap();
  const QPoint spot(40, 300);
  MoveTo(spot);
  DoubleClick(spot);
  ASSERT_EQ(window_.readout_mode(), kReadoutFrozen);
  const QString frozen_x = Text("TxtX");
  const QString frozen_y = Text("TxtY");
  ASSERT_EQ(frozen_x, toolkit::NumberToText(WorldXAt(spot)));

  const QPoint to(301, 203);
  StartMoving(0, to);
  EXPECT_EQ(Text("TxtX"), toolkit::NumberToText(WorldXAt(to)));
  EXPECT_EQ(Text("TxtY"), toolkit::NumberToText(WorldYAt(to)));
  Release(Qt::LeftButton, to);
  EXPECT_EQ(XYOf(0)[0], WorldXAt(to));
  EXPECT_EQ(Text("TxtX"), frozen_x);
  EXPECT_EQ(Text("TxtY"), frozen_y);

  // Put back with Esc, likewise.
  StartMoving(1, QPoint(250, 120));
  EXPECT_EQ(Text("TxtX"), toolkit::NumberToText(WorldXAt(QPoint(250, 120))));
  Key(Qt::Key_Escape);
  EXPECT_EQ(Text("TxtX"), frozen_x);
  Release(Qt::LeftButton, QPoint(250, 120));
  EXPECT_EQ(window_.readout_mode(), kReadoutFrozen);
}

// A drop outside the picture puts the spawn back and says so; so does one
// where the map could not hold the values.
TEST_F(SpawnDragEndTest, ADropOutsideThePictureMovesNothing) {
  OpenTheMap();
  ZoomOut(3);
  const std::vector<double> before = XYOf(0);
  const QPoint marker = MarkerOf(0);
  const PictureControl& pic = window_.main_pic();
  const QPoint beside(static_cast<int>(pic.Left / 15) - 10, 100);
  ASSERT_GT(beside.x(), 0);
  DragSpawn(0, beside);
  EXPECT_EQ(XYOf(0), before);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(IsMarkerAt(marker));
  EXPECT_EQ(Status(), "dropped outside the picture: spawn 0 not moved");
  EXPECT_TRUE(dialogs_.calls.empty());

  // Inside it, a move goes on as ever.
  DragSpawn(0, QPoint(200, 150));
  EXPECT_EQ(XYOf(0)[0], WorldXAt(QPoint(200, 150)));
  Trigger("Undo");

  // A view so wide that the picture reaches past what the map holds.
  LoadView("wide.mvf", 1e12, 1e12, 5e11, 5e11);
  dialogs_.calls.clear();
  std::vector<std::vector<double>> all;
  for (int k = 0; k < 5; ++k) all.push_back(XYOf(k));
  const QPoint far_off(MainPic()->width() - 20, 20);
  DragSpawn(0, far_off);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(XYOf(k), all[k]) << k;
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(
      Status().contains(QString::fromUtf8("beyond the \u00b12147483647")))
      << Status().toStdString();
  EXPECT_TRUE(Status().endsWith("not moved")) << Status().toStdString();
  EXPECT_TRUE(dialogs_.calls.empty());
}

}  // namespace
}  // namespace coord_finder::testing
