/*
 * Turns the command line's file names into maps and messages. ReadMap and TryReadMap read a map
 * from a file or from standard input ("-") and parse it as a spawn table. RefuseWritingOver and
 * RequireStandardInputOnce refuse an output that is one of the inputs, and refuse standard input
 * given twice. IsSameFile compares files by identity where both exist and by cleaned absolute path
 * otherwise, while IsStandardInput compares the identity of standard input's descriptor with a
 * path. StoredHex and StoredBytes read a spawn's coordinate bytes back from the map image as they
 * lie in the file.
 */
#include "maptool/cli/io/map_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

#include "maptool/cli/io/console.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/source_file.h"
#include "toolkit/core/file_identity.h"
#include "toolkit/core/platform/platform.h"
#include "toolkit/core/read_file.h"

namespace maptool {
namespace {

// A failure to read, with its message.
struct ReadFailure {
  // Thrown only by ReadTable, and turned back into a returned message by TryReadMap.
  std::string reason;
};

tarnwell::SpawnTable ReadTable(const QString& path) {
  const bool is_input = IsStandardStream(path);
  toolkit::FileContents contents =
      is_input ? toolkit::ReadToEnd(toolkit::platform::kStandardInput,
                                    tarnwell::kMapReadLimit)
               : toolkit::ReadToEnd(path, tarnwell::kMapReadLimit);
  // A failed read throws rather than returns, so that TryReadMap can handle it beside the MapError
  // that parsing throws.
  if (!contents.ok()) throw ReadFailure{contents.failure.toStdString()};
  tarnwell::SpawnTable table =
      tarnwell::ParseSpawnTable(std::move(contents.bytes));
  // Known as the spawn editor knows the map it opened, so that the save
  // writes in place into nothing but this file, and notices when another
  // program changed it in the meantime.
  if (!is_input) {
    tarnwell::NoteImageOnDisk(table, path.toStdString(), contents.identity);
  }
  return table;
}

// Whether `path` names the file standard input was redirected from.
bool IsStandardInput(const QString& path) {
  const std::optional<toolkit::FileIdentity> in =
      toolkit::IdentityOfDescriptor(toolkit::platform::kStandardInput);
  const std::optional<toolkit::FileIdentity> file = toolkit::IdentityOf(path);
  // False when either identity cannot be had, so an unknown identity never counts as a match.
  return in && file && in->IsSameFile(*file);
}

}  // namespace

bool IsStandardStream(const QString& path) {
  return path == QLatin1String("-");
}

QString InputName(const QString& path) {
  return IsStandardStream(path) ? QStringLiteral("standard input") : path;
}

QString OutputName(const QString& path) {
  return IsStandardStream(path) ? QStringLiteral("standard output") : path;
}

bool IsStream(const QString& path) {
  if (IsStandardStream(path)) return true;
  const QFileInfo info(path);
  // A path that does not exist yet is no stream: it is a file the command will create.
  return info.exists() && !info.isFile();
}

CommandError NoPlaceToWrite(const QString& map) {
  return UsageError(
      "not a file that can be written back; give --output FILE, or --output "
      "- for standard output",
      InputName(map));
}

std::string NoSuchSpawn(const std::string& spawn, const std::string& option,
                        std::uint32_t count) {
  // For spawn "7", option "--to" and count 3 this builds "there is no spawn 7 (--to): the map has
  // 3 spawns, 0 to 2"; with count 0 the range is left out.
  std::string text = "there is no spawn " + spawn;
  if (!option.empty()) text += " (" + option + ")";
  text += ": the map has " + std::to_string(count) +
          (count == 1 ? " spawn" : " spawns");
  if (count > 0) text += ", 0 to " + std::to_string(count - 1);
  return text;
}

bool IsSameFile(const QString& a, const QString& b) {
  const std::optional<toolkit::FileIdentity> a_file = toolkit::IdentityOf(a);
  const std::optional<toolkit::FileIdentity> b_file = toolkit::IdentityOf(b);
  if (a_file && b_file) return a_file->IsSameFile(*b_file);
  // Reached when either identity is unknown, as for an output not yet written. Then "dir/../a.map"
  // and "a.map" run from dir's parent match once cleaned and made absolute, but links are not
  // followed.
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
         QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

void RefuseWritingOver(const std::vector<RoleFile>& outputs,
                       const std::vector<RoleFile>& inputs) {
  // Each output is checked against all inputs and against every output listed before it, so two
  // outputs naming one file are caught at the second.
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    const RoleFile& output = outputs[o];
    // An output of "-" goes to standard output and is not compared.
    if (IsStandardStream(output.path)) continue;
    std::vector<RoleFile> kept = inputs;
    kept.insert(kept.end(), outputs.begin(),
                outputs.begin() + static_cast<std::ptrdiff_t>(o));
    for (const RoleFile& input : kept) {
      // An empty path names no file to compare.
      if (input.path.isEmpty()) continue;
      // Standard input redirected from a file ("< map") is that file.
      const bool is_same = IsStandardStream(input.path)
                               ? IsStandardInput(output.path)
                               : IsSameFile(output.path, input.path);
      if (is_same) {
        // With output a.map as "the output" and input a.map as "the map", the message is "the
        // output would be written over the map", naming a.map.
        throw UsageError(output.role + " would be written over " + input.role,
                         output.path);
      }
    }
  }
}

void RequireStandardInputOnce(const QStringList& paths) {
  // Counts every "-", whatever its role; a single one is allowed.
  if (std::count_if(paths.begin(), paths.end(), IsStandardStream) > 1) {
    throw UsageError("standard input (-) given more than once");
  }
}

std::string TryReadMap(const QString& path, tarnwell::SpawnTable& table) {
  try {
    // The assignment happens only when ReadTable returns, so on failure `table` keeps what it
    // held. Exceptions other than these two pass through to the caller.
    table = ReadTable(path);
  } catch (const ReadFailure& failure) {
    return failure.reason;
  } catch (const tarnwell::MapError& e) {
    return std::string("not a map: ") + e.what();
  }
  return {};
}

tarnwell::SpawnTable ReadMap(const QString& path) {
  tarnwell::SpawnTable table;
  const std::string failure = TryReadMap(path, table);
  // An empty reason means success; otherwise the reason goes out with the file as messages name
  // it, "standard input" for "-".
  if (!failure.empty()) throw CommandError(InputName(path), failure);
  return table;
}

std::array<std::string, 3> StoredHex(const tarnwell::SpawnTable& table,
                                     std::size_t k) {
  std::array<std::string, 3> hex;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // The four stored bytes of each axis as hex, taken from where the map core places that axis of
    // spawn k.
    hex[axis] = tarnwell::ReadHexBytes(table.MapImage,
                                       CoordinateOffset(table, k, axis), 4);
  }
  return hex;
}

std::array<std::uint8_t, 12> StoredBytes(const tarnwell::SpawnTable& table,
                                         std::size_t k) {
  // Twelve bytes from x's offset: the three axes are read as lying one after another, x, y, z,
  // four bytes each.
  const auto bytes =
      tarnwell::ImageBytes(table.MapImage, CoordinateOffset(table, k, 0), 12,
                           "spawn " + std::to_string(k));
  std::array<std::uint8_t, 12> stored{};
  std::copy(bytes.begin(), bytes.end(), stored.begin());
  return stored;
}

}  // namespace maptool
