#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>

namespace toolkit {

// A number as users write it in sheets and on command lines, the same in
// every locale: an optional sign, digits with an optional "." and digits,
// an optional exponent, or "nan" and "inf". No digit grouping: "2,500" is
// refused rather than read as 2500 (or as 2.5), since either guess could be
// wrong.
std::optional<double> ReadNumber(QStringView text);

// A whole number from 0 up, digits only.
std::optional<std::int64_t> ReadIndex(QStringView text);

// A sheet cell's number: ReadNumber, except that in a sheet separated by
// ";" (`separator`) the decimal point is a comma, and a "." there could be a
// digit group, so it is refused rather than guessed at. `text` becomes the
// notation ReadNumber reads; `why` says why a cell that is no number is not.
std::optional<double> ReadCellNumber(QString& text, char separator,
                                     std::string& why);

// Why `text` is no number, quoted, with a hint that names the character
// that is wrong where one looks like a sign or a digit group, and otherwise
// the notation of a sheet separated by `separator` (',' for anything else).
std::string NotANumber(QStringView text, char separator);

}  // namespace toolkit
