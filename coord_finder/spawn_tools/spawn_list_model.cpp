#include "coord_finder/spawn_tools/spawn_list_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

const char* const kHeaders[] = {"Spawn", "X", "Y", "Z", "Place"};

double Coordinate(const tarnwell::SpawnPoint& point, int column) {
  switch (column) {
    case SpawnListModel::kX:
      return point.x;
    case SpawnListModel::kY:
      return point.y;
    default:
      return point.z;
  }
}

// A number as a screen reader should say it: a true minus sign, which is
// read as "minus" where a hyphen may be read as a dash or not at all.
QString Spoken(double value) {
  QString text = toolkit::NumberToText(value);
  if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, QChar(0x2212));
  return text;
}

}  // namespace

SpawnListModel::Place SpawnListModel::PlaceAt(const QPointF& fraction) {
  // Most lie on the picture, which no NaN does: that is asked first.
  const double x = fraction.x();
  const double y = fraction.y();
  if (x >= 0 && x <= 1 && y >= 0 && y <= 1) return Place::kOnPicture;
  return std::isfinite(x) && std::isfinite(y) ? Place::kOutside
                                              : Place::kUnplaced;
}

SpawnListModel::SpawnListModel(SpawnLayer& layer, QObject* parent)
    : QAbstractTableModel(parent), layer_(layer) {
  connect(&layer_, &SpawnLayer::MapChanged, this, [this] {
    beginResetModel();
    is_stale_ = false;
    RememberPlaces();
    endResetModel();
  });
  connect(&layer_, &SpawnLayer::PositionsChanged, this, [this] {
    // A list no one sees is told once it shows, not at every step of a
    // pin's drag.
    if (is_shown_) {
      TellNewPlaces();
    } else {
      is_stale_ = true;
    }
  });
  connect(&layer_, &SpawnLayer::SpawnsChanged, this, [this] {
    is_stale_ = false;
    RememberPlaces();
    if (rowCount() == 0) return;
    emit dataChanged(index(0, kNumber), index(rowCount() - 1, kPlace));
  });
  connect(&layer_, &SpawnLayer::SpawnChanged, this, [this](int k) {
    if (k >= rowCount()) return;
    places_[static_cast<std::size_t>(k)] = PlaceOf(k);
    emit dataChanged(index(k, kNumber), index(k, kPlace));
  });
  RememberPlaces();
}

void SpawnListModel::RememberPlaces() {
  const std::vector<QPointF>& fractions = layer_.Fractions();
  places_.resize(fractions.size());
  for (std::size_t k = 0; k < fractions.size(); ++k) {
    places_[k] = PlaceAt(fractions[k]);
  }
}

void SpawnListModel::SetShown(bool is_shown) {
  is_shown_ = is_shown;
  if (!is_shown_ || !is_stale_) return;
  is_stale_ = false;
  TellNewPlaces();
}

void SpawnListModel::TellNewPlaces() {
  // A new view moves every spawn, but a row shows only which of three
  // places it lies in, and a view a little changed (a pin dragged) leaves
  // nearly every row as it was: only those that changed are told, since
  // telling a sorted list of every row costs it a pass over all of them.
  // Beyond so many runs of rows, one message for all costs less.
  const int rows = rowCount();
  const int most_runs = std::max(64, rows / 32);
  std::vector<std::pair<int, int>> runs;
  bool is_many = false;
  const std::vector<QPointF>& fractions = layer_.Fractions();
  for (int k = 0; k < rows; ++k) {
    Place& told = places_[static_cast<std::size_t>(k)];
    const Place now = PlaceAt(fractions[static_cast<std::size_t>(k)]);
    if (now == told) continue;
    told = now;
    if (!runs.empty() && runs.back().second == k - 1) {
      runs.back().second = k;
    } else if (static_cast<int>(runs.size()) < most_runs) {
      runs.emplace_back(k, k);
    } else {
      is_many = true;
    }
  }
  if (is_many) runs = {{0, rows - 1}};
  // The spoken name of every cell in the row says its place.
  for (const auto& [first, last] : runs) {
    emit dataChanged(index(first, kNumber), index(last, kPlace));
  }
}

QString SpawnListModel::SpokenName(const SpawnLayer& layer, int k) {
  const tarnwell::SpawnPoint& point = layer.Spawn(k);
  return QStringLiteral("Spawn %1, X %2, Y %3, Z %4")
      .arg(k)
      .arg(Spoken(point.x), Spoken(point.y), Spoken(point.z));
}

int SpawnListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : layer_.Count();
}

int SpawnListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

SpawnListModel::Place SpawnListModel::PlaceOf(int k) const {
  return PlaceAt(layer_.Fractions()[static_cast<std::size_t>(k)]);
}

QVariant SpawnListModel::data(const QModelIndex& index, int role) const {
  const int k = index.row();
  const int column = index.column();
  if (!index.isValid() || k >= layer_.Count()) return {};
  const tarnwell::SpawnPoint& point = layer_.Spawn(k);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (column == kNumber) return k;
      if (column == kPlace) {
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
      if (column == kPlace) return static_cast<int>(PlaceOf(k));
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
      if (column == kPlace) return QBrush(QColor(192, 0, 0));
      return {};
    case Qt::TextAlignmentRole:
      if (column == kPlace) return {};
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
  std::array<QString, 3> typed = shown;
  typed[static_cast<std::size_t>(column - kX)] = value.toString();
  const TypedCoordinates read = ReadTypedCoordinates(now, shown, typed);
  if (!read.point) {
    if (refuse) refuse(read.refusal);
    return false;
  }
  const tarnwell::SpawnPoint next = *read.point;
  layer_.SetCoordinates(k, next);
  return true;
}

}  // namespace coord_finder
