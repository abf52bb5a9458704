#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>

namespace maptool {

// A number as maptool reads it everywhere, the same in every locale: an
// optional sign, digits with an optional "." and digits, an optional
// exponent, or "nan" and "inf". No digit grouping: "2,500" is refused rather
// than read as 2500 (or as 2.5), since either guess could be wrong.
std::optional<double> ReadNumber(QStringView text);

// A whole number from 0 up, digits only.
std::optional<std::int64_t> ReadIndex(QStringView text);

// ReadNumber for the value of `option` ("--z"); a usage error that names it
// and its value when it is no number.
double NumberArgument(const QString& option, const QString& text);

}  // namespace maptool
