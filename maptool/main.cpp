// maptool: the spawn editor's core on the command line, and the spawns drawn
// on a map view's picture. A console program: it needs no display.

#include <QCoreApplication>
#include <iostream>

#include "maptool/cli/run.h"

int main(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  std::ios::sync_with_stdio(false);
  return maptool::Run(QCoreApplication::arguments(), std::cout, std::cerr);
}
