/*
 * Runs Ostrav by handing its name, one-line purpose, optional map view file argument and version,
 * with the Ostrav window type, to the window-program runner, whose exit status it returns.
 */
#include "coord_finder/ostrav_program.h"

#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/qt/window_program.h"

namespace coord_finder {

int RunOstrav(int argc, char** argv) {
  static constexpr toolkit::WindowProgram kProgram = {
      {"Ostrav", "Read world coordinates off a game map picture.", "VIEW.mvf",
       "the map view file to load at start", MAPTOOLS_VERSION},
      "Ostravel",
      APP_ID};
  return toolkit::RunWindowProgram<Ostrav>(argc, argv, kProgram);
}

}  // namespace coord_finder
