#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace coord_finder {

// One of a map view file's four numbers, without the white space around it.
// It is read first as XML data writes numbers, whatever the user's locale
// (toolkit::ReadPlainNumber: "2000.5", "-1.5e3", ".5"). Only text that is
// not written that way is read in `locale`, so a file written with a decimal
// comma still loads where that is the custom. Empty for text that is no
// finite number either way.
std::optional<double> ReadMapViewNumber(
    const QString& text, const QLocale& locale = QLocale::system());

// As ReadMapViewNumber, throwing RuntimeError 13 (type mismatch) for text
// that is no number.
double MapViewNumber(const QString& text,
                     const QLocale& locale = QLocale::system());

}  // namespace coord_finder
