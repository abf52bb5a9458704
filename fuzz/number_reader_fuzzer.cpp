// Feeds arbitrary text to maptool's number reading and to fit's --point and
// --spawn values. A number is read only when the text is written in the
// one notation (checked here by a pattern of its own), and then as the C
// library reads it; a finite number's shortest text reads back as the same
// number; an index is digits alone; a point or spawn is finite numbers, and
// anything else is a usage error. Never a crash, a hang or any other
// exception.
#include <QString>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "maptool/cli/io/console.h"
#include "maptool/cli/numbers/numbers.h"
#include "maptool/cli/numbers/point_text.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace {

const std::regex kPlain(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
const std::regex kSpecial(R"([+-]?(inf|infinity|nan))", std::regex::icase);
const std::regex kIndex(R"([0-9]{1,18})");

bool SameNumber(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) ||
         (a == b && std::signbit(a) == std::signbit(b));
}

void CheckNumber(const QString& text, const std::string& utf8) {
  const std::optional<double> value = toolkit::ReadNumber(text);
  const bool is_plain = std::regex_match(utf8, kPlain);
  if (value && !is_plain && !std::regex_match(utf8, kSpecial)) {
    __builtin_trap();
  }
  if (is_plain) {
    errno = 0;
    const double c_value = std::strtod(utf8.c_str(), nullptr);
    // Beyond a double either way the notation gives no number; the C
    // library also says ERANGE of a subnormal, which is a number.
    const bool out_of_range =
        errno == ERANGE && (std::isinf(c_value) || c_value == 0);
    if (value ? out_of_range || !SameNumber(*value, c_value) : !out_of_range) {
      __builtin_trap();
    }
  }
  if (value && std::isfinite(*value)) {
    std::array<char, 64> shortest{};
    const auto end = std::to_chars(shortest.data(),
                                   shortest.data() + shortest.size(), *value)
                         .ptr;
    const std::optional<double> again = toolkit::ReadNumber(
        QString::fromLatin1(shortest.data(), end - shortest.data()));
    if (!again || !SameNumber(*again, *value)) __builtin_trap();
  }
  bool refused = false;
  try {
    const double argument = maptool::NumberArgument("--z", text);
    if (!value || !SameNumber(argument, *value)) __builtin_trap();
  } catch (const maptool::CommandError& e) {
    refused = e.exit_code() == maptool::kExitUsage;
  }
  if (refused == value.has_value()) __builtin_trap();
}

void CheckIndex(const QString& text, const std::string& utf8) {
  const std::optional<std::int64_t> index = toolkit::ReadIndex(text);
  if (index.has_value() != std::regex_match(utf8, kIndex)) __builtin_trap();
  if (index && *index != std::strtoll(utf8.c_str(), nullptr, 10)) {
    __builtin_trap();
  }
}

bool IsFinite(double a, double b) {
  return std::isfinite(a) && std::isfinite(b);
}

void CheckPoint(const QString& text) {
  try {
    const maptool::ControlPoint point = maptool::ReadPoint(text, 7);
    if (point.label != "point 7" || !IsFinite(point.px, point.py) ||
        !IsFinite(point.x, point.y) || !text.contains(u'=')) {
      __builtin_trap();
    }
  } catch (const maptool::CommandError& e) {
    if (e.exit_code() != maptool::kExitUsage) __builtin_trap();
  }
  try {
    const maptool::SpawnPosition spawn = maptool::ReadSpawn(text);
    if (spawn.index < 0 || !IsFinite(spawn.px, spawn.py)) __builtin_trap();
  } catch (const maptool::CommandError& e) {
    if (e.exit_code() != maptool::kExitUsage) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                         static_cast<qsizetype>(size));
  // The patterns see the text as maptool got it, invalid bytes replaced.
  const std::string utf8 = text.toStdString();
  CheckNumber(text, utf8);
  CheckIndex(text, utf8);
  CheckPoint(text);
  return 0;
}
