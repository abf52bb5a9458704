#include "maptool/cli/commands/coordinate_edits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "maptool/cli/io/console_dialogs.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/change_report.h"
#include "spawn_editor/floats/float_to_hex.h"
#include "spawn_editor/floats/hex_to_float.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/map_writer.h"
#include "toolkit/answering_dialogs.h"
#include "toolkit/core/save_file.h"

namespace maptool {
namespace {

// The writer's reason without the file it names, which maptool's line
// already names first.
std::string WithoutTheFile(std::string reason, const QString& file) {
  const std::string quoted = " \"" + file.toStdString() + "\"";
  if (const std::size_t at = reason.find(quoted); at != std::string::npos) {
    reason.erase(at, quoted.size());
  }
  return reason;
}

// Says what a save of `target` that is not a plain success came to, in
// maptool's words; false when nothing was written.
bool SayHowTheSaveWent(const tarnwell::MapSaveResult& result,
                       const QString& target, const ConsoleDialogs& dialogs,
                       std::ostream& err) {
  using Outcome = tarnwell::MapSaveResult::Outcome;
  switch (result.outcome) {
    case Outcome::kSaved:
      return true;
    case Outcome::kSavedNotDurable:
      PrintError(err, target,
                 "the map was " + toolkit::NotDurableReason(
                                      QString::fromStdString(result.reason))
                                      .toStdString());
      return true;
    case Outcome::kChangedOnDisk:
      // Read and written in one run: another program wrote the map between.
      PrintError(err, target,
                 "another program changed it since maptool read it; nothing "
                 "written");
      return false;
    case Outcome::kAbandoned:
      // The encoder's question, answered No, has said why.
      if (!dialogs.has_spoken()) PrintError(err, target, "nothing written");
      return false;
    case Outcome::kFailed:
    case Outcome::kFailedPartWritten:
      break;
  }
  PrintError(err, target, WithoutTheFile(result.reason, target));
  return false;
}

bool KeepsStoredBytes(std::uint32_t stored_bits, double loaded,
                      const QString& text, double value) {
  return !tarnwell::ChangesStoredFloat(stored_bits, value) ||
         text == NumberText(loaded);
}

// Why the editor's codec refused a value, in the user's terms.
std::string WhyNotStored(double value) {
  if (!std::isfinite(value)) {
    return "the editor's codec takes finite numbers only";
  }
  return "its whole part is beyond 2147483647, the largest the editor's codec "
         "takes";
}

}  // namespace

tarnwell::MapSaveResult SaveMap(tarnwell::SpawnTable& table,
                                const QString& target, std::ostream& err) {
  ConsoleDialogs dialogs(err, target);
  const tarnwell::MapSaveResult result =
      tarnwell::SaveSpawnTable(table, target.toStdString(), dialogs);
  SayHowTheSaveWent(result, target, dialogs, err);
  return result;
}

CoordinateEdits::CoordinateEdits(tarnwell::SpawnTable& table) : table_(table) {}

std::string CoordinateEdits::Set(std::size_t k, std::size_t axis,
                                 const QString& text, double value) {
  double& slot = Coordinate(table_.Spawns[k], axis);
  const double loaded = Coordinate(table_.LoadedSpawns[k], axis);
  const std::uint32_t stored = tarnwell::StoredBits(table_, k, axis);
  // The writer leaves a coordinate equal to its value as read untouched.
  slot = loaded;
  if (KeepsStoredBytes(stored, loaded, text, value)) return {};
  // The codec asks whether to go on when a step fails; here that is a
  // plain No, and the caller says why in its own words.
  toolkit::AnsweringDialogs refuse(toolkit::kNo);
  const std::optional<std::string> hex = tarnwell::FloatToHex(value, refuse);
  if (!hex) {
    return "cannot store \"" + text.toStdString() +
           "\": " + WhyNotStored(value);
  }
  std::string file_order = tarnwell::SwapHexBytes(*hex);
  std::string stored_hex = tarnwell::ReadHexBytes(
      table_.MapImage, CoordinateOffset(table_, k, axis), 4);
  if (file_order == stored_hex) return {};
  slot = value;
  changes_.push_back({k, axis, std::move(file_order), std::move(stored_hex)});
  is_sorted_ = false;
  return {};
}

const std::vector<ChangedCoordinate>& CoordinateEdits::Changes() const {
  if (!is_sorted_) {
    std::sort(changes_.begin(), changes_.end(),
              [](const ChangedCoordinate& a, const ChangedCoordinate& b) {
                return a.spawn != b.spawn ? a.spawn < b.spawn : a.axis < b.axis;
              });
    is_sorted_ = true;
  }
  return changes_;
}

void CoordinateEdits::PrintChanges(std::ostream& out, ListFormat format) const {
  const std::vector<ChangedCoordinate>& changed = Changes();
  if (format != ListFormat::kText) {
    std::vector<CoordinateChange> rows;
    rows.reserve(changed.size());
    for (const ChangedCoordinate& c : changed) {
      rows.push_back({c.spawn, c.axis,
                      Coordinate(table_.LoadedSpawns[c.spawn], c.axis),
                      tarnwell::HexToFloat(c.new_hex), c.old_hex, c.new_hex});
    }
    if (format == ListFormat::kCsv) {
      WriteChangesCsv(rows, out);
    } else {
      WriteChangesJson(rows, out);
    }
    return;
  }
  for (std::size_t i = 0; i < changed.size(); ++i) {
    const ChangedCoordinate& c = changed[i];
    const bool starts_spawn = i == 0 || changed[i - 1].spawn != c.spawn;
    const bool ends_spawn =
        i + 1 == changed.size() || changed[i + 1].spawn != c.spawn;
    out << (starts_spawn ? "spawn " + std::to_string(c.spawn) + ": " : ", ");
    out << kAxes[c.axis] << ' '
        << NumberText(Coordinate(table_.LoadedSpawns[c.spawn], c.axis))
               .toStdString()
        << " -> " << NumberText(tarnwell::HexToFloat(c.new_hex)).toStdString();
    if (ends_spawn) out << '\n';
  }
}

int WriteEdits(tarnwell::SpawnTable& table, const CoordinateEdits& edits,
               const QString& map, const QString& target, ListFormat format,
               Console& console) {
  const bool is_text = format == ListFormat::kText;
  const std::size_t count = edits.Changes().size();
  const std::string counted = std::to_string(count) +
                              (count == 1 ? " coordinate" : " coordinates") +
                              " changed";
  if (target == QLatin1String("-")) {
    // The map goes to standard output, so what changed goes to the errors'
    // stream, where it cannot end up inside the map.
    for (const ChangedCoordinate& c : edits.Changes()) {
      tarnwell::PutHexBytes(table.MapImage, c.new_hex,
                            CoordinateOffset(table, c.spawn, c.axis));
    }
    console.out.write(reinterpret_cast<const char*>(table.MapImage.data()),
                      static_cast<std::streamsize>(table.MapImage.size()));
    if (!IsOut(console)) return kExitFailed;
    edits.PrintChanges(console.err, format);
    return kExitOk;
  }
  if (count == 0 && IsSameFile(map, target)) {
    if (is_text) {
      console.out << "no coordinate changed; " << target.toStdString()
                  << " left as it was\n";
    } else {
      edits.PrintChanges(console.out, format);
    }
    return kExitOk;
  }
  const tarnwell::MapSaveResult result = SaveMap(table, target, console.err);
  if (!result.saved()) return kExitFailed;
  const bool is_durable =
      result.outcome == tarnwell::MapSaveResult::Outcome::kSaved;
  console.written.push_back(target.toStdString());
  edits.PrintChanges(console.out, format);
  if (is_text) {
    console.out << "wrote " << EscapedControls(target.toStdString()) << ": "
                << counted << '\n';
  }
  // Written, but the writer has said that it may not survive a power cut.
  return is_durable ? kExitOk : kExitFailed;
}

}  // namespace maptool
