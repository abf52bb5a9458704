// Run a second time under a German locale (see CMakeLists.txt); skipped
// where the decimal separator is a point.

#include <QLocale>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"

namespace tarnwell {
namespace {

using DecimalCommaTest = MainFrmTest;

TEST_F(DecimalCommaTest, NumbersAreReadAndShownWithTheUsersComma) {
  if (QLocale::system().decimalPoint() != ",") {
    GTEST_SKIP() << "the user's locale has no decimal comma";
  }
  OpenMap(WriteMap("two.map", NumberedSpawns(2)));
  PickItem(1);
  EXPECT_EQ(Text("txtx"), "1,5");
  EXPECT_EQ(Text("txty"), "-2,25");

  TypeInto("fromtxt", "0");
  TypeInto("totxt", "0");
  TypeInto("Changex", "1,5");
  TypeInto("Changey", "-0,25");
  TypeInto("Changez", "7");
  Click("changecmb");
  EXPECT_EQ(CoordsOf(window.table().Spawns)[0], (Coords{1.5, -0.25, 7}));
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace tarnwell
