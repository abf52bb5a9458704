// Tarnwell, the spawn-point editor: one window, open until it is closed or
// a map has been saved.

#include "spawn_editor/tarnwell_program.h"

int main(int argc, char** argv) { return tarnwell::RunTarnwell(argc, argv); }
