#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace maptool {

// What one run of maptool in this process gave.
struct Ran {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs maptool with `arguments` in this process, from the folder `dir`, so
// that a test may stage faults through the toolkit's seams.
Ran RunHere(const QTemporaryDir& dir, const QStringList& arguments);

}  // namespace maptool
