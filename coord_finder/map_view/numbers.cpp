#include "coord_finder/map_view/numbers.h"

#include "toolkit/core/conversions.h"
#include "toolkit/runtime_error.h"

namespace coord_finder {
namespace {

// Moves `at` past a run of ASCII digits; whether there was one.
bool SkipDigits(QStringView text, qsizetype& at) {
  const qsizetype start = at;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
  return at > start;
}

void SkipSign(QStringView text, qsizetype& at) {
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
}

bool IsFileNotation(QStringView text) {
  qsizetype at = 0;
  SkipSign(text, at);
  if (!SkipDigits(text, at)) return false;
  if (at < text.size() && text[at] == u'.') {
    ++at;
    if (!SkipDigits(text, at)) return false;
  }
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    ++at;
    SkipSign(text, at);
    if (!SkipDigits(text, at)) return false;
  }
  return at == text.size();
}

}  // namespace

std::optional<double> ReadMapViewNumber(const QString& text,
                                        const QLocale& locale) {
  const QString trimmed = text.trimmed();
  const QLocale notation = IsFileNotation(trimmed) ? QLocale::c() : locale;
  if (!toolkit::IsNumeric(trimmed, notation)) return std::nullopt;
  return toolkit::TextToDouble(trimmed, notation);
}

double MapViewNumber(const QString& text, const QLocale& locale) {
  const std::optional<double> value = ReadMapViewNumber(text, locale);
  if (!value) throw toolkit::RuntimeError(toolkit::kErrTypeMismatch);
  return *value;
}

}  // namespace coord_finder
