#pragma once

#include <QAbstractTableModel>
#include <QDockWidget>
#include <functional>
#include <optional>

class QLabel;
class QTableView;

namespace coord_finder {

class PinSet;

// The pins as a table: per pin its number, once the view is fitted its
// distance in picture pixels, marked where it is more than 3 pixels, and
// its residual (given minus fitted, world units), then its place on the
// picture in picture pixels and its world X and Y. What tells a pin that
// is off comes first, in view in a dock of any width.
class PinsTableModel : public QAbstractTableModel {
 public:
  enum Column { kNumber, kPixels, kDx, kDy, kPx, kPy, kX, kY, kColumns };

  explicit PinsTableModel(const PinSet& pins, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role) const override;

  // The pins or their fit changed.
  void Refresh();

 private:
  const PinSet& pins_;
  int rows_ = 0;
};

// The "Pins" dock: a line saying what the fit still lacks, or why it
// cannot be used, over the table of pins. Choosing a row shows its pin; a
// double-click (or Enter) centres the picture on it. What it shows is made
// when it is first shown: a panel never opened costs the start nothing.
class PinsPanel : public QDockWidget {
 public:
  PinsPanel(const PinSet& pins, QWidget* parent);

  std::function<void(std::optional<int> pin)> on_select;
  std::function<void(int pin)> on_centre;

  void setVisible(bool visible) override;
  // Makes pin i's row the current one, where the table is made.
  void ShowPin(int i);

 private:
  void MakeBody();
  void Refresh();
  void ShowProblems();

  const PinSet& pins_;
  PinsTableModel* model_;
  QLabel* problems_ = nullptr;
  QTableView* table_ = nullptr;
};

}  // namespace coord_finder
