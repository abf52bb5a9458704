#pragma once

#include <QStringList>
#include <ostream>

namespace maptool {

// The whole program: `arguments` as the process got them (the program's
// name first). Writes results to `out` and one-line errors to `err`;
// returns the exit code. Never throws.
int Run(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace maptool
