/*
 * Turns error numbers into their standard descriptions; a RuntimeError built from a number alone
 * takes its message from that table, otherwise from the given text.
 */
#include "toolkit/runtime_error.h"

namespace toolkit {

std::string DescribeError(int number) {
  switch (number) {
    case kErrOverflow:
      return "Overflow";
    case kErrSubscript:
      return "Subscript out of range";
    case kErrTypeMismatch:
      return "Type mismatch";
    case 7:
      return "Out of memory";
    // Any number not listed gets the generic text.
    default:
      return "Application-defined or object-defined error";
  }
}

RuntimeError::RuntimeError(int number)
    : RuntimeError(number, DescribeError(number)) {}

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

}  // namespace toolkit
