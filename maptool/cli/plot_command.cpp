/*
 * Defines RunPlot, which ignores its arguments and always throws UsageError.
 */
#include "maptool/cli/commands.h"
namespace maptool {
int RunPlot(const QStringList&, Console&) { throw UsageError("not yet"); }
}  // namespace maptool
