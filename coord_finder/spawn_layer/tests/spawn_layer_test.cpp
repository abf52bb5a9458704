// Opening a map into the layer, placing its spawns under a view, and the
// undoable steps that move them.
#include "coord_finder/spawn_layer/spawn_layer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coord_finder/map_view/readout.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/conversions.h"
#include "toolkit/runtime_error.h"

namespace coord_finder {
namespace {

// What one SpawnChanged said.
struct Change {
  // Index of the spawn the signal named, as the layer numbers them.
  int k;
  // Where the spawn sat as a fraction of the picture before the step, or nullopt when the view
  // could not place it there.
  std::optional<QPointF> before;
  // Where the spawn sits after the step, empty in the same way; a NaN coordinate gives nullopt
  // here.
  std::optional<QPointF> after;
};

// Each test gets a fresh temporary folder holding a.map, written from UnevenSpawns, and a layer
// with nothing open. layer_ is declared last, so it is destroyed before changes_, which the
// recording lambda writes to.
class SpawnLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The map is written into this folder, so a failed folder must stop the test before WriteMap
    // runs.
    ASSERT_TRUE(dir_.isValid());
    // map_ keeps both the path and the exact bytes written; the first test compares the layer's
    // MapImage against those bytes.
    map_ = testing::WriteMap(dir_.filePath("a.map"), testing::UnevenSpawns());
  }

  // Opens the map under the wide view, and from then on keeps every
  // SpawnChanged in changes_.
  void OpenRecordingChanges() {
    // The view is set before Open so that the fractions reported in changes_ are real places
    // rather than nullopt.
    layer_.SetView(testing::WideView(), QLocale::c());
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
    // The recorder is connected only after a successful Open, so changes_ starts empty and holds
    // only what later steps emit.
    QObject::connect(&layer_, &SpawnLayer::SpawnChanged,
                     [this](int k, std::optional<QPointF> before,
                            std::optional<QPointF> after) {
                       changes_.push_back({k, before, after});
                     });
  }

  QTemporaryDir dir_;
  testing::MapOnDisk map_;
  std::vector<Change> changes_;
  SpawnLayer layer_;
};

// The layer's table is checked against tarnwell::ReadSpawnTable run on the same file, so the layer
// must read exactly as the editor's reader does.
TEST_F(SpawnLayerTest, OpensAMapAsTarnwellReadsIt) {
  int map_changes = 0;
  QObject::connect(&layer_, &SpawnLayer::MapChanged, [&] { ++map_changes; });
  EXPECT_EQ(layer_.Open(map_.path), std::nullopt);

  tarnwell::SpawnTable expected;
  std::vector<std::string> list;
  // The name list it fills is not used here; only the spawns are compared.
  tarnwell::ReadSpawnTable(map_.path, list, expected);
  EXPECT_TRUE(layer_.IsOpen());
  EXPECT_EQ(layer_.Path(), map_.path);
  EXPECT_EQ(layer_.Table().MapImage, map_.bytes);
  // The uneven map has four spawns, so index 4 is the first one out of range below.
  ASSERT_EQ(layer_.Count(), 4);
  for (int k = 0; k < layer_.Count(); ++k) {
    const auto& want = expected.Spawns[static_cast<std::size_t>(k)];
    EXPECT_EQ(layer_.Spawn(k).x, want.x) << k;
    EXPECT_EQ(layer_.Spawn(k).y, want.y) << k;
    EXPECT_EQ(layer_.Spawn(k).z, want.z) << k;
  }
  EXPECT_FALSE(layer_.IsModified());
  // One MapChanged is expected for the successful open.
  EXPECT_EQ(map_changes, 1);
  // Spawn throws on any index outside 0 to Count()-1, rather than returning a default point.
  EXPECT_THROW(layer_.Spawn(4), toolkit::RuntimeError);
  EXPECT_THROW(layer_.Spawn(-1), toolkit::RuntimeError);

  // Close empties path and count and emits MapChanged once more, so the count reaches 2.
  layer_.Close();
  EXPECT_FALSE(layer_.IsOpen());
  EXPECT_EQ(layer_.Path(), "");
  EXPECT_EQ(layer_.Count(), 0);
  EXPECT_EQ(map_changes, 2);
  layer_.Close();  // nothing open: nothing changes
  EXPECT_EQ(map_changes, 2);
}

// Each refusal comes back as the reader's own reason, and whatever was open
// stays open with its unsaved steps.
TEST_F(SpawnLayerTest, ARefusedMapLeavesTheOpenOneAsItWas) {
  namespace maps = testing::maps;
  // Three layouts the reader refuses, each built so that only one thing is wrong.
  maps::MapLayout no_scenario;
  no_scenario.scenario_name = "abcd";
  no_scenario.spawns = {{1, 2, 3}};
  maps::MapLayout no_spawns;
  // The count is written explicitly as 0, rather than left to follow the spawn list.
  no_spawns.has_spawn_count = true;
  no_spawns.spawn_count = 0;
  maps::MapLayout cut_block;
  cut_block.spawns = {{1, 2, 3}, {4, 5, 6}};
  // Twenty bytes short of the size the plan needs, so the last spawn record runs past the end of
  // the file.
  cut_block.file_size = maps::PlanMap(cut_block).natural_size - 20;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;  // none: nothing by that name
    bool is_folder = false;
  } cases[] = {
      {"a missing file", {}},
      {"a folder", {}, true},
      {"an empty file", {}},
      {"a cut header", std::vector<std::uint8_t>(18, 0)},
      {"no scenario tag", maps::BuildMap(no_scenario)},
      {"no spawns", maps::BuildMap(no_spawns)},
      {"a spawn block past the end", maps::BuildMap(cut_block)},
  };

  // A good map with one unsaved move is open first, so each refusal can be checked to leave that
  // state alone.
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  layer_.Move(1, 5, 6);
  int map_changes = 0;
  QObject::connect(&layer_, &SpawnLayer::MapChanged, [&] { ++map_changes; });
  // n gives every case its own file name, so a folder or file from one case cannot be read by the
  // next.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path =
        dir_.filePath(QStringLiteral("refused%1.map").arg(++n)).toStdString();
    // Missing-file cases write nothing. A folder is made with mkdir. Because an empty byte list
    // otherwise means "write nothing", the empty-file case is matched by its name.
    if (c.is_folder) {
      ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path)));
    } else if (!c.bytes.empty() || std::string(c.what) == "an empty file") {
      testing::maps::WriteBytes(path, c.bytes);
    }
    std::string reason;
    // The expected reason comes from the reader itself; the test then demands that the layer hand
    // back that same text.
    try {
      tarnwell::SpawnTable table;
      std::vector<std::string> list;
      tarnwell::ReadSpawnTable(path, list, table);
    } catch (const tarnwell::MapError& e) {
      reason = e.what();
    }
    // Guards the case list: a layout the reader accepted would leave reason empty and prove
    // nothing.
    ASSERT_NE(reason, "");
    EXPECT_EQ(layer_.Open(path), reason);
    EXPECT_EQ(layer_.Path(), map_.path);
    EXPECT_EQ(layer_.Count(), 4);
    EXPECT_EQ(layer_.Spawn(1).x, 5);
    // Still exactly the one Move step, with the file still marked modified.
    EXPECT_EQ(layer_.UndoStack().count(), 1);
    EXPECT_TRUE(layer_.IsModified());
  }
  // Not one refusal may emit MapChanged, since nothing about the open map changed.
  EXPECT_EQ(map_changes, 0);
}

// A second Open replaces table and stack together, even with an unsaved step on the first map.
TEST_F(SpawnLayerTest, OpeningAnotherMapDropsTheStepsOfTheFirst) {
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  layer_.Move(0, 7, 8);
  const auto other =
      testing::WriteMap(dir_.filePath("b.map"), {{9, 9, 9}, {8, 8, 8}});
  ASSERT_EQ(layer_.Open(other.path), std::nullopt);
  EXPECT_EQ(layer_.Count(), 2);
  // The step from a.map is gone, so undo cannot apply a.map's move to b.map's spawns.
  EXPECT_EQ(layer_.UndoStack().count(), 0);
  EXPECT_FALSE(layer_.IsModified());
  EXPECT_EQ(layer_.Spawn(0).x, 9);
}

// The inverse of the readout: PictureAt with a size of 1, each number read
// as the readout reads it.
QPointF Expected(double a, double b, double c, double d,
                 const tarnwell::SpawnPoint& s) {
  // The view's third and fifth numbers go with x, and its fourth and sixth with y, matching the
  // order in which MapView is built in these tests.
  return {PictureAt(a, c, s.x, 1.0), PictureAt(b, d, s.y, 1.0)};
}

// Bit for bit, where QPointF's own == allows for rounding.
::testing::AssertionResult Same(const std::optional<QPointF>& got,
                                const QPointF& want) {
  // Compares with ==, so a nullopt result, or a value that differs in its last bit, fails.
  if (got && got->x() == want.x() && got->y() == want.y()) {
    return ::testing::AssertionSuccess();
  }
  // The failure message shows what was got, or "nothing", beside what was wanted.
  auto failure = ::testing::AssertionFailure();
  if (got) {
    failure << "(" << got->x() << ", " << got->y() << ")";
  } else {
    failure << "nothing";
  }
  return failure << " where (" << want.x() << ", " << want.y()
                 << ") was expected";
}

// PositionsChanged is counted from before Open. The count is 1 after the first SetView, so opening
// without a view emits none.
TEST_F(SpawnLayerTest, PlacesEverySpawnByTheInverseOfTheReadout) {
  int position_changes = 0;
  QObject::connect(&layer_, &SpawnLayer::PositionsChanged,
                   [&] { ++position_changes; });
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  EXPECT_EQ(layer_.Fraction(0), std::nullopt);  // no view yet

  layer_.SetView(testing::WideView(), QLocale::c());
  EXPECT_EQ(position_changes, 1);
  for (int k = 0; k < 4; ++k) {
    const auto& s = layer_.Spawn(k);
    // The wide view's numbers are 2000, 1000, 1000 and 500.
    EXPECT_TRUE(Same(layer_.Fraction(k), Expected(2000, 1000, 1000, 500, s)))
        << k;
    // And the readout at that point of a 7000 by 5250 picture shows the
    // spawn's own coordinates again, up to rounding.
    const QPointF f = *layer_.Fraction(k);
    // The fraction is scaled to pixels and narrowed to float, as a pointer position would be. That
    // is why the round trip is checked only to 1e-3.
    const auto world =
        layer_.WorldAtPointer(static_cast<float>(f.x() * 7000),
                              static_cast<float>(f.y() * 5250), 7000, 5250);
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->x, s.x, 1e-3) << k;
    EXPECT_NEAR(world->y, s.y, 1e-3) << k;
  }
  // Unlike Spawn, Fraction answers an out-of-range index with nullopt rather than throwing.
  EXPECT_EQ(layer_.Fraction(4), std::nullopt);
  EXPECT_EQ(layer_.Fraction(-1), std::nullopt);

  // Another view places them afresh, also a view written with a decimal
  // comma where that is the custom.
  const MapView other{"Other", "o.png", "-500,5", "250", "0", "-20,25"};
  // In the German locale "-500,5" reads as -500.5 and "-20,25" as -20.25, so the view's texts
  // follow the locale passed.
  layer_.SetView(other, QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(position_changes, 2);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(Same(layer_.Fraction(k),
                     Expected(-500.5, 250, 0, -20.25, layer_.Spawn(k))))
        << k;
  }

  // ClearView emits once more and leaves every spawn unplaced.
  layer_.ClearView();
  EXPECT_EQ(position_changes, 3);
  EXPECT_EQ(layer_.Fraction(0), std::nullopt);
}

// Each view fails to place spawns for a different reason: a word, an empty box, or spans of zero.
TEST_F(SpawnLayerTest, AViewThatPlacesNothingLeavesEverySpawnUnplaced) {
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  const struct {
    const char* what;
    MapView view;
  } cases[] = {
      {"a span that is no number", {"M", "p", "wide", "1000", "0", "0"}},
      {"an empty offset", {"M", "p", "2000", "1000", "", "0"}},
      {"spans of 0", {"M", "p", "0", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    layer_.SetView(c.view, QLocale::c());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(layer_.Fraction(k), std::nullopt);
    // Even a radius of 1e9 finds nothing, because no spawn has a place to measure from.
    EXPECT_EQ(layer_.SpawnNear({0, 0}, {700, 500}, 1e9), std::nullopt);
    // Seeded with 99 so the check shows SpawnsIn clears the output rather than only appending to
    // it.
    std::vector<int> visible{99};
    // A rectangle far larger than any picture, so any placed spawn would fall inside it.
    layer_.SpawnsIn({-1e9, -1e9, 2e9, 2e9}, {700, 500}, visible);
    EXPECT_TRUE(visible.empty());
  }
  // Numbers that are no numbers give no readout either; spans of 0 do.
  layer_.SetView(cases[0].view, QLocale::c());
  // A view whose span is the word "wide" gives no readout at all.
  EXPECT_EQ(layer_.WorldAtPointer(10, 10, 7000, 5250), std::nullopt);
}

// Reverse order to the test above: the view comes first, and Open must place spawns without a
// second SetView.
TEST_F(SpawnLayerTest, AMapOpenedUnderAViewIsPlacedAtOnce) {
  layer_.SetView(testing::WideView(), QLocale::c());
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  EXPECT_TRUE(Same(layer_.Fraction(3),
                   Expected(2000, 1000, 1000, 500, layer_.Spawn(3))));
}

// The release point of a drag gives what the readout shows there.
TEST(WorldAtPointerTest, GivesTheReadoutsValues) {
  // Each case gives a view, a pointer position in pixels, and the picture's width and height. This
  // includes both corners of the wide view and a picture of a size that is not round.
  const struct {
    MapView view;
    float x, y, width, height;
  } cases[] = {
      // One tenth of the width: the readout shows 100.000001490116.
      {{"M", "p", "1000", "1000", "0", "0"}, 700, 0, 7000, 5250},
      {testing::WideView(), 0, 0, 7000, 5250},
      {testing::WideView(), 7000, 5250, 7000, 5250},
      {testing::WideView(), 1234.5f, 987.25f, 7700, 5775},
      {{"M", "p", "-3000.25", "812.5", "-17", "4.75"},
       3.5f,
       5000,
       9317.1f,
       6987.9f},
  };
  const QLocale c_locale = QLocale::c();
  for (const auto& c : cases) {
    // A fresh layer per case with no map open: WorldAtPointer needs only the view.
    SpawnLayer layer;
    layer.SetView(c.view, c_locale);
    const auto world = layer.WorldAtPointer(c.x, c.y, c.width, c.height);
    ASSERT_TRUE(world);
    // Compared as text in the C locale against ReadoutX, so the value given must print digit for
    // digit as the readout does.
    EXPECT_EQ(toolkit::NumberToText(world->x, c_locale),
              ReadoutX(c.view, c.x, c.width, c_locale));
    EXPECT_EQ(toolkit::NumberToText(world->y, c_locale),
              ReadoutY(c.view, c.y, c.height, c_locale));
  }
  SpawnLayer layer;
  layer.SetView(cases[0].view, c_locale);
  // Pins the first case's text literally, in case ReadoutX and WorldAtPointer drifted the same
  // way.
  EXPECT_EQ(toolkit::NumberToText(layer.WorldAtPointer(700, 0, 7000, 5250)->x,
                                  c_locale),
            "100.000001490116");
  // A picture of no size gives no place to move to.
  EXPECT_EQ(layer.WorldAtPointer(700, 0, 0, 5250), std::nullopt);
  SpawnLayer without_view;
  // A layer that never had a view gives nullopt as well.
  EXPECT_EQ(without_view.WorldAtPointer(1, 1, 7000, 5250), std::nullopt);
}

// changes_ is recorded from here on, and at1 keeps spawn 1's first place, to check the before
// value of the first change and the after value of its undo.
TEST_F(SpawnLayerTest, MovesAndSetCoordinatesAreOneUndoableStepEach) {
  ASSERT_NO_FATAL_FAILURE(OpenRecordingChanges());
  const tarnwell::SpawnPoint read1 = layer_.Spawn(1);
  const tarnwell::SpawnPoint read2 = layer_.Spawn(2);
  const std::optional<QPointF> at1 = layer_.Fraction(1);

  // Move takes only x and y; z keeps its read value.
  layer_.Move(1, 500, -250);  // z stays
  EXPECT_EQ(layer_.Spawn(1).x, 500);
  EXPECT_EQ(layer_.Spawn(1).y, -250);
  EXPECT_EQ(layer_.Spawn(1).z, read1.z);
  layer_.SetCoordinates(2, {-1, -2, -3});
  EXPECT_EQ(layer_.Spawn(2).z, -3);
  EXPECT_EQ(layer_.UndoStack().count(), 2);
  ASSERT_EQ(changes_.size(), 2u);
  EXPECT_EQ(changes_[0].k, 1);
  EXPECT_TRUE(Same(changes_[0].before, *at1));
  // This fits (500 + 1000) / 2000 and (-250 + 500) / 1000 from the wide view's numbers.
  EXPECT_TRUE(Same(changes_[0].after, QPointF(0.75, 0.25)));
  EXPECT_TRUE(Same(layer_.Fraction(1), QPointF(0.75, 0.25)));

  // Undo runs newest first, so this reverts SetCoordinates on spawn 2 and the next undo reverts
  // the move.
  layer_.UndoStack().undo();
  EXPECT_EQ(layer_.Spawn(2).x, read2.x);
  EXPECT_EQ(layer_.Spawn(2).y, read2.y);
  EXPECT_EQ(layer_.Spawn(2).z, read2.z);
  layer_.UndoStack().undo();
  EXPECT_EQ(layer_.Spawn(1).x, read1.x);
  EXPECT_EQ(layer_.Spawn(1).y, read1.y);
  EXPECT_TRUE(Same(layer_.Fraction(1), *at1));
  // Each undo emits its own SpawnChanged, and the fourth one carries the move's before and after
  // swapped.
  ASSERT_EQ(changes_.size(), 4u);
  EXPECT_EQ(changes_[3].k, 1);
  EXPECT_TRUE(Same(changes_[3].before, QPointF(0.75, 0.25)));
  EXPECT_TRUE(Same(changes_[3].after, *at1));

  layer_.UndoStack().redo();
  layer_.UndoStack().redo();
  EXPECT_EQ(layer_.Spawn(1).x, 500);
  EXPECT_EQ(layer_.Spawn(2).y, -2);
  // Two redos add two more changes, six in all.
  EXPECT_EQ(changes_.size(), 6u);

  // The same values again are no step; a bad number is refused.
  layer_.Move(1, 500, -250);
  layer_.SetCoordinates(2, {-1, -2, -3});
  EXPECT_EQ(layer_.UndoStack().count(), 2);
  // Any index outside the map throws, without a step and without a signal.
  EXPECT_THROW(layer_.Move(4, 0, 0), toolkit::RuntimeError);
  EXPECT_THROW(layer_.SetCoordinates(-1, {}), toolkit::RuntimeError);
  EXPECT_EQ(changes_.size(), 6u);
}

// Move Selected By… and Set Z of Selected…: one step each over every spawn
// they change, each value plus its offset in double, and nothing changed
// where the map could not hold a value, the spawn and axis named.
TEST_F(SpawnLayerTest, TypedStepsOverSeveralSpawnsAreOneStepOrNone) {
  // Every case starts from a fresh open with spawn 0 set to start, runs act, and compares all
  // spawns and the stack with what is expected.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  // A copy of the spawns as read, since the layer's own table changes between cases.
  const std::vector<tarnwell::SpawnPoint> read = layer_.Table().Spawns;
  // The spawns as read, with `changed` laid over them.
  const auto with =
      [&](std::vector<std::pair<int, tarnwell::SpawnPoint>> changed) {
        std::vector<tarnwell::SpawnPoint> all = read;
        for (const auto& [k, point] : changed) all[k] = point;
        return all;
      };
  // Adds in double, as the layer is expected to, so each expected value is exact.
  const auto by = [&](int k, double dx, double dy, double dz) {
    return std::pair{k, tarnwell::SpawnPoint{read[k].x + dx, read[k].y + dy,
                                             read[k].z + dz}};
  };
  const auto z_of = [&](int k, double z) {
    return std::pair{k, tarnwell::SpawnPoint{read[k].x, read[k].y, z}};
  };
  // -0.0, infinity and NaN all survive adding zero only if the layer skips an axis whose offset is
  // 0, because -0.0 + 0 gives +0.0.
  const tarnwell::SpawnPoint odd{-0.0, inf, nan};
  const struct {
    const char* what;
    std::vector<tarnwell::SpawnPoint> start;  // set by one step first
    std::function<std::string()> act;
    std::vector<tarnwell::SpawnPoint> then;
    const char* step;  // the step's text; null for none
    const char* refusal;
  } cases[] = {
      {"three moved", read,
       [&] {
         // Returns the refusal text, empty when the step was made or there was nothing to do.
         return layer_.MoveManyBy({0, 2, 3}, {10.5, -0.1, 2});
       },
       with({by(0, 10.5, -0.1, 2), by(2, 10.5, -0.1, 2), by(3, 10.5, -0.1, 2)}),
       "Move 3 Spawns By\u2026", ""},
      {"one moved", read,
       [&] {
         return layer_.MoveManyBy({1}, {0.1, 0, 0});
       },
       with({by(1, 0.1, 0, 0)}), "Move Spawn 1 By\u2026", ""},
      {"moved by nothing", read,
       [&] {
         // A zero offset changes no spawn, so no step is pushed and no refusal is given.
         return layer_.MoveManyBy({0, 1, 2, 3}, {0, 0, 0});
       },
       read, nullptr, ""},
      {"-0, infinity and NaN kept as they are", with({{0, odd}}),
       [&] {
         return layer_.MoveManyBy({0}, {0, 5, 5});
       },
       with({{0, odd}}), nullptr, ""},
      {"only the axis moved", with({{0, odd}}),
       [&] {
         // x becomes -0.0 + 1 = 1, while y and z keep infinity and NaN because their offsets are
         // 0.
         return layer_.MoveManyBy({0}, {1, 0, 0});
       },
       with({{0, {1, inf, nan}}}), "Move Spawn 0 By\u2026", ""},
      {"beyond what the map holds", read,
       [&] {
         // Spawn 1's Y overflows, so the whole call changes nothing, spawn 0 included.
         return layer_.MoveManyBy({0, 1}, {0, 2147483640, 0});
       },
       read, nullptr,
       "Spawn 1's Y would be 2147483652.3456, beyond \u00b12147483647, the "
       "most a map can hold."},
      {"three given one Z", read,
       [&] {
         return layer_.SetZOfMany({0, 1, 2}, 12.5);
       },
       with({z_of(0, 12.5), z_of(1, 12.5), z_of(2, 12.5)}), "Set Z of 3 Spawns",
       ""},
      {"one Z already there", read,
       [&] {
         // Spawn 2 already has -7, so only spawn 1 changes and the step's text names it alone.
         return layer_.SetZOfMany({1, 2}, -7);
       },
       with({z_of(1, -7)}), "Set Z of Spawn 1", ""},
      {"a Z the map cannot hold", read,
       [&] {
         return layer_.SetZOfMany({0, 3}, -3e9);
       },
       read, nullptr,
       "Spawn 0's Z would be -3000000000, beyond \u00b12147483647, the most "
       "a map can hold."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopening drops the previous case's step and restores the read values.
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
    // When start equals the read values, this pushes no step, which is why steps is counted after
    // it.
    layer_.SetCoordinates(0, c.start[0]);
    const int steps = layer_.UndoStack().count();
    const std::vector<tarnwell::SpawnPoint> before = layer_.Table().Spawns;

    // c.act returns the refusal, "" when the values were accepted.
    EXPECT_EQ(c.act(), c.refusal);
    for (int k = 0; k < layer_.Count(); ++k) {
      // IsChanged compares the points, so a NaN kept as NaN counts as unchanged.
      EXPECT_FALSE(tarnwell::IsChanged(layer_.Spawn(k), c.then[k]))
          << "spawn " << k << ": " << layer_.Spawn(k).x << ", "
          << layer_.Spawn(k).y << ", " << layer_.Spawn(k).z;
    }
    if (!c.step) {
      EXPECT_EQ(layer_.UndoStack().count(), steps);
      continue;
    }
    ASSERT_EQ(layer_.UndoStack().count(), steps + 1);
    // The step's text must match exactly, including the ellipsis and the singular or plural form.
    EXPECT_EQ(layer_.UndoStack().undoText(), QString::fromUtf8(c.step));
    // A single undo must bring back every spawn the step changed.
    layer_.UndoStack().undo();
    for (int k = 0; k < layer_.Count(); ++k) {
      EXPECT_FALSE(tarnwell::IsChanged(layer_.Spawn(k), before[k]))
          << "spawn " << k << " undone";
    }
  }
  // Spawn 0 is valid, but the call still throws on 4 and moves nothing, so indices are checked
  // before any change.
  EXPECT_THROW(layer_.MoveManyBy({0, 4}, {1, 1, 1}), toolkit::RuntimeError);
  EXPECT_THROW(layer_.SetZOfMany({-1}, 1), toolkit::RuntimeError);
  EXPECT_EQ(layer_.Spawn(0).x, read[0].x);
}

TEST_F(SpawnLayerTest, AStepToWhereNoViewPlacesItLeavesTheSpawnUnplaced) {
  ASSERT_NO_FATAL_FAILURE(OpenRecordingChanges());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN has no place under any view, so the step leaves the spawn with no fraction.
  layer_.SetCoordinates(0, {nan, 0, 0});
  EXPECT_EQ(layer_.Fraction(0), std::nullopt);
  ASSERT_EQ(changes_.size(), 1u);
  // before is filled because spawn 0 was placed until this step.
  EXPECT_TRUE(changes_[0].before);
  EXPECT_EQ(changes_[0].after, std::nullopt);
  // A NaN equal bit for bit is no step either.
  layer_.SetCoordinates(0, {nan, 0, 0});
  // Still the one step: the repeated value is judged by its bits, so NaN counts as equal here.
  EXPECT_EQ(layer_.UndoStack().count(), 1);
}

// Each act is applied in order, and IsModified is checked after each one.
TEST_F(SpawnLayerTest, ModifiedWhileTheStackIsAwayFromWhereItWasClean) {
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  std::vector<bool> signalled;
  QObject::connect(&layer_, &SpawnLayer::ModifiedChanged,
                   [&](bool modified) { signalled.push_back(modified); });
  // Acts on the layer's own stack, so undo and redo here are what a menu would trigger.
  QUndoStack& stack = layer_.UndoStack();
  const struct {
    const char* what;
    std::function<void()> act;
    bool modified;
  } steps[] = {
      {"a move", [&] { layer_.Move(0, 1, 2); }, true},
      {"another", [&] { layer_.Move(0, 3, 4); }, true},
      {"one undone", [&] { stack.undo(); }, true},
      {"both undone", [&] { stack.undo(); }, false},
      {"one redone", [&] { stack.redo(); }, true},
      {"a new step after an undo", [&] { layer_.Move(1, 5, 6); }, true},
      {"every step undone", [&] { stack.setIndex(0); }, false},
      {"a reopen",
       [&] {
         // A redo first makes the file modified again, so the reopen is seen to clear it.
         stack.redo();
         ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
       },
       false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(layer_.IsModified(), step.modified);
  }
  // Emitted only when the flag flips. After the fourth move, the redo, the new step, setIndex(0),
  // and the redo followed by a reopen, that gives true, false, true, false, true, false.
  EXPECT_EQ(signalled,
            (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
}  // namespace coord_finder
