/*
 * Runs a command line given as text. It answers the program's --help and --version, refuses an
 * unknown command, and shows a command's help when -h or --help comes before "--". Otherwise it
 * hands the remaining arguments to the command. Every error becomes one line on the error stream
 * and returns the exit code the error carries.
 */
#include "maptool/cli/run.h"

#include <exception>

#include "maptool/cli/commands.h"
#include "maptool/cli/console.h"
#include "maptool/cli/help.h"

namespace maptool {
namespace {

bool IsHelp(const QString& argument) {
  return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool IsVersion(const QString& argument) {
  return argument == QLatin1String("--version") ||
         argument == QLatin1String("-v");
}

// Reached only for names IsCommand accepted; the last branch runs plot without comparing the name.
int Dispatch(const QString& command, const QStringList& arguments,
             Console& console) {
  if (command == QLatin1String("list")) return RunList(arguments, console);
  if (command == QLatin1String("set")) return RunSet(arguments, console);
  if (command == QLatin1String("diff")) return RunDiff(arguments, console);
  if (command == QLatin1String("check")) return RunCheck(arguments, console);
  if (command == QLatin1String("fit")) return RunFit(arguments, console);
  if (command == QLatin1String("apply")) return RunApply(arguments, console);
  return RunPlot(arguments, console);
}

int RunCommandLine(const QStringList& arguments, Console& console) {
  if (arguments.size() < 2) {
    throw UsageError("missing command (try \"maptool --help\")");
  }
  const QString& first = arguments.at(1);
  if (IsHelp(first)) {
    console.out << HelpText();
    return kExitOk;
  }
  if (IsVersion(first)) {
    console.out << VersionText() << '\n';
    return kExitOk;
  }
  if (!IsCommand(first)) {
    throw UsageError("unknown command \"" + first.toStdString() +
                     "\" (try \"maptool --help\")");
  }
  const QStringList rest = arguments.mid(2);
  // After "--" a help flag is an ordinary argument, such as a file named "-h".
  for (const QString& argument : rest) {
    if (argument == QLatin1String("--")) break;
    if (IsHelp(argument)) {
      console.out << CommandHelp(first);
      return kExitOk;
    }
  }
  return Dispatch(first, rest, console);
}

}  // namespace

int Run(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  Console console{out, err};
  try {
    const int code = RunCommandLine(arguments, console);
    // The output is flushed on every path, and before any error line, so results reach their
    // stream ahead of the error.
    out.flush();
    return code;
  } catch (const CommandError& e) {
    out.flush();
    PrintError(err, e.file(), e.what());
    return e.exit_code();
  } catch (const std::exception& e) {
    // Anything the core lets through (memory, a Qt failure) is still one
    // line and a failure, never a crash.
    out.flush();
    PrintError(err, {}, e.what());
    return kExitFailed;
  }
}

}  // namespace maptool
