/*
 * Reads numbers from cells and command-line text, and words the refusal when a cell is no number.
 * ReadNumber tries the plain notation first and the special words after it. ReadCellNumber first
 * turns a decimal comma into a point in ';'-separated sheets. Both ReadCellNumber and NotANumber
 * take the separator, so the hint matches the file's own notation.
 */
#include "toolkit/core/sheets/sheet_numbers.h"

#include <limits>

#include "toolkit/core/plain_number.h"

namespace toolkit {
namespace {

// Accepts "inf", "infinity" and "nan" in any case, after one optional sign; "-inf" gives negative
// infinity, while the sign of "nan" is dropped.
std::optional<double> ReadSpecial(QStringView text) {
  QStringView word = text;
  double sign = 1;
  if (word.startsWith(u'+') || word.startsWith(u'-')) {
    sign = word.front() == u'-' ? -1 : 1;
    word = word.mid(1);
  }
  if (word.compare(u"inf", Qt::CaseInsensitive) == 0 ||
      word.compare(u"infinity", Qt::CaseInsensitive) == 0) {
    return sign * std::numeric_limits<double>::infinity();
  }
  if (word.compare(u"nan", Qt::CaseInsensitive) == 0) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::nullopt;
}

// A character that looks like part of a number but is not one of ours,
// as word processors and locales put them in: named with its code point,
// since on screen it looks like the right one.
struct LookAlike {
  char16_t character;
  const char* said;
};

// Checked in this order, so text holding two of these characters names only the first one listed.
constexpr LookAlike kLookAlikes[] = {
    {u'\u2212', "a Unicode minus sign (U+2212) where \"-\" belongs"},
    {u'\u2013', "an en dash (U+2013) where \"-\" belongs"},
    {u'\u00A0', "a no-break space (U+00A0) as a digit group"},
    {u'\u202F', "a narrow no-break space (U+202F) as a digit group"},
    {u'\u2009', "a thin space (U+2009) as a digit group"},
    {u'\u2019', "an apostrophe (U+2019) as a digit group"},
};

}  // namespace

std::string NotANumber(QStringView text, char separator) {
  const std::string quoted =
      "\"" + text.toString().toStdString() + "\" is not a number (";
  for (const LookAlike& look_alike : kLookAlikes) {
    if (text.contains(QChar(look_alike.character))) {
      return quoted + "it holds " + look_alike.said + ")";
    }
  }
  if (separator == ';') {
    return quoted +
           "in a file whose header is separated by \";\", use \",\" as the "
           "decimal point and no digit grouping, as in 1234,5)";
  }
  return quoted +
         "use \".\" as the decimal point and no digit grouping, as in 1234.5)";
}

std::optional<double> ReadNumber(QStringView text) {
  if (const std::optional<double> plain = ReadPlainNumber(text)) {
    return plain;
  }
  return ReadSpecial(text);
}

std::optional<std::int64_t> ReadIndex(QStringView text) {
  // Eighteen digits at most keep the value below 10^18, well inside int64, so the loop cannot
  // overflow; a sign of either kind is refused.
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

std::optional<double> ReadCellNumber(QString& text, char separator,
                                     std::string& why) {
  // The refusal quotes the cell as it was given, not the text after its comma is swapped.
  const QString as_given = text;
  if (separator == ';') {
    // A second comma is refused as well, since "1,234,5" cannot hold a single decimal comma;
    // "-1,5" becomes "-1.5" for ReadNumber.
    if (text.contains(u'.') || text.count(u',') > 1) {
      why = NotANumber(as_given, separator);
      return std::nullopt;
    }
    text.replace(u',', u'.');
  }
  const std::optional<double> value = ReadNumber(text);
  if (!value) why = NotANumber(as_given, separator);
  return value;
}

}  // namespace toolkit
