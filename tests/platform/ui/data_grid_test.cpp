// The grid over an item model: columns by field name, bands, footer summaries, the
// draw-cell hook and what the user does with the mouse. The dataset's own model is
// covered where the grid meets a real query; here a small Qt model stands in for rows.
#include "platform/ui/data_grid.h"

#include "platform/ui/application.h"
#include "platform/ui/exceptions.h"

#include "support/qt_printers.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zavik::ui {
namespace {

// Requests of a batch: the columns the list's colour rule reads, and a quantity.
class RequestRows : public QStandardItemModel {
 public:
  // Each row reaches one branch of situationColours, in order: P, S without a process, N, a
  // process without an order, and a process with an order. Row 2's null quantity and row 4's
  // negative one exercise the format and the sums.
  RequestRows() {
    setHorizontalHeaderLabels({"NUMERO_SOLICITACAO", "APROVADO", "NUMERO_PROCESSO", "ORDEM_COMPRA", "DATA_BAIXA",
                               "QUANTIDADE", "DESCRICAO"});
    add(101, "P", QVariant(), 0, QVariant(), 10.5, "Parafuso");
    add(102, "S", 0, 0, QVariant(), 1234.25, "Porca");
    add(103, "N", QVariant(), 0, QVariant(), QVariant(), "Arruela");
    add(104, "S", 77, 0, QVariant(), 2, "Rebite");
    add(105, "S", 77, 9, QDate(2024, 5, 2), -1.75, "Chapa");
  }
  // Values are stored under EditRole, so a null QVariant stays null and numbers keep the type that
  // alignment and sums depend on.
  void add(int number, const QString& approved, const QVariant& process, int order, const QVariant& writeOff,
           const QVariant& quantity, const QString& description) {
    QList<QStandardItem*> row;
    for (const QVariant& value : {QVariant(number), QVariant(approved), process, QVariant(order), writeOff, quantity,
                                  QVariant(description)}) {
      auto* item = new QStandardItem;
      item->setData(value, Qt::EditRole);
      row << item;
    }
    appendRow(row);
  }
};

// The situation colours of a request row, as the batch screens paint them.
void situationColours(const GridCell& cell, CellStyle& style) {
  // The rules are tried in order and the first match wins. Row 3 is S with process 77, so it fails
  // the S-without-process rule and ends on blue. A null NUMERO_PROCESSO reads as 0 through toInt,
  // so row 0 counts as having no process.
  const QString approved = cell.displayText("APROVADO");
  const int process = cell.value("NUMERO_PROCESSO").toInt();
  const int order = cell.value("ORDEM_COMPRA").toInt();
  if (approved == "P") style.text = QColor(128, 0, 128);
  else if (approved == "S" && process == 0) style.text = QColor(0, 128, 0);
  else if (approved == "N") style.text = QColor(255, 0, 0);
  else if (process != 0 && order == 0) style.text = QColor(0, 0, 255);
  else style.text = Qt::black;
  // Applied after the rules, so a selected row is white on dark blue whatever its values.
  if (cell.isSelected()) {
    style.text = Qt::white;
    style.background = QColor(10, 36, 106);
  }
}

// The grid's columns differ from the model's on purpose. One field name is in a different case,
// one column is hidden, and ORDEM_COMPRA has no column. Two bands split the five columns two and
// two, with the hidden column sitting in the first band.
class DataGridTest : public testing::Test {
 protected:
  void SetUp() override {
    grid_.resize(700, 300);
    grid_.setModel(&rows_);
    // The first band has no colour of its own; the second carries the grey that the band paint
    // test samples.
    request_ = grid_.addBand({"Solicitação Compra", {}});
    related_ = grid_.addBand({"Solicitações Relacionadas", QColor(212, 208, 200)});
    // Lower case on purpose: the model's header is upper case, and fields match regardless of
    // case.
    grid_.addColumn({.caption = "Nº Solicitação", .fieldName = "numero_solicitacao", .width = 90, .band = request_});
    grid_.addColumn({.caption = "Descrição", .fieldName = "DESCRICAO", .width = 150, .band = request_});
    grid_.addColumn({.caption = "Aprovado", .fieldName = "APROVADO", .visible = false, .band = request_});
    grid_.addColumn({.caption = "Qtde",
                     .fieldName = "QUANTIDADE",
                     .width = 110,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter,
                     .displayFormat = "###,##0.00",
                     .band = related_,
                     .footerSummary = SummaryKind::Sum,
                     .footerFormat = " ,0.00;- ,0.00"});
    grid_.addColumn({.caption = "Processo", .fieldName = "NUMERO_PROCESSO", .width = 80, .band = related_});
  }

  // Reads the captions from the view model's header, which is what the user sees, not from the
  // column descriptions.
  QStringList captions() const {
    QStringList result;
    for (int c = 0; c < grid_.columnCount(); ++c)
      result << grid_.view()->model()->headerData(c, Qt::Horizontal).toString();
    return result;
  }

  RequestRows rows_;
  DataGrid grid_;
  int request_ = -1, related_ = -1;
};

TEST_F(DataGridTest, ColumnsShowTheirFieldsByNameWithCaptionsAndFormats) {
  // Columns come in grid order, not model order: column 3 is QUANTIDADE although the model holds
  // it sixth. Its format turns 1234.25 into "1.234,25" and -1.75 into "-1,75".
  EXPECT_EQ(captions(), (QStringList{"Nº Solicitação", "Descrição", "Aprovado", "Qtde", "Processo"}));
  EXPECT_EQ(grid_.rowCount(), 5);
  EXPECT_EQ(grid_.cellText(0, 0), "101") << "field names match without regard to case";
  EXPECT_EQ(grid_.cellText(1, 1), "Porca");
  EXPECT_EQ(grid_.cellText(1, 3), "1.234,25");
  EXPECT_EQ(grid_.cellText(2, 3), "") << "null shows empty";
  EXPECT_EQ(grid_.cellText(4, 3), "-1,75");
  EXPECT_TRUE(grid_.view()->isColumnHidden(2));
  EXPECT_EQ(grid_.view()->model()->index(1, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignRight | Qt::AlignVCenter);
  // The lookup ignores case; a model field that has no grid column gives -1.
  EXPECT_EQ(grid_.columnOfField("quantidade"), 3);
  EXPECT_EQ(grid_.columnOfField("ORDEM_COMPRA"), -1);

  grid_.setColumnCaption(3, "Quantidade");
  grid_.setColumnVisible(2, true);
  EXPECT_EQ(captions().at(3), "Quantidade");
  EXPECT_FALSE(grid_.view()->isColumnHidden(2));
}

TEST_F(DataGridTest, BandsSpanTheirColumnsAndFollowWidthsVisibilityAndScrolling) {
  grid_.setFillsWidth(false);  // the designed widths, as set
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  // The union of two title rectangles. The request band spans columns 0 and 1 only, because the
  // hidden column 2 between it and the next band adds no width.
  auto span = [&](int first, int last) { return grid_.titleRect(first).united(grid_.titleRect(last)); };
  EXPECT_EQ(grid_.bandRect(request_).left(), span(0, 1).left());
  EXPECT_EQ(grid_.bandRect(request_).right(), span(0, 1).right()) << "the hidden column adds nothing";
  EXPECT_EQ(grid_.bandRect(related_).left(), grid_.titleRect(3).left());
  EXPECT_EQ(grid_.bandRect(related_).right(), grid_.titleRect(4).right());
  EXPECT_LT(grid_.bandRect(request_).bottom(), grid_.titleRect(0).top()) << "bands sit above the titles";

  // Widening column 1 widens its band to 90 + 250 and moves the next band's left edge along with
  // the column.
  grid_.setColumnWidth(1, 250);
  EXPECT_EQ(grid_.bandRect(request_).width(), 90 + 250);
  EXPECT_EQ(grid_.bandRect(related_).left(), grid_.titleRect(3).left());

  grid_.setColumnVisible(4, false);
  EXPECT_EQ(grid_.bandRect(related_).right(), grid_.titleRect(3).right());
  grid_.setColumnVisible(3, false);
  EXPECT_TRUE(grid_.bandRect(related_).isEmpty()) << "a band without visible columns is not drawn";

  grid_.setColumnVisible(3, true);
  grid_.setColumnVisible(4, true);
  // At 400 wide the columns overflow, so the scroll bar can move; the zero-length wait lets the
  // layout settle first.
  grid_.resize(400, 300);
  QTest::qWait(0);
  const QRect before = grid_.bandRect(related_);
  ASSERT_FALSE(before.isEmpty());
  // Scrolling by 60 moves each band 60 to the left. The first band, now partly off screen, is
  // clipped at the header's left edge, and the second never goes past the viewport's right edge.
  grid_.view()->horizontalScrollBar()->setValue(60);
  EXPECT_EQ(grid_.bandRect(related_).left(), before.left() - 60);
  const QHeaderView* header = grid_.view()->horizontalHeader();
  EXPECT_EQ(grid_.bandRect(request_).left(), header->mapTo(&grid_, QPoint(0, 0)).x()) << "cut at the visible edge";
  EXPECT_LE(grid_.bandRect(related_).right(), header->mapTo(&grid_, QPoint(header->viewport()->width() - 1, 0)).x());
}

// Adds up the widths of the visible columns only, for comparison with the viewport's width.
int shownWidth(const DataGrid& grid) {
  int total = 0;
  for (int c = 0; c < grid.columnCount(); ++c)
    if (!grid.view()->isColumnHidden(c)) total += grid.view()->columnWidth(c);
  return total;
}

// Fill is on unless turned off: the columns stretch to the viewport within 2 px and never shrink
// below their designed widths. A dragged width becomes that column's chosen width, the others keep
// theirs, and turning fill off goes back to the chosen widths of 90 and 333.
TEST_F(DataGridTest, ColumnsFillTheGridAndKeepTheWidthTheUserGave) {
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QTest::qWait(0);
  const int viewport = grid_.view()->viewport()->width();
  EXPECT_NEAR(shownWidth(grid_), viewport, 2) << "no grey beside the columns";
  for (int c : {0, 1, 3, 4}) EXPECT_GE(grid_.view()->columnWidth(c), grid_.column(c).width) << c;

  grid_.resize(1000, 300);
  QTest::qWait(0);
  EXPECT_NEAR(shownWidth(grid_), grid_.view()->viewport()->width(), 2) << "a wider window, wider columns";

  grid_.view()->horizontalHeader()->resizeSection(1, 333);  // the user drags Descrição's edge
  QTest::qWait(0);
  EXPECT_EQ(grid_.view()->columnWidth(1), 333);
  EXPECT_EQ(grid_.chosenWidth(1), 333);
  EXPECT_EQ(grid_.chosenWidth(0), 90) << "the others keep their designed width for printing";
  EXPECT_NEAR(shownWidth(grid_), grid_.view()->viewport()->width(), 2);

  grid_.setFillsWidth(false);
  EXPECT_EQ(grid_.view()->columnWidth(0), 90);
  EXPECT_EQ(grid_.view()->columnWidth(1), 333);
}

TEST_F(DataGridTest, NumbersLieRightWhereTheColumnDoesNotSay) {
  // Column 0 states no alignment, so the model's integers put it right and text puts column 1
  // left. A column that gives only AlignHCenter still comes out vertically centred.
  EXPECT_EQ(grid_.effectiveAlignment(0), Qt::AlignRight | Qt::AlignVCenter) << "a number";
  EXPECT_EQ(grid_.effectiveAlignment(1), Qt::AlignLeft | Qt::AlignVCenter) << "a text";
  grid_.addColumn({.caption = "Número", .fieldName = "NUMERO_SOLICITACAO", .alignment = Qt::AlignHCenter});
  EXPECT_EQ(grid_.effectiveAlignment(5), Qt::AlignHCenter | Qt::AlignVCenter) << "the column's own word wins";
}

// Samples a pixel a few pixels inside the band's top-left corner, clear of its border, where the
// band's own colour should show.
TEST_F(DataGridTest, BandCaptionsArePaintedInTheirColours) {
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  const QImage picture = grid_.grab().toImage();
  const QRect related = grid_.bandRect(related_);
  EXPECT_EQ(picture.pixelColor(related.left() + 4, related.top() + 3), QColor(212, 208, 200));
}

TEST_F(DataGridTest, FooterSumsAndCountsFollowTheRows) {
  // The count footer with format "Total:,0" reads "Total:5". The sum skips the null row: 10.5 +
  // 1234.25 + 2 - 1.75 = 1245.
  grid_.setFooterSummary(0, SummaryKind::Count, "Total:,0");
  EXPECT_EQ(grid_.footerValue(3).toDouble(), 10.5 + 1234.25 + 2 - 1.75);
  EXPECT_EQ(grid_.footerText(3), " 1.245,00");
  EXPECT_EQ(grid_.footerText(0), "Total:5");
  EXPECT_FALSE(grid_.footerValue(1).isValid()) << "no summary under this column";

  // The footers follow model changes without any call. Adding 1000 gives 2245. Changing row 0 from
  // 10.5 to -3000.5 gives -766, shown through the format's negative part. Removing the first two
  // rows leaves 2 - 1.75 + 1000 = 1000.25, and an empty model sums to 0.
  rows_.add(106, "P", QVariant(), 0, QVariant(), 1000, "Solda");
  EXPECT_EQ(grid_.footerText(3), " 2.245,00");
  EXPECT_EQ(grid_.footerText(0), "Total:6");

  rows_.item(0, 5)->setData(-3000.5, Qt::EditRole);
  EXPECT_EQ(grid_.footerText(3), "- 766,00");

  rows_.removeRows(0, 2);
  EXPECT_EQ(grid_.footerText(0), "Total:4");
  EXPECT_EQ(grid_.footerText(3), " 1.000,25");

  rows_.removeRows(0, rows_.rowCount());
  EXPECT_EQ(grid_.footerText(3), " 0,00");
  EXPECT_EQ(grid_.footerText(0), "Total:0");
}

// The footer cell lines up with its column's title, sits below the table view, and is painted in
// the same grey as the second band.
TEST_F(DataGridTest, TheFooterCellLiesUnderItsColumn) {
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  EXPECT_EQ(grid_.footerRect(3).left(), grid_.titleRect(3).left());
  EXPECT_EQ(grid_.footerRect(3).width(), grid_.titleRect(3).width());
  EXPECT_GT(grid_.footerRect(3).top(), grid_.view()->geometry().bottom() - 1);
  const QImage picture = grid_.grab().toImage();
  EXPECT_EQ(picture.pixelColor(grid_.footerRect(0).left() + 2, grid_.footerRect(0).top() + 2),
            QColor(212, 208, 200));
}

// Every column of a row takes the same colour, hidden ones included. Rows 0, 2 and 4 get the
// shaded background and rows 1 and 3 white. setCurrentRow(2) switches row 2 to the selection
// colours and leaves its neighbours alone.
TEST_F(DataGridTest, TheDrawCellHookColoursRowsFromTheirValues) {
  grid_.setDrawCellHook(situationColours);
  const struct {
    int row;
    QColor text;
  } cases[] = {{0, QColor(128, 0, 128)}, {1, QColor(0, 128, 0)}, {2, QColor(255, 0, 0)},
               {3, QColor(0, 0, 255)},   {4, Qt::black}};
  for (const auto& c : cases) {
    for (int column = 0; column < grid_.columnCount(); ++column)
      EXPECT_EQ(grid_.cellStyle(c.row, column).text, c.text) << "row " << c.row << " column " << column;
  }
  EXPECT_EQ(grid_.cellStyle(0, 0).background, QColor(241, 240, 237)) << "even rows";
  EXPECT_EQ(grid_.cellStyle(1, 0).background, QColor(Qt::white)) << "odd rows";

  grid_.setCurrentRow(2);
  EXPECT_EQ(grid_.cellStyle(2, 1).text, QColor(Qt::white));
  EXPECT_EQ(grid_.cellStyle(2, 1).background, QColor(10, 36, 106));
  EXPECT_EQ(grid_.cellStyle(1, 1).text, QColor(0, 128, 0)) << "only the current row is selected";
}

// Row 2 is N, so it gets the hook's pink. Row 3 is current, so the selection blue wins over the
// hook, and clearing focus keeps the same blue.
TEST_F(DataGridTest, PaintedCellsCarryTheChosenBackgrounds) {
  grid_.setDrawCellHook([](const GridCell& cell, CellStyle& style) {
    if (cell.displayText("APROVADO") == "N") style.background = QColor(255, 200, 200);
  });
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  grid_.setCurrentRow(3);
  grid_.view()->setFocus();
  QTableView* view = grid_.view();
  auto backgroundAt = [&](int row) {
    const QImage picture = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(view->model()->index(row, 4));
    return picture.pixelColor(cell.right() - 3, cell.center().y());  // beside the right-aligned text
  };
  EXPECT_EQ(backgroundAt(0), QColor(241, 240, 237));
  EXPECT_EQ(backgroundAt(1), QColor(Qt::white));
  EXPECT_EQ(backgroundAt(2), QColor(255, 200, 200));
  EXPECT_EQ(backgroundAt(3), QColor(10, 36, 106));
  grid_.view()->clearFocus();
  EXPECT_EQ(backgroundAt(3), QColor(10, 36, 106)) << "also when the grid has no focus";
}

// Text cells: the hook's colour, numbers against the right edge and words against the
// left, and a text too long for its column cut inside its cell.
TEST_F(DataGridTest, CellTextIsPaintedInItsColourAndPlaceInsideItsCell) {
  // Row 4 is made current so that row 0 is not selected and keeps its purple ink. Column 1 is
  // narrowed to 30 so that "Parafuso" overflows it.
  grid_.setDrawCellHook(situationColours);
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  grid_.setCurrentRow(4);
  QTableView* view = grid_.view();
  view->setColumnWidth(1, 30);  // "Parafuso" does not fit
  const QImage picture = view->viewport()->grab().toImage();
  // Leftmost and rightmost purple (awaiting) ink of row 0 between two x positions.
  auto ink = [&](int from, int to) {
    const QRect row = view->visualRect(view->model()->index(0, 0));
    int left = -1, right = -1;
    for (int x = std::max(0, from); x <= std::min(picture.width() - 1, to); ++x)
      for (int y = row.top(); y <= row.bottom(); ++y) {
        const QColor c = picture.pixelColor(x, y);
        // Counts a pixel as purple only when its green is well below both red and blue, which
        // leaves out black, white and grey.
        if (c.green() + 40 < c.red() && c.green() + 40 < c.blue()) {
          if (left < 0) left = x;
          right = x;
        }
      }
    return std::pair(left, right);
  };
  const QRect number = view->visualRect(view->model()->index(0, 0));
  const auto [numberLeft, numberRight] = ink(number.left(), number.right());
  EXPECT_GT(numberLeft, number.center().x()) << "a number is right-aligned";
  EXPECT_GE(numberRight, number.right() - 8);
  const QRect description = view->visualRect(view->model()->index(0, 1));
  // Scans 40 px past the cell's right edge, so any ink drawn beyond the cut would be found.
  const auto [textLeft, textRight] = ink(description.left(), description.right() + 40);
  EXPECT_GE(textLeft, description.left() + 1) << "a word is left-aligned, past the margin";
  EXPECT_LE(textLeft, description.left() + 6);
  EXPECT_LE(textRight, description.right()) << "the cut text stays in its cell";
}

TEST_F(DataGridTest, AFailingHookIsReportedAndTheCellKeepsThePlainLook) {
  QStringList handled;
  // Gathers every reported exception into the local list so the test can inspect it.
  Application::instance().OnException = [&](std::exception_ptr error) { handled << describeException(error); };
  grid_.setDrawCellHook([](const GridCell& cell, CellStyle& style) {
    style.background = Qt::yellow;
    if (cell.row() == 1) throw std::runtime_error("hook failed");
  });
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QTableView* view = grid_.view();
  const QImage picture = view->viewport()->grab().toImage();
  auto backgroundAt = [&](int row) {
    const QRect cell = view->visualRect(view->model()->index(row, 4));
    return picture.pixelColor(cell.right() - 3, cell.center().y());
  };
  // Cleared right after the picture is taken, so the lambda holding a reference to the local list
  // does not outlive it.
  Application::instance().OnException = nullptr;
  EXPECT_EQ(backgroundAt(0), QColor(Qt::yellow));
  // The hook set yellow before throwing on row 1, yet the cell shows an odd row's plain white: the
  // failed hook's changes are dropped.
  EXPECT_EQ(backgroundAt(1), QColor(Qt::white));
  ASSERT_FALSE(handled.isEmpty());
  EXPECT_EQ(handled.removeDuplicates(), handled.size() - 1);
  EXPECT_EQ(handled.first(), "hook failed");
}

// A header click reports the title's column. A cell click selects exactly one whole row. A double
// click reports the row and column, and neither it nor F2 opens an editor.
TEST_F(DataGridTest, ClicksSelectOneRowAndReportTitlesAndDoubleClicks) {
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QSignalSpy titles(&grid_, &DataGrid::titleClicked);
  QSignalSpy doubles(&grid_, &DataGrid::cellDoubleClicked);
  QSignalSpy rowChanges(&grid_, &DataGrid::currentRowChanged);
  QTableView* view = grid_.view();
  QHeaderView* header = view->horizontalHeader();

  // sectionViewportPosition gives column 3's left edge in header coordinates, and the extra 5 px
  // land inside it.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, 5));
  ASSERT_EQ(titles.count(), 1);
  EXPECT_EQ(titles.first().first().toInt(), 3);

  const QPoint cell = view->visualRect(view->model()->index(2, 1)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_EQ(grid_.currentRow(), 2);
  EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
  for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) EXPECT_EQ(index.row(), 2);
  ASSERT_GE(rowChanges.count(), 1);
  EXPECT_EQ(rowChanges.last().first().toInt(), 2);

  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
  ASSERT_EQ(doubles.count(), 1);
  EXPECT_EQ(doubles.first().at(0).toInt(), 2);
  EXPECT_EQ(doubles.first().at(1).toInt(), 1);
  EXPECT_EQ(view->viewport()->findChild<QLineEdit*>(), nullptr) << "the grid is read-only";
  QTest::keyClick(view, Qt::Key_F2);
  EXPECT_EQ(view->viewport()->findChild<QLineEdit*>(), nullptr);
}

// The sort indicator is set only through the form, and -1 means no indicator is shown.
TEST_F(DataGridTest, TheSortIndicatorIsTheFormsToSet) {
  EXPECT_EQ(grid_.sortColumn(), -1);
  grid_.setSortIndicator(1, Qt::DescendingOrder);
  EXPECT_EQ(grid_.sortColumn(), 1);
  EXPECT_EQ(grid_.sortOrder(), Qt::DescendingOrder);
  grid_.clearSortIndicator();
  EXPECT_EQ(grid_.sortColumn(), -1);
}

// Many rows, generated on demand.
class GeneratedRows : public QAbstractTableModel {
 public:
  // Rows are computed from the index and never stored: row r has key r + 1, "Material r" and a
  // quantity of 0.5. A valid parent has no rows, which keeps the model flat.
  explicit GeneratedRows(int rows) : rows_(rows) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (index.column() == 0) return index.row() + 1;
    if (index.column() == 1) return QStringLiteral("Material %1").arg(index.row());
    return 0.5;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // For a section outside the list, value returns an empty string.
    return QStringList{"CHAVE", "MATERIAL", "QUANTIDADE"}.value(section);
  }

 private:
  int rows_;
};

// The sum is 100000 × 0.5 = 50000, shown as "50.000,00". Keeping the widget count under 40 shows
// that rows are painted, not built as widgets, even after moving to the last row.
TEST(DataGridLarge, AHundredThousandRowsMakeNoWidgetPerRow) {
  GeneratedRows rows(100000);
  DataGrid grid;
  grid.addColumn({.caption = "Chave", .fieldName = "CHAVE"});
  grid.addColumn({.caption = "Material", .fieldName = "MATERIAL", .width = 200});
  grid.addColumn({.caption = "Qtde", .fieldName = "QUANTIDADE", .footerSummary = SummaryKind::Sum, .footerFormat = "#,##0.00"});
  grid.setModel(&rows);
  grid.resize(500, 400);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.setCurrentRow(99999);
  EXPECT_EQ(grid.rowCount(), 100000);
  EXPECT_EQ(grid.cellText(99999, 1), "Material 99999");
  EXPECT_EQ(grid.footerText(2), "50.000,00");
  EXPECT_LT(grid.findChildren<QWidget*>().size(), 40);
}

}  // namespace
}  // namespace zavik::ui
