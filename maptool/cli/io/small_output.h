#pragma once

#include <QByteArray>
#include <QString>

#include "maptool/cli/io/console.h"

namespace maptool {

// Writes a small file made whole in memory (a map view, a world file) to
// `path` by an atomic replace, or to standard output for "-". Throws
// CommandError naming `path` when it is not written, or written but not
// synced to the disk; the latter counts it as written.
void WriteSmallOutput(const QByteArray& bytes, const QString& path,
                      Console& console);

}  // namespace maptool
