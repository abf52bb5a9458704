/*
 * Shows the layer's spawns as a table of number, X, Y, Z and place, one row per spawn, with
 * readings for display, sorting, screen readers and colour. The layer's signals keep it current: a
 * new map resets the model, moved positions refresh the Place column, changed spawns refresh X
 * through Place, and a single spawn's change refreshes its own row. Edits to X, Y or Z are read as
 * Set Coordinates reads its fields and are written back through the layer, with a refusal passed
 * to refuse.
 */
#include "coord_finder/viewer_window/spawn_list_model.h"

#include <QBrush>
#include <QColor>
#include <array>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

// Column titles in column order, looked up by section in headerData after its range check.
const char* const kHeaders[] = {"Spawn", "X", "Y", "Z", "Place"};

double Coordinate(const tarnwell::SpawnPoint& point, int column) {
  switch (column) {
    case SpawnListModel::kX:
      return point.x;
    case SpawnListModel::kY:
      return point.y;
    // Any column but X and Y gives Z, so the number and place columns are handled before this is
    // called.
    default:
      return point.z;
  }
}

// A number as a screen reader should say it: a true minus sign, which is
// read as "minus" where a hyphen may be read as a dash or not at all.
QString Spoken(double value) {
  QString text = toolkit::NumberToText(value);
  // Only a leading hyphen is replaced: "-2.5" becomes a minus sign followed by "2.5".
  if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, QChar(0x2212));
  return text;
}

}  // namespace

SpawnListModel::SpawnListModel(SpawnLayer& layer, QObject* parent)
    : QAbstractTableModel(parent), layer_(layer) {
  connect(&layer_, &SpawnLayer::MapChanged, this, [this] {
    // An empty reset is enough, since the row count is read from the layer each time a view asks.
    beginResetModel();
    endResetModel();
  });
  const auto all_changed = [this](int first_column, int last_column) {
    // With no rows, index(0, …) would be invalid, so no change is signalled.
    if (rowCount() == 0) return;
    emit dataChanged(index(0, first_column),
                     index(rowCount() - 1, last_column));
  };
  connect(&layer_, &SpawnLayer::PositionsChanged, this,
          [all_changed] { all_changed(kPlace, kPlace); });
  connect(&layer_, &SpawnLayer::SpawnsChanged, this,
          [all_changed] { all_changed(kX, kPlace); });
  connect(&layer_, &SpawnLayer::SpawnChanged, this, [this](int k) {
    // A row the view does not yet have is skipped.
    if (k < rowCount()) emit dataChanged(index(k, kX), index(k, kPlace));
  });
}

QString SpawnListModel::SpokenName(const SpawnLayer& layer, int k) {
  const tarnwell::SpawnPoint& point = layer.Spawn(k);
  return QStringLiteral("Spawn %1, X %2, Y %3, Z %4")
      .arg(k)
      .arg(Spoken(point.x), Spoken(point.y), Spoken(point.z));
}

int SpawnListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the root has children, one per spawn.
  return parent.isValid() ? 0 : layer_.Count();
}

int SpawnListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

// Fraction gives the place as a share of the picture's width and height; 0 to 1 on both, ends
// included, is on the picture, so (1.0, 0.5) lies on its right edge and (1.2, 0.5) outside. No
// place at all is kUnplaced.
SpawnListModel::Place SpawnListModel::PlaceOf(int k) const {
  const std::optional<QPointF> at = layer_.Fraction(k);
  if (!at) return Place::kUnplaced;
  const bool is_inside =
      at->x() >= 0 && at->x() <= 1 && at->y() >= 0 && at->y() <= 1;
  return is_inside ? Place::kOnPicture : Place::kOutside;
}

QVariant SpawnListModel::data(const QModelIndex& index, int role) const {
  const int k = index.row();
  const int column = index.column();
  // A row past the layer's count gives nothing, for a view that has not yet caught up.
  if (!index.isValid() || k >= layer_.Count()) return {};
  const tarnwell::SpawnPoint& point = layer_.Spawn(k);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (column == kNumber) return k;
      if (column == kPlace) {
        // A spawn on the picture leaves its Place cell empty, so only the exceptions stand out.
        switch (PlaceOf(k)) {
          case Place::kOutside:
            return QStringLiteral("Outside the picture");
          case Place::kUnplaced:
            return QStringLiteral("Not placed");
          case Place::kOnPicture:
            return QString();
        }
      }
      return toolkit::NumberToText(Coordinate(point, column));
    case kSortRole:
      if (column == kNumber) return k;
      // Places sort by the enum's integer values.
      if (column == kPlace) return static_cast<int>(PlaceOf(k));
      // Coordinates sort as numbers, not text, so -10 comes before 2.
      return Coordinate(point, column);
    case Qt::AccessibleTextRole: {
      QString name = SpokenName(layer_, k);
      if (PlaceOf(k) == Place::kOutside) {
        name += QStringLiteral(", outside the picture");
      } else if (PlaceOf(k) == Place::kUnplaced) {
        name += QStringLiteral(", not placed");
      }
      return name;
    }
    case Qt::ForegroundRole:
      // The Place text is dark red; other columns keep the view's colour.
      if (column == kPlace) return QBrush(QColor(192, 0, 0));
      return {};
    case Qt::TextAlignmentRole:
      if (column == kPlace) return {};
      // Numbers are aligned right so their digits line up.
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant SpawnListModel::headerData(int section, Qt::Orientation orientation,
                                    int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return QString::fromLatin1(kHeaders[section]);
  }
  return {};
}

Qt::ItemFlags SpawnListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  const int column = index.column();
  // Only coordinates are editable; the number and the place are worked out from them.
  if (column == kX || column == kY || column == kZ) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool SpawnListModel::setData(const QModelIndex& index, const QVariant& value,
                             int role) {
  const int k = index.row();
  const int column = index.column();
  if (role != Qt::EditRole || !index.isValid() || k >= layer_.Count() ||
      !(column == kX || column == kY || column == kZ)) {
    return false;
  }
  // The fields as Set Coordinates would show them, one of them typed over.
  const tarnwell::SpawnPoint now = layer_.Spawn(k);
  const std::array<QString, 3> shown = {toolkit::NumberToText(now.x),
                                        toolkit::NumberToText(now.y),
                                        toolkit::NumberToText(now.z)};
  // Only the edited field takes the new text; the other two stay as shown, so ReadTypedCoordinates
  // keeps their full values, not the rounded text.
  std::array<QString, 3> typed = shown;
  typed[static_cast<std::size_t>(column - kX)] = value.toString();
  const TypedCoordinates read = ReadTypedCoordinates(now, shown, typed);
  if (!read.point) {
    // The refusal goes to refuse when it is set, and the edit is turned down, so the cell keeps
    // its value.
    if (refuse) refuse(read.refusal);
    return false;
  }
  const tarnwell::SpawnPoint next = *read.point;
  layer_.SetCoordinates(k, next);
  return true;
}

}  // namespace coord_finder
