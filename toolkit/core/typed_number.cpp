#include "toolkit/core/typed_number.h"

#include <QString>

#include "toolkit/core/plain_number.h"

namespace toolkit {
namespace {

// Qt writes these unseen marks into the signs of right-to-left locales
// (Arabic "\u061C-", Persian "\u200E\u2212"); they only set the direction
// of the text around them, and a copy of the number may or may not keep
// them.
QString WithoutDirectionMarks(QString text) {
  for (const char16_t mark : {u'\u200E', u'\u200F', u'\u061C'}) {
    text.remove(QChar(mark));
  }
  return text;
}

// `text` with the locale's digits, which may lie beyond the 16-bit range
// (Chakma, Adlam), as ASCII ones. ASCII digits stay: they are typed
// everywhere.
QString WithAsciiDigits(const QString& text, const QLocale& locale) {
  const QList<uint> zero = locale.zeroDigit().toUcs4();
  if (zero.size() != 1 || zero.front() == U'0') return text;
  QList<uint> chars = text.toUcs4();
  for (uint& c : chars) {
    if (c >= zero.front() && c <= zero.front() + 9) c = U'0' + c - zero.front();
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.data()),
                           chars.size());
}

// `text` in the plain notation, symbol for symbol as the locale writes
// numbers; empty when it holds a "." that can only be a digit group there.
std::optional<QString> PlainText(QStringView text, const QLocale& locale) {
  QString plain = WithoutDirectionMarks(text.toString()).trimmed();
  // The exponent first: some hold digits ("\u00D710^") or a sign.
  const QString exponent = WithoutDirectionMarks(locale.exponential());
  if (!exponent.isEmpty()) {
    plain.replace(exponent, QStringLiteral("e"), Qt::CaseInsensitive);
  }
  plain = WithAsciiDigits(plain, locale);
  const QString point = WithoutDirectionMarks(locale.decimalPoint());
  if (point != QStringLiteral(".")) {
    // Here a point can only be a digit group.
    if (plain.contains(u'.')) return std::nullopt;
    plain.replace(point, QStringLiteral("."));
  }
  // The locale's own signs, as Qt writes them ("\u2212" in Swedish), and
  // the ASCII ones as typed.
  plain.replace(WithoutDirectionMarks(locale.negativeSign()),
                QStringLiteral("-"));
  plain.replace(WithoutDirectionMarks(locale.positiveSign()),
                QStringLiteral("+"));
  return plain;
}

}  // namespace

TypedNumber ReadTypedNumber(QStringView text, const QLocale& locale) {
  const std::optional<QString> plain = PlainText(text, locale);
  if (!plain || !IsPlainNumber(*plain)) return {};
  return {ReadPlainNumber(*plain), true, *plain};
}

QString TypedNumberRefusal(RefusalWords words, const QString& field,
                           const QString& typed, const QLocale& locale) {
  const QString decimal = locale.decimalPoint();
  const QString example =
      QStringLiteral("1234") + decimal + QStringLiteral("5");
  if (words == RefusalWords::kLabelled) {
    const QString hint = QStringLiteral(
                             "type digits with \"%1\" as the decimal point "
                             "and no digit grouping, as in %2.")
                             .arg(decimal, example);
    return typed.isEmpty()
               ? QStringLiteral("%1: the box is empty: %2").arg(field, hint)
               : QStringLiteral("%1: %2 is not a number: %3")
                     .arg(field, typed, hint);
  }
  if (typed.isEmpty()) {
    return QStringLiteral("%1 is empty: type a number, as in %2")
        .arg(field, example);
  }
  const QString group = locale.groupSeparator();
  if (!group.isEmpty() && group != decimal && typed.contains(group)) {
    return QStringLiteral(
               "%1 \"%2\" has a digit group separator (\"%3\"): type the "
               "number without it, as in %4")
        .arg(field, typed, group, example);
  }
  return QStringLiteral(
             "%1 \"%2\" is not a number: use \"%3\" as the decimal "
             "separator, as in %4")
      .arg(field, typed, decimal, example);
}

}  // namespace toolkit
