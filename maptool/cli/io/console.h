#pragma once

#include <QString>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace maptool {

// Exit codes, as diff and most command-line tools use them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // also: the maps differ
inline constexpr int kExitUsage = 2;   // also: diff could not compare

// Where a command writes: its results and its one-line errors.
struct Console {
  std::ostream& out;
  std::ostream& err;
  // The files the command has written, as messages name them, so that a
  // report that then cannot be written does not read as a failed write.
  std::vector<std::string> written;
};

// Flushes `console.out`; false when that failed, which the closing check
// reports. A command whose result goes to standard output says it is done
// only after this.
bool IsOut(Console& console);

// What the closing check says when standard output failed with `reason`:
// `reason`, and which files were written all the same.
std::string OutputFailure(const Console& console, const std::string& reason);

// A command that cannot go on. `file` names the file it was about as
// messages name it ("standard input" and "standard output" for "-"), empty
// when it concerns none; `line` is the line in it, 0 for none.
class CommandError : public std::runtime_error {
 public:
  CommandError(QString file, const std::string& reason,
               int exit_code = kExitFailed);
  CommandError(QString file, int line, const std::string& reason,
               int exit_code = kExitFailed);

  const QString& file() const { return file_; }
  int line() const { return line_; }
  int exit_code() const { return exit_code_; }

 private:
  QString file_;
  int line_ = 0;
  int exit_code_;
};

// A mistake on the command line: exits 2.
CommandError UsageError(const std::string& reason, QString file = {});

// The one shape of maptool's messages, each one line: "maptool: FILE:
// reason", "maptool: FILE:LINE: reason" for a line of a file, and "maptool:
// reason" when no file is concerned. The reason names no file again; FILE's
// control characters are escaped.
std::string ErrorLine(const QString& file, int line, const std::string& reason);

// `name` with its control characters written out ("\n", "\t", "\x1B"), so
// that a file name that holds one keeps its message on one line.
std::string EscapedControls(const std::string& name);

// ErrorLine on `err`, with its line break.
void PrintError(std::ostream& err, const QString& file,
                const std::string& reason);
void PrintError(std::ostream& err, const QString& file, int line,
                const std::string& reason);

// A message box's text on one line: its line breaks become " - ".
std::string OneLine(const std::string& text);

}  // namespace maptool
