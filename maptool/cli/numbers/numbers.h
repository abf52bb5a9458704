#pragma once

#include <QString>

namespace maptool {

// toolkit::ReadNumber for the value of `option` ("--z"); a usage error that
// names it and its value when it is no number.
double NumberArgument(const QString& option, const QString& text);

}  // namespace maptool
