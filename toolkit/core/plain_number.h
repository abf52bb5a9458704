#pragma once

#include <QStringView>
#include <optional>

namespace toolkit {

// Numbers written for programs rather than typed for people: map view files
// and command lines. The notation is the same in every locale:
//
//   an optional sign ("+" or "-"),
//   ASCII digits with an optional "." inside or at either end, with at least
//     one digit before or after it ("2", "2.5", ".5", "5."),
//   an optional exponent: "e" or "E", an optional sign, digits ("1.5e3").
//
// Nothing else is part of it: no spaces, no group separators ("2,500",
// "1 000"), no decimal comma, no "inf", "nan" or hexadecimal form.

// Whether `text` is written in that notation, whatever its value.
bool IsPlainNumber(QStringView text);

// The value of `text`, read with "." as the decimal point whatever the
// locale, rounded to the nearest double. Empty when `text` is not in the
// notation above, and when its value lies outside what a double holds: too
// large (it would read as infinity) or too small to tell from zero when it is
// not zero.
std::optional<double> ReadPlainNumber(QStringView text);

}  // namespace toolkit
