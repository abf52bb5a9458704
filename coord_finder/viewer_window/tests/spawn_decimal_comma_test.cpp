// Run a second time under a German locale (see CMakeLists.txt); skipped
// where the decimal separator is a point.

#include <QLabel>
#include <QLocale>
#include <QToolTip>
#include <string>
#include <vector>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

namespace coord_finder::testing {
namespace {

using SpawnDecimalCommaTest = SpawnWindowTest;

TEST_F(SpawnDecimalCommaTest, SetCoordinatesShowsAndReadsTheUsersComma) {
  if (QLocale::system().decimalPoint() != ",") {
    GTEST_SKIP() << "the user's locale has no decimal comma";
  }
  OpenTheMap();
  dialogs_.form_answers = {std::vector<std::string>{"1,5", "-0,25", "7"},
                           std::vector<std::string>{"1,5", "x", "7"}};
  SetCoordinatesOf(2);
  ASSERT_FALSE(dialogs_.calls.empty());
  EXPECT_EQ(dialogs_.calls.front().filled,
            (std::vector<std::string>{"1000", "750", "-3,25"}));
  const tarnwell::SpawnPoint& spawn = window_.spawn_layer().Spawn(2);
  EXPECT_EQ(spawn.x, 1.5);
  EXPECT_EQ(spawn.y, -0.25);
  EXPECT_EQ(spawn.z, 7);
  EXPECT_TRUE(dialogs_.messages().empty());

  // A text that is no number is refused, and said why.
  dialogs_.calls.clear();
  SetCoordinatesOf(2);
  EXPECT_EQ(dialogs_.messages(),
            std::vector<std::string>{
                "Y: x is not a number: type digits with \",\" as the "
                "decimal point and no digit grouping, as in 1234,5."});
  EXPECT_EQ(window_.spawn_layer().Spawn(2).x, 1.5);

  Trigger("SaveMap");
  std::vector<std::uint8_t> expected = WithXY(map_.bytes, 2, 1.5, -0.25);
  PutCodecBytes(expected, map_.plan, 2, 2, 7);
  EXPECT_EQ(OnDisk(), expected);
}

// A number copied from maptool or a file, with "." as its decimal point,
// is refused rather than read as thousands; so is any digit grouping.
TEST_F(SpawnDecimalCommaTest, APointOrADigitGroupIsRefusedNotMisread) {
  if (QLocale::system().decimalPoint() != ",") {
    GTEST_SKIP() << "the user's locale has no decimal comma";
  }
  OpenTheMap();
  const struct {
    const char* x;
    bool accepted;
  } cases[] = {
      {"12.125", false}, {"1.000,5", false}, {"12125", true},
      {"12,125", true},  {"-0,5e3", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    dialogs_.calls.clear();
    dialogs_.form_answers = {std::vector<std::string>{c.x, "750", "-3,25"},
                             std::nullopt};
    SetCoordinatesOf(2);
    const double x = window_.spawn_layer().Spawn(2).x;
    if (c.accepted) {
      EXPECT_TRUE(dialogs_.messages().empty());
      EXPECT_EQ(x, QLocale::system().toDouble(c.x));
      Trigger("Undo");
    } else {
      EXPECT_EQ(dialogs_.messages(),
                std::vector<std::string>{
                    std::string("X: ") + c.x +
                    " is not a number: type digits with \",\" as the "
                    "decimal point and no digit grouping, as in 1234,5."});
      EXPECT_EQ(x, 1000);
    }
  }
}

// Move Selected By… and Set Z of Selected… read their boxes as Set
// Coordinates does: the user's comma, and a point refused, not misread.
TEST_F(SpawnDecimalCommaTest, TypedMovesOfTheSelectionReadTheUsersComma) {
  if (QLocale::system().decimalPoint() != ",") {
    GTEST_SKIP() << "the user's locale has no decimal comma";
  }
  OpenTheMap();
  Key(Qt::Key_A, Qt::ControlModifier);
  const tarnwell::SpawnPoint before = window_.spawn_layer().Spawn(2);
  dialogs_.form_answers = {std::vector<std::string>{"1.5", "0", "0"},
                           std::vector<std::string>{"1,5", "-0,25", "0"}};
  Trigger("MoveSelectedBy");
  EXPECT_EQ(dialogs_.messages(),
            std::vector<std::string>{
                "dX: 1.5 is not a number: type digits with \",\" as the "
                "decimal point and no digit grouping, as in 1234,5."});
  const tarnwell::SpawnPoint& spawn = window_.spawn_layer().Spawn(2);
  EXPECT_EQ(spawn.x, before.x + 1.5);
  EXPECT_EQ(spawn.y, before.y - 0.25);

  dialogs_.calls.clear();
  dialogs_.form_answers = {std::vector<std::string>{"-7,75"}};
  Trigger("SetZOfSelected");
  EXPECT_TRUE(dialogs_.messages().empty());
  for (int k = 0; k < window_.spawn_layer().Count(); ++k) {
    EXPECT_EQ(window_.spawn_layer().Spawn(k).z, -7.75) << k;
  }
  EXPECT_EQ(window_.findChild<QLabel*>("DiskNews")->text(),
            "Set Z of 5 spawns to -7,75.");
}

}  // namespace
}  // namespace coord_finder::testing
