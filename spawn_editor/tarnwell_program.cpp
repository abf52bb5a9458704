/*
 * Starts the Tarnwell window program: one constant description, holding its name, summary, MAP
 * argument, version, window title and app id, goes to toolkit::RunWindowProgram with MainFrm as
 * the window.
 */
#include "spawn_editor/tarnwell_program.h"

#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/main_window/messages.h"
#include "toolkit/qt/window_program.h"

namespace tarnwell {

int RunTarnwell(int argc, char** argv) {
  static constexpr toolkit::WindowProgram kProgram = {
      {"Tarnwell", "Edit the player spawn points of a game map file.", "MAP",
       "the map file to open at start", MAPTOOLS_VERSION},
      kProgramTitle,
      APP_ID};
  return toolkit::RunWindowProgram<MainFrm>(argc, argv, kProgram);
}

}  // namespace tarnwell
