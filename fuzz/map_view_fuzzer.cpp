// Feeds arbitrary bytes to the map view file reader: it must either refuse
// them or give six values whose four numbers read, with both spans non-zero,
// under a "." and a "," locale alike; never crash, hang or throw.
#include <QBuffer>
#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/xml.h"

namespace {

void Check(const QByteArray& bytes, const QLocale& locale) {
  QBuffer buffer;
  buffer.setData(bytes);
  const std::optional<coord_finder::MapView> view =
      coord_finder::ParseMapView(buffer, locale);
  if (!view) return;
  for (const QString* text : {&view->WorldWidth, &view->WorldHeight,
                              &view->OffsetX, &view->OffsetY}) {
    const double value = coord_finder::MapViewNumber(*text, locale);
    if (!std::isfinite(value)) __builtin_trap();
  }
  if (coord_finder::MapViewNumber(view->WorldWidth, locale) == 0 ||
      coord_finder::MapViewNumber(view->WorldHeight, locale) == 0) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data),
                         static_cast<qsizetype>(size));
  Check(bytes, QLocale::c());
  Check(bytes, QLocale(QLocale::German, QLocale::Germany));
  return 0;
}
