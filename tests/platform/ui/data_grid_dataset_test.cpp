// The grid over a real dataset: fields by name, the hook reading fields no column shows,
// the current row tied to the dataset's record, and footers that follow posted changes.
#include "platform/ui/data_grid.h"

#include "support/qt_printers.h"
#include "ui_db_fixture.h"

#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

namespace zavik::ui::testing {
namespace {

// Puts the fixture's lot dataset behind a grid with three columns and one summed footer. The field
// settings are made before setDataSource, so the grid sees them when it binds.
class DataGridDataSetTest : public UiDbTest {
 protected:
  void SetUp() override {
    UiDbTest::SetUp();
    lote().FieldByName("APROVADO")->SetVisible(false);  // not even in the model
    // Column 2 declares no display format, yet it shows "1.234,50" because the field's own format
    // reaches the grid.
    lote().FieldByName("QUANTIDADE")->SetDisplayFormat("###,##0.00");
    // Setting a label equal to the column caption lets the first test show that the column finds
    // its field by name, not by label.
    lote().FieldByName("DESCRICAO")->SetDisplayLabel("Descrição");
    grid_.addColumn({.caption = "Lote", .fieldName = "ID", .width = 60});
    grid_.addColumn({.caption = "Descrição", .fieldName = "DESCRICAO", .width = 160});
    grid_.addColumn({.caption = "Qtde",
                     .fieldName = "QUANTIDADE",
                     .alignment = Qt::AlignRight | Qt::AlignVCenter,
                     .footerSummary = SummaryKind::Sum,
                     .footerFormat = " ,0.00;- ,0.00"});
    grid_.setDataSource(&lotes());
    grid_.resize(500, 250);
  }
  DataGrid grid_;
};

// Row 2 has a null quantity, which shows empty and adds nothing to the sum. A footer of 1.244,50
// against row 0's 1.234,50 means row 1 holds 10.
TEST_F(DataGridDataSetTest, ShowsTheDataSetsFieldsByNameWithTheirFormats) {
  ASSERT_EQ(grid_.rowCount(), 3);
  EXPECT_EQ(grid_.cellText(0, 0), "1");
  EXPECT_EQ(grid_.cellText(0, 1), "PARAFUSOS") << "found by field name, not by the display label";
  EXPECT_EQ(grid_.cellText(0, 2), "1.234,50");
  EXPECT_EQ(grid_.cellText(2, 2), "");
  EXPECT_EQ(grid_.footerText(2), " 1.244,50");
}

// Neither column declares an alignment, so the grid chooses it from the kind of the field.
TEST_F(DataGridDataSetTest, NumberFieldsLieRightAndTextsLeft) {
  EXPECT_EQ(grid_.effectiveAlignment(0), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(grid_.effectiveAlignment(1), Qt::AlignLeft | Qt::AlignVCenter);
}

// A check box column writes its field, posted, when the user ticks it: with a click on the
// box or Space on the cell; the grid keeps its row and the focus.
TEST_F(DataGridDataSetTest, ACheckBoxCellIsTickedByAClickOrBySpace) {
  // As the check states below show, record 1 holds PRIORIDADE 1 and record 2 holds 0.
  const int box = grid_.addColumn({.caption = "", .fieldName = "PRIORIDADE", .width = 26, .checkBox = true});
  QSignalSpy toggled(&grid_, &DataGrid::checkBoxToggled);
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  QTableView* view = grid_.view();
  EXPECT_EQ(view->model()->index(0, box).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(view->model()->index(1, box).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

  // Builds the style option the view paints with, so the style reports where row 1's check
  // indicator sits. Clicking its centre toggles the box instead of only selecting the row.
  QStyleOptionViewItem option;
  option.initFrom(view->viewport());
  option.rect = grid_.cellRect(1, box);
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  option.state |= QStyle::State_Enabled;
  const QPoint check = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, check);
  // RecNo counts from 1, so row 1 is record 2; the click also moved the dataset there.
  EXPECT_EQ(lote().RecNo(), 2);
  EXPECT_EQ(lote().FieldByName("PRIORIDADE")->AsInteger(), 1);
  EXPECT_EQ(lote().State(), db::DataSetState::Browse) << "posted";

  // Space toggles the box at the current index: row 0's 1 becomes 0, and the dataset moves back to
  // record 1.
  view->setFocus();
  view->setCurrentIndex(view->model()->index(0, box));
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(lote().RecNo(), 1);
  EXPECT_EQ(lote().FieldByName("PRIORIDADE")->AsInteger(), 0);
  // One signal for each toggle, one from the click and one from the key.
  EXPECT_EQ(toggled.count(), 2);
  EXPECT_EQ(grid_.cellText(0, box), "0");
}

// APROVADO is hidden at field level and has no column, yet the hook reads it. Row 0 is current, so
// it keeps the selection's white. Row 2 turns red only because it is N with an ORDEM_COMPRA of 0.
// After Last, row 0 leaves the selection and its purple shows, so its APROVADO is P.
TEST_F(DataGridDataSetTest, TheHookReadsFieldsThatNoColumnShows) {
  grid_.setDrawCellHook([](const GridCell& cell, CellStyle& style) {
    if (cell.isSelected()) return;  // the selection colours win
    const QString approved = cell.displayText("APROVADO");
    if (approved == "P") style.text = QColor(128, 0, 128);
    if (approved == "N" && cell.value("ORDEM_COMPRA").toDouble() == 0) style.text = Qt::red;
  });
  EXPECT_EQ(grid_.cellStyle(0, 1).text, QColor(Qt::white)) << "row 0 is the current record";
  EXPECT_EQ(grid_.cellStyle(1, 1).text, QColor(Qt::black));
  EXPECT_EQ(grid_.cellStyle(2, 1).text, QColor(Qt::red));
  lote().Last();
  EXPECT_EQ(grid_.cellStyle(0, 1).text, QColor(128, 0, 128));
}

// Moves work in both directions. A dataset Next moves the grid's row, and a click or an arrow key
// moves the record; with RecNo counting from 1, row 2 is record 3.
TEST_F(DataGridDataSetTest, TheCurrentRowAndTheDataSetsRecordMoveTogether) {
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  EXPECT_EQ(grid_.currentRow(), 0);
  lote().Next();
  EXPECT_EQ(grid_.currentRow(), 1);

  QTableView* view = grid_.view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 1)).center());
  EXPECT_EQ(lote().RecNo(), 3);
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(lote().RecNo(), 2);

  lote().Edit();  // the model reloads on a change of state: the row stays
  EXPECT_EQ(grid_.currentRow(), 1);
  lote().FieldByName("QUANTIDADE")->SetAsFloat(20);
  // After Post, the row shows the new value and the footer follows: 1.244,50 - 10 + 20 = 1.254,50.
  lote().Post();
  EXPECT_EQ(grid_.currentRow(), 1);
  EXPECT_EQ(grid_.cellText(1, 2), "20,00");
  EXPECT_EQ(grid_.footerText(2), " 1.254,50");
}

// BeforePost throws while DESCRICAO is empty. The click on row 2 fails because leaving the record
// posts it. The message lands in handled_, and both the dataset and the grid stay on the first
// record, still in Edit.
TEST_F(DataGridDataSetTest, AMoveTheDataSetRefusesLeavesTheGridOnItsRecord) {
  lote().BeforePost = [](db::Query& query) {
    if (query.FieldByName("DESCRICAO")->IsNull()) throw std::runtime_error("Descrição obrigatória");
  };
  grid_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  lote().Edit();
  lote().FieldByName("DESCRICAO")->Clear();
  QTableView* view = grid_.view();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
  EXPECT_EQ(handled_, QStringList{"Descrição obrigatória"});
  EXPECT_EQ(lote().RecNo(), 1);
  EXPECT_EQ(grid_.currentRow(), 0);
  EXPECT_EQ(lote().State(), db::DataSetState::Edit);
}

}  // namespace
}  // namespace zavik::ui::testing
