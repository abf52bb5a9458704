#include "coord_finder/spawn_layer/typed_coordinates.h"

#include <exception>

#include "spawn_editor/range_edit/range_edit.h"
#include "spawn_editor/shared_texts.h"

namespace coord_finder {

TypedCoordinates ReadTypedCoordinates(const QString& x, const QString& y,
                                      const QString& z, const QLocale& locale) {
  try {
    return {tarnwell::SpawnPoint{tarnwell::ReadChangeBox(x, locale),
                                 tarnwell::ReadChangeBox(y, locale),
                                 tarnwell::ReadChangeBox(z, locale)},
            {}};
  } catch (const std::exception&) {
    // Tarnwell shows this for any text its change boxes cannot take.
    return {std::nullopt, tarnwell::kUnknownError};
  }
}

}  // namespace coord_finder
