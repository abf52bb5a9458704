#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>
#include <string>

namespace toolkit {

// A number a person typed into a box: the one notation of files and command
// lines (ReadPlainNumber), written with the user's symbols as QLocale writes
// numbers (its decimal separator, minus and plus signs, exponent and digits)
// or with the ASCII digits and signs, and white space around it allowed. So
// every number QLocale shows reads back as the number shown. Digit grouping is
// refused, never guessed at: "2,500" under English and "12.125" under German
// are no numbers, since either could mean two things. So is a point where the
// user's decimal separator is a comma.
struct TypedNumber {
  // The value; empty when the text is no number in that notation, or one
  // too large or too near zero for a double.
  std::optional<double> value;
  // Whether the text is written in that notation, whatever its value.
  bool is_notation = false;
  // The text in the plain notation ("-1.5e-400"), when `is_notation`.
  QString plain;
};
TypedNumber ReadTypedNumber(QStringView text,
                            const QLocale& locale = QLocale::system());

// The two ways a form words a typed number it refuses: the pin forms quote
// the text after the box's name and name a digit group separator where one
// is typed (`X "2,500" has a digit group separator (","): type the number
// without it, as in 1234.5`); Set Coordinates leads with the box's label
// and says how to type a number there (`X: 2,500 is not a number: type
// digits with "." as the decimal point and no digit grouping, as in
// 1234.5.`). Users know both, so both stay, worded here alone.
enum class RefusalWords { kQuoted, kLabelled };

// Why `typed` (trimmed), typed into the box `field` and refused by
// ReadTypedNumber, is no number, in `words`: that the box is empty, that it
// holds `locale`'s digit group separator (kQuoted only), or that it is not
// a number.
QString TypedNumberRefusal(RefusalWords words, const QString& field,
                           const QString& typed,
                           const QLocale& locale = QLocale::system());

}  // namespace toolkit
