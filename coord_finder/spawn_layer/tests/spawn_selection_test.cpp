// The selection the layer keeps, and one step moving many spawns.
#include "coord_finder/spawn_layer/spawn_selection.h"

#include <gtest/gtest.h>

#include <QSizeF>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"

namespace coord_finder {
namespace {

TEST(SpawnSelectionTest, EachWayOfSelectingSaysWhatItChanged) {
  SpawnSelection selection;
  selection.Reset(1000);
  int changes = 0;
  QObject::connect(&selection, &SpawnSelection::Changed, [&] { ++changes; });
  const auto listed = [&] {
    const auto& last = selection.LastChange();
    return last ? std::optional<std::vector<int>>(*last) : std::nullopt;
  };

  selection.SelectOnly(7);
  EXPECT_EQ(selection.Selected(), std::vector<int>{7});
  EXPECT_EQ(selection.Single(), 7);
  EXPECT_EQ(listed(), std::vector<int>{7});
  selection.Toggle(9);
  EXPECT_EQ(selection.Selected(), (std::vector<int>{7, 9}));
  EXPECT_EQ(selection.Single(), std::nullopt);
  selection.Toggle(7);
  EXPECT_EQ(selection.Selected(), std::vector<int>{9});
  selection.Select({1, 2, 3}, /*is_added=*/true);
  EXPECT_EQ(selection.Selected(), (std::vector<int>{1, 2, 3, 9}));
  selection.Select({4}, /*is_added=*/false);
  EXPECT_EQ(selection.Selected(), std::vector<int>{4});
  selection.Change({5, 6}, {4});
  EXPECT_EQ(selection.Selected(), (std::vector<int>{5, 6}));
  // Numbers outside the map are no spawns.
  selection.Toggle(1000);
  selection.Toggle(-1);
  EXPECT_EQ(selection.Count(), 2);
  const int before = changes;
  selection.Select({5, 6}, /*is_added=*/true);
  EXPECT_EQ(changes, before) << "nothing changed, yet it said so";

  selection.SelectAll();
  EXPECT_EQ(selection.Count(), 1000);
  EXPECT_EQ(listed(), std::nullopt) << "too many to list";
  selection.SelectOnly(3);
  EXPECT_EQ(selection.Selected(), std::vector<int>{3});
  selection.Clear();
  EXPECT_TRUE(selection.IsEmpty());
  selection.SelectAll();
  selection.Reset(10);
  EXPECT_TRUE(selection.IsEmpty());
}

class MoveManyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    std::vector<testing::maps::Spawn> spawns;
    for (int k = 0; k < 200; ++k) {
      spawns.push_back({static_cast<float>(k * 4 - 400), 0.0f, 1.0f});
    }
    map_ = testing::WriteMap(dir_.filePath("many.map"), spawns);
    layer_.SetView(testing::WideView(), QLocale::c());
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  }

  QTemporaryDir dir_;
  testing::MapOnDisk map_;
  SpawnLayer layer_;
};

// A few spawns are told one by one; many at once are told together, and
// the index still finds each at its new place. The exact one lands on its
// place and the others move as it moves, whatever offset was given.
TEST_F(MoveManyTest, OneStepMovesEachAsTheExactOneToItsPlace) {
  for (const int count : {3, 150}) {
    SCOPED_TRACE(count);
    std::vector<int> spawns;
    for (int k = 0; k < count; ++k) spawns.push_back(k);
    int one_by_one = 0;
    int together = 0;
    const auto a = QObject::connect(&layer_, &SpawnLayer::SpawnChanged,
                                    [&] { ++one_by_one; });
    const auto b = QObject::connect(&layer_, &SpawnLayer::SpawnsChanged,
                                    [&] { ++together; });
    // Spawn 1 from (-396, 0) to (-300, 250): each by (96, 250).
    layer_.MoveMany(spawns, 10, 250, /*exact=*/1, WorldPoint{-300, 250});
    QObject::disconnect(a);
    QObject::disconnect(b);
    EXPECT_EQ(layer_.UndoStack().count(), 1);
    EXPECT_EQ(layer_.UndoStack().undoText(),
              QStringLiteral("Move %1 Spawns").arg(count));
    EXPECT_EQ(count < 64 ? one_by_one : together, count < 64 ? count : 1);
    EXPECT_EQ(layer_.Spawn(0).x, -304);
    EXPECT_EQ(layer_.Spawn(0).y, 250);
    EXPECT_EQ(layer_.Spawn(1).x, -300);
    EXPECT_EQ(layer_.Spawn(1).y, 250);
    EXPECT_EQ(layer_.Spawn(1).z, 1);
    EXPECT_EQ(layer_.Spawn(count).y, 0) << "one not asked for moved";
    // Found where it is now, on a picture 2000 by 1000 pixels: one world
    // unit a pixel.
    const QSizeF picture(2000, 1000);
    EXPECT_EQ(layer_.SpawnNear(QPointF(700, 750), picture, 2), 1);
    EXPECT_EQ(layer_.SpawnNear(QPointF(1000 - 304, 750), picture, 0.5), 0);
    EXPECT_EQ(layer_.SpawnNear(QPointF(1000 - 390, 750), picture, 0.5),
              std::nullopt);
    layer_.UndoStack().undo();
    EXPECT_EQ(layer_.Spawn(0).x, -400);
    EXPECT_EQ(layer_.Spawn(1).y, 0);
    EXPECT_EQ(layer_.SpawnNear(QPointF(1000 - 400, 500), picture, 0.5), 0);
    layer_.UndoStack().clear();
  }
  // Nothing that moves adds no step; one that moves is an ordinary move.
  layer_.MoveMany({0, 1}, 0, 0);
  EXPECT_EQ(layer_.UndoStack().count(), 0);
  layer_.MoveMany({1}, 3, 3, 1, WorldPoint{5, 6});
  EXPECT_EQ(layer_.UndoStack().undoText(), "Move Spawn 1");
}

TEST_F(MoveManyTest, OpeningOrClosingAMapClearsTheSelection) {
  layer_.Selection().SelectAll();
  ASSERT_EQ(layer_.Selection().Count(), 200);
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  EXPECT_TRUE(layer_.Selection().IsEmpty());
  layer_.Selection().SelectOnly(199);
  layer_.Close();
  EXPECT_TRUE(layer_.Selection().IsEmpty());
  layer_.Selection().SelectOnly(0);
  EXPECT_TRUE(layer_.Selection().IsEmpty()) << "selected in no map";
}

}  // namespace
}  // namespace coord_finder
