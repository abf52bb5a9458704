/*
 * Writes a finished byte array straight to the console's output for "-", or otherwise by an atomic
 * save, and turns a failed or unsynced save into a CommandError.
 */
#include "maptool/cli/io/small_output.h"

#include "toolkit/core/save_file.h"

namespace maptool {

void WriteSmallOutput(const QByteArray& bytes, const QString& path,
                      Console& console) {
  if (path == QLatin1String("-")) {
    console.out.write(bytes.constData(), bytes.size());
    return;
  }
  const toolkit::SaveResult saved = toolkit::SaveAtomically(path, bytes);
  if (!saved.saved()) {
    throw CommandError(path, "cannot write: " + saved.reason.toStdString());
  }
  if (!saved.durable()) {
    // The file was already replaced, so it is listed as written before the error is thrown.
    console.written.push_back(path.toStdString());
    throw CommandError(
        path, toolkit::NotDurableReason(saved.not_durable).toStdString());
  }
}

}  // namespace maptool
