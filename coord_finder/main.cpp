// Ostrav, the coordinate finder: one window, open until it is closed, Exit
// is chosen or a map view cannot be loaded.

#include "coord_finder/ostrav_program.h"

int main(int argc, char** argv) { return coord_finder::RunOstrav(argc, argv); }
