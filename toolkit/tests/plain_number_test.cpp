// Run a second time under a German locale (see CMakeLists.txt), where the
// user's own decimal point is a comma and "." groups thousands.
#include "toolkit/core/plain_number.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <clocale>
#include <optional>

namespace toolkit {
namespace {

struct Case {
  const char16_t* text;
  bool is_notation;
  std::optional<double> value;
};

const std::optional<double> kRefused;

const Case kCases[] = {
    {u"2", true, 2},
    {u"2.5", true, 2.5},
    {u"-4000", true, -4000},
    {u"+2.5e3", true, 2500},
    {u"1E-2", true, 0.01},
    {u"1.5e+1", true, 15},
    {u"0012", true, 12},
    {u"1.000", true, 1},  // never a thousand
    // Digits on one side of the point are enough.
    {u".5", true, 0.5},
    {u"5.", true, 5},
    {u"-.25", true, -0.25},
    {u"+5.", true, 5},
    {u".5e1", true, 5},
    {u"5.e1", true, 50},
    // The ends of what a double holds; past them the text is well written
    // but has no value.
    {u"1.7976931348623157e308", true, 1.7976931348623157e308},
    {u"4.9406564584124654e-324", true, 4.9406564584124654e-324},
    {u"1e999", true, kRefused},
    {u"-1e999", true, kRefused},
    {u"1e-400", true, kRefused},
    {u"0e-400", true, 0},
    // No digits, or something after them.
    {u"", false, kRefused},
    {u".", false, kRefused},
    {u"-", false, kRefused},
    {u"+.", false, kRefused},
    {u"e5", false, kRefused},
    {u".e5", false, kRefused},
    {u"5e", false, kRefused},
    {u"5e+", false, kRefused},
    {u"1e5.5", false, kRefused},
    {u"1.5.2", false, kRefused},
    {u"--1", false, kRefused},
    {u"+-1", false, kRefused},
    // Group separators and a decimal comma, in any locale.
    {u"2,500", false, kRefused},
    {u"1,234.5", false, kRefused},
    {u"1 000", false, kRefused},
    {u"1.000,5", false, kRefused},
    {u"2,5", false, kRefused},
    {u"1'000", false, kRefused},
    {u"1_000", false, kRefused},
    {u"1\u00a0000", false, kRefused},
    // Spaces are the caller's to trim.
    {u" 1", false, kRefused},
    {u"1 ", false, kRefused},
    // Only ASCII digits, and no other forms.
    {u"\uff11", false, kRefused},
    {u"\u0661", false, kRefused},
    {u"inf", false, kRefused},
    {u"-inf", false, kRefused},
    {u"nan", false, kRefused},
    {u"0x10", false, kRefused},
};

void ExpectTheTable(const char* where) {
  for (const Case& c : kCases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(ReadPlainNumber(text), c.value)
        << where << ": \"" << text.toStdString() << "\"";
    EXPECT_EQ(IsPlainNumber(text), c.is_notation)
        << where << ": \"" << text.toStdString() << "\"";
  }
}

TEST(PlainNumberTest, ReadsTheOneNotationOnly) {
  ExpectTheTable(std::setlocale(LC_ALL, nullptr));
}

TEST(PlainNumberTest, ReadsTheSameWhereTheUserWritesADecimalComma) {
  if (QLocale::system().decimalPoint() != ",") {
    GTEST_SKIP() << "the user's locale has no decimal comma";
  }
  // The C library and Qt's default follow the user as a program would.
  std::setlocale(LC_ALL, "");
  const QLocale before;
  QLocale::setDefault(QLocale::system());
  ExpectTheTable("German");
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace toolkit
