#pragma once

// The four-byte float codec: text-based conversions between the hexadecimal
// digits of a single-precision float and double-precision numbers.
#include "spawn_editor/floats/decimal_text.h"
#include "spawn_editor/floats/digits.h"
#include "spawn_editor/floats/float_to_hex.h"
#include "spawn_editor/floats/hex_to_float.h"
