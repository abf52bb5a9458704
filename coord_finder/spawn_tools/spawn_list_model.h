#pragma once

#include <QAbstractTableModel>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

  // Whether a view shows the rows. While none does, a new view's places
  // wait to be told until one does.
  void SetShown(bool is_shown);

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
  enum class Place : std::uint8_t { kOnPicture, kOutside, kUnplaced };
  static inline Place PlaceAt(const QPointF& fraction);
  Place PlaceOf(int k) const;
  void RememberPlaces();
  // After a new view: the rows whose place changed are told so.
  void TellNewPlaces();

  SpawnLayer& layer_;
  // Each spawn's place as the views were last told it.
  std::vector<Place> places_;
  bool is_shown_ = true;
  bool is_stale_ = false;  // places changed while no view showed them
};

}  // namespace coord_finder
