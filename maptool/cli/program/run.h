#pragma once

#include <QStringList>
#include <ostream>

#include "maptool/cli/io/output_file.h"

namespace maptool {

// The whole program: `arguments` as the process got them (the program's
// name first). Writes results to `out`, which it closes, and one-line
// errors to `err`; returns the exit code. A write to `out` that fails is a
// failure of the command, reported once; one into a pipe whose reader has
// gone ends it quietly. Never throws.
int Run(const QStringList& arguments, OutputFile& out, std::ostream& err);

}  // namespace maptool
