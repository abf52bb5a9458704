// The spawn tools made and shown by a bare host, without Ostrav.

#include "coord_finder/spawn_tools/spawn_tools.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "coord_finder/spawn_tools/spawn_list_dock.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/testing/fake_tool_host.h"

namespace coord_finder::testing {
namespace {

constexpr QRgb kGrey = 0xff808080;

TEST(SpawnToolsTest, AMapOpenedThroughItsMenuShowsItsMarkersAndList) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // One spawn in the middle of the world the view shows, two elsewhere.
  const MapOnDisk map = WriteMap(
      dir.filePath("three.map"),
      {{0.0f, 0.0f, 1.0f}, {-900.0f, -400.0f, 2.0f}, {900.0f, 400.0f, 3.0f}});
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(kGrey);
  FakeToolHost host(picture, WideView());
  SpawnTools tools(host);
  // As the window does when a view is shown.
  tools.SetView(host.map_view());
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  // Its menu stands on the host's bar, after the host's own.
  auto* spawns = host.menuBar()->findChild<QMenu*>("SpawnsMenu");
  ASSERT_NE(spawns, nullptr);
  EXPECT_EQ(host.menuBar()->actions().back(), spawns->menuAction());
  const QPoint middle(200, 100);
  EXPECT_EQ(host.picture_view().grab().toImage().pixel(middle), kGrey);

  host.script.open_answers.push_back(map.path);
  host.findChild<QAction*>("OpenMap")->trigger();
  ASSERT_TRUE(tools.layer().IsOpen())
      << ::testing::PrintToString(host.script.messages());
  EXPECT_EQ(tools.layer().Count(), 3);
  // The spawn in the middle of the world is drawn in the middle of the
  // picture.
  EXPECT_NE(host.picture_view().grab().toImage().pixel(middle), kGrey);

  host.findChild<QAction*>("ShowList")->trigger();
  EXPECT_TRUE(tools.list().isVisible());
  EXPECT_EQ(tools.list().view().model()->rowCount(), 3);
}

}  // namespace
}  // namespace coord_finder::testing
