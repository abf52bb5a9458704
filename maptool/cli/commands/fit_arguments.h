#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "maptool/cli/numbers/point_text.h"

namespace maptool {

// What `fit` was asked to do.
struct FitArguments {
  QString picture;
  QString output;
  std::optional<QString> name;
  std::vector<ControlPoint> points;
  // A pins file (--points), as the coordinate finder saves beside a view.
  std::optional<QString> points_file;
  QString map;
  std::vector<SpawnPosition> spawns;
  std::optional<double> max_error;
  // A world file (--world) that gives the view instead of points.
  std::optional<QString> world_file;
};

// The arguments after "fit", checked as far as they can be without reading
// any file; a usage error names what is wrong.
FitArguments ParseFit(const QStringList& arguments);

}  // namespace maptool
