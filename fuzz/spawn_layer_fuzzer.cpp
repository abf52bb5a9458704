// Places the spawns of a fuzzed map under a fuzzed view's four numbers, then
// finds them on a fuzzed picture size and moves them, to where the readout
// would put them and to the view's own numbers, and back: no view or value
// may crash or reach undefined behaviour.
//
// Input: six doubles (the view's width, height, X and Y offsets, then the
// picture's width and height in pixels), then the map's bytes.
#include <unistd.h>

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/map_view/map_view.h"
#include "coord_finder/spawn_layer/spawn_layer.h"

namespace {

constexpr std::size_t kNumbers = 6;
// Enough spawns to find and move that every kind of position shows up.
constexpr int kMostSpawns = 64;

std::string MapPath() {
  return "/tmp/spawn_layer_fuzzer." + std::to_string(getpid()) + ".map";
}

QString Text(double value) { return QString::number(value, 'g', 17); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < kNumbers * sizeof(double)) return 0;
  double numbers[kNumbers];
  std::memcpy(numbers, data, sizeof numbers);
  static const std::string path = MapPath();
  {
    std::ofstream map(path, std::ios::binary | std::ios::trunc);
    map.write(reinterpret_cast<const char*>(data + sizeof numbers),
              static_cast<std::streamsize>(size - sizeof numbers));
  }
  coord_finder::SpawnLayer layer;
  if (layer.Open(path)) return 0;  // no map
  layer.SetView({"Fuzzed", "f.png", Text(numbers[0]), Text(numbers[1]),
                 Text(numbers[2]), Text(numbers[3])},
                QLocale::c());
  const QSizeF picture(numbers[4], numbers[5]);
  const int count = std::min(layer.Count(), kMostSpawns);
  std::vector<int> found;
  for (int k = 0; k < count; ++k) {
    const std::optional<QPointF> fraction = layer.Fraction(k);
    const QPointF at = fraction ? QPointF(fraction->x() * picture.width(),
                                          fraction->y() * picture.height())
                                : QPointF(numbers[k % kNumbers], 0);
    layer.SpawnNear(at, picture, 6);
    layer.SpawnsIn(QRectF(at - QPointF(300, 300), QSizeF(600, 600)), picture,
                   found);
    if (const auto world = layer.WorldAtPointer(
            static_cast<float>(at.x()), static_cast<float>(at.y()),
            static_cast<float>(picture.width()),
            static_cast<float>(picture.height()))) {
      layer.Move(k, world->x, world->y);
    }
    layer.Move(k, numbers[k % kNumbers], numbers[(k + 1) % kNumbers]);
    layer.SpawnNear(QPointF(numbers[(k + 2) % kNumbers], numbers[k % kNumbers]),
                    picture, numbers[(k + 3) % kNumbers]);
  }
  layer.SpawnsIn(QRectF(QPointF(-1e308, -1e308), QPointF(1e308, 1e308)),
                 picture, found);
  while (layer.UndoStack().canUndo()) layer.UndoStack().undo();
  layer.SpawnsIn(QRectF(0, 0, picture.width(), picture.height()), picture,
                 found);
  return 0;
}
