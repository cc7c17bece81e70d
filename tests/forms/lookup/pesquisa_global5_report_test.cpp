// The multi-select lookup dialog on the items table: codes 2 and 4 are inactive.
#include "forms/lookup/pesquisa_global5_report.h"

#include "lookup_fixture.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

#include <exception>

#include <QCheckBox>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QComboBox>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zavik::forms::testing {
namespace {

// Every row starts with SEL at 0, unmarked. ATIVO is 0 for codes 2 and 4 and 1 for the rest, so
// the opening filter to active rows leaves codes 1, 3 and 5.
const QString kMarkable = QStringLiteral(
    "SELECT 0 SEL, CODIGO \"Código\", NOME \"Nome\", CASE WHEN CODIGO IN (2, 4) THEN 0 ELSE 1 END ATIVO "
    "FROM ZAVIK_TESTE_EXTRA.ITEM");
// The information text shown when both situation boxes would end up unchecked.
const QString kInformSituation = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

class PesquisaGlobal5ReportTest : public ExtraTest {
 protected:
  // Open takes no arguments, so the search is described through parametrosPesquisa first. The
  // returned list is null when nothing is confirmed. resultField selects the column whose values
  // are listed for the marked rows.
  std::unique_ptr<QStringList> lookup(std::function<void()> whileOpen, const QString& sql = kMarkable,
                                      bool multiSelect = true, int resultField = 1) {
    TParametrosPesquisa& p = dialog_.parametrosPesquisa;
    p.Sql = sql;
    p.utilizaMultiplasSelecao = multiSelect;
    p.ResultField = resultField;
    p.DefaultField = 1;
    p.DefaultOperator = 3;  // "Contendo"
    // An exception thrown by the test's actions becomes a test failure here instead of leaving
    // through the dialog's event handling.
    whenShown(dialog_, [whileOpen = std::move(whileOpen)] {
      try {
        whileOpen();
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
    return dialog_.Open();
  }
  // Reads SEL row by row and then goes back to the row that was current, so checks on RecNo made
  // later still hold.
  QList<int> marks() {
    QList<int> found;
    const int current = dialog_.Query->RecNo();
    for (dialog_.Query->First(); !dialog_.Query->Eof(); dialog_.Query->Next())
      found << dialog_.Query->FieldByName("SEL")->AsInteger();
    dialog_.Query->SetRecNo(current);
    return found;
  }
  // Open leaves these values whether it confirmed, cancelled or failed, so the next Open starts
  // from the same defaults.
  void expectParametersReset() {
    const TParametrosPesquisa& p = dialog_.parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultField, 2);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    EXPECT_FALSE(p.EscondeCheckAtivoInativo);
  }

  void TearDown() override {
    EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
    ExtraTest::TearDown();
  }

  TF_PesquisaGlobal5Report dialog_;
};

TEST_F(PesquisaGlobal5ReportTest, OpensFilteredToActiveRowsAndReturnsTheMarkedOnes) {
  const auto chosen = lookup([&] {
    EXPECT_TRUE(dialog_.pnlAtivo->isVisible());
    EXPECT_TRUE(dialog_.pnlMultiplasSelecao->isVisible());
    QList<int> codes;
    for (dialog_.Query->First(); !dialog_.Query->Eof(); dialog_.Query->Next())
      codes << dialog_.Query->Fields(1)->AsInteger();
    EXPECT_EQ(codes, (QList<int>{1, 3, 5}));
    // Row 2 is code 3. It stays current through the bulk buttons.
    dialog_.Query->SetRecNo(2);
    QTest::mouseClick(dialog_.b_SelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(marks(), (QList<int>{1, 1, 1}));
    EXPECT_EQ(dialog_.Query->RecNo(), 2) << "the current row is kept";
    QTest::mouseClick(dialog_.b_DesmarcarTodos, Qt::LeftButton);
    EXPECT_EQ(marks(), (QList<int>{0, 0, 0}));
    // The middle row's mark set on its own, then every mark inverted.
    dialog_.Query->Edit();
    dialog_.Query->FieldByName("SEL")->SetValue(1);
    dialog_.Query->Post();
    // Inverting 0, 1, 0 gives 1, 0, 1, which marks codes 1 and 5.
    QTest::mouseClick(dialog_.b_InverterSelecao, Qt::LeftButton);
    EXPECT_EQ(marks(), (QList<int>{1, 0, 1}));
    QTest::mouseClick(dialog_.B_OK, Qt::LeftButton);
  }, kMarkable, true, 2);
  ASSERT_TRUE(chosen);
  // With result field 2 the list holds the names of the marked rows, in row order.
  EXPECT_EQ(*chosen, (QStringList{"PARAFUSO", "ABC'; DROP"}));
  expectParametersReset();
}

TEST_F(PesquisaGlobal5ReportTest, DoubleClickMarksTheRowAndConfirms) {
  const auto chosen = lookup([&] {
    QTableView* view = dialog_.cxGrid1DBTableView1->view();
    // Cell (1, 1) is the code of row 2, code 3. The single click makes that row current before the
    // double click confirms it.
    const QPoint cell = view->visualRect(view->model()->index(1, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
  });
  ASSERT_TRUE(chosen);
  // Double click confirms the current row with no mark set. Result field 1 gives its code as text.
  EXPECT_EQ(*chosen, QStringList{"3"});
}

TEST_F(PesquisaGlobal5ReportTest, OneRowFoundReturnsTheWholeRow) {
  const auto chosen = lookup([&] { searchFor(dialog_, {"Nome", "=", LetterCase::Upper, "parafuso"}); });
  ASSERT_TRUE(chosen);
  // When a search finds exactly one row, the dialog confirms at once and returns every column of
  // that row as text, in select order: SEL, code, name, ATIVO.
  EXPECT_EQ(*chosen, (QStringList{"0", "1", "PARAFUSO", "1"}));
}

TEST_F(PesquisaGlobal5ReportTest, FirstSearchAtShowDoesNotConfirmASingleRow) {
  // Codes 1 and 2 remain, and only code 1 is active, so the search run at show finds one row.
  const QString oneActive = kMarkable + QStringLiteral(" WHERE CODIGO <= 2");
  const auto chosen = lookup([&] {
    EXPECT_EQ(dialog_.Query->RecordCount(), 1);
    EXPECT_TRUE(dialog_.isVisible());
    // That single row was not confirmed automatically. Escape cancels the dialog.
    QTest::keyClick(dialog_.cxGrid1DBTableView1->view(), Qt::Key_Escape);
  }, oneActive);
  EXPECT_FALSE(chosen);
  expectParametersReset();
}

TEST_F(PesquisaGlobal5ReportTest, SituationChecksFilterAndAskForOneOfThem) {
  const auto chosen = lookup([&] {
    // Checking "Inativos" removes the situation filter. All five rows appear and the statement's
    // last line is empty.
    QTest::mouseClick(dialog_.chkInativos, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialog_.Query->RecordCount(), 5);
    EXPECT_EQ(dialog_.Query->SQL().Lines().last(), "");
    QTest::mouseClick(dialog_.chkAtivos, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialog_.Query->RecordCount(), 2);
    // With only "Inativos" checked, the filter asks for ATIVO = 0, which leaves codes 2 and 4. The
    // filter is always the statement's last line.
    EXPECT_EQ(dialog_.Query->SQL().Lines().last(), " AND ATIVO = 0 ");
    const QStringList before = dialog_.Query->SQL().Lines();
    // Unchecking the last box would leave no situation. The dialog shows the information text
    // instead and keeps the statement and the rows as they were.
    QTest::mouseClick(dialog_.chkInativos, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(responder_.texts(), QStringList{kInformSituation});
    EXPECT_EQ(dialog_.Query->SQL().Lines(), before);
    EXPECT_EQ(dialog_.Query->RecordCount(), 2);
    QTest::mouseClick(dialog_.B_Cancela, Qt::LeftButton);
  });
  EXPECT_FALSE(chosen);
  ASSERT_EQ(responder_.shown().size(), 1);
  // That single message was of the information kind.
  EXPECT_EQ(responder_.shown().first().kind, ui::MessageKind::Information);
}

TEST_F(PesquisaGlobal5ReportTest, InactiveRowsInRedAndTheCurrentRowWhiteOnDarkBlue) {
  lookup([&] {
    QTest::mouseClick(dialog_.chkInativos, Qt::LeftButton, {}, QPoint(5, 5));  // all five rows
    ui::DataGrid& grid = *dialog_.cxGrid1DBTableView1;
    // Row 1 (code 1) is made current. The cell styles below are read per row index, in column 2.
    dialog_.Query->SetRecNo(1);
    // The current row takes its own text and background colours, whatever its situation.
    EXPECT_EQ(grid.cellStyle(0, 2).text, QColor(Qt::white));
    EXPECT_EQ(grid.cellStyle(0, 2).background, QColor(10, 36, 106));
    // Row 2 is code 2, which is inactive and drawn in red. Row 3 is code 3, which is active and
    // drawn in black.
    EXPECT_EQ(grid.cellStyle(1, 2).text, QColor(Qt::red));
    EXPECT_EQ(grid.cellStyle(2, 2).text, QColor(Qt::black));
    EXPECT_FALSE(grid.column(TF_PesquisaGlobal5Report::kActiveColumn).visible);
    // ATIVO is the fourth select field and lands on grid column 3, which is hidden.
    EXPECT_FALSE(grid.column(3).visible) << "ATIVO lands on a hidden column";
    EXPECT_TRUE(grid.column(2).visible);
    QTest::mouseClick(dialog_.B_Cancela, Qt::LeftButton);
  });
}

TEST_F(PesquisaGlobal5ReportTest, ColumnListLeavesOutSelectionAndActiveFields) {
  lookup([&] {
    QStringList offered;
    for (int i = 0; i < dialog_.ComboBox1->count(); ++i) offered << dialog_.ComboBox1->itemText(i);
    // SEL and ATIVO are left out of the search column list, and the selection column has no
    // caption.
    EXPECT_EQ(offered, (QStringList{"Código", "Nome"}));
    EXPECT_EQ(dialog_.cxGrid1DBTableView1->column(0).caption, "");
    QTest::mouseClick(dialog_.B_Cancela, Qt::LeftButton);
  });
}

TEST_F(PesquisaGlobal5ReportTest, HiddenChecksStillFilterOnTheActiveField) {
  // The situation boxes are hidden, but the active panel still shows and the active-only filter
  // still applies, so 3 rows open.
  dialog_.parametrosPesquisa.EscondeCheckAtivoInativo = true;
  lookup([&] {
    EXPECT_TRUE(dialog_.pnlAtivo->isVisible());
    EXPECT_FALSE(dialog_.chkAtivos->isVisible());
    EXPECT_EQ(dialog_.Query->RecordCount(), 3);
    QTest::mouseClick(dialog_.B_Cancela, Qt::LeftButton);
  });
}

TEST_F(PesquisaGlobal5ReportTest, SingleModeReturnsTheCurrentRow) {
  const QString sql = QStringLiteral("SELECT CODIGO \"Código\", NOME \"Nome\", OBS \"Obs\" FROM ZAVIK_TESTE_EXTRA.ITEM");
  const auto chosen = lookup([&] {
    EXPECT_FALSE(dialog_.pnlMultiplasSelecao->isVisible());
    EXPECT_FALSE(dialog_.pnlAtivo->isVisible());
    // Without multi-select, the grid still keeps column 0 for the selection, hidden, and the first
    // select field lands on column 1.
    EXPECT_FALSE(dialog_.cxGrid1DBTableView1->column(0).visible);
    EXPECT_EQ(dialog_.cxGrid1DBTableView1->column(1).fieldName, "Código");
    dialog_.Query->SetRecNo(3);
    QTest::mouseClick(dialog_.B_OK, Qt::LeftButton);
  }, sql, false);
  ASSERT_TRUE(chosen);
  // Single mode returns the whole current row (code 3) as text.
  EXPECT_EQ(*chosen, (QStringList{"3", "PORCA", "a--b"}));
}

// Where the check box of a row's selection cell is.
QPoint checkBoxOf(ui::DataGrid& grid, int row) {
  // Builds the style option of a cell that paints a check indicator in column 0 of the row. The
  // style then gives the rectangle where that indicator sits, and the test clicks its centre
  // rather than the centre of the cell.
  QTableView* view = grid.view();
  QStyleOptionViewItem option;
  option.initFrom(view->viewport());
  option.rect = grid.cellRect(row, 0);
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  option.state |= QStyle::State_Enabled;
  return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
}

TEST_F(PesquisaGlobal5ReportTest, TheSelectionBoxTicksOneRowByClickOrSpaceAndTheDialogStays) {
  const auto chosen = lookup([&] {
    ui::DataGrid& grid = *dialog_.cxGrid1DBTableView1;
    QTableView* view = grid.view();
    EXPECT_TRUE(grid.column(0).checkBox);
    // Clicking the box of row 2 (code 3) marks only that row and posts the mark. Unlike a double
    // click, it does not confirm, so the dialog stays open.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, checkBoxOf(grid, 1));
    EXPECT_EQ(marks(), (QList<int>{0, 1, 0}));
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(dialog_.Query->State(), db::DataSetState::Browse) << "the mark is posted";
    view->setCurrentIndex(view->model()->index(2, 0));
    // Space on a selection cell toggles the mark of that row, here code 5.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(marks(), (QList<int>{0, 1, 1}));
    // A second click on the same box clears the mark of code 3 again.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, checkBoxOf(grid, 1));
    EXPECT_EQ(marks(), (QList<int>{0, 0, 1}));
    dialog_.Query->SetRecNo(1);
    EXPECT_EQ(grid.cellStyle(0, 2).background, QColor(10, 36, 106)) << "the current row";
    // A marked row that is not current shows the mark colour. The current row shows the
    // current-row colour instead, and an unmarked row shows neither.
    EXPECT_EQ(grid.cellStyle(2, 2).background, QColor(214, 230, 250)) << "a marked row shows its mark";
    EXPECT_NE(grid.cellStyle(1, 2).background, QColor(214, 230, 250));
    QTest::mouseClick(dialog_.B_OK, Qt::LeftButton);
  }, kMarkable, true, 2);
  ASSERT_TRUE(chosen);
  // Only code 5 is left marked, so its name is the whole list.
  EXPECT_EQ(*chosen, QStringList{"ABC'; DROP"});
}

TEST_F(PesquisaGlobal5ReportTest, MarksSurviveTheSwitchOfTheSituationChecks) {
  const auto chosen = lookup([&] {
    QTest::mouseClick(dialog_.b_SelecionarTodos, Qt::LeftButton);  // codes 1, 3, 5
    QTest::mouseClick(dialog_.chkInativos, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(dialog_.Query->RecordCount(), 5);
    // Marks survive the requery. Codes 1, 3 and 5 stay marked and the inactive codes 2 and 4 start
    // unmarked.
    EXPECT_EQ(marks(), (QList<int>{1, 0, 1, 0, 1}));
    QTest::mouseClick(dialog_.chkAtivos, Qt::LeftButton, {}, QPoint(5, 5));  // codes 2, 4
    // Only codes 2 and 4 are shown now, so row 1 is code 2. Its mark is set by hand.
    dialog_.Query->SetRecNo(1);
    dialog_.Query->Edit();
    dialog_.Query->FieldByName("SEL")->SetValue(1);
    dialog_.Query->Post();
    QTest::mouseClick(dialog_.chkAtivos, Qt::LeftButton, {}, QPoint(5, 5));
    // Checking "Ativos" again shows all five rows, and code 2's mark has joined the earlier ones.
    EXPECT_EQ(marks(), (QList<int>{1, 1, 1, 0, 1}));
    QTest::mouseClick(dialog_.B_OK, Qt::LeftButton);
  });
  ASSERT_TRUE(chosen);
  // The default result field 1 lists the codes of the marked rows as text, in row order.
  EXPECT_EQ(*chosen, (QStringList{"1", "2", "3", "5"}));
}

TEST_F(PesquisaGlobal5ReportTest, AFailingFirstSearchIsSwallowedAndReturnsNoList) {
  TParametrosPesquisa& p = dialog_.parametrosPesquisa;
  p.Sql = kMarkable;
  p.utilizaMultiplasSelecao = true;
  p.nomeCampoAtivo = QStringLiteral("SITUACAO");  // no such field: the first search fails
  int showings = 0;
  // Counts each time the dialog is shown. If the dialog ever appears, the queued reject closes it,
  // so the test cannot hang.
  ui::installGuardedEventFilter(&dialog_, [&](QObject*, QEvent* event) {
    if (event->type() == QEvent::Show) {
      ++showings;
      QTimer::singleShot(0, &dialog_, [this] { dialog_.reject(); });
    }
    return false;
  });
  EXPECT_FALSE(dialog_.Open());
  // The failed first search makes Open return null before anything is shown. No message appears
  // and nothing is presented.
  EXPECT_EQ(showings, 0) << "no empty dialog was shown";
  EXPECT_TRUE(responder_.shown().isEmpty());
  EXPECT_TRUE(presented_.isEmpty());
  expectParametersReset();
}

TEST_F(PesquisaGlobal5ReportTest, StatementTooWideIsSwallowedAndResets) {
  QStringList fields{"0 SEL"};
  // Twelve fields: SEL plus eleven copies of CODIGO.
  for (int i = 0; i < 11; ++i) fields << QStringLiteral("CODIGO C%1").arg(i);
  TParametrosPesquisa& p = dialog_.parametrosPesquisa;
  p.Sql = "SELECT " + fields.join(", ") + " FROM ZAVIK_TESTE_EXTRA.ITEM";
  p.utilizaMultiplasSelecao = true;
  // Open fails on this wide statement without a visible dialog or a message, and still resets the
  // parameters.
  EXPECT_FALSE(dialog_.Open());
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_TRUE(responder_.shown().isEmpty());
  EXPECT_TRUE(presented_.isEmpty());
  expectParametersReset();
}

}  // namespace
}  // namespace zavik::forms::testing
