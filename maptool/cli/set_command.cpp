#include "maptool/cli/commands.h"
namespace maptool {
int RunSet(const QStringList&, Console&) { throw UsageError("not yet"); }
}  // namespace maptool
