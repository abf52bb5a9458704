#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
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

// Runs the built maptool as a child process without any display: DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from its environment.
// `environment` adds NAME=value pairs; `folder` is where it starts, the
// test's own when empty.
ToolRun RunTool(
    const QStringList& arguments,
    const std::vector<std::pair<QString, QString>>& environment = {},
    const QString& folder = {});

// A temporary folder for maps and pictures, removed after each test.
class ToolTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Writes `bytes` as the file `name` and returns its path.
  QString Write(const QString& name, const std::vector<std::uint8_t>& bytes);

  // A map with the given spawns, laid out by the map builder.
  QString WriteMap(const QString& name,
                   const std::vector<tarnwell::testing::Spawn>& spawns);

  std::vector<std::uint8_t> Bytes(const QString& path) const;

  // The names in the folder, sorted.
  QStringList Files() const;

  QTemporaryDir dir_;
};

}  // namespace maptool::testing
