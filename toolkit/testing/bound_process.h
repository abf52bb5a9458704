#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>

namespace toolkit {

// What a program run by RunBound did: its exit status (-1 when it did not
// end normally within a minute) and its standard output.
struct Outcome {
  int status = -1;
  std::string output;
};

// Runs `program` where permission bits bind it: as root, through setpriv
// without the capabilities that override them, so that a refused save can
// be seen for real.
Outcome RunBound(const QString& program, const QStringList& args);

// The program and arguments that run `program` with `args` where permission
// bits bind it, for callers that start the process themselves.
std::pair<QString, QStringList> BoundCommand(const QString& program,
                                             const QStringList& args);

// Why permission bits cannot be made to bind here, if they cannot.
std::optional<std::string> WhyUnbound();

}  // namespace toolkit
