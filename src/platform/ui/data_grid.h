#pragma once
// The grid of the screens: a read-only table view over a dataset's item model, with
// columns chosen by field name (caption, width, alignment, visibility, display format),
// bands (a header row over groups of columns), a footer row of count and sum summaries,
// a draw-cell hook that chooses each cell's colours from the values of its row, single-row
// selection painted in the grid's own colours (also without focus), title clicks and
// double clicks. Rows are painted on demand: no widget or item per row.
#include <QAbstractItemModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QTableView;

namespace zavik::db {
class DataSource;
class DataSetModel;
class Query;
}  // namespace zavik::db

namespace zavik::ui {

// Header role under which a model names the field behind a column; models that do not
// answer it are matched by their horizontal header text.
inline constexpr int kFieldNameRole = Qt::UserRole + 0x5a1;

enum class SummaryKind { None, Count, Sum };

// Which grid a screen shows, since the screens tell them apart: the plain data grid (a
// DBGrid: Enter walks its columns and a read-only showing locks it) and the toolkit's table
// views, plain or banded (they take Enter themselves and keep their own state).
enum class GridKind { Grid, TableView, BandedView };

struct GridColumn {
  QString caption{};
  QString fieldName{};
  int width = 80;
  // No horizontal flag: numbers to the right, everything else to the left.
  Qt::Alignment alignment{};
  Qt::Alignment headerAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
  bool visible = true;
  QString displayFormat{};  // empty: the text the model displays
  int band = -1;          // index of its band, -1 without bands
  SummaryKind footerSummary = SummaryKind::None;
  QString footerFormat{};
  // The field holds 1 or 0 and is shown as a check box the user ticks with a click or
  // Space; ticking writes the field (and posts it) without leaving the grid.
  bool checkBox = false;
};

struct GridBand {
  QString caption{};
  QColor background{};  // invalid: the style's band colour
};

// Colours and fonts of a grid; the defaults are the screens' "Windows Standard" sheet.
struct GridStyle {
  QFont contentFont = defaultFont(QStringLiteral("Verdana"), 11);
  QColor text = Qt::black;
  QColor evenRow = QColor(241, 240, 237);  // rows 0, 2, 4 ...
  QColor oddRow = Qt::white;
  QColor columnHeader = QColor(222, 222, 188);
  QFont bandFont = defaultFont(QStringLiteral("Tahoma"), 13);
  QColor bandHeader = QColor(212, 208, 200);
  QColor selectionText = Qt::white;
  QColor selectionBackground = QColor(10, 36, 106);
  QColor footer = QColor(212, 208, 200);

  static QFont defaultFont(const QString& family, int pixelSize);
};

// What a cell is painted with; the draw-cell hook may change any of it.
struct CellStyle {
  QColor text;
  QColor background;
  QFont font;
};

// The cell being painted and the row it belongs to. Values are read from the model by
// field name, so the hook can consult fields that are hidden or not shown at all.
class DataGrid;
class GridCell {
 public:
  GridCell(const DataGrid& grid, int row, int column, bool selected)
      : grid_(grid), row_(row), column_(column), selected_(selected) {}

  int row() const { return row_; }
  int column() const { return column_; }  // index among the grid's columns
  bool isSelected() const { return selected_; }
  QVariant value(const QString& fieldName) const;        // the raw value (null: invalid)
  QString displayText(const QString& fieldName) const;   // the text the model displays

 private:
  const DataGrid& grid_;
  int row_;
  int column_;
  bool selected_;
};

class DataGrid : public QWidget {
  Q_OBJECT

 public:
  using DrawCellHook = std::function<void(const GridCell& cell, CellStyle& style)>;

  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  // Shows a dataset: its rows through a model the grid owns, every field of it readable by
  // the draw-cell hook (also fields no column shows), and the grid's current row tied to
  // the dataset's current record both ways.
  void setDataSource(db::DataSource* source);
  db::DataSource* dataSource() const;

  // Any other item model; not owned. Columns find their fields in it by name.
  void setModel(QAbstractItemModel* model);
  QAbstractItemModel* model() const { return source_; }

  int addBand(const GridBand& band);
  int addColumn(const GridColumn& column);
  void clearColumns();
  int bandCount() const { return bands_.size(); }
  int columnCount() const { return columns_.size(); }
  const GridBand& band(int index) const { return bands_.at(index); }
  const GridColumn& column(int index) const { return columns_.at(index); }
  int columnOfField(const QString& fieldName) const;  // -1 when no column shows it

  void setColumnVisible(int column, bool visible);
  void setColumnCaption(int column, const QString& caption);
  void setColumnWidth(int column, int width);
  void setFooterSummary(int column, SummaryKind kind, const QString& format = {});

  GridKind kind() const { return kind_; }
  void setKind(GridKind kind) { kind_ = kind; }

  // Columns share the width of the grid: text that would be cut gets room first, what is
  // left is shared by all, and a column the user sized keeps his width. On by default;
  // without it the columns keep their designed widths.
  void setFillsWidth(bool fills);
  bool fillsWidth() const { return fillsWidth_; }
  // The width the user gave a column by dragging its title's edge, else its designed
  // width: what a printed listing of the grid takes.
  int chosenWidth(int column) const;
  // The alignment a column's cells are shown with.
  Qt::Alignment effectiveAlignment(int column) const;

  void setGridStyle(const GridStyle& style);
  const GridStyle& gridStyle() const { return style_; }
  void setDrawCellHook(DrawCellHook hook);

  int rowCount() const;
  int currentRow() const;  // -1 when there is none
  void setCurrentRow(int row);
  int focusedColumn() const;

  // Text of a cell as shown, and the style it is painted with (the hook applied).
  QString cellText(int row, int column) const;
  CellStyle cellStyle(int row, int column) const;

  // The footer summary of a column: a count, or a sum (0 over no rows); null when the
  // column has no summary. The text is formatted with the summary's format.
  QVariant footerValue(int column) const;
  QString footerText(int column) const;

  // Sort indicator of a title (the order itself is the dataset's business).
  void setSortIndicator(int column, Qt::SortOrder order);
  void clearSortIndicator();
  int sortColumn() const;
  Qt::SortOrder sortOrder() const;

  QTableView* view() const;

  // Where a column's title and a band's caption are, in the grid's coordinates (empty
  // when hidden); the footer cell of a column lies under its title.
  QRect titleRect(int column) const;
  // Where a cell is, in the viewport of view(); empty when the row or column is hidden.
  QRect cellRect(int row, int column) const;
  QRect bandRect(int band) const;
  QRect footerRect(int column) const;

  // Source model column of a field, found without regard to case; -1 when absent.
  int sourceColumnOf(const QString& fieldName) const;

 Q_SIGNALS:
  void titleClicked(int column);
  void cellDoubleClicked(int row, int column);
  // The user ticked or cleared the check box of a cell (its field already written).
  void checkBoxToggled(int row, int column);
  void currentRowChanged(int row);

 private:
  friend class GridCell;
  friend class GridDelegate;
  friend class GridModel;
  class Parts;

  CellStyle styleFor(int row, int column, bool selected, bool applyHook = true) const;
  void rebuildColumns();
  void recomputeFooter();
  void refreshDecorations();
  db::Query* dataSet() const;
  void followDataSet(int row);
  void moveDataSet(int row);
  bool toggleCheck(int row, int column, bool checked);
  bool isNumericColumn(int column) const;
  void scheduleFit();
  void fitColumns();

  QPointer<QAbstractItemModel> source_;
  QList<GridBand> bands_;
  QList<GridColumn> columns_;
  mutable QList<QVariant> footerValues_;
  GridStyle style_;
  DrawCellHook drawCellHook_;
  GridKind kind_ = GridKind::Grid;
  bool fillsWidth_ = true;
  std::unique_ptr<Parts> parts_;
};

}  // namespace zavik::ui
