#pragma once

#include <QDockWidget>

class QItemSelection;
class QSortFilterProxyModel;
class QTableView;

namespace coord_finder {

class SpawnLayer;
class SpawnListModel;

// The "Spawns" dock: the list of the open map's spawns, sortable by every
// column, its selection the layer's own both ways: rows picked here select
// the markers, markers picked on the picture select their rows.
class SpawnListDock : public QDockWidget {
 public:
  SpawnListDock(SpawnLayer& layer, QWidget* parent);

  SpawnListModel& model() { return *model_; }
  // The table is made when first shown or asked for, not with the window:
  // a list never shown costs the program's start nothing.
  QTableView& view() {
    MakeView();
    return *view_;
  }
  void MakeView();
  void setVisible(bool visible) override;
  // Shows spawn k's row, scrolled into view, as the current one.
  void ShowRow(int k);

 private:
  // The layer's selection, shown in the view: its last change, or the
  // whole of it.
  void ShowSelection(bool whole);
  // The view's selection changed by the user: the layer's follows.
  void TakeSelection(const QItemSelection& selected,
                     const QItemSelection& deselected);
  int SpawnOf(int row) const;
  int RowOf(int k) const;

  SpawnLayer& layer_;
  SpawnListModel* model_ = nullptr;
  QSortFilterProxyModel* sorted_ = nullptr;
  QTableView* view_ = nullptr;
  // Set while one side shows the other's change, so it is not sent back.
  bool is_syncing_ = false;
};

}  // namespace coord_finder
