/*
 * Runs the built maptool, or a bash script, as a child process and gives back its exit code and
 * streams. It also writes the fixture's files into the test's temporary folder. RunTool, RunShell
 * and RunBoundShell differ only in the program and arguments they pass to RunProgram, which sets
 * up the environment and streams, waits for the child and collects its output. The ToolTest
 * helpers write files through the map builder and return their paths.
 */
#include "maptool/tests/tool_fixture.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include "toolkit/testing/bound_process.h"

namespace maptool::testing {

namespace {

ToolRun RunProgram(const QString& program, const QStringList& arguments,
                   const Environment& environment, const QString& folder,
                   const Streams& streams) {
  // The environment is built in order: the display variables are removed, MAPTOOL is set, and then
  // the caller's pairs are applied last, so they can override or unset anything, MAPTOOL included.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    env.remove(QLatin1String(name));
  }
  env.insert(QStringLiteral("MAPTOOL"), QStringLiteral(MAPTOOL_PATH));
  for (const auto& [name, value] : environment) {
    if (value.isEmpty()) {
      env.remove(name);
    } else {
      env.insert(name, value);
    }
  }

  QProcess process;
  process.setProcessEnvironment(env);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  if (!streams.output_file.isEmpty()) {
    process.setStandardOutputFile(streams.output_file);
  }
  // Without input, the child reads the null device and sees end of file at once, rather than
  // sharing the test's own standard input.
  if (!streams.input) {
    process.setStandardInputFile(QProcess::nullDevice());
  }
  process.start(program, arguments);
  // Closing the write channel after the bytes are written gives the child end of file, so a read
  // to the end stops.
  if (streams.input) {
    process.write(*streams.input);
    process.closeWriteChannel();
  }
  ToolRun run;
  // The wait is 120000 ms, two minutes. On a timeout or a crash, the failure is recorded and `run`
  // keeps exit code -1 with empty streams.
  if (!process.waitForFinished(120000) ||
      process.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << "maptool did not finish normally: "
                  << process.errorString().toStdString();
    return run;
  }
  run.exit_code = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

}  // namespace

ToolRun RunTool(const QStringList& arguments, const Environment& environment,
                const QString& folder, const Streams& streams) {
  return RunProgram(QStringLiteral(MAPTOOL_PATH), arguments, environment,
                    folder, streams);
}

ToolRun RunShell(const QString& script, const QString& folder,
                 const Environment& environment) {
  return RunProgram(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), script},
                    environment, folder, {});
}

ToolRun RunBoundShell(const QString& script, const QString& folder,
                      const Environment& environment) {
  // BoundCommand returns the program and arguments that wrap the bash call.
  const auto [program, arguments] = toolkit::BoundCommand(
      QStringLiteral("/bin/bash"), {QStringLiteral("-c"), script});
  return RunProgram(program, arguments, environment, folder, {});
}

// For span 400, offset 200, pixel 10 and size 40: x = 150, w = 600 and fraction = 0.25 in single
// precision, so the readout is 400 * 0.25 - 200 = -100.
double OstravReadout(double span, double offset, double pixel, int size) {
  const float x = 15.0f * static_cast<float>(pixel);
  const float w = 15.0f * static_cast<float>(size);
  const float fraction = x / w;
  return span * static_cast<double>(fraction) - offset;
}

QString ToolTest::Write(const QString& name,
                        const std::vector<std::uint8_t>& bytes) {
  const QString path = Path(name);
  tarnwell::testing::WriteBytes(path.toStdString(), bytes);
  return path;
}

QString ToolTest::WriteText(const QString& name, const QByteArray& text) {
  return Write(name, {text.begin(), text.end()});
}

QString ToolTest::WriteMap(
    const QString& name, const std::vector<tarnwell::testing::Spawn>& spawns) {
  tarnwell::testing::MapLayout layout;
  // Maps get the pattern fill, so bytes a write should not touch are not all the same.
  layout.fill = tarnwell::testing::Fill::kPattern;
  layout.spawns = spawns;
  return Write(name, tarnwell::testing::BuildMap(layout));
}

std::vector<std::uint8_t> ToolTest::Bytes(const QString& path) const {
  return tarnwell::testing::ReadBytes(path.toStdString());
}

QStringList ToolTest::Files() const {
  // Hidden entries are listed too, so a leftover dot file shows in a comparison.
  return QDir(dir_.path())
      .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                 QDir::Name);
}

}  // namespace maptool::testing
