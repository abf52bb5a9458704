/*
 * Tests the locale-aware number conversions and the file filter translation for Qt. TextToInt16
 * rounds half to even and reports range and format errors as RuntimeError numbers. TextToDouble
 * and IsNumeric follow the locale's decimal mark. NumberToText keeps fifteen significant digits
 * with no grouping, and ToQtNameFilters turns a "description|patterns" filter into Qt's form.
 */
#include "toolkit/core/conversions.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/runtime_error.h"

namespace toolkit {
namespace {

// Two locales whose decimal marks differ, a point and a comma.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Gives the number of the RuntimeError that f throws, or 0 when f returns; any other exception
// passes through.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(ConversionsTest, TextToInt16RoundsHalfToEvenAndChecksRange) {
  struct Case {
    const char* text;
    int value;  // expected value when error is 0
    int error;
  };
  // Half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 32767.5 rounds to 32768, past the
  // int16 maximum, so it overflows. Exponent text such as 1e3 is accepted.
  const Case cases[] = {
      {"2.5", 2, 0},
      {"3.5", 4, 0},
      {"-2.5", -2, 0},
      {"0.4", 0, 0},
      {" 15 ", 15, 0},
      {"-1", -1, 0},
      {"32767", 32767, 0},
      {"-32768", -32768, 0},
      {"32767.5", 0, kErrOverflow},
      {"40000", 0, kErrOverflow},
      {"", 0, kErrTypeMismatch},
      {"abc", 0, kErrTypeMismatch},
      {"1e3", 1000, 0},
  };
  for (const Case& c : cases) {
    std::int16_t value = 0;
    const int error =
        ErrorOf([&] { value = TextToInt16(QString(c.text), kEnglish); });
    EXPECT_EQ(error, c.error) << c.text;
    // When a conversion fails, its value is not checked.
    if (c.error == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ConversionsTest, TextToDoubleFollowsTheLocale) {
  EXPECT_EQ(TextToDouble("1.5", kEnglish), 1.5);
  EXPECT_EQ(TextToDouble("1,5", kGerman), 1.5);
  EXPECT_EQ(ErrorOf([] { TextToDouble("x1", kEnglish); }), kErrTypeMismatch);
  EXPECT_EQ(ErrorOf([] { TextToDouble("nan", kEnglish); }), kErrTypeMismatch);
  EXPECT_TRUE(IsNumeric("-3.25", kEnglish));
  EXPECT_FALSE(IsNumeric("", kEnglish));
  EXPECT_FALSE(IsNumeric("12a", kEnglish));
}

TEST(ConversionsTest, NumberToTextHasFifteenDigitsAndNoGrouping) {
  struct Case {
    double value;
    const char* english;
    const char* german;
  };
  // Values with more than fifteen significant digits are rounded to fifteen, so
  // 1.10000002384185791015625 becomes 1.10000002384186.
  const Case cases[] = {
      {0, "0", "0"},
      {1.5, "1.5", "1,5"},
      {-2.5, "-2.5", "-2,5"},
      {100, "100", "100"},
      {123456.75, "123456.75", "123456,75"},
      {1.10000002384185791015625, "1.10000002384186", "1,10000002384186"},
      {12.34560012817384, "12.3456001281738", "12,3456001281738"},
      {100.000001490116, "100.000001490116", "100,000001490116"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberToText(c.value, kEnglish).toStdString(), c.english);
    EXPECT_EQ(NumberToText(c.value, kGerman).toStdString(), c.german);
  }
  // Very large and very small magnitudes switch to exponent form.
  EXPECT_EQ(NumberToText(1e20, kEnglish).toStdString(), "1E+20");
  EXPECT_EQ(NumberToText(1e-5, kEnglish).toStdString(), "1E-05");
  EXPECT_EQ(NumberToText(0.0001, kEnglish).toStdString(), "0.0001");
}

TEST(QtDialogsTest, FilterBecomesQtNameFilter) {
  EXPECT_EQ(ToQtNameFilters("Map Files (*.map)|*.map"), "Map Files (*.map)");
  EXPECT_EQ(ToQtNameFilters("MapView Files (*.mvf)|*.mvf"),
            "MapView Files (*.mvf)");
  // Several patterns joined by ";" become one space-separated list in parentheses after the
  // description. A description that already shows its pattern, as in the two lines above, is kept
  // as it is.
  EXPECT_EQ(ToQtNameFilters("Pictures|*.png;*.jpg"), "Pictures (*.png *.jpg)");
}

}  // namespace
}  // namespace toolkit
