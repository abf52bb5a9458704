#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QLocale>
#include <QString>
#include <array>
#include <optional>

#include "coord_finder/map_view/map_view.h"
#include "toolkit/core/read_file.h"
#include "toolkit/dialogs.h"

namespace coord_finder {

// The most a map view file may hold: one holds a few hundred bytes.
inline constexpr toolkit::ReadLimit kMapViewReadLimit = {qint64{1} << 20,
                                                         "a map view can be"};

// The bytes of the map view file at `path`, read with kMapViewReadLimit by
// the one bounded reader: a pipe, a device, a folder or a longer file is
// refused, with the reason in `failure`.
toolkit::FileContents ReadMapViewFile(const QString& path);

// The first six child nodes of the first "struct" under the "mapview" root,
// each as its trimmed text content. Empty when the file cannot be read, is
// no XML, or lacks any of them. External entities and DTDs are never loaded.
std::optional<std::array<QString, 6>> ReadSixValues(QIODevice& device);
// From the file at `path`, read by ReadMapViewFile.
std::optional<std::array<QString, 6>> ReadSixValues(const QString& path);

// Whether the four numbers can be used: all numbers (as ReadMapViewNumber
// reads them) and neither span zero, since the readout and the marker divide
// by the spans.
bool HasUsableNumbers(const MapView& view,
                      const QLocale& locale = QLocale::system());

// What the user is told when a map view file is refused.
inline constexpr char kMapViewFailed[] = "Error Loading DataBase File";

// The map view that `device` holds, or empty when it is to be refused: six
// values not found, or numbers that cannot be used.
std::optional<MapView> ParseMapView(QIODevice& device,
                                    const QLocale& locale = QLocale::system());

// Reads the map view file into `view`, by ReadMapViewFile, in one read:
// `bytes`, where given, receives the very bytes parsed, for a caller that
// later tells whether the file has changed on disk. On failure shows "Error
// Loading DataBase File", ends the program through `dialogs` and returns
// false, leaving `view` and `bytes` as they were; the caller returns straight
// after.
bool ReadMapView(const QString& path, MapView& view, toolkit::Dialogs& dialogs,
                 QByteArray* bytes = nullptr);

}  // namespace coord_finder
