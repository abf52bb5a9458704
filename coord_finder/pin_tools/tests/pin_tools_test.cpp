// The pin tools made and shown by a bare host, without Ostrav.

#include "coord_finder/pin_tools/pin_tools.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/tool_host/testing/fake_tool_host.h"
#include "coord_finder/tool_host/window_undo.h"

namespace coord_finder::testing {
namespace {

// The picture is saved into a temporary directory so that the open dialog, answered from the
// host's script, has a real file to read, while the host itself starts with no picture and an
// empty view.
TEST(PinToolsTest, APinPlacedThroughItsMenuIsOneStepOfTheHostsHistory) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  const QString picture_path = dir.filePath("valley.png");
  ASSERT_TRUE(picture.save(picture_path));
  FakeToolHost host(QImage(), MapView{});
  PinTools tools(host);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  // Its commands stand in the host's File menu and its own Pins menu.
  auto* new_view = host.findChild<QAction*>("NewMapView");
  ASSERT_NE(new_view, nullptr);
  EXPECT_TRUE(host.file_menu->actions().contains(new_view));
  ASSERT_NE(host.menuBar()->findChild<QMenu*>("PinsMenu"), nullptr);

  // Answers are queued before each trigger: the open dialog takes this path, and the expected map
  // name matches the file's base name.
  host.script.open_answers.push_back(picture_path.toStdString());
  new_view->trigger();
  ASSERT_EQ(host.picture().Picture.size(), picture.size())
      << ::testing::PrintToString(host.script.messages());
  EXPECT_EQ(host.map_view().MapName, QStringLiteral("valley"));

  auto* pin_here = host.findChild<QAction*>("PinHereKey");
  ASSERT_TRUE(pin_here->isEnabled());
  // The form answers are the new pin's world X and Y, checked below as 100 and -50.
  host.script.form_answers.push_back(std::vector<std::string>{"100", "-50"});
  pin_here->trigger();
  ASSERT_EQ(tools.pins().Count(), 1)
      << ::testing::PrintToString(host.script.messages());
  EXPECT_EQ(tools.pins().Pins()[0].x, 100);
  EXPECT_EQ(tools.pins().Pins()[0].y, -50);
  EXPECT_EQ(host.history().Steps().count(), 1);

  // The host's Undo takes it back; the host's question on leaving names it.
  host.undo->trigger();
  EXPECT_EQ(tools.pins().Count(), 0);
  // Redo puts the pin back, so the view again has a change that is not saved for the leave
  // question to name.
  host.redo->trigger();
  // Cancel answers that question, so MayLeave must refuse to leave.
  host.script.msgbox_answers.push_back(toolkit::kCancel);
  EXPECT_FALSE(host.MayLeave());
  ASSERT_FALSE(host.script.messages().empty());
  EXPECT_EQ(host.script.messages().back(),
            "The map view valley has changes that are not saved.\r\nSave "
            "them?");
}

}  // namespace
}  // namespace coord_finder::testing
