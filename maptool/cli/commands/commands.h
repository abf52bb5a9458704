#pragma once

#include <QStringList>

#include "maptool/cli/io/console.h"

namespace maptool {

// Each command gets the arguments after its name and returns the exit code;
// it throws CommandError when it cannot go on.
int RunList(const QStringList& arguments, Console& console);
int RunSet(const QStringList& arguments, Console& console);
int RunDiff(const QStringList& arguments, Console& console);
int RunCheck(const QStringList& arguments, Console& console);
int RunPlot(const QStringList& arguments, Console& console);
int RunFit(const QStringList& arguments, Console& console);
int RunApply(const QStringList& arguments, Console& console);
int RunWorldFile(const QStringList& arguments, Console& console);
int RunMerge(const QStringList& arguments, Console& console);

}  // namespace maptool
