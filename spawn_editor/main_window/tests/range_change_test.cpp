/*
 * Drives the main window's range change through its text boxes on a temporary 16-spawn map, then
 * compares the working spawns, the spawns as loaded, and the message boxes shown. Each case types
 * a first and last spawn number and three coordinates, then presses the change button. The cases
 * show three things: the range runs in either order, spawns changed before a failure keep their
 * new values, and no error box ends the program.
 */
#include <QLineEdit>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"

namespace tarnwell {
namespace {

constexpr char kBadRange[] = "Error Check your Number inputs in Range";
constexpr char kUnknown[] = "Unknow Error";

class RangeChangeTest : public MainFrmTest {
 protected:
  // Types every box, even those a case does not vary, so no box keeps text from an earlier case.
  void ChangeRange(const QString& from, const QString& to, const QString& x,
                   const QString& y, const QString& z) {
    TypeInto("fromtxt", from);
    TypeInto("totxt", to);
    TypeInto("Changex", x);
    TypeInto("Changey", y);
    TypeInto("Changez", z);
    Click("changecmb");
  }
};

TEST_F(RangeChangeTest, RangesOnSixteenSpawns) {
  struct Case {
    const char* from;
    const char* to;
    const char* x;
    const char* y;
    const char* z;
    std::vector<int> changed;  // spawns given all of (1, 2, 3)
    int partly = -1;           // a spawn given only the first coordinates
    int coords_stored = 0;     // how many of x, y, z it got
    const char* message = nullptr;
  };
  // Spawns are numbered 0 to 15. "7" to "3" changes the same five spawns as "3" to "7", and "2.5"
  // acts on spawn 2. "10" to "20" changes 10 to 15 before the range error appears. Text such as
  // "two" or "40000" gives the unknown error with nothing changed. A bad y or z leaves spawn 4
  // with only the coordinates stored before it.
  const Case cases[] = {
      {"5", "5", "1", "2", "3", {5}},
      {"3", "7", "1", "2", "3", {3, 4, 5, 6, 7}},
      {"7", "3", "1", "2", "3", {3, 4, 5, 6, 7}},
      {"2.5", "2.5", "1", "2", "3", {2}},
      {"0",
       "15",
       "1",
       "2",
       "3",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"10", "20", "1", "2", "3", {10, 11, 12, 13, 14, 15}, -1, 0, kBadRange},
      {"3", "-1", "1", "2", "3", {3, 2, 1, 0}, -1, 0, kBadRange},
      {"20", "3", "1", "2", "3", {}, -1, 0, kBadRange},
      {"-1", "2", "1", "2", "3", {}, -1, 0, kBadRange},
      {"-1", "2", "a", "2", "3", {}, -1, 0, kBadRange},
      {"", "2", "1", "2", "3", {}, -1, 0, kUnknown},
      {"2", "", "1", "2", "3", {}, -1, 0, kUnknown},
      {"40000", "2", "1", "2", "3", {}, -1, 0, kUnknown},
      {"2", "-40000", "1", "2", "3", {}, -1, 0, kUnknown},
      {"two", "2", "1", "2", "3", {}, -1, 0, kUnknown},
      {"4", "6", "abc", "2", "3", {}, -1, 0, kUnknown},
      {"4", "6", "", "2", "3", {}, -1, 0, kUnknown},
      {"4", "6", "1", "abc", "3", {}, 4, 1, kUnknown},
      {"4", "6", "1", "2", "abc", {}, 4, 2, kUnknown},
  };
  const auto spawns = NumberedSpawns(16);
  const std::string path = WriteMap("sixteen.map", spawns);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to + " with " + c.x + ", " +
                 c.y + ", " + c.z);
    // Reopening the map makes every case start from the values read, not from the previous case's
    // edits. Clearing the calls then drops the open dialog's call, so only the change's own boxes
    // are compared.
    OpenMap(path);
    dialogs.calls.clear();
    ChangeRange(c.from, c.to, c.x, c.y, c.z);

    std::vector<Coords> expected = CoordsOf(spawns);
    // For the case "3" to "7", entries 3 to 7 become (1, 2, 3) and the other eleven keep their
    // read values.
    for (int i : c.changed) expected[static_cast<std::size_t>(i)] = {1, 2, 3};
    if (c.partly >= 0) {
      const Coords typed = {1, 2, 3};
      // With partly 4 and coords_stored 2, spawn 4 takes x = 1 and y = 2 and keeps its read z.
      for (int k = 0; k < c.coords_stored; ++k) {
        expected[static_cast<std::size_t>(c.partly)][k] = typed[k];
      }
    }
    EXPECT_EQ(CoordsOf(window.table().Spawns), expected);
    // The change touches only the working values; the loaded copy stays as read.
    EXPECT_EQ(CoordsOf(window.table().LoadedSpawns), CoordsOf(spawns));
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs.messages().empty());
    } else {
      ASSERT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
      EXPECT_EQ(dialogs.calls.back().buttons, toolkit::kOkOnly);
      EXPECT_EQ(dialogs.calls.back().title, "Tarnwick");
    }
    EXPECT_FALSE(dialogs.ended());
  }
}

// Without an open map, empty text still gives the unknown error, while "0" to "0" parses but falls
// outside the empty table and gives the range error.
TEST_F(RangeChangeTest, BeforeAnyMap) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"", "", kUnknown},
      {"0", "0", kBadRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    dialogs.calls.clear();
    ChangeRange(c.from, c.to, "1", "2", "3");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(window.table().Spawns.empty());
  }
}

// Coordinates are kept as parsed: the spaces around " 0.001 " are ignored and 1e10 is accepted,
// with no range error or box.
TEST_F(RangeChangeTest, NegativeAndLargeValuesAreStoredAsTyped) {
  OpenMap(WriteMap("two.map", NumberedSpawns(2)));
  ChangeRange("1", "1", "-1234.5", "1e10", " 0.001 ");
  EXPECT_EQ(CoordsOf(window.table().Spawns)[1], (Coords{-1234.5, 1e10, 0.001}));
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace tarnwell
