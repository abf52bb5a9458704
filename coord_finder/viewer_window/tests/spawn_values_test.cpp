// What Ostrav's spawn layer shows and takes as values: after a save the
// values the map holds, typed values only where the map can hold them, read
// without guessing, and said in Ostrav's own words.

#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "toolkit/core/conversions.h"

namespace coord_finder::testing {
namespace {

using Answer = std::optional<std::vector<std::string>>;

class SpawnValuesTest : public SpawnWindowTest {
 protected:
  // The tooltip over spawn k's marker.
  QString TipOf(int k) {
    const QPoint pixel = MarkerOf(k);
    QHelpEvent help(QEvent::ToolTip, pixel, MainPic()->mapToGlobal(pixel));
    QCoreApplication::sendEvent(MainPic(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  // The texts Set Coordinates fills its form with for spawn k (the form is
  // cancelled).
  std::vector<std::string> FormOf(int k) {
    dialogs_.calls.clear();
    dialogs_.form_answers = {std::nullopt};
    SetCoordinatesOf(k);
    return dialogs_.calls.empty() ? std::vector<std::string>{}
                                  : dialogs_.calls.front().filled;
  }
};

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// After a save the layer holds what the map now holds, as a fresh read of
// it gives; undo still goes back to the exact values before each step.
TEST_F(SpawnValuesTest, AfterASaveTheSpawnShowsWhatTheMapHolds) {
  OpenTheMap();
  dialogs_.form_answers = {
      std::vector<std::string>{"74.9413967132568", "-12.3456", "-3.25"}};
  SetCoordinatesOf(2);
  ASSERT_EQ(window_.spawn_layer().Spawn(2).x, 74.9413967132568);
  Trigger("SaveMap");
  ASSERT_FALSE(window_.spawn_layer().IsModified());

  SpawnLayer fresh;
  ASSERT_EQ(fresh.Open(map_.path), std::nullopt);
  const tarnwell::SpawnPoint stored = fresh.Spawn(2);
  ASSERT_NE(stored.x, 74.9413967132568);
  const tarnwell::SpawnPoint& shown = window_.spawn_layer().Spawn(2);
  EXPECT_TRUE(SameBits(shown.x, stored.x)) << shown.x << " " << stored.x;
  EXPECT_TRUE(SameBits(shown.y, stored.y)) << shown.y << " " << stored.y;
  EXPECT_TRUE(SameBits(shown.z, stored.z));
  const QString x = toolkit::NumberToText(stored.x);
  const QString y = toolkit::NumberToText(stored.y);
  EXPECT_EQ(TipOf(2),
            QStringLiteral("Spawn 2\nX: %1\nY: %2\nZ: -3.25").arg(x, y));
  EXPECT_EQ(FormOf(2), (std::vector<std::string>{x.toStdString(),
                                                 y.toStdString(), "-3.25"}));
  EXPECT_FALSE(window_.spawn_layer().IsModified());

  // Undo gives the values as read, redo those saved; all undone and saved,
  // the map is as read.
  Trigger("Undo");
  EXPECT_EQ(window_.spawn_layer().Spawn(2).x, 1000);
  EXPECT_EQ(window_.spawn_layer().Spawn(2).y, 750);
  Trigger("Redo");
  EXPECT_TRUE(SameBits(window_.spawn_layer().Spawn(2).x, stored.x));
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  Trigger("Undo");
  Trigger("SaveMap");
  EXPECT_EQ(OnDisk(), map_.bytes);
}

// Set Coordinates takes only what the map can hold, reads numbers as the
// user writes them without guessing at digit groups, and says what it
// refused and why, under Ostrav's title.
TEST_F(SpawnValuesTest, SetCoordinatesRefusesWhatTheMapCannotHold) {
  const struct {
    std::vector<std::string> typed;
    std::optional<std::vector<double>> then;  // empty: refused
    const char* message;
  } cases[] = {
      {{"1e40", "750", "-3.25"},
       std::nullopt,
       "X: 1e40 is too large: a spawn coordinate must lie within "
       "\u00b12147483647."},
      {{"1000", "-2147483648", "-3.25"},
       std::nullopt,
       "Y: -2147483648 is too small: a spawn coordinate must lie within "
       "\u00b12147483647."},
      {{"1000", "750", "inf"},
       std::nullopt,
       "Z: inf is not a number: type digits with \".\" as the decimal "
       "point and no digit grouping, as in 1234.5."},
      {{"2,500", "750", "-3.25"},
       std::nullopt,
       "X: 2,500 is not a number: type digits with \".\" as the decimal "
       "point and no digit grouping, as in 1234.5."},
      {{"1000", "", "-3.25"},
       std::nullopt,
       "Y: the box is empty: type digits with \".\" as the decimal point "
       "and no digit grouping, as in 1234.5."},
      {{"2147483647.5", "-2147483647", " 12.125 "},
       std::vector<double>{2147483647.5, -2147483647, 12.125},
       nullptr},
  };
  OpenTheMap();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed[0] + " | " + c.typed[1] + " | " + c.typed[2]);
    dialogs_.calls.clear();
    dialogs_.form_answers = {c.typed, std::nullopt};
    SetCoordinatesOf(2);
    const tarnwell::SpawnPoint& now = window_.spawn_layer().Spawn(2);
    if (c.then) {
      EXPECT_TRUE(dialogs_.messages().empty());
      EXPECT_EQ(now.x, (*c.then)[0]);
      EXPECT_EQ(now.y, (*c.then)[1]);
      EXPECT_EQ(now.z, (*c.then)[2]);
      Trigger("Undo");
      continue;
    }
    ASSERT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(dialogs_.calls[1].title, "Ostravel");
    EXPECT_EQ(now.x, 1000);
    EXPECT_EQ(now.y, 750);
    EXPECT_FALSE(window_.spawn_layer().IsModified());
  }
  // Nothing the layer holds brings up the encoder's question on a save.
  dialogs_.form_answers = {
      std::vector<std::string>{"2147483647.5", "-2147483647.75", "-3.25"}};
  SetCoordinatesOf(2);
  dialogs_.calls.clear();
  Trigger("SaveMap");
  EXPECT_TRUE(dialogs_.calls.empty()) << dialogs_.calls.front().text;
  EXPECT_FALSE(window_.spawn_layer().IsModified());
}

// A box left as shown keeps the value it shows exactly, whatever that is;
// only the boxes changed are read.
TEST_F(SpawnValuesTest, ABoxLeftAsShownKeepsItsValueInfinityIncluded) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto odd = WriteMap(dir_.filePath("odd.map"),
                            {{0, 0, inf}, {100, 100, -inf}, {200, 200, nan}});
  OpenMap(odd.path);
  ASSERT_TRUE(window_.spawn_layer().IsOpen());
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const std::vector<std::string> shown = FormOf(k);
    ASSERT_EQ(shown.size(), 3u);
    const double z = window_.spawn_layer().Spawn(k).z;
    dialogs_.calls.clear();
    dialogs_.form_answers = {
        std::vector<std::string>{"-5.5", shown[1], shown[2]}};
    SetCoordinatesOf(k);
    EXPECT_TRUE(dialogs_.messages().empty());
    const tarnwell::SpawnPoint& now = window_.spawn_layer().Spawn(k);
    EXPECT_EQ(now.x, -5.5);
    EXPECT_TRUE(SameBits(now.z, z)) << now.z;
  }
  // Saved, the boxes left alone keep their bytes.
  Trigger("SaveMap");
  EXPECT_TRUE(dialogs_.calls.empty() ||
              dialogs_.calls.back().kind !=
                  toolkit::ScriptedDialogs::Kind::kMsgBox);
  std::vector<std::uint8_t> expected = odd.bytes;
  for (int k = 0; k < 3; ++k) PutCodecBytes(expected, odd.plan, k, 0, -5.5);
  EXPECT_EQ(maps::ReadBytes(odd.path), expected);
}

// A save that fails says so in Ostrav's words and keeps every change.
TEST_F(SpawnValuesTest, AFailedSaveSaysSoInOstravsWords) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("maps"));
  map_ = WriteMap(dir_.filePath("maps") + "/five.map", FiveSpawns());
  OpenTheMap();
  DragSpawn(1, QPoint(80, 300));
  ASSERT_TRUE(QDir(dir_.path()).rename("maps", "gone"));
  Trigger("SaveMap");
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  const std::string said = dialogs_.messages().front();
  EXPECT_TRUE(said.starts_with("Could not save five.map: ")) << said;
  EXPECT_TRUE(said.ends_with(". Your changes are kept.")) << said;
  EXPECT_EQ(said.find("Unknow"), std::string::npos) << said;
  EXPECT_EQ(dialogs_.calls.front().title, "Ostravel");
  EXPECT_TRUE(window_.spawn_layer().IsModified());
}

}  // namespace
}  // namespace coord_finder::testing
