#include "coord_finder/map_view/numbers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <optional>

#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/xml.h"
#include "toolkit/runtime_error.h"

namespace coord_finder {
namespace {

const QLocale kC = QLocale::c();
const QLocale kGerman(QLocale::German, QLocale::Germany);

// What a map view number reads as where "." is the decimal point and where
// "," is: the file's own notation first, the user's locale only for text
// that is not written in it.
TEST(MapViewNumberTest, ReadsTheFilesNotationFirstThenTheLocale) {
  struct Case {
    const char* text;
    std::optional<double> in_c;
    std::optional<double> in_german;
  };
  const std::optional<double> none;
  const Case cases[] = {
      {"2000.5", 2000.5, 2000.5},
      {"1.000", 1, 1},  // not a thousand under a German locale
      {"-4000", -4000, -4000},
      {"+2.5e3", 2500, 2500},
      {"1E-2", 0.01, 0.01},
      {" 42 ", 42, 42},
      {".5", 0.5, 0.5},  // digits on one side of the point are enough
      {"5.", 5, 5},
      {"-.25e2", -25, -25},
      // Not the file's notation: read in the locale, as before.
      {"2000,5", none, 2000.5},
      {"1.000,5", none, 1000.5},
      {"1,000", 1000, 1},
      // No number either way.
      {"", none, none},
      {"abc", none, none},
      {"1.5.2", none, none},
      {"1e999", none, none},
      {"inf", none, none},
      {"nan", none, none},
      {"0x10", none, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadMapViewNumber(c.text, kC), c.in_c) << "C: " << c.text;
    EXPECT_EQ(ReadMapViewNumber(c.text, kGerman), c.in_german)
        << "German: " << c.text;
  }
  EXPECT_THROW(MapViewNumber("abc", kC), toolkit::RuntimeError);
}

std::optional<MapView> Parse(const char* numbers, const QLocale& locale) {
  QByteArray xml = QByteArray("<mapview><struct><n>Isle</n><p>isle.png</p>") +
                   numbers + "</struct></mapview>";
  QBuffer buffer(&xml);
  return ParseMapView(buffer, locale);
}

TEST(MapViewNumberTest, TheSameFileLoadsAlikeForEveryUser) {
  struct Case {
    const char* numbers;
    bool is_accepted_in_c;
    bool is_accepted_in_german;
  };
  const Case cases[] = {
      {"<w>4000.5</w><h>3000</h><x>2000.25</x><y>1.5e3</y>", true, true},
      {"<w>4000,5</w><h>3000</h><x>2000</x><y>1500</y>", false, true},
      {"<w>.5</w><h>3000.</h><x>2000</x><y>1500</y>", true, true},
      {"<w>0.0</w><h>3000</h><x>2000</x><y>1500</y>", false, false},
      {"<w>4000</w><h>0,0</h><x>2000</x><y>1500</y>", false, false},
      {"<w>4000</w><h>-0</h><x>2000</x><y>1500</y>", false, false},
      {"<w>4000</w><h>3000</h><x>2000</x><y>west</y>", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.numbers, kC).has_value(), c.is_accepted_in_c)
        << "C: " << c.numbers;
    EXPECT_EQ(Parse(c.numbers, kGerman).has_value(), c.is_accepted_in_german)
        << "German: " << c.numbers;
  }
}

TEST(MapViewNumberTest, ReadoutIsShownInTheUsersLocale) {
  const MapView view{"Isle", "isle.png", "4000.5", "3000", "2000.25", "1500"};
  // Left edge: minus OffsetX.
  EXPECT_EQ(ReadoutX(view, 0, 7000, kC), "-2000.25");
  EXPECT_EQ(ReadoutX(view, 0, 7000, kGerman), "-2000,25");
  EXPECT_EQ(ReadoutY(view, 5250, 5250, kGerman), "1500");
}

}  // namespace
}  // namespace coord_finder
