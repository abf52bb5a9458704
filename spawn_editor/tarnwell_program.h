#pragma once

namespace tarnwell {

// The whole Tarnwell program: `Tarnwell [MAP]`, --help, --version. Returns
// the exit status.
int RunTarnwell(int argc, char** argv);

}  // namespace tarnwell
