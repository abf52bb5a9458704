#pragma once

#include <string>
#include <string_view>

// Conversions between hexadecimal digits, binary digits ("0"/"1", most
// significant first, at most one ".") and numbers, through one digit table.
namespace tarnwell {

// Four binary digits per hexadecimal digit "0"-"9", "A"-"F"; anything else,
// lowercase letters included, adds nothing.
std::string HexToBin(std::string_view text);

// The hexadecimal digit of a group of exactly four binary digits; the empty
// text for anything else.
std::string BinToHex(std::string_view group);

// The value of binary digits with at most one point, as decimal text rounded
// to 15 significant digits; "0" for a total of 0.
std::string BinToNumber(std::string_view text);

// Binary digits of a whole number from 0 to 2147483647, four per
// hexadecimal digit ("0001" for 1). Throws toolkit::RuntimeError(kErrOverflow)
// outside that range.
std::string NumberToBin(double value);
// The same for decimal text, read as DecimalValue reads it.
std::string NumberToBin(std::string_view text);

}  // namespace tarnwell
