#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "spawn_editor/map_file/testing/map_builder.h"

namespace maptool::testing {

// What one run of the built program gave.
struct ToolRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

using Environment = std::vector<std::pair<QString, QString>>;

// A German user's numbers; the system's own messages stay in English so that
// lines that end with one compare on any machine.
const Environment kGerman = {
    {"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "C"}};
const Environment kPlainC = {{"LC_ALL", "C"}};

// What the child's standard streams are, beyond the defaults: nothing on
// standard input, standard output and error taken.
struct Streams {
  // Written to standard input, which is then closed.
  std::optional<QByteArray> input;
  // A file that standard output goes to (such as /dev/full) instead.
  QString output_file;
};

// Runs the built maptool as a child process without any display: DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from its environment.
// `environment` adds NAME=value pairs (an empty value unsets one); `folder`
// is where it starts, the test's own when empty.
ToolRun RunTool(const QStringList& arguments,
                const Environment& environment = {}, const QString& folder = {},
                const Streams& streams = {});

// Runs `script` with bash in `folder`, with MAPTOOL naming the built
// program, for what only a shell sets up: pipes into other programs, closed
// streams, FIFOs and process substitution.
ToolRun RunShell(const QString& script, const QString& folder,
                 const Environment& environment = {});

// RunShell where permission bits bind the script, as toolkit::RunBound runs
// a program: root would otherwise read and write whatever it likes. A test
// that uses it skips first when toolkit::WhyUnbound() gives a reason.
ToolRun RunBoundShell(const QString& script, const QString& folder,
                      const Environment& environment = {});

// Four spawns whose values the edit tests know by heart: whole, halves,
// and values that single precision cannot hold exactly.
inline const std::vector<tarnwell::testing::Spawn> kFourSpawns = {
    {1.0f, 2.0f, 3.0f},
    {-10.5f, 20.25f, 0.1f},
    {1.1f, 12.3456f, -0.75f},
    {100.0f, -2.5f, 7.0f},
};

// What Ostrav reads out with the pointer on pixel `pixel` of an axis `size`
// pixels long, for a view's `span` and `offset`, worked out from how Ostrav
// shows a picture. Shown one screen pixel to a picture pixel, the picture
// is W = 15 * size twips long (15 twips to a pixel), and the pointer on
// pixel i stands at its top-left corner, x = 15 * i twips from the
// picture's edge: a mouse event gives the pixel's corner, not its centre.
// The readout there is span * (x / W, in single precision) - offset.
double OstravReadout(double span, double offset, double pixel, int size);

// A temporary folder for maps and pictures, removed after each test.
class ToolTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Writes `bytes` as the file `name` and returns its path.
  QString Write(const QString& name, const std::vector<std::uint8_t>& bytes);
  // A text file of the test's folder, written whole; its path.
  QString WriteText(const QString& name, const QByteArray& text);

  // A map with the given spawns, laid out by the map builder.
  QString WriteMap(const QString& name,
                   const std::vector<tarnwell::testing::Spawn>& spawns);

  std::vector<std::uint8_t> Bytes(const QString& path) const;

  // The names in the folder, sorted.
  QStringList Files() const;

  QTemporaryDir dir_;
};

}  // namespace maptool::testing
