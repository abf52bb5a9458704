#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace maptool {

// Parses one command's arguments (those after the command's name) with the
// options already added to `parser`. Throws a usage error for an unknown
// option, an option without its value, or fewer than `min_positional` or
// more than `max_positional` (-1: any number) other arguments. Returns the
// other arguments.
QStringList ParseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments, int min_positional,
                         int max_positional);

// An option that takes a value named `value_name`.
QCommandLineOption ValueOption(const QString& name, const QString& value_name);

// The value of an option that must not be empty, when it is set.
QString RequiredValue(const QCommandLineParser& parser, const QString& name,
                      const QString& command);

}  // namespace maptool
