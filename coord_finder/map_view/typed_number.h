#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace coord_finder {

// A world coordinate typed into one of this window's forms, read as the
// readout writes numbers: the user's decimal separator, no digit groups.
struct TypedNumber {
  std::optional<double> value;
  QString refusal;  // why not, naming `field`; empty when `value` holds it
};

// Reads `text` typed into the field `field` ("X") as toolkit::ReadTypedNumber
// does: the plain notation of map view files written with `locale`'s own
// symbols, so what the readout shows reads back. A group separator is refused
// rather than guessed at ("2,500" could be 2500 or 2.5), as is anything else
// that is no finite number.
TypedNumber ReadTypedNumber(const QString& field, const QString& text,
                            const QLocale& locale = QLocale::system());

}  // namespace coord_finder
