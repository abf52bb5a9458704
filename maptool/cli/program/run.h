#pragma once

#include <QByteArrayList>
#include <QStringList>
#include <ostream>

#include "maptool/cli/io/output_file.h"

namespace maptool {

// The whole program: `arguments` as the process got them, as bytes (the
// program's name first). Writes results to `out`, which it closes, and one-line
// errors to `err`; returns the exit code. A write to `out` that fails is a
// failure of the command, reported once; one into a pipe whose reader has
// gone ends it quietly. Never throws.
int Run(const QByteArrayList& arguments, OutputFile& out, std::ostream& err);

// The same for arguments already held as text, as tests and benchmarks give
// them: each is handed on as its UTF-8 bytes.
int Run(const QStringList& arguments, OutputFile& out, std::ostream& err);

}  // namespace maptool
