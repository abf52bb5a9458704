// "Set Coordinates…" reads its three texts as Tarnwell's change boxes do:
// each case is put through Tarnwell's own Change Range on one spawn too.
#include "coord_finder/spawn_layer/typed_coordinates.h"

#include <gtest/gtest.h>

#include <optional>

#include "spawn_editor/range_edit/range_edit.h"
#include "toolkit/runtime_error.h"

namespace coord_finder {
namespace {

// What Tarnwell's Change Range makes of the texts for spawn 0: the values,
// or nothing when it refuses them.
std::optional<tarnwell::SpawnPoint> AsTarnwellReads(const QString& x,
                                                    const QString& y,
                                                    const QString& z,
                                                    const QLocale& locale) {
  tarnwell::SpawnTable table;
  table.Spawns.resize(1);
  try {
    tarnwell::ChangeRange(table, "0", "0", tarnwell::RangeValues{x, y, z},
                          locale);
  } catch (const toolkit::RuntimeError&) {
    return std::nullopt;
  }
  return table.Spawns[0];
}

TEST(TypedCoordinatesTest, ReadsAndRefusesAsTarnwellsChangeBoxes) {
  const QLocale c_locale = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    const char* x;
    const char* y;
    const char* z;
    QLocale locale;
    bool accepted;
  } cases[] = {
      {"1.5", "-2", "0", c_locale, true},
      {" 12.3456 ", "1e3", "-0.001", c_locale, true},
      {"1,5", "2,25", "-3,125", german, true},
      {"1.000,5", "0", "0", german, true},
      {"1.5", "0", "0", german, false},
      {"", "0", "0", c_locale, false},
      {"0", "abc", "0", c_locale, false},
      {"0", "0", "1..5", c_locale, false},
      {"1e400", "0", "0", c_locale, false},
      {"nan", "0", "0", c_locale, false},
      {"1,5", "0", "0", c_locale, false},
      {"0", "0", "", german, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " | " + c.y + " | " + c.z + " in " +
                 c.locale.name().toStdString());
    const TypedCoordinates typed =
        ReadTypedCoordinates(c.x, c.y, c.z, c.locale);
    const auto tarnwell = AsTarnwellReads(c.x, c.y, c.z, c.locale);
    ASSERT_EQ(tarnwell.has_value(), c.accepted);
    ASSERT_EQ(typed.point.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(typed.refusal, "");
      EXPECT_EQ(typed.point->x, tarnwell->x);
      EXPECT_EQ(typed.point->y, tarnwell->y);
      EXPECT_EQ(typed.point->z, tarnwell->z);
    } else {
      // The message Tarnwell shows for a change box it cannot read.
      EXPECT_EQ(typed.refusal, "Unknow Error");
    }
  }
}

}  // namespace
}  // namespace coord_finder
