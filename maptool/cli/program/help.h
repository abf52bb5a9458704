#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace maptool {

// The program's version, the project's.
std::string VersionText();

// The help of the whole program.
std::string HelpText();

// The help of one command; empty for a name that is no command.
std::string CommandHelp(const QString& command);

// The names the help gives a command's arguments, in order ("MAP",
// "VIEW.mvf"); empty for a name that is no command.
QStringList ArgumentNames(const QString& command);

// Whether `name` is one of the commands.
bool IsCommand(const QString& name);

}  // namespace maptool
