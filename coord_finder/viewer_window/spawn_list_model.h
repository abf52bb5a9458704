#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>

namespace coord_finder {

class SpawnLayer;

// The spawns of the open map as a table: number, X, Y, Z and a note for
// those that lie outside the picture or cannot be placed. Every cell is read
// from the layer when asked for, so a large map costs the list nothing of
// its own. X, Y and Z are edited as Set Coordinates reads its fields, each
// edit one undo step.
class SpawnListModel : public QAbstractTableModel {
 public:
  enum Column { kNumber, kX, kY, kZ, kPlace, kColumns };
  // What each column sorts by: numbers as numbers, not as text.
  static constexpr int kSortRole = Qt::UserRole;

  explicit SpawnListModel(SpawnLayer& layer, QObject* parent = nullptr);

  // Shows why a typed value was refused; the cell keeps its value.
  std::function<void(const std::string& reason)> refuse;

  // What assistive technology says for spawn k, such as
  // "Spawn 7, X 120.5, Y −40, Z 3".
  static QString SpokenName(const SpawnLayer& layer, int k);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value,
               int role) override;

 private:
  enum class Place { kOnPicture, kOutside, kUnplaced };
  Place PlaceOf(int k) const;

  SpawnLayer& layer_;
};

}  // namespace coord_finder
