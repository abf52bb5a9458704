#include "coord_finder/map_view/view_document.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>
#include <optional>

#include "coord_finder/map_view/numbers.h"

namespace coord_finder {
namespace {

// Fifteen digits, as the readout shows numbers, would lose the last bits of
// a fitted number; the view carries every bit in as few digits as do it.
TEST(MapViewNumberTextTest, WritesTheShortestTextThatReadsBackExactly) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {800, "800"},
      {-1234.5, "-1234.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {2999.9999999999986, "2999.9999999999986"},
      {4000 - 4.547473508864641e-13, "3999.9999999999995"},
      {1e21, "1e+21"},
      {-2.5e-7, "-2.5e-07"},
      {0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = MapViewNumberText(c.value);
    EXPECT_EQ(text, c.text);
    // The coordinate finder reads it back, in any locale, as the same double.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German)}) {
      const std::optional<double> read = ReadMapViewNumber(text, locale);
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(*read, c.value);
    }
  }
}

}  // namespace
}  // namespace coord_finder
