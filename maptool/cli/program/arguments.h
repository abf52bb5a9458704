#pragma once

#include <QByteArrayList>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "maptool/cli/numbers/list_formats.h"

namespace maptool {

// The program's arguments as the process got them, as text. Qt takes file
// names as UTF-8: a name that is not would open no file, or write one under
// another name, so any argument that is not valid UTF-8 is a usage error
// that shows it with its bad bytes escaped ("\xE9").
QStringList DecodeArguments(const QByteArrayList& arguments);

// Parses one command's arguments (those after the command's name) with the
// options already added to `parser`. Throws a usage error for an unknown
// option, an option without its value, or fewer than `min_positional` or
// more than `max_positional` (-1: any number) other arguments, and for an
// empty file name, naming the option or the argument as the help does. The
// other arguments are file names, and so are the values of `file_options`.
// An option given twice is a usage error unless it is `repeatable`.
// Returns the other arguments; "-" is one of them.
QStringList ParseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments, int min_positional,
                         int max_positional,
                         const QStringList& file_options = {},
                         const QStringList& repeatable = {});

// The value of --format, "text" (the default), "csv" or "json", and
// "geojson" where `places` (a list of places, not of changes); a usage
// error for any other.
ListFormat FormatValue(const QCommandLineParser& parser, bool places = false);

// An option that takes a value named `value_name`.
QCommandLineOption ValueOption(const QString& name, const QString& value_name);

// The value of an option that must be given; a usage error without it.
QString RequiredValue(const QCommandLineParser& parser, const QString& name);

}  // namespace maptool
