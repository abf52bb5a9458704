#pragma once

#include <optional>
#include <string>

#include "toolkit/dialogs.h"

namespace tarnwell {

// The eight hexadecimal digits of the value's single-precision form, most
// significant byte first, built from its 15-digit decimal text; the
// significand is truncated, never rounded up. When a step fails the user is
// asked whether to go on: Yes leaves that step's text empty and goes on, No
// returns nothing.
std::optional<std::string> FloatToHex(double value, toolkit::Dialogs& dialogs);

}  // namespace tarnwell
