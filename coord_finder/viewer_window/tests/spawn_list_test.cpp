// The spawn list beside the picture, and the selection the list, the
// markers and the keyboard share, driven with real mouse and key events:
// picking on either side, Go to Spawn, editing a cell, Ctrl+click, the
// band, moving many at once and the arrow keys.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "coord_finder/spawn_tools/spawn_list_dock.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

namespace coord_finder::testing {
namespace {

const QColor kMarker(255, 214, 0);
const QColor kSelected(0, 160, 255);

struct Values {
  double x, y, z;
  bool operator==(const Values&) const = default;
};

void PrintTo(const Values& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

class SpawnListTest : public SpawnWindowTest {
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
  std::set<int> Selected() {
    const std::vector<int> all = window_.spawn_layer().Selection().Selected();
    return {all.begin(), all.end()};
  }
  QTableView* List() { return window_.findChild<QTableView*>("SpawnList"); }
  // The spawns of the rows the list shows selected.
  std::set<int> ListSelected() {
    std::set<int> spawns;
    for (const QModelIndex& row : List()->selectionModel()->selectedRows()) {
      spawns.insert(row.data().toInt());
    }
    return spawns;
  }
  // The list's row showing spawn k, by what it shows.
  int RowOf(int k) {
    QAbstractItemModel* shown = List()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
      if (shown->index(row, 0).data().toInt() == k) return row;
    }
    return -1;
  }
  QPoint CellAt(int row, int column) {
    return List()->visualRect(List()->model()->index(row, column)).center();
  }
  void ClickRow(int k, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, keys,
                      CellAt(RowOf(k), 0));
  }
  void ShowList() {
    Key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(List(), nullptr);
    ASSERT_TRUE(List()->isVisible());
  }
  void Click(QPoint pixel, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, keys,
                      MainPic()->mapTo(&window_, pixel));
  }
  QColor ColourAt(QPoint pixel) { return Shot().pixelColor(pixel); }
  // Shift and a drag of the left button from `from` to `to`.
  void Band(QPoint from, QPoint to,
            Qt::KeyboardModifiers keys = Qt::ShiftModifier) {
    QTest::mousePress(window_.windowHandle(), Qt::LeftButton, keys,
                      MainPic()->mapTo(&window_, from));
    MoveTo((from + to) / 2);
    MoveTo(to);
    QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, keys,
                        MainPic()->mapTo(&window_, to));
  }
  QString UndoText() {
    return const_cast<SpawnLayer&>(window_.spawn_layer())
        .UndoStack()
        .undoText();
  }
};

TEST_F(SpawnListTest, TheListShowsEverySpawnAndMarksThoseOffThePicture) {
  OpenTheMap();
  ShowList();
  QAbstractItemModel* shown = List()->model();
  ASSERT_EQ(shown->rowCount(), 5);
  QStringList headers;
  for (int c = 0; c < shown->columnCount(); ++c) {
    headers << shown->headerData(c, Qt::Horizontal).toString();
  }
  EXPECT_EQ(headers, QStringList({"Spawn", "X", "Y", "Z", "Place"}));
  // No row numbers 1 to 5 beside spawns 0 to 4: the Spawn column comes
  // first.
  EXPECT_FALSE(List()->verticalHeader()->isVisible());
  EXPECT_EQ(List()->viewport()->x(), List()->frameWidth());
  EXPECT_EQ(shown->index(1, 1).data().toString(), "-1000");
  EXPECT_EQ(shown->index(2, 3).data().toString(), "-3.25");
  EXPECT_EQ(shown->index(1, 0).data(Qt::AccessibleTextRole).toString(),
            QString::fromUtf8("Spawn 1, X \u22121000, Y \u2212750, Z 20.5"));
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(shown->index(row, 4).data().toString(), "");
  }
  // A view whose picture covers only the middle of the world leaves spawns
  // 1 and 2 outside it.
  LoadView("small.mvf", 1000, 750, 500, 375);
  EXPECT_EQ(shown->index(1, 4).data().toString(), "Outside the picture");
  EXPECT_EQ(shown->index(0, 4).data().toString(), "");

  // Sorted by a column's numbers, not its text; Ctrl+L hides it again.
  QTest::mouseClick(
      List()->horizontalHeader()->viewport(), Qt::LeftButton, {},
      QPoint(List()->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
  std::vector<int> order;
  for (int row = 0; row < 5; ++row) {
    order.push_back(shown->index(row, 0).data().toInt());
  }
  EXPECT_EQ(order, (std::vector<int>{1, 0, 3, 4, 2}));
  Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_FALSE(List()->isVisible());
}

// A hidden list is not told of every new view (each step of a pin's drag
// places every spawn anew), but once it shows, its order by place is the
// new view's.
TEST_F(SpawnListTest, PlacesChangedWhileTheListIsHiddenAreSortedWhenItShows) {
  OpenTheMap();
  ShowList();
  QHeaderView* header = List()->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(4) + 5, 5));
  Key(Qt::Key_L, Qt::ControlModifier);
  ASSERT_FALSE(List()->isVisible());
  // A view of world X 200 to 1200 leaves spawns 0 and 1 outside it, which
  // the map's order has first.
  LoadView("east.mvf", 1000, 2000, -200, 1000);
  ShowList();
  QAbstractItemModel* shown = List()->model();
  std::set<int> first;
  std::set<int> last;
  for (int row = 0; row < 5; ++row) {
    (row < 3 ? first : last).insert(shown->index(row, 0).data().toInt());
  }
  EXPECT_EQ(first, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(last, (std::set<int>{0, 1}));
}

TEST_F(SpawnListTest, TheListAndTheMarkersSelectEachOther) {
  OpenTheMap();
  ShowList();
  Click(MarkerOf(2));
  EXPECT_EQ(Selected(), std::set<int>({2}));
  EXPECT_EQ(ListSelected(), std::set<int>({2}));
  EXPECT_EQ(ColourAt(MarkerOf(2)), kSelected);
  EXPECT_EQ(ColourAt(MarkerOf(0)), kMarker);
  EXPECT_EQ(
      MainPic()->accessibleDescription(),
      QString::fromUtf8("Spawn 2, X 1000, Y 750, Z \u22123.25, selected"));

  ClickRow(0);
  EXPECT_EQ(Selected(), std::set<int>({0}));
  EXPECT_EQ(ColourAt(MarkerOf(0)), kSelected);
  EXPECT_EQ(ColourAt(MarkerOf(2)), kMarker);
  ClickRow(1, Qt::ControlModifier);
  EXPECT_EQ(Selected(), std::set<int>({0, 1}));
  EXPECT_EQ(MainPic()->accessibleDescription(), "2 spawns selected");

  // Ctrl+click on a marker adds it, and again takes it out.
  Click(MarkerOf(2), Qt::ControlModifier);
  EXPECT_EQ(Selected(), std::set<int>({0, 1, 2}));
  EXPECT_EQ(ListSelected(), std::set<int>({0, 1, 2}));
  Click(MarkerOf(0), Qt::ControlModifier);
  EXPECT_EQ(Selected(), std::set<int>({1, 2}));
  EXPECT_EQ(ListSelected(), std::set<int>({1, 2}));
  EXPECT_EQ(ColourAt(MarkerOf(0)), kMarker);

  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Selected(), std::set<int>({0, 1, 2, 3, 4}));
  EXPECT_EQ(ListSelected(), Selected());
  MainPic()->setFocus();
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(ListSelected().empty());
  EXPECT_EQ(MainPic()->accessibleDescription(), "No spawn selected");
  // Selecting changes no spawn.
  EXPECT_FALSE(window_.spawn_layer().IsModified());
}

TEST_F(SpawnListTest, AListShownLaterShowsTheSelectionMadeMeanwhile) {
  OpenTheMap();
  Click(MarkerOf(0));
  Click(MarkerOf(2), Qt::ControlModifier);
  ShowList();
  EXPECT_EQ(ListSelected(), std::set<int>({0, 2}));
  Key(Qt::Key_L, Qt::ControlModifier);
  Click(MarkerOf(1));
  ASSERT_EQ(Selected(), std::set<int>({1}));
  ShowList();
  EXPECT_EQ(ListSelected(), std::set<int>({1}));
}

TEST_F(SpawnListTest, GoToSpawnSelectsItAndZoomsUntilItStandsApart) {
  OpenTheMap();
  ShowList();
  // Spawns 3 and 4 lie a pixel apart at the first zoom.
  ASSERT_LE((MarkerOf(3) - MarkerOf(4)).manhattanLength(), 2);
  dialogs_.input_answers = {"4"};
  Key(Qt::Key_G, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].text, "Go to spawn number (0 to 4):");
  EXPECT_EQ(Selected(), std::set<int>({4}));
  EXPECT_EQ(ListSelected(), std::set<int>({4}));
  const QPoint centre = MainPic()->rect().center();
  EXPECT_LE((MarkerOf(4) - centre).manhattanLength(), 2);
  EXPECT_GT((MarkerOf(4) - MarkerOf(3)).manhattanLength(), 8);
  EXPECT_EQ(ColourAt(MarkerOf(4)), kSelected);
  EXPECT_EQ(ColourAt(MarkerOf(3)), kMarker);

  const struct {
    const char* typed;
    const char* message;
  } refused[] = {
      {"5", "There is no spawn 5: the spawns of this map are numbered 0 to 4."},
      {"-1",
       "There is no spawn -1: the spawns of this map are numbered 0 to 4."},
      {"two",
       "There is no spawn two: the spawns of this map are numbered 0 to 4."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed);
    dialogs_.calls.clear();
    dialogs_.input_answers = {r.typed};
    Trigger("GoToSpawn");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{r.message});
    EXPECT_EQ(Selected(), std::set<int>({4}));
  }
  // Cancelled, nothing changes.
  dialogs_.calls.clear();
  const float left = window_.main_pic().Left;
  Trigger("GoToSpawn");
  EXPECT_EQ(window_.main_pic().Left, left);
  EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(SpawnListTest, ACellIsEditedAsSetCoordinatesReadsItsFields) {
  OpenTheMap();
  ShowList();
  const std::vector<Values> as_read = AllValues();
  const auto edit = [&](int k, int column, const QString& typed) {
    const QPoint cell = CellAt(RowOf(k), column);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor opened";
    EXPECT_EQ(editor->text(),
              List()->model()->index(RowOf(k), column).data().toString());
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes what the editor holds once control is back with it.
    QCoreApplication::processEvents();
  };
  edit(1, 1, "123.5");
  EXPECT_EQ(ValuesOf(1), (Values{123.5, -750, 20.5}));
  EXPECT_EQ(List()->model()->index(RowOf(1), 1).data().toString(), "123.5");
  EXPECT_EQ(UndoText(), "Set Coordinates of Spawn 1");
  edit(1, 3, "3e2");
  EXPECT_EQ(ValuesOf(1), (Values{123.5, -750, 300}));
  // Refused as Tarnwell refuses it, and nothing changes.
  edit(1, 2, "abc");
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages()[0].rfind("Y: abc is not a number", 0), 0u)
      << dialogs_.messages()[0];
  EXPECT_EQ(ValuesOf(1), (Values{123.5, -750, 300}));
  // Each edit was one step.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ValuesOf(1), (Values{123.5, -750, 20.5}));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(AllValues(), as_read);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
}

// The band selects what lies inside it; a drag of one of them moves every
// selected spawn by the readout's offset, one step, and the save writes the
// codec's bytes of each moved spawn and nothing else.
TEST_F(SpawnListTest, ManySelectedMoveTogetherAndSaveByteForByte) {
  OpenTheMap();
  // Spawns 0 (233, 175) and 2 (350, 262), not 1 (116, 87) nor 3 and 4.
  Band(QPoint(200, 150), QPoint(380, 300));
  EXPECT_EQ(Selected(), std::set<int>({0, 2}));
  EXPECT_EQ(window_.main_pic().Left, 0) << "the band dragged the picture";
  Band(QPoint(100, 70), QPoint(130, 100),
       Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(Selected(), std::set<int>({0, 1, 2}));
  Click(MarkerOf(1), Qt::ControlModifier);
  ASSERT_EQ(Selected(), std::set<int>({0, 2}));

  const std::vector<Values> as_read = AllValues();
  const QPoint to(301, 203);
  DragSpawn(0, to);
  // Spawn 2 follows spawn 0's own move, not the pointer's.
  const double dx = WorldXAt(to) - as_read[0].x;
  const double dy = WorldYAt(to) - as_read[0].y;
  EXPECT_EQ(ValuesOf(0), (Values{WorldXAt(to), WorldYAt(to), as_read[0].z}));
  EXPECT_EQ(ValuesOf(2),
            (Values{as_read[2].x + dx, as_read[2].y + dy, as_read[2].z}));
  for (const int k : {1, 3, 4}) EXPECT_EQ(ValuesOf(k), as_read[k]) << k;
  EXPECT_EQ(UndoText(), "Move 2 Spawns");
  EXPECT_EQ(window_.main_pic().Left, 0);
  EXPECT_EQ(ColourAt(MarkerOf(2)), kSelected);

  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_EQ(OnDisk(), WithXY(WithXY(map_.bytes, 0, WorldXAt(to), WorldYAt(to)),
                             2, as_read[2].x + dx, as_read[2].y + dy));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(AllValues(), as_read);
}

// However the spawns are chosen and moved, every one moves as the one taken
// moves, so that the spaces between them stay what they were; the one
// dragged lands where the readout shows, and Undo puts each back exactly.
TEST_F(SpawnListTest, SpawnsMovedTogetherKeepTheirShape) {
  const struct {
    const char* what;
    std::function<void()> choose;  // the spawns, then a move of spawn 0
    std::function<void()> move;
    std::set<int> moved;
  } cases[] = {
      {"a band, then a drag",
       [&] { Band(QPoint(200, 150), QPoint(380, 300)); },
       [&] { DragSpawn(0, QPoint(301, 203)); },
       {0, 2}},
      {"Ctrl+clicks, then a drag to the left",
       [&] {
         Click(MarkerOf(0));
         Click(MarkerOf(1), Qt::ControlModifier);
         Click(MarkerOf(2), Qt::ControlModifier);
       },
       [&] { DragSpawn(0, QPoint(97, 311)); },
       {0, 1, 2}},
      {"one spawn, dragged",
       [] {},
       [&] { DragSpawn(0, MarkerOf(0) + QPoint(68, 28)); },
       {0}},
      {"every spawn, then the keys",
       [&] {
         Click(QPoint(20, 400));  // the keys to the picture
         Key(Qt::Key_A, Qt::ControlModifier);
       },
       [&] {
         Key(Qt::Key_Right, Qt::ShiftModifier);
         Key(Qt::Key_Up);
       },
       {0, 1, 2, 3, 4}},
      // Last: the list takes room from the picture.
      {"rows of the list, then a drag",
       [&] {
         ShowList();
         ClickRow(0);
         ClickRow(3, Qt::ControlModifier);
       },
       [&] { DragSpawn(0, MarkerOf(0) + QPoint(17, 13)); },
       {0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenTheMap();
    c.choose();
    ASSERT_EQ(Selected().size() > 1, c.moved.size() > 1);
    const std::vector<Values> before = AllValues();
    c.move();
    const double dx = ValuesOf(0).x - before[0].x;
    const double dy = ValuesOf(0).y - before[0].y;
    ASSERT_NE(dx, 0) << window_.statusBar()->currentMessage().toStdString();
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(k);
      if (!c.moved.contains(k)) {
        EXPECT_EQ(ValuesOf(k), before[k]);
        continue;
      }
      // By the same move, to the last bit the sum allows.
      EXPECT_EQ(ValuesOf(k).x, before[k].x + dx);
      EXPECT_EQ(ValuesOf(k).y, before[k].y + dy);
      EXPECT_EQ(ValuesOf(k).z, before[k].z);
    }
    while (IsEnabled("Undo")) Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AllValues(), before);
  }
}

// With the list shown, Tab goes from the picture to the list and Shift+Tab
// back, before the readout's boxes.
// The keyboard's user sees where the keys go: the picture given the focus by
// Tab shows a frame, which a click on it takes away again.
TEST_F(SpawnListTest, ThePictureFocusedByTheKeyboardShowsAFrame) {
  OpenTheMap();
  const QColor frame = MainPic()->palette().color(QPalette::Highlight);
  // As the window shows it, whatever lies over the picture.
  const auto at_edge = [&] {
    const QPoint edge(1, MainPic()->height() / 2);
    return window_.grab().toImage().pixelColor(
        MainPic()->mapTo(&window_, edge));
  };
  EXPECT_NE(at_edge(), frame);
  ShowList();
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), MainPic());
  EXPECT_EQ(at_edge(), frame);
  Click(QPoint(MainPic()->width() / 2, 3));
  EXPECT_EQ(QApplication::focusWidget(), MainPic());
  EXPECT_NE(at_edge(), frame);
  Key(Qt::Key_Tab);
  EXPECT_NE(at_edge(), frame);
}

TEST_F(SpawnListTest, TabGoesBetweenThePictureAndTheList) {
  OpenTheMap();
  ShowList();
  ASSERT_EQ(QApplication::focusWidget(), List());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), MainPic());
  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), List());
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), List());
  // Hidden while it has the keys, the list gives them to the picture.
  Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), MainPic());
}

TEST_F(SpawnListTest, TheArrowKeysMoveTheSelectedByScreenPixels) {
  OpenTheMap();
  // By the keyboard alone: the picture takes the focus by Tab.
  SelectByKeys(2);
  ASSERT_EQ(Selected(), std::set<int>({2}));
  // n pixels of the picture as shown, by the readout's formula, measured
  // from the picture's corner.
  const auto world_x = [&](int n) {
    const PictureControl& pic = window_.main_pic();
    const float fraction = static_cast<float>(n * 15.0) / pic.Width;
    return kWorldWidth * fraction - kOffsetX - (kWorldWidth * 0.0f - kOffsetX);
  };
  const auto world_y = [&](int n) {
    const PictureControl& pic = window_.main_pic();
    const float fraction = static_cast<float>(n * 15.0) / pic.Height;
    return kWorldHeight * fraction - kOffsetY -
           (kWorldHeight * 0.0f - kOffsetY);
  };
  const double one_x = world_x(1);
  const double one_y = world_y(1);
  const double ten_x = world_x(10);
  const double ten_y = world_y(10);
  Key(Qt::Key_Right);
  EXPECT_EQ(ValuesOf(2), (Values{1000 + one_x, 750, -3.25}));
  EXPECT_EQ(UndoText(), "Move Spawn 2");
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(ValuesOf(2), (Values{1000 + one_x, 750 - ten_y, -3.25}));

  Key(Qt::Key_A, Qt::ControlModifier);
  const std::vector<Values> before = AllValues();
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(UndoText(), "Move 5 Spawns");
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(ValuesOf(k),
              (Values{before[k].x - ten_x, before[k].y, before[k].z}))
        << k;
  }
  Key(Qt::Key_Down);
  EXPECT_EQ(ValuesOf(0).y, before[0].y + one_y);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(AllValues(), before);

  // Enter asks for the values of the one spawn selected.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Selected().empty());
  Key(Qt::Key_Right);
  EXPECT_EQ(AllValues(), before) << "an arrow moved what nobody selected";
  dialogs_.calls.clear();
  dialogs_.input_answers = {"0"};
  Key(Qt::Key_G, Qt::ControlModifier);
  dialogs_.form_answers = {std::vector<std::string>{"1", "2", "3"}};
  Key(Qt::Key_Return);
  ASSERT_EQ(dialogs_.calls.size(), 2u);
  EXPECT_EQ(dialogs_.calls[1].text, "Spawn 0");
  EXPECT_EQ(ValuesOf(0), (Values{1, 2, 3}));
  Key(Qt::Key_S, Qt::ControlModifier);
  // Spawn 2 where the first arrows left it, spawn 0 as typed; every other
  // byte as read.
  std::vector<std::uint8_t> saved =
      WithXY(map_.bytes, 2, before[2].x, before[2].y);
  saved = WithXY(saved, 0, 1, 2);
  PutCodecBytes(saved, map_.plan, 0, 2, 3);
  EXPECT_EQ(OnDisk(), saved);
}

// Whether any pixel of `area` of `shot` has the colour `colour`.
bool HasColourIn(const QImage& shot, const QRect& area, const QColor& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (shot.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

// Enter with several selected says why it opens nothing.
TEST_F(SpawnListTest, EnterWithSeveralSelectedSaysWhyItOpensNothing) {
  OpenTheMap();
  const auto news = [&] {
    return window_.findChild<QLabel*>("DiskNews")->text();
  };
  Key(Qt::Key_A, Qt::ControlModifier);
  MainPic()->setFocus();
  dialogs_.calls.clear();
  Key(Qt::Key_Return);
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_EQ(news(), "Enter sets the coordinates of one spawn: 5 are selected.");
  // Said of a selection that has gone, it goes too.
  Key(Qt::Key_Escape);
  EXPECT_EQ(news(), "");
}

TEST_F(SpawnListTest, AStackShowsItsCountAndEachClickSelectsTheNextInIt) {
  OpenTheMap();
  // Spawns 3 and 4 lie on each other; spawn 0 alone. The count sits where
  // a lone marker's number goes, in the markers' colour on dark.
  const auto badge_of = [&](int k) {
    return QRect(MarkerOf(k) + QPoint(7, -5), QSize(10, 10));
  };
  const QImage shot = Shot();
  EXPECT_TRUE(HasColourIn(shot, badge_of(3), kMarker));
  EXPECT_FALSE(HasColourIn(shot, badge_of(0), kMarker));

  const auto hover = [&](QPoint pixel) {
    QHelpEvent help(QEvent::ToolTip, pixel, MainPic()->mapToGlobal(pixel));
    QCoreApplication::sendEvent(MainPic(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hover(MarkerOf(3)),
            "2 spawns here:\nSpawn 3: X 500, Y -750, Z 1\n"
            "Spawn 4: X 510, Y -750, Z 2");

  // Assistive technology finds the stack on the picture, by name, where
  // its markers lie.
  const auto spoken_stacks = [&] {
    QStringList names;
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(MainPic());
    for (int i = 0; i < picture->childCount(); ++i) {
      names << picture->child(i)->text(QAccessible::Name);
    }
    return names;
  };
  ASSERT_EQ(spoken_stacks(), QStringList{"Stack of 2 spawns: 3, 4"});
  const QRect stack_rect =
      QAccessible::queryAccessibleInterface(MainPic())->child(0)->rect();
  EXPECT_TRUE(stack_rect.contains(MainPic()->mapToGlobal(MarkerOf(3))));

  Click(MarkerOf(3));
  EXPECT_EQ(Selected(), std::set<int>({3}));
  Click(MarkerOf(3));
  EXPECT_EQ(Selected(), std::set<int>({4}));
  Click(MarkerOf(3));
  EXPECT_EQ(Selected(), std::set<int>({3}));
  Click(MarkerOf(3));
  // A drag takes the one selected, not the nearest.
  const QPoint to(100, 300);
  DragSpawn(3, to);
  EXPECT_EQ(ValuesOf(4), (Values{WorldXAt(to), WorldYAt(to), 2}));
  EXPECT_EQ(ValuesOf(3), (Values{500, -750, 1}));

  // A tall stack lists its first ten.
  std::vector<maps::Spawn> same(12, maps::Spawn{100.0f, 100.0f, 0.0f});
  const MapOnDisk tall = WriteMap(dir_.filePath("tall.map"), same);
  dialogs_.msgbox_answers = {toolkit::kDiscard};
  OpenMap(tall.path);
  const QStringList lines = hover(MarkerOf(0)).split('\n');
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines.front(), "12 spawns here:");
  EXPECT_EQ(lines[10], "Spawn 9: X 100, Y 100, Z 0");
  EXPECT_EQ(lines.back(), "and 2 more");
  EXPECT_EQ(spoken_stacks(),
            QStringList{"Stack of 12 spawns: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 "
                        "and 2 more"});
}

TEST_F(SpawnListTest, FitToSpawnsBringsEveryPlacedSpawnIntoView) {
  OpenTheMap();
  for (int i = 0; i < 8; ++i) Key(Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_FALSE(MainPic()->rect().contains(MarkerOf(1)));
  Trigger("FitToSpawns");
  const QRect inside = MainPic()->rect().adjusted(8, 8, -8, -8);
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(inside.contains(MarkerOf(k)))
        << k << " at " << MarkerOf(k).x() << ", " << MarkerOf(k).y();
  }
  // Spawns 1 and 2 lie at opposite corners: they span the view one way.
  const QPoint span = MarkerOf(2) - MarkerOf(1);
  const double filled = std::max(span.x() / (MainPic()->width() - 24.0),
                                 span.y() / (MainPic()->height() - 24.0));
  EXPECT_GT(filled, 0.95);
}

// While spawns move, each keeps its number beside it, and a faint marker
// stays where it was.
TEST_F(SpawnListTest, MovingSpawnsKeepTheirNumbersAndLeaveAFaintMarker) {
  OpenTheMap();
  Click(MarkerOf(0));
  Click(MarkerOf(2), Qt::ControlModifier);
  const QPoint from = MarkerOf(0);
  const QPoint was2 = MarkerOf(2);
  const QPoint by(-60, 40);
  Press(Qt::LeftButton, from);
  MoveTo(from + by / 2);
  MoveTo(from + by);
  const QImage shot = Shot();
  for (const QPoint& was : {from, was2}) {
    const QColor faint = shot.pixelColor(was);
    EXPECT_NE(faint, kMarker);
    EXPECT_NE(faint, QColor(128, 128, 128)) << "nothing left behind";
    EXPECT_EQ(shot.pixelColor(was + by), kMarker);
    EXPECT_TRUE(HasColourIn(
        shot, QRect(was + by + QPoint(6, -6), QSize(10, 12)), Qt::white))
        << "no number beside the moving marker";
  }
  Release(Qt::LeftButton, from + by);
  EXPECT_EQ(UndoText(), "Move 2 Spawns");
  EXPECT_EQ(Shot().pixelColor(from), QColor(128, 128, 128));
}

}  // namespace
}  // namespace coord_finder::testing
