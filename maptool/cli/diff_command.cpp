/*
 * Gives the diff command an entry point that always throws a usage error, so it exits with status
 * 2.
 */
#include "maptool/cli/commands.h"
namespace maptool {
int RunDiff(const QStringList&, Console&) { throw UsageError("not yet"); }
}  // namespace maptool
