#include "coord_finder/map_view/typed_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace coord_finder {
namespace {

TEST(TypedNumberTest, ReadsNumbersAsTheReadoutWritesThem) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    QLocale locale;
    const char* text;
    std::optional<double> value;
    const char* refusal;
  } cases[] = {
      {english, " -1234.5 ", -1234.5, ""},
      {english, "1e3", 1000, ""},
      {german, "-1234,5", -1234.5, ""},
      {english,
       "2,500",
       {},
       "X \"2,500\" has a digit group separator (\",\"): type the number "
       "without it, as in 1234.5"},
      {german,
       "2.500",
       {},
       "X \"2.500\" has a digit group separator (\".\"): type the number "
       "without it, as in 1234,5"},
      {english, "", {}, "X is empty: type a number, as in 1234.5"},
      {english,
       "12a",
       {},
       "X \"12a\" is not a number: use \".\" as the decimal separator, as "
       "in 1234.5"},
      {english,
       "1e999",
       {},
       "X \"1e999\" is not a number: use \".\" as the decimal separator, as "
       "in 1234.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedNumber read = ReadTypedNumber("X", c.text, c.locale);
    EXPECT_EQ(read.value, c.value);
    EXPECT_EQ(read.refusal, c.refusal);
  }
}

}  // namespace
}  // namespace coord_finder
