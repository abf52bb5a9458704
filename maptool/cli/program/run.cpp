/*
 * Runs the whole command line: it decodes the arguments, answers the program's own --help and
 * --version, finds the command in a table of names and entry points, and turns every error into
 * one line on the error stream plus an exit code. The command is looked up from the raw bytes
 * before decoding, so even a decoding error can name the command in the hint and take its trouble
 * code. The output file is closed only after the command finishes, and a failure to close turns
 * the result into a failure.
 */
#include "maptool/cli/program/run.h"

#include <array>
#include <cerrno>
#include <exception>
#include <string>
#include <system_error>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/io/console.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/program/arguments.h"
#include "maptool/cli/program/help.h"

namespace maptool {
namespace {

struct Command {
  const char* name;
  int (*run)(const QStringList& arguments, Console& console);
  // The exit code of any trouble: diff keeps 1 for "the maps differ", and
  // merge for "there are conflicts".
  int trouble_code;
};

constexpr std::array<Command, 9> kCommands = {{
    {"list", RunList, kExitFailed},
    {"set", RunSet, kExitFailed},
    {"diff", RunDiff, kExitUsage},
    {"check", RunCheck, kExitFailed},
    {"plot", RunPlot, kExitFailed},
    {"fit", RunFit, kExitFailed},
    {"apply", RunApply, kExitFailed},
    {"worldfile", RunWorldFile, kExitFailed},
    {"merge", RunMerge, kExitUsage},
}};

const Command* FindCommand(const QString& name) {
  for (const Command& command : kCommands) {
    if (name == QLatin1String(command.name)) return &command;
  }
  return nullptr;
}

bool IsHelp(const QString& argument) {
  return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool IsVersion(const QString& argument) {
  return argument == QLatin1String("--version") ||
         argument == QLatin1String("-v");
}

int RunCommandLine(const QByteArrayList& bytes, const Command* command,
                   Console& console) {
  const QStringList arguments = DecodeArguments(bytes);
  if (arguments.size() < 2) throw UsageError("missing command");
  const QString& first = arguments.at(1);
  // Example: "maptool --help list" is refused with "unexpected argument 'list'" instead of showing
  // list's help, which needs the command first.
  if ((IsHelp(first) || IsVersion(first)) && arguments.size() > 2) {
    throw UsageError("unexpected argument '" + arguments.at(2).toStdString() +
                     "'");
  }
  if (IsHelp(first)) {
    console.out << HelpText();
    return kExitOk;
  }
  if (IsVersion(first)) {
    console.out << VersionText() << '\n';
    return kExitOk;
  }
  if (command == nullptr) {
    // A lone "-" counts as a command name, not an option.
    const bool is_option = first.size() > 1 && first.startsWith(u'-');
    throw UsageError((is_option ? "unknown option '" : "unknown command '") +
                     first.toStdString() + "'");
  }
  const QStringList rest = arguments.mid(2);
  // Any -h or --help before "--" wins over everything else: "maptool set --bogus --help" prints
  // set's help and never parses --bogus.
  for (const QString& argument : rest) {
    if (argument == QLatin1String("--")) break;
    if (IsHelp(argument)) {
      console.out << CommandHelp(first);
      return kExitOk;
    }
  }
  return command->run(rest, console);
}

// Runs the command line; what cannot go on is reported on `err` here.
int RunReported(const QByteArrayList& arguments, const Command* command,
                Console& console) {
  try {
    return RunCommandLine(arguments, command, console);
  } catch (const CommandError& e) {
    // Flushed first so results already written appear before the error line.
    console.out.flush();
    PrintError(console.err, e.file(), e.line(), e.what());
    if (e.exit_code() == kExitUsage) {
      console.err << "Try 'maptool "
                  << (command ? std::string(command->name) + " " : "")
                  << "--help' for more information.\n";
      return kExitUsage;
    }
    // Without a command the error's own code stands; diff and merge turn every failure that is not
    // a usage error into their trouble code.
    return command ? command->trouble_code : e.exit_code();
  } catch (const std::exception& e) {
    // Anything the core lets through (memory, a Qt failure) is still one
    // line and a failure, never a crash.
    console.out.flush();
    PrintError(console.err, {}, e.what());
    return command ? command->trouble_code : kExitFailed;
  }
}

}  // namespace

int Run(const QByteArrayList& arguments, OutputFile& out, std::ostream& err) {
  const Command* command =
      arguments.size() < 2 ? nullptr
                           : FindCommand(QString::fromUtf8(arguments.at(1)));
  Console console{out, err, {}};
  const int code = RunReported(arguments, command, console);
  // Closing flushes what the command buffered, so a write failure may show up only here; the
  // returned number is an errno value, or 0 when nothing failed.
  const int error = out.Close();
  // The reader of a pipe has what it wanted and has gone: nothing to say,
  // as when the pipe's signal ends the program.
  if (error == 0 || error == EPIPE) return code;
  PrintError(
      err, OutputName(QStringLiteral("-")),
      OutputFailure(console,
                    "cannot write: " + std::generic_category().message(error)));
  const int trouble = command ? command->trouble_code : kExitFailed;
  // A usage error keeps its code; any other result, success included, becomes the command's
  // trouble code, so a list whose output could not be written does not exit with success.
  return code == kExitUsage ? code : trouble;
}

int Run(const QStringList& arguments, OutputFile& out, std::ostream& err) {
  QByteArrayList bytes;
  bytes.reserve(arguments.size());
  // Converting to UTF-8 sends text arguments through the same decoding the process's own arguments
  // go through.
  for (const QString& argument : arguments) bytes.append(argument.toUtf8());
  return Run(bytes, out, err);
}

}  // namespace maptool
