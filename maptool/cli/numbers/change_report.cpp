/*
 * Writes coordinate changes as CSV or JSON, one row or object for each change. Present values go
 * through NumberText. An absent side is left empty in CSV and written as null in JSON.
 */
#include "maptool/cli/numbers/change_report.h"

#include <cmath>

#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/number_text.h"

namespace maptool {
namespace {

// An absent value leaves an empty cell, so a missing side puts two commas side by side.
std::string Text(const std::optional<double>& value) {
  return value ? NumberText(*value).toStdString() : std::string();
}

// A number as JSON holds it; what it cannot hold as a string, as list
// writes them.
std::string Json(const std::optional<double>& value) {
  if (!value) return "null";
  const std::string text = NumberText(*value).toStdString();
  // JSON has no literal for NaN or infinity, so these keep NumberText's text inside quotes, as in
  // "inf".
  return std::isfinite(*value) ? text : "\"" + text + "\"";
}

std::string JsonHex(const std::string& hex) {
  // An empty hex string marks a side the spawn is missing from.
  return hex.empty() ? std::string("null") : "\"" + hex + "\"";
}

}  // namespace

void WriteChangesCsv(const std::vector<CoordinateChange>& changes,
                     std::ostream& out) {
  out << "spawn,axis,old,new,old_hex,new_hex\n";
  for (const CoordinateChange& c : changes) {
    out << c.spawn << ',' << kAxes[c.axis] << ',' << Text(c.old_value) << ','
        << Text(c.new_value) << ',' << c.old_hex << ',' << c.new_hex << '\n';
  }
}

void WriteChangesJson(const std::vector<CoordinateChange>& changes,
                      std::ostream& out) {
  out << "{\"changes\": [";
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const CoordinateChange& c = changes[i];
    // Every object except the first is preceded by a comma, which keeps the array free of a
    // trailing comma.
    out << (i == 0 ? "\n" : ",\n") << "  {\"spawn\": " << c.spawn
        << ", \"axis\": \"" << kAxes[c.axis]
        << "\", \"old\": " << Json(c.old_value)
        << ", \"new\": " << Json(c.new_value)
        << ", \"old_hex\": " << JsonHex(c.old_hex)
        << ", \"new_hex\": " << JsonHex(c.new_hex) << "}";
  }
  // With no changes the output is {"changes": []}.
  out << (changes.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace maptool
