/*
 * Turns the program's arguments into a StartRequest. Qt's parser reads -h/--help and -v/--version,
 * and either is answered on `out` before any file argument is looked at. Otherwise at most one
 * file is kept, made absolute and cleaned. Every early end goes through Exit with should_exit set:
 * 0 after printing, kExitWriteFailed when the print could not be written, kExitUsage for a usage
 * error written to `err`.
 */
#include "toolkit/core/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace toolkit {
namespace {

std::string HelpText(const ProgramInfo& info) {
  const std::string file = info.file_name;
  std::string text = "Usage: " + std::string(info.name) + " [OPTION]... [" +
                     file + "]\n" + info.summary + "\n\n";
  // Pads each name to 16 columns so the help texts line up; a name of 16 or more characters gets
  // one space. Example: "-h, --help" has 10 characters, so 6 spaces follow it.
  const auto line = [&text](const std::string& what, const std::string& help) {
    text += "  " + what +
            std::string(what.size() < 16 ? 16 - what.size() : 1, ' ') + help +
            "\n";
  };
  line(file, info.file_help);
  line("-h, --help", "show this help and exit");
  line("-v, --version", "show the version and exit");
  return text;
}

StartRequest Exit(int code) { return {true, code, {}}; }

StartRequest UsageError(const ProgramInfo& info, const QString& reason,
                        std::ostream& err) {
  err << info.name << ": " << reason.toStdString() << "\nTry '" << info.name
      << " --help' for more information.\n";
  err.flush();
  return Exit(kExitUsage);
}

StartRequest Say(const ProgramInfo& info, const std::string& text,
                 std::ostream& out, std::ostream& err) {
  out << text;
  out.flush();
  // The flush makes a failed write show on the stream (output to a full disk or a closed pipe), so
  // it ends with status 1 rather than 0.
  if (!out) {
    err << info.name << ": write error\n";
    return Exit(kExitWriteFailed);
  }
  return Exit(0);
}

}  // namespace

StartRequest ReadCommandLine(const QStringList& arguments,
                             const ProgramInfo& info, std::ostream& out,
                             std::ostream& err) {
  QCommandLineParser parser;
  // "-platform" is one unknown option, not eight unknown letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QString());
  const QCommandLineOption version(
      {QStringLiteral("v"), QStringLiteral("version")}, QString());
  parser.addOption(help);
  parser.addOption(version);
  // Fails on an unknown option and on an option given a value it does not take.
  if (!parser.parse(arguments)) {
    return UsageError(info, parser.errorText(), err);
  }
  // Help and the version win over anything else given with them.
  if (parser.isSet(help)) return Say(info, HelpText(info), out, err);
  if (parser.isSet(version)) {
    return Say(info, std::string(info.name) + " " + info.version + "\n", out,
               err);
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    return UsageError(info,
                      QStringLiteral("one %1 at most, %2 given")
                          .arg(QString::fromLatin1(info.file_name))
                          .arg(files.size()),
                      err);
  }
  StartRequest request;
  // With no file the request neither exits nor opens anything.
  if (files.isEmpty()) return request;
  // An empty argument names no file, so it is refused rather than turned into a path.
  if (files.first().isEmpty()) {
    return UsageError(info, QStringLiteral("the file name is empty"), err);
  }
  // cleanPath drops "." and ".." parts: "maps/../a.map" given in /home/u becomes "/home/u/a.map".
  request.file = QDir::cleanPath(QFileInfo(files.first()).absoluteFilePath());
  return request;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  // argv[0] is kept, since the parser takes the first argument as the program's name.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace toolkit
