#include "maptool/cli/numbers/numbers.h"

#include <limits>

#include "maptool/cli/io/console.h"
#include "toolkit/core/plain_number.h"

namespace maptool {
namespace {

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

// What a usage error says of a value that is no number.
std::string NotANumber(const QString& what, const QString& text) {
  return what.toStdString() + " \"" + text.toStdString() +
         "\" is not a number (use \".\" as the decimal point and no digit "
         "grouping, as in 1234.5)";
}

}  // namespace

std::optional<double> ReadNumber(QStringView text) {
  if (const std::optional<double> plain = toolkit::ReadPlainNumber(text)) {
    return plain;
  }
  return ReadSpecial(text);
}

std::optional<std::int64_t> ReadIndex(QStringView text) {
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
  const QString as_given = text;
  if (separator == ';') {
    if (text.contains(u'.') || text.count(u',') > 1) {
      why = "\"" + as_given.toStdString() +
            "\" is not a number (in a file whose header is separated by "
            "\";\", use \",\" as the decimal point and no digit grouping, as "
            "in 1234,5)";
      return std::nullopt;
    }
    text.replace(u',', u'.');
  }
  const std::optional<double> value = ReadNumber(text);
  if (!value && separator != ';') {
    why = "\"" + as_given.toStdString() +
          "\" is not a number (use \".\" as the decimal point and no digit "
          "grouping, as in 1234.5)";
  } else if (!value) {
    why = "\"" + as_given.toStdString() + "\" is not a number";
  }
  return value;
}

double NumberArgument(const QString& option, const QString& text) {
  const std::optional<double> value = ReadNumber(text);
  if (!value) throw UsageError(NotANumber(option, text));
  return *value;
}

}  // namespace maptool
