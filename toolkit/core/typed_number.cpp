#include "toolkit/core/typed_number.h"

#include <QString>

#include "toolkit/core/plain_number.h"

namespace toolkit {

TypedNumber ReadTypedNumber(QStringView text, const QLocale& locale) {
  QString plain = text.trimmed().toString();
  const QString point = locale.decimalPoint();
  if (point != QStringLiteral(".")) {
    // Here a point can only be a digit group.
    if (plain.contains(u'.')) return {};
    plain.replace(point, QStringLiteral("."));
  }
  if (!IsPlainNumber(plain)) return {};
  return {ReadPlainNumber(plain), true};
}

std::string TypedNumberHint(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  return "type digits with \"" + point.toStdString() +
         "\" as the decimal point and no digit grouping, as in 1234" +
         point.toStdString() + "5";
}

}  // namespace toolkit
