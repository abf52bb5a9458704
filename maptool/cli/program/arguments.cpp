#include "maptool/cli/program/arguments.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

// Whether `bytes` are UTF-8 as Qt reads them: what it cannot read comes
// back as U+FFFD, which then encodes to other bytes.
bool IsUtf8(const QByteArray& bytes) {
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The length of the UTF-8 sequence that `lead` begins, 1 for a byte that
// begins none.
qsizetype SequenceLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte >= 0xF0) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC0) return 2;
  return 1;
}

// `bytes` with each byte that is not part of a UTF-8 sequence as "\xHH".
std::string EscapedName(const QByteArray& bytes) {
  std::string name;
  for (qsizetype i = 0; i < bytes.size();) {
    const QByteArray sequence = bytes.mid(i, SequenceLength(bytes.at(i)));
    if (IsUtf8(sequence)) {
      name += sequence.toStdString();
      i += sequence.size();
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X",
                    static_cast<unsigned char>(bytes.at(i)));
      name += escaped;
      ++i;
    }
  }
  return name;
}

void RequireFileName(const QString& name, const std::string& what) {
  if (name.isEmpty()) throw UsageError("empty file name for " + what);
}

}  // namespace

QStringList DecodeArguments(const QByteArrayList& arguments) {
  QStringList decoded;
  decoded.reserve(arguments.size());
  for (const QByteArray& argument : arguments) {
    if (!IsUtf8(argument)) {
      // An option's value is shown without the option it follows.
      const qsizetype equals = argument.indexOf('=');
      const bool is_option_value = argument.startsWith('-') && equals > 0;
      throw UsageError(
          "the name is not valid UTF-8 and must be renamed",
          QString::fromStdString(EscapedName(
              is_option_value ? argument.mid(equals + 1) : argument)));
    }
    decoded << QString::fromUtf8(argument);
  }
  return decoded;
}

QStringList ParseCommand(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments, int min_positional,
                         int max_positional, const QStringList& file_options,
                         const QStringList& repeatable) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // The parser skips the first element as the program's name.
  if (!parser.parse(QStringList{QStringLiteral("maptool")} + arguments)) {
    throw UsageError(ParseFailure(parser, arguments));
  }
  QStringList seen;
  for (const QString& name : parser.optionNames()) {
    if (seen.contains(name) && !repeatable.contains(name)) {
      // The last one would win unseen, and a script's mistake go by.
      throw UsageError("option '--" + name.toStdString() +
                       "' given more than once");
    }
    seen << name;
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
  const QStringList names = ArgumentNames(command);
  for (qsizetype i = 0; i < positional.size(); ++i) {
    // Any number of files has one name, the last.
    RequireFileName(
        positional.at(i),
        names.isEmpty()
            ? std::string("an argument")
            : names.at(std::min(i, names.size() - 1)).toStdString());
  }
  for (const QString& option : file_options) {
    for (const QString& value : parser.values(option)) {
      RequireFileName(value, "option '--" + option.toStdString() + "'");
    }
  }
  return positional;
}

ListFormat FormatValue(const QCommandLineParser& parser, bool places) {
  if (!parser.isSet(QStringLiteral("format"))) return ListFormat::kText;
  const QString name = parser.value(QStringLiteral("format"));
  const std::optional<ListFormat> format = ParseListFormat(name);
  // A change report is no collection of places: GeoJSON is list's alone.
  if (!format || (*format == ListFormat::kGeoJson && !places)) {
    throw UsageError(
        "unknown format '" + name.toStdString() +
        (places ? "' (text, csv, json or geojson)" : "' (text, csv or json)"));
  }
  return *format;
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
