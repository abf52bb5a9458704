#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace maptool {

// Parses one command's arguments (those after the command's name) with the
// options already added to `parser`. Throws a usage error for an unknown
// option, an option without its value, or fewer than `min_positional` or
// more than `max_positional` (-1: any number) other arguments, naming the
// option or the argument as the help does. Returns the other arguments;
// "-" is one of them.
QStringList ParseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments, int min_positional,
                         int max_positional);

// An option that takes a value named `value_name`.
QCommandLineOption ValueOption(const QString& name, const QString& value_name);

// The value of an option that must be given; a usage error without it.
QString RequiredValue(const QCommandLineParser& parser, const QString& name);

}  // namespace maptool
