#include "maptool/cli/program/arguments.h"

#include "maptool/cli/io/console.h"
#include "maptool/cli/program/help.h"

namespace maptool {
namespace {

bool IsOptionLike(const QString& argument) {
  return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

// The option as typed ("--name" or "-name"), without any "=value".
QString TypedOption(const QString& argument) {
  return argument.section(QLatin1Char('='), 0, 0);
}

// The name of an option as typed, without its dashes.
QString OptionName(const QString& argument) {
  QString name = TypedOption(argument);
  while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
  return name;
}

// What the parser refused, in maptool's words. The parser says which name
// it did not know; for the other refusals, the option that lacks its value
// ends the arguments, and the one that should have none carries "=".
std::string ParseFailure(const QCommandLineParser& parser,
                         const QStringList& arguments) {
  QStringList options;
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("--")) break;
    if (IsOptionLike(argument)) options << argument;
  }
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    for (const QString& option : options) {
      if (OptionName(option) == unknown.front()) {
        return "unknown option '" + TypedOption(option).toStdString() + "'";
      }
    }
    return "unknown option '--" + unknown.front().toStdString() + "'";
  }
  if (!options.isEmpty() && options.back() == arguments.back() &&
      !options.back().contains(QLatin1Char('='))) {
    return "option '" + options.back().toStdString() + "' needs a value";
  }
  for (const QString& option : options) {
    if (option.contains(QLatin1Char('='))) {
      return "option '" + TypedOption(option).toStdString() +
             "' takes no value";
    }
  }
  // Whatever else the parser may refuse, in its own words.
  return parser.errorText().toStdString();
}

}  // namespace

QStringList ParseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments, int min_positional,
                         int max_positional) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // The parser skips the first element as the program's name.
  if (!parser.parse(QStringList{QStringLiteral("maptool")} + arguments)) {
    throw UsageError(ParseFailure(parser, arguments));
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() < min_positional) {
    const QStringList names = ArgumentNames(command);
    const qsizetype missing = positional.size();
    throw UsageError(missing < names.size()
                         ? "missing " + names.at(missing).toStdString()
                         : std::string("missing argument"));
  }
  if (max_positional >= 0 && positional.size() > max_positional) {
    throw UsageError("unexpected argument '" +
                     positional.at(max_positional).toStdString() + "'");
  }
  return positional;
}

QCommandLineOption ValueOption(const QString& name, const QString& value_name) {
  return QCommandLineOption(name, QString(), value_name);
}

QString RequiredValue(const QCommandLineParser& parser, const QString& name) {
  if (!parser.isSet(name)) {
    throw UsageError("missing option '--" + name.toStdString() + "'");
  }
  return parser.value(name);
}

}  // namespace maptool
