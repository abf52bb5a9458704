#include "coord_finder/spawn_tools/spawn_keys.h"

#include <optional>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/tool_host/arrow_step.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

// The world offset of `pixels` pixels right and `down` pixels down on the
// picture as shown, by the readout's own arithmetic.
std::optional<WorldPoint> PixelsInWorld(const SpawnLayer& layer,
                                        const PictureControl& pic, int right,
                                        int down) {
  const auto from = layer.WorldAtPointer(0, 0, pic.Width, pic.Height);
  const auto to =
      layer.WorldAtPointer(static_cast<float>(right * toolkit::kTwipsPerPixel),
                           static_cast<float>(down * toolkit::kTwipsPerPixel),
                           pic.Width, pic.Height);
  if (!from || !to) return std::nullopt;
  return WorldPoint{to->x - from->x, to->y - from->y};
}

}  // namespace

bool PressSpawnKey(SpawnLayer& layer, const PictureControl& pic, int key,
                   Qt::KeyboardModifiers modifiers,
                   const std::function<void(int k)>& set_coordinates,
                   const std::function<void(const QString& why)>& say) {
  SpawnSelection& selection = layer.Selection();
  if (!layer.IsOpen() || selection.IsEmpty()) return false;
  // Other modifiers are other commands' keys.
  if (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  if (const std::optional<QPoint> step = ArrowStep(key, modifiers)) {
    // Without a view there is no pixel to measure by; the key is still
    // ours.
    if (const auto offset = PixelsInWorld(layer, pic, step->x(), step->y())) {
      layer.MoveMany(selection.Selected(), offset->x, offset->y);
    }
    return true;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (const std::optional<int> single = selection.Single()) {
        set_coordinates(*single);
        return true;
      }
      say(QStringLiteral("Enter sets the coordinates of one spawn: %1 are "
                         "selected.")
              .arg(selection.Count()));
      return true;
    case Qt::Key_Escape:
      selection.Clear();
      return true;
    default:
      return false;
  }
}

}  // namespace coord_finder
