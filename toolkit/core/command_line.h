#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

namespace toolkit {

// What a one-window program tells about itself on its command line.
struct ProgramInfo {
  const char* name;       // the command, "Tarnwell"
  const char* summary;    // one line: what the program does
  const char* file_name;  // the file argument in the usage, "MAP"
  const char* file_help;  // what that file is for
  const char* version;
};

// What the command line asks for.
struct StartRequest {
  // Help, the version or a usage error has been answered: end with
  // `exit_code` before any window is made.
  bool should_exit = false;
  int exit_code = 0;
  // The file to open at start, made absolute against the working folder as
  // a file dialog would return it; empty for none.
  QString file;
};

// Exit statuses of the command line, as coreutils uses them.
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;

// Reads `arguments` (the program's name first): an optional file, --help
// and --version. Help and the version go to `out`; a usage error (an unknown
// option, a second file) goes to `err` as "NAME: reason" with a pointer to
// --help. Needs no application object and no display.
StartRequest ReadCommandLine(const QStringList& arguments,
                             const ProgramInfo& info, std::ostream& out,
                             std::ostream& err);

// The C arguments as text, each decoded as the system encodes file names.
QStringList ArgumentsOf(int argc, char** argv);

}  // namespace toolkit
