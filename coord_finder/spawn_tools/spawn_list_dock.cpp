/*
 * Shows the layer's spawns in a table sorted through a proxy, and keeps the table's selection and
 * the layer's SpawnSelection equal both ways. The model exists from the start and is told whether
 * the dock shows. The proxy and table come only with MakeView, so every method that touches them
 * checks `view_` first. A change on either side runs the other side's handler with `is_syncing_`
 * set, which stops it echoing back. SpawnOf and RowOf map proxy rows to spawn numbers, which are
 * the model's rows, and back.
 */
#include "coord_finder/spawn_tools/spawn_list_dock.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_tools/spawn_list_model.h"

namespace coord_finder {
namespace {

// The spawns of the rows in `ranges`.
template <typename SpawnOf>
std::vector<int> SpawnsIn(const QItemSelection& ranges, SpawnOf spawn_of) {
  std::vector<int> spawns;
  for (const QItemSelectionRange& range : ranges) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      spawns.push_back(spawn_of(row));
    }
  }
  return spawns;
}

}  // namespace

SpawnListDock::SpawnListDock(SpawnLayer& layer, QWidget* parent)
    : QDockWidget(QStringLiteral("Spawns"), parent), layer_(layer) {
  setObjectName(QStringLiteral("SpawnsDock"));
  setAccessibleName(QStringLiteral("Spawns"));
  model_ = new SpawnListModel(layer_, this);
  // The dock starts hidden, so the model holds back its updates until visibilityChanged says
  // otherwise.
  model_->SetShown(false);
  connect(this, &QDockWidget::visibilityChanged, model_,
          &SpawnListModel::SetShown);
  connect(&layer_.Selection(), &SpawnSelection::Changed, this,
          [this] { ShowSelection(/*whole=*/false); });
}

void SpawnListDock::setVisible(bool visible) {
  // The view is made before the base shows the dock, so the dock never shows without its table.
  if (visible) MakeView();
  QDockWidget::setVisible(visible);
}

void SpawnListDock::MakeView() {
  if (view_ != nullptr) return;
  sorted_ = new QSortFilterProxyModel(this);
  // The proxy sorts by the model's sort role, which gives numbers rather than text, so 9 sorts
  // before 10.
  sorted_->setSortRole(SpawnListModel::kSortRole);
  sorted_->setSourceModel(model_);

  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("SpawnList"));
  view_->setAccessibleName(QStringLiteral("Spawn list"));
  // Rows of one height, and no header of a row each: the number column
  // says it, and a large map's rows then cost the view nothing apiece. Set
  // before the model comes, so that its rows are made at that height, not
  // made and then each resized.
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() +
                                                 4);
  view_->setModel(sorted_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setEditTriggers(QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  view_->setTabKeyNavigation(false);
  view_->setWordWrap(false);
  // Room for a coordinate's every digit, as Set Coordinates shows it.
  QHeaderView& columns = *view_->horizontalHeader();
  const int digits = view_->fontMetrics().horizontalAdvance(
                         QStringLiteral("-0000.00000000000")) +
                     12;
  columns.resizeSection(
      SpawnListModel::kNumber,
      view_->fontMetrics().horizontalAdvance(QStringLiteral("Spawn 00000")));
  for (const int c :
       {SpawnListModel::kX, SpawnListModel::kY, SpawnListModel::kZ}) {
    columns.resizeSection(c, digits);
  }
  columns.resizeSection(SpawnListModel::kPlace,
                        view_->fontMetrics().horizontalAdvance(
                            QStringLiteral("Outside the picture")) +
                            12);
  columns.setStretchLastSection(true);
  // The minimum width fits every column plus a vertical scroll bar.
  view_->setMinimumWidth(columns.length() +
                         view_->verticalScrollBar()->sizeHint().width() + 4);
  // In the map's order until a column's header is clicked.
  view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  view_->setSortingEnabled(true);
  setWidget(view_);

  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &SpawnListDock::TakeSelection);
  // A new view has nothing selected yet, so the whole of the layer's selection is shown, not just
  // its last change.
  ShowSelection(/*whole=*/true);
}

int SpawnListDock::SpawnOf(int row) const {
  return sorted_->mapToSource(sorted_->index(row, 0)).row();
}

int SpawnListDock::RowOf(int k) const {
  // Gives -1 when k has no row, which ShowRow checks for.
  return sorted_->mapFromSource(model_->index(k, 0)).row();
}

void SpawnListDock::ShowRow(int k) {
  if (view_ == nullptr) return;
  const int row = RowOf(k);
  if (row < 0) return;
  const QModelIndex at = sorted_->index(row, 0);
  is_syncing_ = true;
  // NoUpdate makes the row current without selecting it, so the layer's selection stays as it is.
  view_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  is_syncing_ = false;
  view_->scrollTo(at);
}

void SpawnListDock::TakeSelection(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
  // A change made by ShowSelection is not sent back to the layer.
  if (is_syncing_) return;
  is_syncing_ = true;
  const auto spawn_of = [this](int row) { return SpawnOf(row); };
  SpawnSelection& selection = layer_.Selection();
  selection.Change(SpawnsIn(selected, spawn_of),
                   SpawnsIn(deselected, spawn_of));
  is_syncing_ = false;
}

void SpawnListDock::ShowSelection(bool whole) {
  if (is_syncing_ || view_ == nullptr) return;
  is_syncing_ = true;
  const SpawnSelection& selection = layer_.Selection();
  QItemSelectionModel& rows = *view_->selectionModel();
  const auto row_of = [this](int row) {
    return QItemSelection(sorted_->index(row, 0),
                          sorted_->index(row, SpawnListModel::kColumns - 1));
  };
  const int count = sorted_->rowCount();
  const auto& changed = selection.LastChange();
  if (changed && !whole) {
    for (const int k : *changed) {
      // A spawn with no row in the proxy is skipped.
      const int row = RowOf(k);
      if (row < 0) continue;
      rows.select(row_of(row), selection.IsSelected(k)
                                   ? QItemSelectionModel::Select
                                   : QItemSelectionModel::Deselect);
    }
  } else if (count > 0 && selection.Count() == count) {
    rows.select(
        QItemSelection(sorted_->index(0, 0),
                       sorted_->index(count - 1, SpawnListModel::kColumns - 1)),
        QItemSelectionModel::ClearAndSelect);
  } else {
    // Runs of selected rows, each one range.
    QItemSelection runs;
    int first = -1;
    // The loop runs one step past the last row so that a run reaching the end is closed. With rows
    // 2, 3, 4 and 7 selected, this gives the ranges 2–4 and 7–7.
    for (int row = 0; row <= count; ++row) {
      const bool is_selected =
          row < count && selection.IsSelected(SpawnOf(row));
      if (is_selected && first < 0) first = row;
      if (!is_selected && first >= 0) {
        runs.select(sorted_->index(first, 0),
                    sorted_->index(row - 1, SpawnListModel::kColumns - 1));
        first = -1;
      }
    }
    rows.select(runs, QItemSelectionModel::ClearAndSelect);
  }
  // A single selected spawn is also made current and scrolled into view.
  if (const std::optional<int> single = selection.Single()) ShowRow(*single);
  is_syncing_ = false;
}

}  // namespace coord_finder
