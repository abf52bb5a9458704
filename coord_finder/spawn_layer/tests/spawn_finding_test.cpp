// Finding spawns on the picture: the nearest under the pointer and those in
// a visible area, through the index, before and after moves.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "coord_finder/spawn_layer/spawn_index.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"

namespace coord_finder {
namespace {

using testing::maps::Spawn;

// World 1000 by 1000 from the picture's corner: on a picture 1000 pixels
// square a spawn's pixel is its x and y.
const MapView kSquareView{"Square", "s.png", "1000", "1000", "0", "0"};

class SpawnFindingTest : public ::testing::Test {
 protected:
  void Open(const std::vector<Spawn>& spawns) {
    ASSERT_TRUE(dir_.isValid());
    const auto map = testing::WriteMap(dir_.filePath("a.map"), spawns);
    ASSERT_EQ(layer_.Open(map.path), std::nullopt);
    layer_.SetView(kSquareView, QLocale::c());
  }

  QTemporaryDir dir_;
  SpawnLayer layer_;
};

TEST_F(SpawnFindingTest, TheNearestWithinTheRadiusWins) {
  Open({{100, 100, 0},
        {103, 100, 0},
        {100, 110, 0},
        {500, 500, 0},
        {500, 500, 0},
        {900, 50, 0}});
  const struct {
    QPointF point;
    double radius;
    std::optional<int> found;
    QSizeF picture = {1000, 1000};
  } cases[] = {
      {{101, 100}, 5, 0},
      {{102.6, 100}, 5, 1},
      {{100, 105}, 5, 0},  // 0 and 2 both 5 away: the lower number
      {{100, 105}, 4.999, std::nullopt},
      {{500, 500}, 1, 3},  // two at the very same place
      {{300, 300}, 50, std::nullopt},
      {{900, 45}, 5, 5},
      {{900, 44.9}, 5, std::nullopt},
      // The same map on a picture twice as wide and half as high.
      {{200, 50}, 3, 0},
      {{206, 50}, 3, 1},
      {{1800, 25}, 0.5, 5},
      {{100, 100}, 3, std::nullopt},
  };
  const QSizeF stretched(2000, 500);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const QSizeF picture = i < 8 ? c.picture : stretched;
    EXPECT_EQ(layer_.SpawnNear(c.point, picture, c.radius), c.found) << i;
  }
  // A picture of no size shows nothing to hit.
  EXPECT_EQ(layer_.SpawnNear({0, 0}, {0, 0}, 1e9), std::nullopt);
}

TEST_F(SpawnFindingTest, AMovedSpawnIsFoundWhereItWentOnly) {
  Open({{100, 100, 0}, {500, 500, 0}, {500, 500, 0}});
  const QSizeF picture(1000, 1000);
  layer_.Move(1, 800, 200);
  EXPECT_EQ(layer_.SpawnNear({800, 200}, picture, 1), 1);
  EXPECT_EQ(layer_.SpawnNear({500, 500}, picture, 1), 2);
  std::vector<int> found;
  layer_.SpawnsIn({790, 190, 20, 20}, picture, found);
  EXPECT_EQ(found, std::vector<int>{1});

  layer_.UndoStack().undo();
  EXPECT_EQ(layer_.SpawnNear({800, 200}, picture, 1), std::nullopt);
  EXPECT_EQ(layer_.SpawnNear({500, 500}, picture, 1), 1);
  layer_.SpawnsIn({790, 190, 20, 20}, picture, found);
  EXPECT_TRUE(found.empty());

  // Far off the picture, and back.
  layer_.Move(0, 1e9, -1e9);
  EXPECT_EQ(layer_.SpawnNear({1e9, -1e9}, picture, 1), 0);
  EXPECT_EQ(layer_.SpawnNear({100, 100}, picture, 1), std::nullopt);
  layer_.UndoStack().undo();
  EXPECT_EQ(layer_.SpawnNear({100, 100}, picture, 1), 0);
}

TEST_F(SpawnFindingTest, TheAreaHoldsWhatLiesInsideItEdgesIncluded) {
  Open({{100, 100, 0}, {200, 100, 0}, {150, 300, 0}, {-50, 20, 0}});
  const QSizeF picture(1000, 1000);
  std::vector<int> found{42};
  layer_.SpawnsIn({100, 100, 100, 200}, picture, found);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<int>{0, 1, 2}));
  // Given from its other corner, the same area.
  layer_.SpawnsIn({200, 300, -100, -200}, picture, found);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<int>{0, 1, 2}));
  // Spawns beside the picture are found where the window shows them.
  layer_.SpawnsIn({-100, 0, 60, 60}, picture, found);
  EXPECT_EQ(found, std::vector<int>{3});
  layer_.SpawnsIn({100.01, 100.01, 50, 50}, picture, found);
  EXPECT_TRUE(found.empty());
}

// Many spawns, bunched, spread and far off the map, some unplaced: every
// answer equals that of a plain look at every spawn, also after moves.
TEST_F(SpawnFindingTest, AnswersAsALookAtEverySpawnWould) {
  std::mt19937 random(20240518);
  std::uniform_real_distribution<float> on_map(0, 1000);
  std::uniform_real_distribution<float> far(-1e7f, 1e7f);
  std::uniform_int_distribution<int> kind(0, 99);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Spawn> spawns;
  for (int k = 0; k < 20000; ++k) {
    const int what = kind(random);
    if (what < 30) {
      spawns.push_back({400, 600, 0});  // a crowd at one place
    } else if (what < 32) {
      spawns.push_back({far(random), far(random), 0});
    } else if (what < 33) {
      spawns.push_back({nan, on_map(random), 0});
    } else {
      spawns.push_back({on_map(random), on_map(random), 0});
    }
  }
  Open(spawns);

  const auto check = [&](const QSizeF& picture) {
    std::uniform_real_distribution<double> px(-50, picture.width() + 50);
    std::uniform_real_distribution<double> py(-50, picture.height() + 50);
    std::uniform_real_distribution<double> size(0, 200);
    std::vector<int> found;
    for (int q = 0; q < 200; ++q) {
      const QPointF point(px(random), py(random));
      const double radius = size(random) / 10;
      const QRectF area(point, QSizeF(size(random), size(random)));
      std::optional<int> nearest;
      double nearest_squared = radius * radius;
      std::vector<int> inside;
      for (int k = 0; k < layer_.Count(); ++k) {
        const auto f = layer_.Fraction(k);
        if (!f) continue;
        const double x = f->x() * picture.width();
        const double y = f->y() * picture.height();
        const double squared = (x - point.x()) * (x - point.x()) +
                               (y - point.y()) * (y - point.y());
        if (squared < nearest_squared ||
            (squared == nearest_squared && !nearest)) {
          nearest = k;
          nearest_squared = squared;
        }
        if (x >= area.left() && x <= area.right() && y >= area.top() &&
            y <= area.bottom()) {
          inside.push_back(k);
        }
      }
      ASSERT_EQ(layer_.SpawnNear(point, picture, radius), nearest)
          << point.x() << ", " << point.y() << " within " << radius;
      layer_.SpawnsIn(area, picture, found);
      std::sort(found.begin(), found.end());
      ASSERT_EQ(found, inside);
    }
  };
  check({1000, 1000});
  check({137, 91});     // zoomed far out: many spawns to a pixel
  check({6727, 6727});  // after 20 zoom-ins

  std::uniform_int_distribution<int> any(0, layer_.Count() - 1);
  // Enough moves that the grid is laid out afresh on the way.
  for (int m = 0; m < 1500; ++m) {
    const int k = any(random);
    const int what = kind(random);
    if (what < 10) {
      layer_.Move(k, far(random), far(random));
    } else if (what < 20) {
      layer_.Move(k, 400, 600);
    } else {
      layer_.Move(k, on_map(random), on_map(random));
    }
  }
  check({1000, 1000});
  layer_.UndoStack().setIndex(700);
  check({2000, 800});
}

// The index looks in the cells an area touches, not at every spawn.
TEST(SpawnIndexTest, VisitsOnlyTheSpawnsNearTheArea) {
  std::vector<QPointF> fractions;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) fractions.emplace_back(i / 200.0, j / 200.0);
  }
  fractions.emplace_back(1e12, -1e12);  // one far off: no crowding
  const SpawnIndex index(fractions);
  int visited = 0;
  index.ForEachNear(QRectF(0.5, 0.5, 0.01, 0.01),
                    [&](int, const QPointF&) { ++visited; });
  EXPECT_GE(visited, 9);
  EXPECT_LE(visited, 40);
  visited = 0;
  index.ForEachNear(QRectF(2, 2, 1, 1),
                    [&](int, const QPointF&) { ++visited; });
  EXPECT_LE(visited, 1);
}

// Views and values at the ends of what a double holds: spans so wide that a
// cell's width is no finite number, and positions far beyond the picture.
// Every placed spawn is still found, and nothing is read or written out of
// bounds.
TEST(SpawnIndexTest, FindsEveryPlacedSpawnWhateverItsPosition) {
  constexpr double big = std::numeric_limits<double>::max();
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<QPointF>> cases = {
      {{big, 0}, {-big, 0}, {0, 0}},
      {{0, big}, {0, -big}, {0.5, 0.5}},
      {{big, big}, {-big, -big}, {1e300, -1e300}, {inf, 0}, {nan, 1}},
      {{-big, 0.25}, {big, 0.75}},
  };
  for (const int more : {0, 300}) {
    for (const auto& fractions : cases) {
      SCOPED_TRACE(more);
      // With few points the grid spans them all; with many, the far ones
      // are judged outliers.
      std::vector<QPointF> all = fractions;
      for (int i = 0; i < more; ++i) all.emplace_back(i / 300.0, i / 300.0);
      SpawnIndex index(all);
      const auto everything = [&index] {
        std::vector<int> seen;
        index.ForEachNear(QRectF(QPointF(-big, -big), QPointF(big, big)),
                          [&](int k, const QPointF&) { seen.push_back(k); });
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        return seen;
      };
      std::vector<int> placed;
      for (std::size_t k = 0; k < all.size(); ++k) {
        if (std::isfinite(all[k].x()) && std::isfinite(all[k].y())) {
          placed.push_back(static_cast<int>(k));
        }
      }
      EXPECT_EQ(everything(), placed);
      // Moves to and from the ends; enough of them to lay the grid afresh.
      for (int m = 0; m < 600; ++m) {
        index.Update(m % std::min(3, static_cast<int>(all.size())),
                     m % 2 == 0 ? QPointF(big, -big) : QPointF(0.5, 0));
      }
      EXPECT_EQ(everything(), placed);
    }
  }
}

// A view that a map view file may give, spans near the smallest double, and
// coordinates near the largest: placing, finding and moving take them all.
TEST_F(SpawnFindingTest, AViewOrValueAtTheEndsOfADoublePlacesAndFinds) {
  const double kMax = std::numeric_limits<double>::max();
  Open({{-61.0f, 0, 0}, {-61.2f, 1, 0}, {100, 100, 0}, {-61.15f, 2, 0}});
  const QSizeF picture(1000, 1000);
  layer_.SetView({"Narrow", "n.png", "6.897e-307", "1000", "61.15", "0"},
                 QLocale::c());
  std::vector<int> found;
  // On a picture of a pixel, every fraction is a finite number of pixels.
  layer_.SpawnsIn({-1e308, -1e308, kMax, kMax}, QSizeF(1, 1), found);
  for (int k = 0; k < layer_.Count(); ++k) {
    if (layer_.Fraction(k)) {
      EXPECT_NE(std::find(found.begin(), found.end(), k), found.end()) << k;
    }
  }
  layer_.SpawnNear({0, 0}, picture, 10);
  layer_.SetCoordinates(2, {1.7e308, -1.7e308, 0});
  layer_.SetCoordinates(0, {-1.7e308, 1.7e308, 0});
  layer_.SetView({"Narrow", "n.png", "1e-300", "1e-300", "0", "0"},
                 QLocale::c());
  layer_.SpawnNear({500, 500}, picture, 10);
  layer_.SpawnsIn({-1e308, -1e308, kMax, kMax}, picture, found);
  layer_.UndoStack().undo();
  layer_.UndoStack().undo();
  EXPECT_EQ(layer_.Spawn(2).x, 100);
}

}  // namespace
}  // namespace coord_finder
