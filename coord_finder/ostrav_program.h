#pragma once

namespace coord_finder {

// The whole Ostrav program: `Ostrav [VIEW.mvf]`, --help, --version. Returns
// the exit status.
int RunOstrav(int argc, char** argv);

}  // namespace coord_finder
