/*
 * Tests reading a number a user types. ReadTypedNumber names its field in the refusal and takes
 * the locale's own minus, digits, decimal separator and exponent; digit grouping is refused rather
 * than read as thousands. The second test shows each number written by NumberToText, the readouts
 * and PixelText, in every locale Qt lists, read back to the same bits by toolkit's ReadTypedNumber
 * and by IsNumeric with TextToDouble.
 */
#include "coord_finder/map_view/typed_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>

#include "coord_finder/map_view/map_view.h"
#include "coord_finder/map_view/pins.h"
#include "coord_finder/map_view/readout.h"
#include "toolkit/core/conversions.h"
#include "toolkit/core/plain_number.h"
#include "toolkit/core/typed_number.h"

namespace coord_finder {
namespace {

// A read number has an empty refusal; a refused one has no value.
TEST(TypedNumberTest, ReadsNumbersAsTheReadoutWritesThem) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
  const QLocale persian(QLocale::Persian, QLocale::Iran);
  const struct {
    QLocale locale;
    const char* text;
    std::optional<double> value;
    const char* refusal;
  } cases[] = {
      {english, " -1234.5 ", -1234.5, ""},
      {english, "1e3", 1000, ""},
      {german, "-1234,5", -1234.5, ""},
      // The locale's own signs, as Qt writes them, and the ASCII ones.
      {swedish, "\u22121657,14284777641", -1657.14284777641, ""},
      {swedish, "-1,5e\u22123", -0.0015, ""},
      {swedish, "+2", 2, ""},
      // Persian: its digits, decimal separator and exponent, the minus with
      // the unseen mark Qt puts before it, or without.
      {persian, "\u200E\u2212\u06F1\u06F2\u066B\u06F5", -12.5, ""},
      {persian, "\u2212\u06F1\u00D7\u06F1\u06F0^\u06F3", -1000, ""},
      {persian,
       "-12.5",
       {},
       "X \"-12.5\" is not a number: use \"\u066B\" as "
       "the decimal separator, as in 1234\u066B5"},
      {swedish,
       "\u22122\u00A0500",
       {},
       "X \"\u22122\u00A0500\" has a digit group separator (\"\u00A0\"): "
       "type the number without it, as in 1234,5"},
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

// Compares bit patterns, so 0.0 and -0.0 differ, which == would call equal.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Every number a window shows, in whatever locale Qt knows, is read back as
// the number shown: typed in Ostrav's boxes or left there as filled in, and
// in Tarnwell's.
TEST(TypedNumberTest, ReadsBackEveryNumberTheWindowsShowInEveryLocale) {
  using Show = std::function<QString(const QLocale&)>;
  // Wraps a value as a Show that writes it in the locale it is given.
  const auto number = [](double value) {
    return Show([value](const QLocale& locale) {
      return toolkit::NumberToText(value, locale);
    });
  };
  // ReadoutX at 1 of 1 gives 1000 - 2657.14284777641 = -1657.14284777641, the same number as the
  // negative case.
  const MapView view{{}, {}, "1000", "1000", "2657.14284777641", "0"};
  const struct {
    const char* what;
    Show show;
  } shown[] = {
      {"negative", number(-1657.14284777641)},
      {"many digits", number(123456789012345)},
      {"tiny", number(-1.2345e-300)},
      {"least", number(4.94065645841247e-324)},
      {"huge", number(1.5e300)},
      {"small", number(-0.000012345)},
      {"large whole", number(-2147483647)},
      {"readout",
       [&view](const QLocale& locale) { return ReadoutX(view, 1, 1, locale); }},
      {"readout near zero",
       [&view](const QLocale& locale) {
         // A fraction of about 5e-8 times a height of 1000 gives a readout near 5e-5.
         return ReadoutY(view, 0.00001f, 200, locale);
       }},
      {"pixel",
       [](const QLocale& locale) { return PixelText(1234.5678, locale); }},
  };
  // Every locale Qt knows. Without at least 101 of them the test stops, rather than passing on a
  // Qt that ships few.
  const QList<QLocale> locales = QLocale::matchingLocales(
      QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  ASSERT_GT(locales.size(), 100);
  for (const auto& s : shown) {
    // The expected value is what the C locale's text reads as, so each locale is held to the same
    // number the C locale shows.
    const std::optional<double> value =
        toolkit::ReadPlainNumber(s.show(QLocale::c()));
    ASSERT_TRUE(value) << s.what;
    for (const QLocale& locale : locales) {
      const QString text = s.show(locale);
      SCOPED_TRACE(std::string(s.what) + ": " + text.toStdString() + " in " +
                   locale.name().toStdString());
      // Both readers must give exactly those bits, not merely a near value.
      const std::optional<double> typed =
          toolkit::ReadTypedNumber(text, locale).value;
      ASSERT_TRUE(typed);
      EXPECT_TRUE(SameBits(*typed, *value)) << *typed;
      ASSERT_TRUE(toolkit::IsNumeric(text, locale));
      EXPECT_TRUE(SameBits(toolkit::TextToDouble(text, locale), *value));
    }
  }
}

}  // namespace
}  // namespace coord_finder
