/*
 * Shows a source item model as a grid of chosen columns, with an optional band row above the
 * titles and a summary footer below. GridModel maps each grid column to a source column by folded
 * field name and forwards the source's reset, row and data signals; GridDelegate paints cells in
 * the style DataGrid::styleFor and its hook choose. When bound to a DataSource the grid wraps it
 * in a DataSetModel and keeps the view's current row and the dataset's record in step both ways,
 * the following flag stopping the echo. Widths come from the design, the user's drags and, when
 * fillsWidth_ is set, fitColumns; the fitting flag tells the grid's own width changes from the
 * user's.
 */
#include "platform/ui/data_grid.h"

#include "platform/i18n/toolkit_localizer.h"
#include "platform/ui/display_format.h"
#include "platform/ui/guard.h"

#include "platform/db/dataset_model.h"
#include "platform/db/query.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QtMath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace zavik::ui {

namespace {

// Field names match trimmed and upper-cased, so " amount" and "AMOUNT" are the same field.
QString foldedName(const QString& name) { return name.trimmed().toUpper(); }

// Six pixels over the font's line height; rows and the footer use the content font, the band strip
// the band font.
int rowHeightFor(const QFont& font) { return QFontMetrics(font).height() + 6; }

// A column widened to show its longest text never grows past this.
constexpr int kMaxFittedWidth = 420;
// Nor does a column give of its room below this.
constexpr int kMinFittedWidth = 40;

// Used when the source is not a DataSetModel: the type of a sample value decides numeric
// alignment, so a string holding digits is not numeric.
bool isNumericValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
  }
}

}  // namespace

QFont GridStyle::defaultFont(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  return font;
}

// ---------------------------------------------------------------------------------------
// The grid's columns over the dataset's model: column i of the grid shows the field of
// grid column i, formatted as that column says.
class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(DataGrid& grid) : grid_(grid) {}

  // Grid rows are source rows one to one; with no source the grid is empty.
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid() || !grid_.source_) return 0;
    return grid_.source_->rowCount();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    // The columns are the grid's own, whatever the source has; a grid column whose field the
    // source lacks shows empty cells.
    return parent.isValid() ? 0 : int(grid_.columns_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !grid_.source_) return {};
    const GridColumn& column = grid_.columns_.at(index.column());
    // The source's edit value decides the box: exactly 1 is checked, anything else (0, null, 2)
    // unchecked.
    if (column.checkBox && role == Qt::CheckStateRole)
      return sourceData(index, Qt::EditRole).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    switch (role) {
      // Check box cells return no display text, so only the box is drawn.
      case Qt::DisplayRole: return column.checkBox ? QVariant() : QVariant(grid_.cellText(index.row(), index.column()));
      case Qt::EditRole: return sourceData(index, Qt::EditRole);
      case Qt::TextAlignmentRole: return QVariant::fromValue(grid_.effectiveAlignment(index.column()));
      case Qt::ToolTipRole: return {};
      default: return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Vertical headers and sections out of range give nothing; kFieldNameRole exposes the field
    // name, the same role sourceColumnOf looks for in a source's headers.
    if (orientation != Qt::Horizontal || section < 0 || section >= grid_.columns_.size()) return {};
    const GridColumn& column = grid_.columns_.at(section);
    if (role == Qt::DisplayRole) return column.caption;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.headerAlignment);
    if (role == kFieldNameRole) return column.fieldName;
    return {};
  }

  // No cell is edited in place; check box cells are user-checkable, and that change arrives
  // through setData.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.columns_.at(index.column()).checkBox) flags |= Qt::ItemIsUserCheckable;
    return flags;
  }

  // Only the check boxes are written from the grid; every other cell is read-only.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || !index.isValid() || !grid_.columns_.at(index.column()).checkBox) return false;
    // toggleCheck returns false when the write is refused, and the view then keeps the old state.
    return grid_.toggleCheck(index.row(), index.column(), value.toInt() == Qt::Checked);
  }

  QVariant sourceData(const QModelIndex& index, int role) const {
    // A grid column whose field the source lacks, or an index beyond the mapping, gives -1 and
    // reads as an invalid value.
    const int sourceColumn = sourceColumns_.value(index.column(), -1);
    if (sourceColumn < 0) return {};
    return grid_.source_->index(index.row(), sourceColumn).data(role);
  }

  // Rebuilt on any change of the grid's columns or of the source's columns.
  void remap() {
    sourceColumns_.clear();
    // One entry per grid column, in order, so the mapping's index equals the grid column.
    for (const GridColumn& column : grid_.columns_) sourceColumns_.append(grid_.sourceColumnOf(column.fieldName));
  }

  void reset(const std::function<void()>& change) {
    // The change runs between begin and end of the reset, and the mapping is rebuilt before views
    // read again, so no view sees columns_ or source_ changed without a reset around it.
    beginResetModel();
    change();
    remap();
    endResetModel();
  }

  // Forwarding of the source's notifications, row numbers unchanged.
  void sourceAboutToBeReset() { beginResetModel(); }
  void sourceReset(const std::function<void()>& forgetColumns) {
    // The source's columns may differ after its reset, so the name cache is dropped before the
    // mapping is rebuilt.
    forgetColumns();
    remap();
    endResetModel();
  }
  // Row numbers pass through unchanged because grid rows are source rows by number.
  void sourceRowsAboutToBeInserted(int first, int last) { beginInsertRows({}, first, last); }
  void sourceRowsInserted() { endInsertRows(); }
  void sourceRowsAboutToBeRemoved(int first, int last) { beginRemoveRows({}, first, last); }
  void sourceRowsRemoved() { endRemoveRows(); }
  void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (columns().isEmpty()) return;
    // A change in any source column repaints every grid column of the changed rows; with no grid
    // columns there is no valid index to report.
    Q_EMIT dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), int(grid_.columns_.size()) - 1));
  }

 private:
  const QList<GridColumn>& columns() const { return grid_.columns_; }

  DataGrid& grid_;
  QList<int> sourceColumns_;
};

// Paints each cell with the style the grid (and its hook) chose.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(DataGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // If the hook throws after changing style in part, the fallback computes the style again with
    // the hook off, so no half-applied change is painted.
    CellStyle style;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // A failing hook is reported once per paint of the cell; the cell keeps the plain look.
    if (!runGuarded([&] { style = grid_.styleFor(index.row(), index.column(), selected); }))
      style = grid_.styleFor(index.row(), index.column(), selected, false);
    const bool checkBox = grid_.column(index.column()).checkBox;
    const QString text = checkBox ? QString() : grid_.cellText(index.row(), index.column());
    // Check boxes, and texts of several lines the style lays out line by line.
    if (checkBox || text.contains(u'\n')) {
      paintWithStyle(painter, option, index, style);
      return;
    }
    // The selection look comes only from the style's background and text colour; this path draws
    // no selection state of its own.
    painter->fillRect(option.rect, style.background);
    paintText(painter, option, style, text, grid_.effectiveAlignment(index.column()));
  }

 private:
  // Text cells are shaped once here; the style's item path shapes each text three times
  // (its size, its layout, its elision), which was most of the cost of showing a page.
  static void paintText(QPainter* painter, const QStyleOptionViewItem& option, const CellStyle& style,
                        const QString& text, Qt::Alignment alignment) {
    // Text is inset by the style's horizontal focus-frame margin plus one pixel on each side; an
    // empty text or a cell narrower than the insets draws nothing.
    if (text.isEmpty()) return;
    const QWidget* widget = option.widget;
    const QStyle* qstyle = widget ? widget->style() : QApplication::style();
    const int margin = qstyle->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    if (area.width() <= 0) return;
    painter->save();
    painter->setFont(style.font);
    painter->setPen(style.text);
    // The clip keeps text inside the cell, and save/restore keep font, pen and clip from reaching
    // later cells.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTextDirection(option.direction);
    // Laid out once as a single unwrapped line at the cell width; its natural width tells whether
    // the text fits.
    QTextLayout layout(text, style.font, painter->device());
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(area.width());
    layout.endLayout();
    // Fitting text is drawn from the layout at the aligned position; text that overflows is elided
    // at the right by the font metrics and drawn by drawText instead.
    if (line.naturalTextWidth() <= area.width()) {
      const QSize size(qCeil(line.naturalTextWidth()), qCeil(line.height()));
      layout.draw(painter, QStyle::alignedRect(option.direction, alignment, size, area).topLeft());
    } else {
      const QString elided = QFontMetrics(style.font, painter->device()).elidedText(text, Qt::ElideRight, area.width());
      // visualAlignment turns leading and trailing alignment into left and right for the text
      // direction.
      painter->drawText(area, int(QStyle::visualAlignment(option.direction, alignment)) | Qt::TextSingleLine, elided);
    }
    painter->restore();
  }

  void paintWithStyle(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const CellStyle& style) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Selection and focus states are removed so the style draws no highlight of its own;
    // CellStyle's colours stand in for it.
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.backgroundBrush = style.background;
    cell.font = style.font;
    cell.palette.setColor(QPalette::Text, style.text);
    cell.palette.setColor(QPalette::WindowText, style.text);
    const QWidget* widget = option.widget;
    QStyle* qstyle = widget ? widget->style() : QApplication::style();
    qstyle->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  }

  const DataGrid& grid_;
};

// A table view that says so when it has no rows.
class GridView : public QTableView {
 public:
  using QTableView::QTableView;
  // Called after each resize so the columns are fitted again to the new width.
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QTableView::resizeEvent(event);
    if (onResize) onResize();
  }

  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    // The empty-grid text is painted over the viewport only when there is no model or it has no
    // row.
    if (model() && model()->rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QString text = i18n::ToolkitLocalizer::instance().text(i18n::toolkit_text::kGridNoData);
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
  }
};

// The band row above the column titles.
class BandHeader : public QWidget {
 public:
  BandHeader(DataGrid& grid) : QWidget(&grid), grid_(grid) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(grid_.gridStyle().bandFont);
    for (int b = 0; b < grid_.bandCount(); ++b) {
      // bandRect is in grid coordinates, so this strip's position is subtracted; an empty rect
      // means the band's columns are hidden or scrolled out.
      const QRect area = grid_.bandRect(b).translated(-pos());
      if (area.isEmpty()) continue;
      // A band without a valid colour of its own takes the style's band header colour.
      const QColor background =
          grid_.band(b).background.isValid() ? grid_.band(b).background : grid_.gridStyle().bandHeader;
      painter.fillRect(area, background);
      painter.setPen(palette().color(QPalette::Mid));
      painter.drawRect(area.adjusted(0, 0, -1, -1));
      painter.setPen(grid_.gridStyle().text);
      painter.drawText(area, Qt::AlignCenter, grid_.band(b).caption);
    }
  }

 private:
  DataGrid& grid_;
};

// The summary row under the rows.
class GridFooter : public QWidget {
 public:
  GridFooter(DataGrid& grid) : QWidget(&grid), grid_(grid) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), grid_.gridStyle().footer);
    painter.setFont(grid_.gridStyle().contentFont);
    painter.setPen(grid_.gridStyle().text);
    for (int c = 0; c < grid_.columnCount(); ++c) {
      if (grid_.column(c).footerSummary == SummaryKind::None) continue;
      // Each summary is drawn under its column's visible title, inset three pixels each side and
      // aligned like the column's cells.
      const QRect area = grid_.footerRect(c).translated(-pos()).adjusted(3, 0, -3, 0);
      if (!area.isEmpty())
        painter.drawText(area, int(grid_.effectiveAlignment(c)), grid_.footerText(c));
    }
  }

 private:
  DataGrid& grid_;
};

class DataGrid::Parts {
 public:
  // The three widgets are children of the grid, so Qt would delete them with it; the grid's
  // destructor deletes them earlier itself.
  explicit Parts(DataGrid& grid)
      : model(grid), view(new GridView(&grid)), bands(new BandHeader(grid)), footer(new GridFooter(grid)) {}

  GridModel model;
  GridView* view;
  BandHeader* bands;
  GridFooter* footer;
  // Connections to the current source, dropped when the source changes and when the grid is
  // destroyed.
  QList<QMetaObject::Connection> sourceConnections;
  mutable QHash<QString, int> sourceColumns;  // folded field name -> source column
  // Cleared whenever the source or its columns may have changed; sourceColumnOf rebuilds the map
  // on its next call.
  mutable bool sourceColumnsKnown = false;
  // Set by recomputeFooter; footerValue then recomputes every summary at once.
  mutable bool footerStale = true;
  std::unique_ptr<db::DataSetModel> dataSetModel;
  // Guarded, so a deleted DataSource reads as null in dataSource().
  QPointer<db::DataSource> dataSource;
  bool following = false;  // the grid is moving to the dataset's record, not the reverse
  bool fitting = false;    // the grid itself is setting column widths
  // At most one fit is queued; scheduleFit folds any number of changes into one fitColumns on a
  // later turn of the event loop.
  bool fitQueued = false;
  QHash<int, int> userWidths;  // column -> width the user dragged it to
};

// ---------------------------------------------------------------------------------------

QVariant GridCell::value(const QString& fieldName) const {
  // With an active dataset the value comes from the query by field name and row, so a field no
  // grid column shows can be read too.
  if (const db::Query* query = grid_.dataSet()) {
    const db::Field* field = query->FindField(fieldName);
    return field ? query->ValueAt(row_, field->Index()) : QVariant();
  }
  const int column = grid_.sourceColumnOf(fieldName);
  // An unknown field or a missing source gives an invalid value.
  if (column < 0 || !grid_.source_) return {};
  return grid_.source_->index(row_, column).data(Qt::EditRole);
}

QString GridCell::displayText(const QString& fieldName) const {
  if (const db::Query* query = grid_.dataSet()) {
    const db::Field* field = query->FindField(fieldName);
    // The field formats its raw value itself, so this text follows the field's display settings,
    // not the grid column's displayFormat.
    return field ? field->DisplayTextOf(query->ValueAt(row_, field->Index())) : QString();
  }
  const int column = grid_.sourceColumnOf(fieldName);
  if (column < 0 || !grid_.source_) return {};
  return grid_.source_->index(row_, column).data(Qt::DisplayRole).toString();
}

DataGrid::DataGrid(QWidget* parent) : QWidget(parent), parts_(std::make_unique<Parts>(*this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(parts_->bands);
  layout->addWidget(parts_->view, 1);
  layout->addWidget(parts_->footer);

  QTableView* view = parts_->view;
  view->setModel(&parts_->model);
  // The delegate is a child of the view and is deleted with it.
  view->setItemDelegate(new GridDelegate(*this, view));
  // Nothing is edited in place; check boxes still toggle through the model's setData.
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setWordWrap(false);
  view->setShowGrid(true);
  view->verticalHeader()->hide();
  // Rows have a fixed height, set from the content font in setGridStyle.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->horizontalHeader()->setSectionsClickable(true);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setSortIndicatorShown(false);

  QHeaderView* header = view->horizontalHeader();
  // The band and footer strips are painted from the header's section positions, so any resize,
  // move, geometry change or horizontal scroll repaints them.
  auto repaintStrips = [this] {
    parts_->bands->update();
    parts_->footer->update();
  };
  connect(header, &QHeaderView::sectionResized, this, repaintStrips);
  // A width the grid did not set itself is the user's (a drag, a double click on the edge)
  // and is kept from then on.
  connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int newSize) {
    // Widths set while fitting is on, zero widths and hidden columns are not recorded; a recorded
    // width triggers a refit of the other columns.
    if (parts_->fitting || logical < 0 || logical >= columns_.size() || newSize <= 0) return;
    if (parts_->view->isColumnHidden(logical)) return;
    parts_->userWidths.insert(logical, newSize);
    scheduleFit();
  });
  parts_->view->onResize = [this] { scheduleFit(); };
  connect(header, &QHeaderView::sectionMoved, this, repaintStrips);
  connect(header, &QHeaderView::geometriesChanged, this, repaintStrips);
  connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintStrips);
  connect(header, &QHeaderView::sectionClicked, this, [this](int section) { Q_EMIT titleClicked(section); });
  connect(view, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { Q_EMIT cellDoubleClicked(index.row(), index.column()); });
  connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // Only a move made in the grid (following false) moves the dataset; a move made to follow the
    // dataset only emits the signal.
    const int row = current.isValid() ? current.row() : -1;
    if (!parts_->following) moveDataSet(row);
    Q_EMIT currentRowChanged(row);
  });

  // Applies the default style to the view and sizes the strips before any column exists.
  setGridStyle(style_);
  refreshDecorations();
}

DataGrid::~DataGrid() {
  // Source connections are dropped first so no source signal reaches a grid being destroyed.
  for (const auto& connection : parts_->sourceConnections) disconnect(connection);
  // The children go first: closing them still signals this grid, whose parts must exist.
  delete parts_->view;
  delete parts_->bands;
  delete parts_->footer;
}

QTableView* DataGrid::view() const { return parts_->view; }

void DataGrid::setDataSource(db::DataSource* source) {
  // The old DataSetModel is kept until this method returns, so it still exists while setModel
  // disconnects from it and resets the view.
  auto previous = std::move(parts_->dataSetModel);
  parts_->dataSource = source;
  if (!source) {
    setModel(nullptr);
    return;
  }
  parts_->dataSetModel = std::make_unique<db::DataSetModel>(source);
  // The grid follows the dataset's later moves, and is placed at once on the record the dataset is
  // on now.
  connect(parts_->dataSetModel.get(), &db::DataSetModel::currentRowChanged, this, [this](int row) { followDataSet(row); });
  setModel(parts_->dataSetModel.get());
  followDataSet(parts_->dataSetModel->currentRow());
}

db::DataSource* DataGrid::dataSource() const {
  // Only while the grid still shows this DataSetModel; after setModel with any other model the
  // grid has no data source.
  return parts_->dataSetModel && source_ == parts_->dataSetModel.get() ? parts_->dataSource.data() : nullptr;
}

db::Query* DataGrid::dataSet() const {
  const db::DataSource* source = dataSource();
  db::Query* query = source ? source->DataSet() : nullptr;
  // An inactive query counts as none, so callers fall back to the plain model.
  return query && query->Active() ? query : nullptr;
}

void DataGrid::followDataSet(int row) {
  // Nothing happens when the grid is already on that row, which also ends the echo of a move the
  // grid made itself.
  if (row == currentRow()) return;
  parts_->following = true;
  // setCurrentRow emits currentRowChanged; following keeps that handler from moving the dataset
  // back.
  setCurrentRow(row);
  parts_->following = false;
}

void DataGrid::moveDataSet(int row) {
  db::Query* query = dataSet();
  // Without an active dataset, or with no row chosen, the dataset stays where it is.
  if (!query || row < 0) return;
  // The step is relative: with the dataset on row 3 and row 7 chosen, MoveBy(4) is called.
  const int current = parts_->dataSetModel->currentRow();
  if (row == current) return;
  // Moving may post a pending record and runs the dataset's scroll events: any of it can
  // fail, and the grid then goes back to the record the dataset stayed on.
  if (!runGuarded([&] { query->MoveBy(row - current); })) followDataSet(parts_->dataSetModel->currentRow());
}

void DataGrid::setModel(QAbstractItemModel* model) {
  // The old source's connections go first, so its signals no longer reach this grid.
  for (const auto& connection : parts_->sourceConnections) disconnect(connection);
  parts_->sourceConnections.clear();
  // source_ changes inside the reset, and the field-name cache is marked unknown so the new
  // model's names are read.
  parts_->model.reset([&] {
    source_ = model;
    parts_->sourceColumnsKnown = false;
  });
  // Footer values belong to the old source, so they are marked stale even when no model follows.
  recomputeFooter();
  if (!model) return;

  GridModel* forward = &parts_->model;
  auto forgetColumns = [this] { parts_->sourceColumnsKnown = false; };
  // A change that can add, remove, move or rename source columns resets the whole grid model and
  // remaps; layoutChanged and rowsMoved take the same path because grid rows mirror source rows by
  // number.
  auto columnsChanged = [this, forward, forgetColumns] {
    forward->reset(forgetColumns);
    recomputeFooter();
  };
  auto& c = parts_->sourceConnections;
  c << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [forward] { forward->sourceAboutToBeReset(); });
  // After a source reset the columns are remapped, the footer recomputed and widths refitted to
  // the new content.
  c << connect(model, &QAbstractItemModel::modelReset, this, [this, forward, forgetColumns] {
         forward->sourceReset(forgetColumns);
         recomputeFooter();
         scheduleFit();
       });
  c << connect(model, &QAbstractItemModel::headerDataChanged, this, columnsChanged);
  c << connect(model, &QAbstractItemModel::columnsInserted, this, columnsChanged);
  c << connect(model, &QAbstractItemModel::columnsRemoved, this, columnsChanged);
  c << connect(model, &QAbstractItemModel::columnsMoved, this, columnsChanged);
  c << connect(model, &QAbstractItemModel::layoutChanged, this, columnsChanged);
  c << connect(model, &QAbstractItemModel::rowsMoved, this, columnsChanged);
  c << connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
               [forward](const QModelIndex&, int first, int last) { forward->sourceRowsAboutToBeInserted(first, last); });
  c << connect(model, &QAbstractItemModel::rowsInserted, this, [this, forward] {
         forward->sourceRowsInserted();
         recomputeFooter();
         scheduleFit();
       });
  c << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
               [forward](const QModelIndex&, int first, int last) { forward->sourceRowsAboutToBeRemoved(first, last); });
  c << connect(model, &QAbstractItemModel::rowsRemoved, this, [this, forward] {
         forward->sourceRowsRemoved();
         recomputeFooter();
       });
  c << connect(model, &QAbstractItemModel::dataChanged, this,
               [this, forward](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                 forward->sourceDataChanged(topLeft, bottomRight);
                 recomputeFooter();
               });
  // A destroyed model detaches the grid, leaving it with no source.
  c << connect(model, &QObject::destroyed, this, [this] { setModel(nullptr); });
}

int DataGrid::sourceColumnOf(const QString& fieldName) const {
  if (!source_) return -1;
  if (!parts_->sourceColumnsKnown) {
    parts_->sourceColumns.clear();
    const auto* dataSetModel = qobject_cast<const db::DataSetModel*>(source_.data());
    // Columns are read from last to first, so among equal names the lowest column is inserted last
    // and is kept.
    for (int c = source_->columnCount() - 1; c >= 0; --c) {
      // The name comes from the DataSetModel's field when there is one, else from the source's
      // kFieldNameRole header, else from its display header, so a plain model can be matched by
      // its caption.
      QVariant name = source_->headerData(c, Qt::Horizontal, kFieldNameRole);
      if (dataSetModel && dataSetModel->fieldAt(c)) name = dataSetModel->fieldAt(c)->FieldName();
      if (!name.isValid()) name = source_->headerData(c, Qt::Horizontal, Qt::DisplayRole);
      parts_->sourceColumns.insert(foldedName(name.toString()), c);  // the first of equal names wins
    }
    parts_->sourceColumnsKnown = true;
  }
  // An unknown name gives -1.
  return parts_->sourceColumns.value(foldedName(fieldName), -1);
}

QRect DataGrid::titleRect(int column) const {
  QHeaderView* header = parts_->view->horizontalHeader();
  if (column < 0 || column >= columns_.size() || header->isSectionHidden(column)) return {};
  // Section positions are relative to the header's viewport, so the title is mapped into grid
  // coordinates and clipped to the visible part of the header; hidden or out-of-range columns give
  // an empty rect.
  const QPoint origin = header->mapTo(this, QPoint(0, 0));
  const QRect visible(origin, header->viewport()->size());
  const QRect title(origin.x() + header->sectionViewportPosition(column), origin.y(), header->sectionSize(column),
                    header->height());
  return title.intersected(visible);
}

// A band spans the united visible titles of its columns, at the band strip's height; it is empty
// when all of them are hidden or scrolled away, or the strip is hidden.
QRect DataGrid::bandRect(int band) const {
  QRect area;
  for (int c = 0; c < columns_.size(); ++c)
    if (columns_.at(c).band == band) area = area.united(titleRect(c));
  if (area.isEmpty() || parts_->bands->isHidden()) return {};
  return QRect(area.left(), parts_->bands->y(), area.width(), parts_->bands->height());
}

// Follows its column's visible title horizontally, at the footer's height.
QRect DataGrid::footerRect(int column) const {
  const QRect title = titleRect(column);
  if (title.isEmpty() || parts_->footer->isHidden()) return {};
  return QRect(title.left(), parts_->footer->y(), title.width(), parts_->footer->height());
}

// GridColumn::band refers to a band by the index returned here.
int DataGrid::addBand(const GridBand& band) {
  bands_.append(band);
  refreshDecorations();
  return int(bands_.size()) - 1;
}

int DataGrid::addColumn(const GridColumn& column) {
  // The column is appended inside a model reset; rebuildColumns then reapplies width and
  // visibility to every column and drops all user widths.
  parts_->model.reset([&] { columns_.append(column); });
  rebuildColumns();
  return int(columns_.size()) - 1;
}

void DataGrid::clearColumns() {
  parts_->model.reset([&] {
    columns_.clear();
    // The bands go with the columns.
    bands_.clear();
  });
  rebuildColumns();
}

// The first grid column showing the field, compared folded, or -1.
int DataGrid::columnOfField(const QString& fieldName) const {
  for (int c = 0; c < columns_.size(); ++c)
    if (foldedName(columns_.at(c).fieldName) == foldedName(fieldName)) return c;
  return -1;
}

// Hiding with fitting on keeps the sectionResized it causes from being taken as a user width; then
// bands, footer and fit follow.
void DataGrid::setColumnVisible(int column, bool visible) {
  columns_[column].visible = visible;
  parts_->fitting = true;
  parts_->view->setColumnHidden(column, !visible);
  parts_->fitting = false;
  refreshDecorations();
  scheduleFit();
}

void DataGrid::setColumnCaption(int column, const QString& caption) {
  columns_[column].caption = caption;
  // Emitted through the grid model so the header repaints the caption without a reset.
  Q_EMIT parts_->model.headerDataChanged(Qt::Horizontal, column, column);
}

void DataGrid::setColumnWidth(int column, int width) {
  columns_[column].width = width;
  // A width set by code replaces any user width of the column; a fit may still change it while the
  // grid fills its width.
  parts_->userWidths.remove(column);
  parts_->fitting = true;
  parts_->view->setColumnWidth(column, width);
  parts_->fitting = false;
  scheduleFit();
}

// Turning filling off puts back each column's user width, or else its designed width, undoing the
// fit.
void DataGrid::setFillsWidth(bool fills) {
  fillsWidth_ = fills;
  if (fills) {
    scheduleFit();
    return;
  }
  parts_->fitting = true;
  for (int c = 0; c < columns_.size(); ++c)
    parts_->view->setColumnWidth(c, parts_->userWidths.value(c, columns_.at(c).width));
  parts_->fitting = false;
}

// The width before fitting: the user's when he dragged it, else the design's.
int DataGrid::chosenWidth(int column) const { return parts_->userWidths.value(column, columns_.at(column).width); }

// With a DataSetModel the field's type decides; with another model the first row's value does, so
// a plain model without rows counts as non-numeric.
bool DataGrid::isNumericColumn(int column) const {
  const int sourceColumn = sourceColumnOf(columns_.at(column).fieldName);
  if (sourceColumn < 0) return false;
  if (const auto* dataSetModel = qobject_cast<const db::DataSetModel*>(source_.data())) {
    const db::Field* field = dataSetModel->fieldAt(sourceColumn);
    return field && (field->GetDataType() == db::DataType::Float || field->GetDataType() == db::DataType::Integer);
  }
  return source_->rowCount() > 0 && isNumericValue(source_->index(0, sourceColumn).data(Qt::EditRole));
}

Qt::Alignment DataGrid::effectiveAlignment(int column) const {
  Qt::Alignment alignment = columns_.at(column).alignment;
  // Only a missing direction is filled in: numeric columns go right, others left, and vertical
  // centring is added when no vertical flag was given, so AlignTop on a numeric column becomes
  // AlignTop | AlignRight.
  if (!(alignment & Qt::AlignHorizontal_Mask)) alignment |= isNumericColumn(column) ? Qt::AlignRight : Qt::AlignLeft;
  if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignVCenter;
  return alignment;
}

bool DataGrid::toggleCheck(int row, int column, bool checked) {
  const QString fieldName = columns_.at(column).fieldName;
  bool written = false;
  runGuarded([&] {
    if (db::Query* query = dataSet()) {
      // The dataset must be on the row before its field is edited; when the move is refused
      // nothing is written.
      moveDataSet(row);
      if (parts_->dataSetModel->currentRow() != row) return;  // the dataset refused to move
      db::Field* field = query->FieldByName(fieldName);
      // Edit, set and post in one go store the check as 1 or 0 at once; any failure among them is
      // caught by runGuarded and leaves written false.
      query->Edit();
      field->SetValue(checked ? 1 : 0);
      query->Post();
      written = true;
    } else if (source_) {
      const int sourceColumn = sourceColumnOf(fieldName);
      // Without a dataset the source model's setData decides, with the same 1 and 0 values.
      written = sourceColumn >= 0 && source_->setData(source_->index(row, sourceColumn), checked ? 1 : 0, Qt::EditRole);
    }
  });
  // The signal is emitted only for a write that succeeded.
  if (written) Q_EMIT checkBoxToggled(row, column);
  return written;
}

QRect DataGrid::cellRect(int row, int column) const {
  // Out-of-range rows or columns give an empty rect; otherwise the view's rect for the cell, in
  // viewport coordinates.
  if (row < 0 || row >= rowCount() || column < 0 || column >= columns_.size()) return {};
  return parts_->view->visualRect(parts_->model.index(row, column));
}

void DataGrid::scheduleFit() {
  // Nothing is queued when the grid does not fill its width or a fit is already pending.
  if (!fillsWidth_ || parts_->fitQueued) return;
  parts_->fitQueued = true;
  // The zero timer runs the fit after the current events; with the grid as context it does not
  // fire once the grid is gone.
  QTimer::singleShot(0, this, [this] {
    parts_->fitQueued = false;
    fitColumns();
  });
}

// Designed widths first; then text that would be cut gets room, up to what its longest
// shown value needs; what is left is shared in proportion to the widths. Columns the user
// sized keep his width; when they are all his, the last one takes what is left.
void DataGrid::fitColumns() {
  QTableView* view = parts_->view;
  // The target is the viewport width less one pixel; an empty viewport or no columns leave the
  // widths alone.
  const int available = view->viewport()->width() - 1;
  if (!fillsWidth_ || available <= 0 || columns_.isEmpty()) return;
  const QFontMetrics titleMetrics(view->horizontalHeader()->font());
  QList<int> shown;
  QHash<int, int> width, need;
  int total = 0;
  for (int c = 0; c < columns_.size(); ++c) {
    if (view->isColumnHidden(c)) continue;
    shown << c;
    // A user-sized column keeps its width and gets no need, so it neither grows for its text nor
    // gives of its room.
    if (parts_->userWidths.contains(c)) {
      width[c] = parts_->userWidths.value(c);
    } else {
      width[c] = columns_.at(c).width;
      // A column needs the larger of its caption plus 20 pixels and the view's size hint for its
      // cells, capped at kMaxFittedWidth; a check box column needs only its caption.
      const int title = titleMetrics.horizontalAdvance(columns_.at(c).caption) + 20;
      const int content = columns_.at(c).checkBox ? 0 : static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c);
      need[c] = std::min(kMaxFittedWidth, std::max(title, content));
    }
    total += width[c];
  }
  if (shown.isEmpty()) return;
  int room = available - total;
  // Text cut beside a column wider than anything it shows: the wide one gives of its room.
  int stillMissing = 0, spare = 0;
  for (auto it = need.cbegin(); it != need.cend(); ++it) {
    stillMissing += std::max(0, it.value() - width[it.key()]);
    spare += std::max(0, width[it.key()] - std::max(it.value(), kMinFittedWidth));
  }
  // Free room already covers part of what is missing, so only the rest is taken from wide columns.
  stillMissing -= std::max(0, room);
  if (stillMissing > 0 && spare > 0) {
    const int moved = std::min(stillMissing, spare);
    for (auto it = need.cbegin(); it != need.cend(); ++it) {
      const int extra = std::max(0, width[it.key()] - std::max(it.value(), kMinFittedWidth));
      // Each wide column gives in proportion to its spare; qint64 keeps the product from
      // overflowing, and the rounding down stays with the room.
      width[it.key()] -= int(qint64(moved) * extra / spare);
    }
    room = available - std::accumulate(shown.cbegin(), shown.cend(), 0, [&](int sum, int c) { return sum + width[c]; });
  }
  // With room left, columns whose text is still cut get it first, in proportion to what each lacks
  // and never more than that; with no room nothing grows and the columns may be wider than the
  // viewport.
  if (room > 0) {
    int deficit = 0;
    for (auto it = need.cbegin(); it != need.cend(); ++it) deficit += std::max(0, it.value() - width[it.key()]);
    if (deficit > 0) {
      const int given = std::min(room, deficit);
      int handed = 0;
      for (auto it = need.cbegin(); it != need.cend(); ++it) {
        const int missing = std::max(0, it.value() - width[it.key()]);
        const int share = int(qint64(given) * missing / deficit);
        width[it.key()] += share;
        handed += share;
      }
      room -= handed;
    }
    // What remains is shared among shown columns that are neither user-sized nor check boxes, in
    // proportion to their widths.
    QList<int> growing;
    int growingTotal = 0;
    for (int c : shown)
      if (!parts_->userWidths.contains(c) && !columns_.at(c).checkBox) {
        growing << c;
        growingTotal += width[c];
      }
    // When every shown column is user-sized or a check box, the last shown column takes all the
    // rest.
    if (growing.isEmpty()) {
      growing << shown.last();
      growingTotal = width[shown.last()];
    }
    int handed = 0;
    for (int c : growing) {
      // With a total width of zero the room is shared evenly instead.
      const int share = growingTotal > 0 ? int(qint64(room) * width[c] / growingTotal) : room / int(growing.size());
      width[c] += share;
      handed += share;
    }
    width[growing.last()] += room - handed;  // the rounding
  }
  // Widths are set with fitting on, so the sectionResized they cause is not taken as the user's;
  // unchanged columns are not touched.
  parts_->fitting = true;
  for (int c : shown)
    if (view->columnWidth(c) != width[c]) view->setColumnWidth(c, width[c]);
  parts_->fitting = false;
}

// A change of summary can show or hide the footer strip, so the decorations are refreshed too.
void DataGrid::setFooterSummary(int column, SummaryKind kind, const QString& format) {
  columns_[column].footerSummary = kind;
  columns_[column].footerFormat = format;
  recomputeFooter();
  refreshDecorations();
}

void DataGrid::setGridStyle(const GridStyle& style) {
  style_ = style;
  QTableView* view = parts_->view;
  view->setFont(style_.contentFont);
  // Row height follows the content font.
  view->verticalHeader()->setDefaultSectionSize(rowHeightFor(style_.contentFont));
  // Only the section's background, border and padding are set here; the header keeps its own font,
  // which fitColumns measures captions with.
  view->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid palette(mid); padding: 2px; }")
          .arg(style_.columnHeader.name()));
  refreshDecorations();
  view->viewport()->update();
}

void DataGrid::setDrawCellHook(DrawCellHook hook) {
  drawCellHook_ = std::move(hook);
  parts_->view->viewport()->update();
}

// The grid model's rows, which are the source's rows, or 0 without a source.
int DataGrid::rowCount() const { return parts_->model.rowCount(); }

int DataGrid::currentRow() const {
  const QModelIndex current = parts_->view->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row) {
  // An invalid row, or a grid without columns, clears the current index, so currentRow becomes -1.
  if (row < 0 || row >= rowCount() || columns_.isEmpty()) {
    parts_->view->setCurrentIndex({});
    return;
  }
  // The focused column is kept while the row changes, column 0 when there is none, and the whole
  // row is selected.
  const int column = std::max(0, focusedColumn());
  parts_->view->selectionModel()->setCurrentIndex(parts_->model.index(row, column),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int DataGrid::focusedColumn() const {
  const QModelIndex current = parts_->view->currentIndex();
  return current.isValid() ? current.column() : -1;
}

QString DataGrid::cellText(int row, int column) const {
  const GridColumn& gridColumn = columns_.at(column);
  const QModelIndex index = parts_->model.index(row, column);
  // Without a display format the source's own display text is shown; with one the raw edit value
  // goes through formatValue.
  if (gridColumn.displayFormat.isEmpty()) return parts_->model.sourceData(index, Qt::DisplayRole).toString();
  return formatValue(gridColumn.displayFormat, parts_->model.sourceData(index, Qt::EditRole));
}

CellStyle DataGrid::styleFor(int row, int column, bool selected, bool applyHook) const {
  CellStyle style;
  style.font = style_.contentFont;
  style.text = selected ? style_.selectionText : style_.text;
  // Unselected rows alternate, even rows (0, 2, ...) taking evenRow and odd rows oddRow; the hook
  // may then change font, text and background.
  style.background = selected ? style_.selectionBackground : (row % 2 == 0 ? style_.evenRow : style_.oddRow);
  if (applyHook && drawCellHook_) drawCellHook_(GridCell(*this, row, column, selected), style);
  return style;
}

CellStyle DataGrid::cellStyle(int row, int column) const {
  // A row counts as selected here only when it is the current row.
  return styleFor(row, column, row == currentRow());
}

QVariant DataGrid::footerValue(int column) const {
  const GridColumn& gridColumn = columns_.at(column);
  if (gridColumn.footerSummary == SummaryKind::None) return {};
  // When stale, every summary is computed in one pass over the source, then served from
  // footerValues_ until recomputeFooter marks them stale again.
  if (parts_->footerStale) {
    QList<QVariant>& values = footerValues_;
    values = QList<QVariant>(columns_.size());
    for (int c = 0; c < columns_.size(); ++c) {
      const SummaryKind kind = columns_.at(c).footerSummary;
      if (kind == SummaryKind::None) continue;
      double sum = 0;
      qint64 count = 0;
      const int sourceColumn = sourceColumnOf(columns_.at(c).fieldName);
      // Null values are skipped: Count counts the non-null values, any other kind gives their sum,
      // so values 2, null and 3 give a count of 2 and a sum of 5.
      for (int r = 0; source_ && sourceColumn >= 0 && r < source_->rowCount(); ++r) {
        const QVariant value = source_->index(r, sourceColumn).data(Qt::EditRole);
        if (value.isNull()) continue;
        ++count;
        sum += value.toDouble();
      }
      values[c] = kind == SummaryKind::Count ? QVariant(count) : QVariant(sum);
    }
    parts_->footerStale = false;
  }
  return footerValues_.value(column);
}

QString DataGrid::footerText(int column) const {
  const QVariant value = footerValue(column);
  // A column without a summary gives no text.
  if (!value.isValid()) return {};
  return formatValue(columns_.at(column).footerFormat, value);
}

void DataGrid::setSortIndicator(int column, Qt::SortOrder order) {
  QHeaderView* header = parts_->view->horizontalHeader();
  // The indicator is only drawn; nothing is sorted here.
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, order);
}

void DataGrid::clearSortIndicator() {
  QHeaderView* header = parts_->view->horizontalHeader();
  header->setSortIndicatorShown(false);
  // Section -1 takes the indicator off every column.
  header->setSortIndicator(-1, Qt::AscendingOrder);
}

int DataGrid::sortColumn() const {
  QHeaderView* header = parts_->view->horizontalHeader();
  // While no indicator is shown the sort column is -1, whatever section the header still holds.
  return header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
}

Qt::SortOrder DataGrid::sortOrder() const { return parts_->view->horizontalHeader()->sortIndicatorOrder(); }

void DataGrid::rebuildColumns() {
  QTableView* view = parts_->view;
  // User widths are keyed by column index, and after a change of the column list they are all
  // dropped.
  parts_->userWidths.clear();
  parts_->fitting = true;
  for (int c = 0; c < columns_.size(); ++c) {
    view->setColumnWidth(c, columns_.at(c).width);
    view->setColumnHidden(c, !columns_.at(c).visible);
  }
  parts_->fitting = false;
  recomputeFooter();
  refreshDecorations();
  scheduleFit();
}

void DataGrid::recomputeFooter() {
  parts_->footerStale = true;
  parts_->footer->update();
}

void DataGrid::refreshDecorations() {
  // The band strip takes the band font's height and shows only when bands exist; the footer takes
  // a row's height and shows only when some column has a summary.
  const int stripHeight = rowHeightFor(style_.contentFont);
  parts_->bands->setFixedHeight(rowHeightFor(style_.bandFont));
  parts_->bands->setVisible(!bands_.isEmpty());
  parts_->footer->setFixedHeight(stripHeight);
  const bool anySummary = std::any_of(columns_.begin(), columns_.end(),
                                      [](const GridColumn& c) { return c.footerSummary != SummaryKind::None; });
  parts_->footer->setVisible(anySummary);
  parts_->bands->update();
  parts_->footer->update();
}

}  // namespace zavik::ui
