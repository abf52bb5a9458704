/*
 * Gives each maptool command one way to parse its own arguments and report mistakes in them. A
 * command adds its options to a QCommandLineParser, ParseCommand parses and counts the positional
 * arguments, and RequiredValue reads an option's value afterwards. Every failure throws a
 * UsageError whose text begins with the command's name.
 */
#include "maptool/cli/arguments.h"

#include "maptool/cli/console.h"

namespace maptool {

QStringList ParseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments, int min_positional,
                         int max_positional) {
  // So "-output" is read as the long option output, not as the short options o, u, t and so on.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // The parser skips the first element as the program's name.
  if (!parser.parse(QStringList{QStringLiteral("maptool")} + arguments)) {
    throw UsageError(command.toStdString() + ": " +
                     parser.errorText().toStdString());
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() < min_positional) {
    throw UsageError(command.toStdString() + ": missing argument");
  }
  // A negative max_positional lifts the upper bound. Otherwise at(max_positional) is the first
  // extra argument: with a maximum of 2 and three given, the third is named.
  if (max_positional >= 0 && positional.size() > max_positional) {
    throw UsageError(command.toStdString() + ": unexpected argument \"" +
                     positional.at(max_positional).toStdString() + "\"");
  }
  return positional;
}

QCommandLineOption ValueOption(const QString& name, const QString& value_name) {
  return QCommandLineOption(name, QString(), value_name);
}

QString RequiredValue(const QCommandLineParser& parser, const QString& name,
                      const QString& command) {
  if (!parser.isSet(name)) {
    throw UsageError(command.toStdString() + ": missing option --" +
                     name.toStdString());
  }
  return parser.value(name);
}

}  // namespace maptool
