// The typed steps over the selected spawns: Move Selected By… and Set Z of
// Selected…, each one form asked again until the map can hold what it
// gives, and one undo step.

#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "coord_finder/spawn_tools/spawn_layer_view.h"
#include "coord_finder/spawn_tools/spawn_status.h"
#include "coord_finder/spawn_tools/spawn_tools.h"
#include "coord_finder/tool_host/form_loop.h"
#include "coord_finder/tool_host/tool_host.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

constexpr std::array<const char*, 3> kOffsets = {"dX", "dY", "dZ"};

// "spawn 4", or "3 spawns": the selection as a message names it.
QString Named(const std::vector<int>& spawns) {
  return spawns.size() == 1 ? QStringLiteral("spawn %1").arg(spawns.front())
                            : QStringLiteral("%1 spawns").arg(spawns.size());
}

// The form's prompt for `spawns`: "Move spawn 4 by", "Move the 3 selected
// spawns by".
std::string Prompt(const char* verb, const std::vector<int>& spawns,
                   const char* rest) {
  const QString whom =
      spawns.size() == 1
          ? Named(spawns)
          : QStringLiteral("the %1 selected spawns").arg(spawns.size());
  return QStringLiteral("%1 %2%3").arg(verb, whom, rest).toStdString();
}

// The one Z all of `spawns` share; empty when they differ.
std::optional<double> SharedZ(const SpawnLayer& layer,
                              const std::vector<int>& spawns) {
  const double z = layer.Spawn(spawns.front()).z;
  for (const int k : spawns) {
    if (tarnwell::IsChanged(layer.Spawn(k).z, z)) return std::nullopt;
  }
  return z;
}

}  // namespace

void SpawnTools::MoveSelectedBy_Click() {
  view_->Cancel();  // a box would take the release
  const std::vector<int> spawns = layer_.Selection().Selected();
  if (spawns.empty()) return;
  std::vector<std::string> typed(3, toolkit::NumberToText(0).toStdString());
  tarnwell::SpawnPoint by;
  const int steps = layer_.UndoStack().index();
  const bool is_taken =
      AskUntilTaken(host_.dialogs(), Prompt("Move", spawns, " by"),
                    {kOffsets.begin(), kOffsets.end()}, typed,
                    [&](const std::vector<std::string>& fields) {
                      for (std::size_t c = 0; c < 3; ++c) {
                        const TypedValue read =
                            ReadTypedValue(QString::fromLatin1(kOffsets[c]),
                                           QString::fromStdString(fields[c]));
                        if (!read.value) return read.refusal;
                        tarnwell::Coordinate(by, c) = *read.value;
                      }
                      // Refused whole, the form comes back with the reason.
                      return layer_.MoveManyBy(spawns, by);
                    });
  if (!is_taken) return;
  if (by.x == 0 && by.y == 0 && by.z == 0) {
    status_->Note(QStringLiteral("Nothing moved: dX, dY and dZ are all 0."));
  } else if (layer_.UndoStack().index() != steps) {
    QStringList offsets;
    for (std::size_t c = 0; c < 3; ++c) {
      offsets << QString::fromLatin1(kOffsets[c]) + ' ' +
                     toolkit::NumberToText(tarnwell::Coordinate(by, c));
    }
    status_->Note(QStringLiteral("Moved %1 by %2.")
                      .arg(Named(spawns), offsets.join(QStringLiteral(", "))));
  }
}

void SpawnTools::SetZOfSelected_Click() {
  view_->Cancel();  // a box would take the release
  const std::vector<int> spawns = layer_.Selection().Selected();
  if (spawns.empty()) return;
  // A Z they all share is shown, and kept to the last bit if left as shown.
  const std::optional<double> shared = SharedZ(layer_, spawns);
  const std::string shown =
      shared ? toolkit::NumberToText(*shared).toStdString() : std::string();
  std::vector<std::string> typed = {shown};
  double z = 0;
  const int steps = layer_.UndoStack().index();
  const bool is_taken = AskUntilTaken(
      host_.dialogs(), Prompt("Set Z of", spawns, ""), {"Z"}, typed,
      [&](const std::vector<std::string>& fields) {
        if (shared && fields[0] == shown) {
          z = *shared;
        } else {
          const TypedValue read = ReadTypedCoordinate(
              QStringLiteral("Z"), QString::fromStdString(fields[0]));
          if (!read.value) return read.refusal;
          z = *read.value;
        }
        return layer_.SetZOfMany(spawns, z);
      });
  if (!is_taken || layer_.UndoStack().index() == steps) return;
  status_->Note(QStringLiteral("Set Z of %1 to %2.")
                    .arg(Named(spawns), toolkit::NumberToText(z)));
}

}  // namespace coord_finder
