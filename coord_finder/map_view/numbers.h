#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace coord_finder {

// One of a map view file's four numbers. It is read first as XML data writes
// numbers, whatever the user's locale: an optional sign, digits, optionally
// "." and digits, optionally an exponent ("2000.5", "-1.5e3"). Only text
// that does not read that way is read in `locale`, so a file written with a
// decimal comma still loads where that is the custom. Empty for text that is
// no finite number either way.
std::optional<double> ReadMapViewNumber(
    const QString& text, const QLocale& locale = QLocale::system());

// As ReadMapViewNumber, throwing RuntimeError 13 (type mismatch) for text
// that is no number.
double MapViewNumber(const QString& text,
                     const QLocale& locale = QLocale::system());

}  // namespace coord_finder
