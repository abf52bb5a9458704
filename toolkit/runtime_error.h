#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

inline constexpr int kErrOverflow = 6;
inline constexpr int kErrSubscript = 9;
inline constexpr int kErrTypeMismatch = 13;

// A numbered error, as the conversions and the commands raise it; what a
// command does not trap reaches the last-resort handler with its number.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number);
  RuntimeError(int number, const std::string& description);

  int number() const { return number_; }

 private:
  int number_;
};

// The standard description of an error number ("Overflow", ...).
std::string DescribeError(int number);

}  // namespace toolkit
