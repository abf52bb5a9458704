#include "toolkit/core/plain_number.h"

#include <charconv>
#include <string>
#include <system_error>

namespace toolkit {
namespace {

// Moves `at` past a run of ASCII digits; how many there were.
qsizetype SkipDigits(QStringView text, qsizetype& at) {
  const qsizetype start = at;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
  return at - start;
}

void SkipSign(QStringView text, qsizetype& at) {
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
}

}  // namespace

bool IsPlainNumber(QStringView text) {
  qsizetype at = 0;
  SkipSign(text, at);
  qsizetype digits = SkipDigits(text, at);
  if (at < text.size() && text[at] == u'.') {
    ++at;
    digits += SkipDigits(text, at);
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    ++at;
    SkipSign(text, at);
    if (SkipDigits(text, at) == 0) return false;
  }
  return at == text.size();
}

std::optional<double> ReadPlainNumber(QStringView text) {
  if (!IsPlainNumber(text)) return std::nullopt;
  // Every character is ASCII now. from_chars reads no locale and takes no
  // "+" of its own.
  std::string ascii = text.toLatin1().toStdString();
  if (ascii.front() == '+') ascii.erase(0, 1);
  double value = 0;
  const auto [end, error] =
      std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace toolkit
