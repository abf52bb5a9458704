/*
 * Reads a map view for the commands that draw on or describe its picture. The six values come from
 * the coordinate finder's reader, the third to sixth are parsed as spans, and the second names the
 * picture, which is resolved to a full path. Failures become a CommandError naming the view, with
 * WhyNoSixValues giving the reason when the six values are missing.
 */
#include "maptool/cli/io/view_input.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <string>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/xml.h"
#include "maptool/cli/io/console.h"
#include "maptool/cli/io/view_problems.h"
#include "toolkit/core/plain_number.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace maptool {
namespace {

Spans ReadSpans(const std::array<QString, 6>& values, const QString& view) {
  static const std::array<const char*, 4> kNames = {
      "world width", "world height", "X offset", "Y offset"};
  std::array<double, 4> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The file's own notation, as every number maptool reads: a group
    // separator is refused rather than guessed at.
    const QString text = values[i + 2].trimmed();
    const std::optional<double> number = toolkit::ReadPlainNumber(text);
    const std::string named =
        std::string("not a map view: the ") + kNames[i] + " ";
    if (!number)
      throw CommandError(view, named + toolkit::NotANumber(text, '.'));
    // The readout and the marker divide by the spans.
    if (i < 2 && *number == 0) {
      throw CommandError(view, named + "'" + text.toStdString() + "' is zero");
    }
    numbers[i] = *number;
  }
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

ViewInput ReadViewInput(const QString& path) {
  const std::optional<std::array<QString, 6>> values =
      coord_finder::ReadSixValues(path);
  if (!values) {
    const std::string why = WhyNoSixValues(path);
    // The finder refused the file but the re-read found nothing to name, so the message stays
    // general.
    throw CommandError(path, why.empty() ? "not a map view" : why);
  }
  const Spans spans = ReadSpans(*values, path);
  // Spans are checked before the picture, so a view with both faults reports the number.
  if ((*values)[1].trimmed().isEmpty()) {
    throw CommandError(path, "not a map view: it names no picture");
  }
  const QString picture =
      QDir::cleanPath(QFileInfo(coord_finder::PicturePath(path, (*values)[1]))
                          .absoluteFilePath());
  return {*values, spans, picture};
}

}  // namespace maptool
