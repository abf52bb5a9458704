/*
 * The Pins dock: a read-only table of the pins with their fit residuals, under a label that lists
 * what the fit still lacks. PinsTableModel reads every cell from the PinSet when asked and keeps
 * only the row count. PinsPanel refreshes on each PinSet::Changed, builds its body the first time
 * it is shown, and reports row choices through on_select and double-click or Enter through
 * on_centre.
 */
#include "coord_finder/pin_tools/pins_panel.h"

#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "coord_finder/map_view/pin_set.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

QString Number(double value) { return toolkit::NumberToText(value); }

// Residuals are read at a glance: six significant digits.
QString Short(double value) {
  // Adding 0.0 turns a negative zero into positive zero, so a residual of -0 shows as 0.
  return QLocale::system().toString(value + 0.0, 'g', 6);
}

// Enter on a row centres its pin, as a double-click does.
class PinsTable : public QTableView {
 public:
  using QTableView::QTableView;
  std::function<void(int row)> on_enter;

 protected:
  // Enter or Return on a current row goes to on_enter and is consumed; any other key, or Enter
  // with no current row or no handler, keeps the table's own handling.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid() && on_enter) {
      on_enter(currentIndex().row());
      return;
    }
    QTableView::keyPressEvent(event);
  }
};

}  // namespace

PinsTableModel::PinsTableModel(const PinSet& pins, QObject* parent)
    : QAbstractTableModel(parent), pins_(pins), rows_(pins.Count()) {}

int PinsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int PinsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant PinsTableModel::headerData(int section, Qt::Orientation orientation,
                                    int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const QStringList kHeaders = {
      QStringLiteral("Pin"),        QStringLiteral("Pixels off"),
      QStringLiteral("X residual"), QStringLiteral("Y residual"),
      QStringLiteral("Pixel X"),    QStringLiteral("Pixel Y"),
      QStringLiteral("X"),          QStringLiteral("Y")};
  // A section with no header gives an empty string rather than reading past the list.
  return kHeaders.value(section);
}

QVariant PinsTableModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  // The pins can shrink before Refresh has run, so a row past the current count gives nothing.
  if (!index.isValid() || row >= pins_.Count()) return {};
  const Pin& pin = pins_.Pins()[static_cast<std::size_t>(row)];
  const PinsFit& fit = pins_.Fit();
  // A row shows residuals only when the fit is usable and has a residual for it; otherwise those
  // cells stay blank and the row is never marked off.
  const bool has_residual =
      row < static_cast<int>(fit.residuals.size()) && fit.usable();
  const Residual residual =
      has_residual ? fit.residuals[static_cast<std::size_t>(row)] : Residual{};
  const bool is_off = has_residual && residual.pixels > kSuspectPixels;
  if (role == Qt::ForegroundRole && is_off) return QBrush(QColor(192, 0, 0));
  if (role == Qt::ToolTipRole && is_off) {
    return QStringLiteral(
        "More than 3 pixels from where the fitted view puts "
        "it: a typing mistake, or the wrong spot?");
  }
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The accessible text matches the shown text, so a screen reader reads each cell as drawn.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  switch (index.column()) {
    case kNumber:
      return pin.spawn
                 ? QStringLiteral("%1 (spawn %2)").arg(row + 1).arg(*pin.spawn)
                 : QString::number(row + 1);
    case kPx:
      return PixelText(pin.pixel.x());
    case kPy:
      return PixelText(pin.pixel.y());
    case kX:
      return Number(pin.x);
    case kY:
      return Number(pin.y);
    case kDx:
      return has_residual ? Short(residual.dx) : QString();
    case kDy:
      return has_residual ? Short(residual.dy) : QString();
    case kPixels:
      if (!has_residual) return QString();
      return is_off ? Short(residual.pixels) + QStringLiteral(" \u2190 off")
                    : Short(residual.pixels);
    default:
      return {};
  }
}

void PinsTableModel::Refresh() {
  const int rows = pins_.Count();
  // A changed count needs a reset, because the views still hold the old count in rows_; going from
  // 3 pins to 4, a dataChanged alone would leave the fourth row unseen.
  if (rows != rows_) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
    return;
  }
  // With the count unchanged, every cell is marked changed: moving one pin refits the view and can
  // change every row's residuals.
  if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, kColumns - 1));
}

PinsPanel::PinsPanel(const PinSet& pins, QWidget* parent)
    : QDockWidget(QStringLiteral("Pins"), parent),
      pins_(pins),
      model_(new PinsTableModel(pins, this)) {
  setObjectName(QStringLiteral("PinsPanel"));
  setAccessibleName(QStringLiteral("Pins"));
  connect(&pins_, &PinSet::Changed, this, &PinsPanel::Refresh);
}

void PinsPanel::setVisible(bool visible) {
  // The body is built before the dock first shows, so it never appears empty.
  if (visible) MakeBody();
  QDockWidget::setVisible(visible);
}

void PinsPanel::MakeBody() {
  // problems_ marks the body as built; later shows reuse it.
  if (problems_ != nullptr) return;
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  problems_ = new QLabel(body);
  problems_->setObjectName(QStringLiteral("PinsProblems"));
  problems_->setWordWrap(true);
  problems_->setAccessibleName(QStringLiteral("What the pins lack"));
  auto* table = new PinsTable(body);
  table_ = table;
  table->setObjectName(QStringLiteral("PinsTable"));
  table->setAccessibleName(QStringLiteral("Pins"));
  table->setModel(model_);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the window's next control; the arrows move
  // between its rows.
  table->setTabKeyNavigation(false);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setSectionResizeMode(
      QHeaderView::ResizeToContents);
  layout->addWidget(problems_);
  layout->addWidget(table);
  setWidget(body);

  connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged,
          this, [this](const QModelIndex& current) {
            if (on_select) {
              on_select(current.isValid() ? std::optional<int>(current.row())
                                          : std::nullopt);
            }
          });
  connect(table, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) {
            if (on_centre && index.isValid()) on_centre(index.row());
          });
  table->on_enter = [this](int row) {
    if (on_centre) on_centre(row);
  };
  ShowProblems();
}

void PinsPanel::ShowPin(int i) {
  // Before the body exists there is no table, so choosing a pin is dropped.
  if (table_ != nullptr) table_->setCurrentIndex(model_->index(i, 0));
}

void PinsPanel::Refresh() {
  model_->Refresh();
  ShowProblems();
}

void PinsPanel::ShowProblems() {
  // Nothing to fill until the body is built; MakeBody calls this once it is.
  if (problems_ == nullptr) return;
  // Before a picture, what the fit lacks says nothing a user can act on.
  const QStringList lines =
      pins_.Picture().isEmpty()
          ? QStringList{QString::fromUtf8(
                "No picture to pin yet: choose File > New Map View\u2026 or "
                "File > Load Map View.")}
          : QStringList(pins_.Fit().problems.begin(),
                        pins_.Fit().problems.end());
  problems_->setText(lines.join(QLatin1Char('\n')));
  // With no lines the label is hidden rather than left as an empty gap above the table.
  problems_->setVisible(!lines.isEmpty());
}

}  // namespace coord_finder
