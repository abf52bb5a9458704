/*
 * Builds maptool's one-line error messages and the error type that carries them to an exit status.
 * CommandError stores the file, the line and the exit status. ErrorLine escapes the file name and
 * flattens the reason with OneLine, and PrintError writes the result. OutputFailure and IsOut
 * serve the closing check on standard output.
 */
#include "maptool/cli/io/console.h"

#include <cstdio>
#include <utility>

namespace maptool {

// A line of 0 keeps ErrorLine from adding a line part.
CommandError::CommandError(QString file, const std::string& reason,
                           int exit_code)
    : CommandError(std::move(file), 0, reason, exit_code) {}

CommandError::CommandError(QString file, int line, const std::string& reason,
                           int exit_code)
    : std::runtime_error(reason),
      file_(std::move(file)),
      line_(line),
      exit_code_(exit_code) {}

bool IsOut(Console& console) { return static_cast<bool>(console.out.flush()); }

std::string OutputFailure(const Console& console, const std::string& reason) {
  const std::vector<std::string>& files = console.written;
  if (files.empty()) return reason;
  std::string named;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Joins the names as "a, b and c", so three files end the message with "a, b and c were
    // written, only the report was not".
    if (i > 0) named += i + 1 == files.size() ? " and " : ", ";
    named += files[i];
  }
  return reason + "; " + named + (files.size() == 1 ? " was" : " were") +
         " written, only the report was not";
}

std::string EscapedControls(const std::string& name) {
  std::string escaped;
  escaped.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

CommandError UsageError(const std::string& reason, QString file) {
  return CommandError(std::move(file), reason, kExitUsage);
}

std::string ErrorLine(const QString& file, int line,
                      const std::string& reason) {
  std::string text = "maptool: ";
  if (!file.isEmpty()) {
    text += EscapedControls(file.toStdString());
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
  }
  return text + OneLine(reason);
}

void PrintError(std::ostream& err, const QString& file,
                const std::string& reason) {
  PrintError(err, file, 0, reason);
}

void PrintError(std::ostream& err, const QString& file, int line,
                const std::string& reason) {
  err << ErrorLine(file, line, reason) << '\n';
}

std::string OneLine(const std::string& text) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CRLF counts as one break and becomes " - ", and a lone LF or CR becomes one space: "Cannot
    // read\r\nfile.\r\n" gives "Cannot read - file.".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      // A break at the very end (the read failure's box) needs no dash.
      if (i + 1 < text.size()) line += " - ";
    } else if (text[i] == '\n' || text[i] == '\r') {
      line += ' ';
    } else {
      line += text[i];
    }
  }
  return line;
}

}  // namespace maptool
