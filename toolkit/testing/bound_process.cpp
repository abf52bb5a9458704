/*
 * Runs programs where permission bits bind even for root. BoundCommand puts setpriv in front of
 * the program with the override capabilities dropped from its bounding set, RunBound runs that
 * command and collects the exit code and output, and WhyUnbound tells beforehand whether setpriv
 * can do this here.
 */
#include "toolkit/testing/bound_process.h"

#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>

namespace toolkit {
namespace {

// The closing "--" makes setpriv take everything after it as the program and its arguments, even a
// program name that starts with a dash.
const QStringList kWithoutOverride = {
    "--bounding-set=-dac_override,-dac_read_search", "--"};

}  // namespace

std::pair<QString, QStringList> BoundCommand(const QString& program,
                                             const QStringList& args) {
  // A user other than root is already bound by permission bits, so the command is returned
  // unchanged.
  if (geteuid() != 0) return {program, args};
  return {QStandardPaths::findExecutable("setpriv"),
          kWithoutOverride + QStringList{program} + args};
}

Outcome RunBound(const QString& program, const QStringList& args) {
  QProcess process;
  const auto [bound_program, bound_args] = BoundCommand(program, args);
  process.start(bound_program, bound_args);
  // A run still going after 60000 ms, or one that crashed, gets the default Outcome with status
  // -1.
  if (!process.waitForFinished(60000) ||
      process.exitStatus() != QProcess::NormalExit) {
    return {};
  }
  return {process.exitCode(), process.readAllStandardOutput().toStdString()};
}

std::optional<std::string> WhyUnbound() {
  if (geteuid() != 0) return std::nullopt;
  const QString setpriv = QStandardPaths::findExecutable("setpriv");
  if (setpriv.isEmpty()) return "running as root without setpriv";
  // A trial run of true with the capabilities dropped; a non-zero exit means this system refuses
  // the drop.
  if (QProcess::execute(setpriv, kWithoutOverride + QStringList{"true"}) != 0) {
    return "setpriv cannot drop the override capabilities here";
  }
  return std::nullopt;
}

}  // namespace toolkit
