// The batch purchase request list on the demo data, as user DEMO (companies 1, 2, 3 and 5;
// company 4 hidden): what the showing sets up, the parameters and the rows they pick, the
// counters and colours by situation and by the write-off setting, the defaults and the
// save rules of a batch, and opening the current row.
#include "lote_fixture.h"

#include "purchasing/solicitacao_compra_usuario.h"
#include "session/database_routines.h"

#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/speed_button.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace zavik::purchasing::testing {
namespace {

using ui::MessageButton;
using ui::MessageKind;
using ui::ShownMessage;

// The six text colours the list paints by situation, as the colour cases below map them: purple
// awaiting approval, green approved, red refused, blue in purchasing, black purchased or
// incomplete, grey written off under write-off setting 1.
const QColor kPurple(128, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);

// The company combo as the user works it: the list opened, a row clicked.
void chooseCompany(TF_SolicitacaoCompraLote& list, int codigo) {
  // Works the combo as a user would, through its popup, so that the choice goes down the same path
  // as a real click rather than setting the index directly.
  ui::DBLookupComboBox& combo = *list.DBComboBoxEmpresa;
  int index = -1;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemData(i).toDouble() == codigo) index = i;
  // An ASSERT inside a helper returns only from the helper, so the calling test carries on after
  // this failure is recorded.
  ASSERT_GE(index, 0) << "company " << codigo << " is not in the combo";
  combo.showPopup();
  QAbstractItemView* popup = combo.view();
  // The click lands on the centre of the item's visual rectangle in the popup view, which picks
  // the row and closes the popup.
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(index, 0)).center());
  // Lets queued events run, so the selection and the refresh it sets off are done before the
  // caller reads the list.
  QTest::qWait(20);
}

// Runs `action` on the modal form of type T once it is shown, as the user would act on it.
template <typename T>
void whenModal(std::function<void(T&)> action) {
  // A modal form runs its own event loop, so the call that opens it does not return until the form
  // closes; the action is therefore queued beforehand on a timer that polls every 10 ms. Both the
  // timer and the tick counter live on the heap because the lambda outlives this function, and the
  // lambda frees both of them once it is done.
  auto* poll = new QTimer;
  auto* waited = new int(0);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, waited, action] {
    auto* form = qobject_cast<T*>(QApplication::activeModalWidget());
    // The timer keeps polling while no form of type T is active, for up to 500 ticks of 10 ms, or
    // about five seconds. After that it goes on with a null form and reports the failure.
    if (!form && ++*waited < 500) return;
    poll->stop();
    poll->deleteLater();
    delete waited;
    if (!form) {
      ADD_FAILURE() << "no modal form appeared";
      return;
    }
    action(*form);
    // A form that the action left open is rejected, so that the modal loop ends and the test does
    // not hang.
    if (form->isVisible()) {
      ADD_FAILURE() << "the form was left open";
      form->done(QDialog::Rejected);
    }
  });
  poll->start();
}

// Walks the main table from First to Eof, so the cursor is left past the last row; duplicate codes
// fold into the set.
QSet<int> companiesListed(TF_SolicitacaoCompraLote& list) {
  QSet<int> companies;
  for (list.MainTable->First(); !list.MainTable->Eof(); list.MainTable->Next())
    companies << list.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
  return companies;
}

// Returns an invalid QColor when the key is not listed, which the colour cases below use to mean
// the row is not shown.
QColor textColour(TF_SolicitacaoCompraLote& list, const QString& key) {
  const int row = LoteListTest::gridRow(list, key);
  if (row < 0) return {};
  ui::DataGrid& grid = *list.cxGridPrincipalDBBandedTableView1;
  // The current row is painted white on navy, which would hide the situation colour, so the
  // selection is moved to another row first. With a single row there is nowhere to move it, and
  // the row stays selected.
  if (grid.currentRow() == row && grid.rowCount() > 1) grid.setCurrentRow(row == 0 ? 1 : 0);  // not selected
  return grid.cellStyle(row, grid.columnOfField(QStringLiteral("DESCRICAO"))).text;
}

// --- showing -------------------------------------------------------------------------------

TEST_F(LoteListTest, TheFirstOpeningWithEveryParameterNullFindsNoRow) {
  // The form is created but not shown, so the main table opens with none of its parameters ever
  // set.
  std::unique_ptr<TF_SolicitacaoCompraLote> list(forms::createForm<TF_SolicitacaoCompraLote>());
  // The recorder captures only the statements sent from this point on.
  db::TraceRecorder trace;
  list->MainTable->Open();
  EXPECT_EQ(list->MainTable->RecordCount(), 0);
  // Picks out the statement the main table sent, by its origin, among any others that were traced.
  const auto sent = std::find_if(trace.Entries().begin(), trace.Entries().end(),
                                 [](const db::TraceEntry& e) { return e.origin == u"MainTable"; });
  ASSERT_NE(sent, trace.Entries().end());
  EXPECT_TRUE(sent->succeeded) << sent->error.toStdString();
  // All ten parameters must carry a declared type even though their values are null.
  EXPECT_EQ(sent->parameters.size(), 10);
  for (const db::TracedParameter& p : sent->parameters)
    EXPECT_NE(p.type, db::DataType::Unknown) << p.name.toStdString() << " travels without a type";
}

TEST_F(LoteListTest, ShowingSetsCompanyPeriodSituationsAndListsTheDemoRows) {
  TF_SolicitacaoCompraLote& list = showList();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Solicitação de Compra"));
  EXPECT_EQ(list.DBComboBoxEmpresa->currentText(), QStringLiteral("( 01) METALURGICA ZAVIK S.A."));
  // The period defaults come from the server's clock, not the local one: the final date is today
  // and the initial date is thirty days earlier.
  const QDate today = session::DataHoraServidor().date();
  EXPECT_EQ(list.edtDataFinal->date(), today);
  EXPECT_EQ(list.edtDataInicial->date(), today.addDays(-30));
  const QList<bool> checked{list.chkAguardaAprovacao->isChecked(), list.chkAprovadas->isChecked(),
                            list.chkNaoAprovadas->isChecked(),     list.chkEmCompras->isChecked(),
                            list.chkCompradas->isChecked(),        list.chkIncompletas->isChecked()};
  // The order is awaiting, approved, refused, in purchasing, purchased and incomplete; only the
  // first, second and fourth boxes start ticked.
  EXPECT_EQ(checked, (QList<bool>{true, true, false, true, false, false}));
  EXPECT_EQ(list.chkAguardaAprovacao->palette().color(QPalette::WindowText), kPurple);
  EXPECT_EQ(list.chkEmCompras->palette().color(QPalette::WindowText), kBlue);

  // Awaiting, approved and in purchasing, of company 1 in the last 30 days, by number
  // descending; the written-off request 33 comes through "Aprovadas", which ignores the
  // write-off for a loose request, while batch 6 (written off) does not.
  EXPECT_EQ(rowKeys(list), (QStringList{"sc 34", "sc 33", "sc 28", "sc 26", "sc 25", "sc 24", "lote 9", "lote 8",
                                        "lote 4", "lote 2", "lote 1"}));
  // Batch 9 holds three requests, one awaiting approval, one approved and one refused, which gives
  // 3, 1, 1 and 1.
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9")));
  EXPECT_EQ(value(list, "QUANTIDADE_SOLICITACAO").toInt(), 3);
  EXPECT_EQ(value(list, "AGUARDANDO_APROVACAO").toInt(), 1);
  EXPECT_EQ(value(list, "APROVADAS").toInt(), 1);
  EXPECT_EQ(value(list, "REPROVADAS").toInt(), 1);
  EXPECT_EQ(value(list, "SITUACAO_FECHAMENTO").toString(), QStringLiteral("ABERTA"));
  EXPECT_EQ(value(list, "DESC_ORIGEM").toString(), QStringLiteral("Lote"));
  ASSERT_TRUE(goToRow(list, QStringLiteral("sc 25")));
  EXPECT_EQ(value(list, "DESC_ORIGEM").toString(), QStringLiteral("Console"));
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9")));
  // MATERIAIS joins the batch's materials with ";\r", so three materials give three separators.
  EXPECT_EQ(value(list, "MATERIAIS").toString().count(QStringLiteral(";\r")), 3) << "one line per material";
  // presented_ gathers every message shown to the user, so an empty list means the showing raised
  // no error.
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
}

TEST_F(LoteListTest, ToolBarOffersNoSearchFilterOrPrint) {
  TF_SolicitacaoCompraLote& list = showList();
  EXPECT_FALSE(list.B_Pesquisa_Principal->isEnabled());
  // isVisibleTo(&list) checks that the button is hidden within the form itself, whether or not the
  // form window is on screen.
  EXPECT_FALSE(list.B_Filtro->isVisibleTo(&list));
  EXPECT_FALSE(list.B_Filtro->isEnabled());
  EXPECT_FALSE(list.B_Print->isVisibleTo(&list));
  EXPECT_FALSE(list.B_Print->isEnabled());
  EXPECT_FALSE(list.Imprime1->isEnabled());
  EXPECT_TRUE(list.B_Altera->isEnabled()) << "the list has rows";
  EXPECT_TRUE(list.B_Exclui->isEnabled());
}

TEST_F(LoteListTest, TheGridHasItsBandsCaptionsAndHiddenColumns) {
  TF_SolicitacaoCompraLote& list = showList();
  ui::DataGrid& grid = *list.cxGridPrincipalDBBandedTableView1;
  QStringList bands;
  for (int b = 0; b < grid.bandCount(); ++b) bands << grid.band(b).caption;
  EXPECT_EQ(bands, (QStringList{"Solicitação Compra", "Fechamento", "Aprovação", "Solicitações Relacionadas"}));
  // The loop starts at band 1, so the first band's background is not checked.
  for (int b = 1; b < grid.bandCount(); ++b) EXPECT_EQ(grid.band(b).background, QColor(212, 208, 200));
  QStringList shown;
  QStringList hidden;
  // Each column goes to one list or the other as "caption:field", in grid order, so the comparison
  // below also fixes the column order.
  for (int c = 0; c < grid.columnCount(); ++c)
    (grid.column(c).visible ? shown : hidden) << grid.column(c).caption + u':' + grid.column(c).fieldName;
  EXPECT_EQ(shown, (QStringList{"Empresa:CODIGO_EMPRESA", "Chave:CHAVE_SOLICITACAO", "Ano:ANO_SOLICITACAO",
                                "Nº Solicitação:NUMERO_SOLICITACAO", "Data:DATA_SOLICITACAO", "Descrição:DESCRICAO",
                                "Origem:DESC_ORIGEM", "Tipo:DESC_TIPO", "Material:MATERIAIS", "Data:DATA_FECHAMENTO",
                                "Usuário:USUARIO_FECHAMENTO", "Data:DATA_APROVACAO", "Usuário:USUARIO_APROVACAO",
                                "Qtde:QUANTIDADE_SOLICITACAO", "Ag. Aprovação:AGUARDANDO_APROVACAO",
                                "Aprovadas:APROVADAS", "Reprovadas:REPROVADAS", "Em Compra:EM_COMPRAS",
                                "Compradas:COMPRADAS", "Baixadas:BAIXADAS"}));
  EXPECT_EQ(hidden.size(), 4);
  const ui::GridStyle& style = grid.gridStyle();
  EXPECT_EQ(style.evenRow, QColor(241, 240, 237));
  EXPECT_EQ(style.columnHeader, QColor(222, 222, 188));
  EXPECT_EQ(style.selectionBackground, QColor(10, 36, 106));
  EXPECT_EQ(style.contentFont.family(), QStringLiteral("Verdana"));
}

// --- parameters ----------------------------------------------------------------------------

TEST_F(LoteListTest, CompanyZeroListsEveryCompanyTheUserMaySeeInBothBranches) {
  // An installation's pseudo-company 0 stands for all companies.
  adminExec(QStringLiteral(
      "alter table \"ZAVIK_FIS\".\"EMPRESA\" drop constraint \"CK_EMPRESA_CODIGO\";"
      "insert into \"ZAVIK_FIS\".\"EMPRESA\" (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\") values (0, 'TODAS AS EMPRESAS');"
      "insert into \"ZAVIK\".\"USUARIO_EMPRESA\" (\"USUARIO\", \"CODIGO_EMPRESA\") values ('DEMO', 0);"));
  // Company 0 exists only because the check constraint on the company code was dropped, and DEMO
  // is linked to it so that it shows in the combo.
  TF_SolicitacaoCompraLote& list = showList();
  // Incompletas is ticked first, so batches that have no requests are listed as well.
  list.chkIncompletas->click();
  chooseCompany(list, 0);
  // The zero is passed on to the query as it is; the query reads it as all of the user's
  // companies.
  EXPECT_EQ(list.MainTable->ParamByName(QStringLiteral("codigo_empresa"))->AsFloat(), 0.0);
  // Batches of companies 1, 2 and 5, loose requests of 1, 2 and 3 in the period; the
  // batch and the request of company 4 stay hidden.
  EXPECT_EQ(companiesListed(list), (QSet<int>{1, 2, 3, 5}));
  EXPECT_TRUE(rowKeys(list).contains(QStringLiteral("lote 10")));
  EXPECT_TRUE(rowKeys(list).contains(QStringLiteral("sc 38")));
  EXPECT_FALSE(rowKeys(list).contains(QStringLiteral("lote 11")));
  EXPECT_FALSE(rowKeys(list).contains(QStringLiteral("sc 37")));

  // Choosing a real company afterwards narrows the rows to that company alone.
  chooseCompany(list, 2);
  EXPECT_EQ(companiesListed(list), (QSet<int>{2}));
}

TEST_F(LoteListTest, ACurrentCompanyTheUserMayNotSeeLeavesTheComboEmptyAndListsTheFirstCompany) {
  // The session's current company is 4, one that DEMO is not linked to.
  attachAs("DEMO", 4);
  TF_SolicitacaoCompraLote& list = showList();
  EXPECT_TRUE(list.DBComboBoxEmpresa->currentText().isEmpty());
  // With no match for the current company, the company query's cursor stays on its first row,
  // company 1, and the rows listed follow that company.
  EXPECT_EQ(list.Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1)
      << "the first company in name order";
  EXPECT_EQ(companiesListed(list), (QSet<int>{1}));
}

TEST_F(LoteListTest, AOneDayPeriodListsTheWholeDayAndNothingOfTheNext) {
  adminExec(insertRequest(990001, 0, 1, QStringLiteral("to_date('10/03/2026 00:00:00','dd/mm/yyyy hh24:mi:ss')"),
                          QStringLiteral("P"), QStringLiteral("P")) +
            insertRequest(990002, 0, 1, QStringLiteral("to_date('10/03/2026 23:59:59','dd/mm/yyyy hh24:mi:ss')"),
                          QStringLiteral("P"), QStringLiteral("P")) +
            insertRequest(990003, 0, 1, QStringLiteral("to_date('11/03/2026 00:00:00','dd/mm/yyyy hh24:mi:ss')"),
                          QStringLiteral("P"), QStringLiteral("P")) +
            insertRequest(990004, 0, 1, QStringLiteral("to_date('09/03/2026 23:59:59','dd/mm/yyyy hh24:mi:ss')"),
                          QStringLiteral("P"), QStringLiteral("P")) +
            insertBatch(9901, 1, QStringLiteral("to_date('10/03/2026 18:30:00','dd/mm/yyyy hh24:mi:ss')"),
                        QStringLiteral("LOTE DO DIA")) +
            insertRequest(990005, 9901, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("L"), QStringLiteral("P")));
  // The request rows test both edges of the period: midnight and 23:59:59 of the tenth are inside,
  // while the previous day's last second and the next midnight are outside. Batch 9901 is dated by
  // its own date at 18:30 on the tenth, although its request carries today's date.
  TF_SolicitacaoCompraLote& list = showList();
  list.edtDataInicial->setDate(QDate(2026, 3, 10));
  list.edtDataFinal->setDate(QDate(2026, 3, 10));
  list.B_Localiza->click();
  // Loose requests come first, by number descending, and the batch follows them.
  EXPECT_EQ(rowKeys(list), (QStringList{"sc 990002", "sc 990001", "lote 9901"}));
}

TEST_F(LoteListTest, AnEmptyDateTakesTheServerDateWhenLeftAndDoesNotRefresh) {
  TF_SolicitacaoCompraLote& list = showList();
  // The initial date is cleared and the field focused; moving the focus to the final date is the
  // "leave" being tested.
  list.edtDataInicial->setDate(QDate());
  list.edtDataInicial->lineEdit()->setFocus();
  // Tracing starts only after the clearing, so it records just what leaving the field sends.
  db::TraceRecorder trace;
  list.edtDataFinal->lineEdit()->setFocus();
  EXPECT_EQ(list.edtDataInicial->date(), session::DataHoraServidor().date());
  // A statement containing "union" is taken as the list's refresh. Leaving the field may ask the
  // server for its date, but it must not reload the list.
  for (const QString& text : trace.Texts()) EXPECT_FALSE(text.contains(QStringLiteral("union"))) << "refreshed";
}

TEST_F(LoteListTest, ABatchWithoutRequestsIsListedOnlyWithIncompletasAndPaintedBlack) {
  TF_SolicitacaoCompraLote& list = showList();
  EXPECT_FALSE(rowKeys(list).contains(QStringLiteral("lote 7")));
  list.chkIncompletas->click();
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 7")));
  // A batch with no requests reports the situation "I", and every one of its counters is zero.
  EXPECT_EQ(value(list, "APROVADO").toString(), QStringLiteral("I"));
  for (const char* counter : {"QUANTIDADE_SOLICITACAO", "AGUARDANDO_APROVACAO", "APROVADAS", "REPROVADAS",
                              "EM_COMPRAS", "COMPRADAS", "BAIXADAS"})
    EXPECT_EQ(value(list, counter).toInt(), 0) << counter;
  list.MainTable->First();
  EXPECT_EQ(textColour(list, QStringLiteral("lote 7")), kBlack);
  list.chkIncompletas->click();
  // Unticking the box refreshes the list again, and the empty batch drops out.
  EXPECT_FALSE(rowKeys(list).contains(QStringLiteral("lote 7"))) << "each click refreshes";
}

// One expected outcome of the list for each value of the write-off setting.
struct WriteOffCase {
  // The value stored as Utiliza_Baixa_Solicit_Compra before the list is shown.
  int setting;
  // Whether the BAIXADAS counter column is shown.
  bool baixadasShown;
  // Batch 9902: one approved request and one approved and written off.
  int aprovadas;
  int baixadas;
  // Under setting 1, a write-off overrides the approval colour; under 0 the write-off is ignored.
  QColor looseWrittenOff;  // request 33, approved and written off
  // Under setting 1, a batch whose requests are all written off drops out of the list; under 0 it
  // stays.
  bool batch6Listed;       // both requests written off
};

TEST_F(LoteListTest, TheWriteOffSettingDecidesColumnCountersColourAndRows) {
  adminExec(insertBatch(9902, 1, QStringLiteral("oracle.sysdate() - 1"), QStringLiteral("LOTE COM BAIXA")) +
            insertRequest(990010, 9902, 1, QStringLiteral("oracle.sysdate() - 1"), QStringLiteral("L"), QStringLiteral("S")) +
            insertRequest(990011, 9902, 1, QStringLiteral("oracle.sysdate() - 1"), QStringLiteral("L"), QStringLiteral("S"),
                          QStringLiteral("null"), 0, true));
  // Under 1, the written-off request of batch 9902 counts as written off (1 approved, 1 written
  // off). Under 0 it counts as approved (2 approved, 0 written off).
  const WriteOffCase cases[] = {
      {1, true, 1, 1, kGrey, false},
      {0, false, 2, 0, kGreen, true},
  };
  for (const WriteOffCase& c : cases) {
    SCOPED_TRACE(c.setting);
    // The setting is stored before showList, because the column, the counters and the colours
    // depend on it.
    setUtilizaBaixa(c.setting);
    TF_SolicitacaoCompraLote& list = showList();
    ui::DataGrid& grid = *list.cxGridPrincipalDBBandedTableView1;
    EXPECT_EQ(grid.column(grid.columnOfField(QStringLiteral("BAIXADAS"))).visible, c.baixadasShown);
    ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9902")));
    EXPECT_EQ(value(list, "APROVADAS").toInt(), c.aprovadas);
    EXPECT_EQ(value(list, "BAIXADAS").toInt(), c.baixadas);
    // The cursor is put back on the first row before the colour is read.
    list.MainTable->First();
    EXPECT_EQ(textColour(list, QStringLiteral("sc 33")), c.looseWrittenOff);
    EXPECT_EQ(rowKeys(list).contains(QStringLiteral("lote 6")), c.batch6Listed);
  }
}

TEST_F(LoteListTest, AMissingWriteOffSettingStopsTheRefreshWithAMessageNamingIt) {
  // The configuration rows are kept in a temporary table before the delete, so that they can be
  // put back afterwards.
  adminExec(QStringLiteral("create temp table config_guardada as select * from \"ZAVIK\".\"CONFIG_ZAVIK\";"
                           "delete from \"ZAVIK\".\"CONFIG_ZAVIK\";"));
  TF_SolicitacaoCompraLote& list = showList();
  // The configuration is restored before any assertion, so a failed ASSERT cannot leave it empty
  // for the tests that follow.
  adminExec(QStringLiteral("insert into \"ZAVIK\".\"CONFIG_ZAVIK\" select * from config_guardada; drop table config_guardada;"));
  // Exactly one message is shown, and it names the setting that is missing.
  ASSERT_EQ(presented_.size(), 1);
  EXPECT_TRUE(presented_.front().contains(QStringLiteral("Utiliza_Baixa_Solicit_Compra"))) << presented_.front().toStdString();
  // The failed refresh leaves the list with no rows and the BAIXADAS column hidden.
  EXPECT_EQ(list.MainTable->RecordCount(), 0);
  ui::DataGrid& grid = *list.cxGridPrincipalDBBandedTableView1;
  EXPECT_FALSE(grid.column(grid.columnOfField(QStringLiteral("BAIXADAS"))).visible);
}

TEST(UtilizaBaixaComoInteiro, AcceptsWholeNumbersAndRefusesTheRestNamingTheSetting) {
  // Each case pairs a raw setting value with the integer it should give, or with -99 where a
  // UserError is expected instead.
  const struct {
    QVariant value;
    int expected;  // -99: refused
  } cases[] = {
      {QVariant(1), 1},          {QVariant(0), 0},          {QVariant(1.0), 1},
      {QVariant(QStringLiteral(" 1 ")), 1},                 {QVariant(), -99},
      {QVariant(QString()), -99}, {QVariant(QStringLiteral("S")), -99}, {QVariant(0.5), -99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    if (c.expected != -99) {
      EXPECT_EQ(utilizaBaixaComoInteiro(c.value), c.expected);
      continue;
    }
    try {
      utilizaBaixaComoInteiro(c.value);
      // This line is reached only when the call returned instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const ui::UserError& error) {
      EXPECT_TRUE(error.message().contains(QStringLiteral("Utiliza_Baixa_Solicit_Compra")));
    }
  }
}

// --- colours -------------------------------------------------------------------------------

struct ColourCase {
  const char* label;
  // Written in the table as "P" for awaiting, "S" for approved and "N" for refused; "I" is the
  // situation of a batch with no requests.
  QString aprovado;  // "I": none yet
  // This field is SQL text that goes into the insert as it stands, so "null" stores no process at
  // all.
  QString numeroProcesso;
  int ordemCompra;
  // True inserts the request as written off.
  bool baixada;
  // For the setting 1 and 0; an invalid colour: the row is not listed.
  QColor looseU1, looseU0;
  QColor batchU1, batchU0;
};

TEST_F(LoteListTest, RowColoursFollowTheSituationOfEachKindOfRow) {
  // A default-constructed QColor is invalid; this is what textColour returns for a row that is not
  // listed.
  const QColor none;
  // A process number of 0 counts as no process, which keeps the colour green rather than blue. A
  // purchase order other than 0 turns the row black. A write-off greys the row only under setting
  // 1, and under that setting an approved, written-off batch is not listed at all.
  const ColourCase cases[] = {
      {"awaiting approval", "P", "null", 0, false, kPurple, kPurple, kPurple, kPurple},
      {"approved", "S", "null", 0, false, kGreen, kGreen, kGreen, kGreen},
      {"approved, process 0", "S", "0", 0, false, kGreen, kGreen, kGreen, kGreen},
      {"refused", "N", "null", 0, false, kRed, kRed, kRed, kRed},
      {"in purchasing", "S", "8801", 0, false, kBlue, kBlue, kBlue, kBlue},
      {"purchased", "S", "8801", 8801, false, kBlack, kBlack, kBlack, kBlack},
      {"approved, written off", "S", "null", 0, true, kGrey, kGreen, none, kGreen},
      // A loose refused request shows only while it is not written off, whatever the setting.
      {"refused, written off", "N", "null", 0, true, none, none, none, kRed},
      {"purchased, written off", "S", "8801", 8801, true, kGrey, kBlack, none, kBlack},
  };
  // A company of its own keeps these rows apart from the demo data.
  adminExec(QStringLiteral(
      "insert into \"ZAVIK_FIS\".\"EMPRESA\" (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\") values (6, 'CORES LTDA');"
      "insert into \"ZAVIK\".\"USUARIO_EMPRESA\" (\"USUARIO\", \"CODIGO_EMPRESA\") values ('DEMO', 6);"));
  // Batch 9990 has no requests and serves as the black "incomplete" reference.
  QString rows = insertBatch(9990, 6, QStringLiteral("oracle.sysdate()"), QStringLiteral("SEM ITENS"));
  int n = 0;
  for (const ColourCase& c : cases) {
    ++n;
    // For case n, the loose request is 990100 + n with no batch, and batch 9900 + n holds request
    // 990200 + n. For example, n = 1 gives sc 990101, lote 9901 and sc 990201.
    rows += insertRequest(990100 + n, 0, 6, QStringLiteral("oracle.sysdate()"), QStringLiteral("P"), c.aprovado,
                          c.numeroProcesso, c.ordemCompra, c.baixada);
    rows += insertBatch(9900 + n, 6, QStringLiteral("oracle.sysdate()"), QStringLiteral("LOTE %1").arg(n));
    rows += insertRequest(990200 + n, 9900 + n, 6, QStringLiteral("oracle.sysdate()"), QStringLiteral("L"),
                          c.aprovado, c.numeroProcesso, c.ordemCompra, c.baixada);
  }
  adminExec(rows);
  // Company 6 becomes the current company, so the list shows only these rows.
  attachAs("DEMO", 6);
  for (int setting : {1, 0}) {
    setUtilizaBaixa(setting);
    TF_SolicitacaoCompraLote& list = showList();
    // The three boxes that start unticked are ticked here, so every situation is listed; each
    // click refreshes the list.
    for (QCheckBox* box : {list.chkNaoAprovadas, list.chkCompradas, list.chkIncompletas}) box->click();
    list.MainTable->First();
    n = 0;
    for (const ColourCase& c : cases) {
      ++n;
      SCOPED_TRACE(QStringLiteral("%1, setting %2").arg(QLatin1String(c.label)).arg(setting).toStdString());
      EXPECT_EQ(textColour(list, QStringLiteral("sc %1").arg(990100 + n)), setting == 1 ? c.looseU1 : c.looseU0);
      EXPECT_EQ(textColour(list, QStringLiteral("lote %1").arg(9900 + n)), setting == 1 ? c.batchU1 : c.batchU0);
    }
    EXPECT_EQ(textColour(list, QStringLiteral("lote 9990")), kBlack) << "a batch without requests";
  }
}

TEST_F(LoteListTest, TheCurrentRowIsWhiteOnNavyAndAnEditedRecordIsPaintedPlainly) {
  TF_SolicitacaoCompraLote& list = showList();
  ui::DataGrid& grid = *list.cxGridPrincipalDBBandedTableView1;
  const int descricao = grid.columnOfField(QStringLiteral("DESCRICAO"));
  // The view's row 1 is made current; the row checked against green below, row 0, is therefore not
  // selected.
  grid.setCurrentRow(1);
  const ui::CellStyle selected = grid.cellStyle(1, descricao);
  EXPECT_EQ(selected.text, QColor(Qt::white));
  EXPECT_EQ(selected.background, QColor(10, 36, 106));
  // Row 0 is request 34, which is approved.
  EXPECT_EQ(grid.cellStyle(0, descricao).text, kGreen) << "request 34, approved";
  list.MainTable->Edit();
  // While the dataset is in Edit, the edited row is drawn in plain black; Cancel then drops the
  // edit.
  EXPECT_EQ(grid.cellStyle(0, descricao).text, QColor(Qt::black)) << "no situation colour while editing";
  list.MainTable->Cancel();
}

TEST(CorDaSituacao, AWriteOffSettingOtherThanZeroOrOneLeavesOnlyIncompleteBlack) {
  // With a setting that is neither 0 nor 1, an approved situation matches no rule and gets purple,
  // the colour used when nothing applies, while "I" still gives black.
  EXPECT_EQ(corDaSituacao({QStringLiteral("S"), 0, 0, false}, 2), kPurple) << "no rule applies";
  EXPECT_EQ(corDaSituacao({QStringLiteral("I"), 0, 0, false}, 2), kBlack);
}

// --- a new batch and saving a batch ---------------------------------------------------------

TEST_F(LoteListTest, ANewBatchTakesItsDefaults) {
  TF_SolicitacaoCompraLote& list = showList();
  // The new batch takes its company from the combo, so company 2 is chosen first.
  chooseCompany(list, 2);
  // The sequence's last value plus one is read before Append, and it is the id the new batch must
  // take.
  const QString next = adminValue(QStringLiteral("select last_value + 1 from \"ZAVIK_MAT\".\"SQ_SOLICITACAO_LOTE\""));
  // The lower bound is set one second back, as slack for the comparison with the stored request
  // date.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  list.MainTable->Append();
  // Employee 1 is the one linked to the user DEMO.
  EXPECT_EQ(value(list, "CODIGO_FUNCIONARIO").toInt(), 1) << "ANA PAULA SOUZA is DEMO";
  EXPECT_EQ(value(list, "ID_SOLICITACAO_LOTE").toString(), next);
  EXPECT_EQ(value(list, "CODIGO_EMPRESA").toInt(), 2);
  EXPECT_EQ(value(list, "DESCRICAO_EMPRESA").toString(), QStringLiteral("2 - ZAVIK FILIAL CAMPINAS LTDA"));
  EXPECT_GE(value(list, "DATA_SOLICITACAO").toDateTime(), before);
  EXPECT_LE(value(list, "DATA_CRIACAO").toDateTime(), QDateTime::currentDateTime());
  EXPECT_EQ(value(list, "USUARIO_CRIACAO").toString(), QStringLiteral("DEMO"));
  EXPECT_EQ(value(list, "ORIGEM").toString(), QStringLiteral("L"));
  EXPECT_EQ(value(list, "TIPO").toInt(), 1);
  EXPECT_EQ(value(list, "PRIORIDADE").toInt(), 0);
  // Cancel discards the appended row, so nothing is written.
  list.MainTable->Cancel();
}

// The save of the batch window (generation 5): a transaction, the post, the cached update.
void saveBatch(TF_SolicitacaoCompraLote& list, db::Database& database, bool commit) {
  database.StartTransaction();
  try {
    list.MainTable->Post();
    list.MainTable->ApplyUpdates();
  } catch (...) {
    database.Rollback();
    throw;
  }
  if (commit) {
    database.Commit();
    list.MainTable->CommitUpdates();
  }
}

TEST_F(LoteListTest, ABatchWithoutDescriptionIsNotSaved) {
  TF_SolicitacaoCompraLote& list = showList();
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 1")));
  list.MainTable->Edit();
  list.MainTable->FieldByName(QStringLiteral("DESCRICAO"))->Clear();
  // After a warning, Post throws SilentAbort; the caller sees the warning and no second error.
  EXPECT_THROW(list.MainTable->Post(), ui::SilentAbort);
  EXPECT_EQ(responder_.shown(),
            (QList<ShownMessage>{{MessageKind::Warning, "ATENÇÃO! Não foi informada a descrição da Solicitação."}}));
  // The dataset stays in Edit, so the user can still fill in the description.
  EXPECT_EQ(list.MainTable->State(), db::DataSetState::Edit);
  list.MainTable->Cancel();
}

TEST_F(LoteListTest, ChangingTheDescriptionLeavesTheRequestsAloneChangingTheWarehouseRewritesThem) {
  adminExec(insertBatch(9903, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("LOTE A ALTERAR")) +
            insertRequest(990020, 9903, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("L"), QStringLiteral("P")) +
            insertRequest(990021, 9903, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("L"), QStringLiteral("S")) +
            "update \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" set \"CODIGO_ALMOXARIFADO\" = 101, \"USO_INTERNO\" = 'PROPRIO' "
            "where \"ID_SOLICITACAO_LOTE\" = 9903;");
  // Lists "warehouse/internal use" for each request of batch 9903, in number order, with "-" where
  // the internal use is null.
  const QString warehouses = QStringLiteral(
      "select string_agg(\"CODIGO_ALMOXARIFADO\"::text || '/' || coalesce(\"USO_INTERNO\", '-'), ',' order by "
      "\"NUMERO_SOLICITACAO\") from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = 9903");
  TF_SolicitacaoCompraLote& list = showList();
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9903")));

  // The description only: the batch row is written, no request is.
  {
    // The recorder is scoped to the description-only save.
    db::TraceRecorder trace;
    list.MainTable->Edit();
    list.MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("LOTE ALTERADO"));
    saveBatch(list, *database_, true);
    for (const QString& text : trace.Texts())
      EXPECT_FALSE(text.contains(QStringLiteral("update zavik_mat.solicitacao_compra"))) << text.toStdString();
  }
  EXPECT_EQ(adminValue(QStringLiteral("select \"DESCRICAO\" from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" = 9903")),
            QStringLiteral("LOTE ALTERADO"));
  EXPECT_EQ(adminValue(warehouses), QStringLiteral("101/PROPRIO,101/PROPRIO"));

  // The warehouse: every request takes the six header values, in the save's transaction.
  list.MainTable->Edit();
  list.MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsFloat(103);
  // The save is left uncommitted, so that what the save's own transaction sees can be compared
  // with what another connection sees.
  saveBatch(list, *database_, false);
  // hostValue reads through the form's own connection and sees the uncommitted rewrite. The
  // batch's internal use is empty, so each request gets null, shown as "-".
  EXPECT_EQ(hostValue(warehouses), QStringLiteral("103/-,103/-")) << "the batch's internal use is empty";
  // adminValue reads through a separate connection, which still sees the committed values.
  EXPECT_EQ(adminValue(warehouses), QStringLiteral("101/PROPRIO,101/PROPRIO")) << "not committed yet";
  database_->Rollback();
  // The rollback undoes the batch row and the request rewrite together, because both ran in the
  // same transaction.
  EXPECT_EQ(hostValue(warehouses), QStringLiteral("101/PROPRIO,101/PROPRIO")) << "undone with the batch";
  // CommitUpdates was never called, so the cached change is still pending and has to be dropped
  // here.
  list.MainTable->CancelUpdates();

  // The row is located again after the cancel before it is edited a second time.
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9903")));
  list.MainTable->Edit();
  list.MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsFloat(103);
  saveBatch(list, *database_, true);
  EXPECT_EQ(adminValue(warehouses), QStringLiteral("103/-,103/-"));
  EXPECT_EQ(adminValue(QStringLiteral("select \"CODIGO_ALMOXARIFADO\" from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" = 9903")),
            QStringLiteral("103"));
}

TEST_F(LoteListTest, SavingAChangedBatchRefreshesItsCounters) {
  adminExec(insertBatch(9904, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("LOTE CONTADO")) +
            insertRequest(990030, 9904, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("L"), QStringLiteral("P")));
  TF_SolicitacaoCompraLote& list = showList();
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9904")));
  // Before the outside changes, the batch has a single request, and it is awaiting approval.
  ASSERT_EQ(value(list, "AGUARDANDO_APROVACAO").toInt(), 1);
  // Behind the list's back, a refused request is added and 990030 is approved.
  adminExec(insertRequest(990031, 9904, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("L"), QStringLiteral("N")) +
            "update \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" set \"APROVADO\" = 'S', \"DATA_APROVACAO\" = oracle.sysdate() "
            "where \"NUMERO_SOLICITACAO\" = 990030 and \"ANO_SOLICITACAO\" = 2099;");
  // Only the description is edited, yet the save re-reads the counters. With 2 requests, 0
  // awaiting, 1 approved and 1 refused, the new numbers show up after the save.
  list.MainTable->Edit();
  list.MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("LOTE RECONTADO"));
  saveBatch(list, *database_, true);
  EXPECT_EQ(value(list, "QUANTIDADE_SOLICITACAO").toInt(), 2);
  EXPECT_EQ(value(list, "AGUARDANDO_APROVACAO").toInt(), 0);
  EXPECT_EQ(value(list, "APROVADAS").toInt(), 1);
  EXPECT_EQ(value(list, "REPROVADAS").toInt(), 1);
}

// --- opening and deleting the current row ---------------------------------------------------

TEST_F(LoteListTest, DoubleClickOpensTheRequestOfTheRowMovedTo) {
  TF_SolicitacaoCompraLote& list = showList();
  ui::DataGrid& grid = *list.cxGridPrincipalDBBandedTableView1;
  QTableView& view = *grid.view();
  // Despite its name, this variable holds the MATERIAIS column, which is the column that receives
  // the clicks.
  const int descricao = grid.columnOfField(QStringLiteral("MATERIAIS"));
  const int from = gridRow(list, QStringLiteral("sc 34"));
  const int to = gridRow(list, QStringLiteral("sc 26"));
  ASSERT_GE(from, 0);
  ASSERT_GE(to, 0);
  grid.setCurrentRow(from);
  // Request 34 was loaded when the list opened, so the check below shows that the double click
  // loads the row moved to, not the row that was loaded before.
  ASSERT_EQ(list.Q_SolicitacaoCompraPadrao->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsInteger(), 34)
      << "loaded for the first row when the list opened";
  QVariant opened;
  // The action is queued before the double click, because the detail form opens modally and the
  // double click does not return until that form is closed.
  whenModal<TF_Detalhe_Solicitacao_Compra_Usuario>([&](TF_Detalhe_Solicitacao_Compra_Usuario& form) {
    db::Query* shown = form.MainTable;
    opened = shown ? shown->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->Value() : QVariant();
    // If the detail form reports a changed record, a No answer is queued, so that closing the form
    // does not save it.
    if (shown && session::RegistroAlterado(shown)) responder_.answer(MessageButton::No);
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
  });
  const QPoint cell = view.visualRect(view.model()->index(to, descricao)).center();
  // The single click moves the current row to request 26, and the double click then opens it.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell);
  EXPECT_EQ(opened.toInt(), 26);
  // No detail form is left among the list's children once it has closed.
  EXPECT_TRUE(list.findChildren<TF_Detalhe_Solicitacao_Compra_Usuario*>().isEmpty()) << "released after use";
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
}

TEST_F(LoteListTest, DeletingABatchAsksAndTheDatabaseDecides) {
  adminExec(insertBatch(9905, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("LOTE A EXCLUIR")));
  TF_SolicitacaoCompraLote& list = showList();
  // Batch 9905 has no requests, so it is listed only with Incompletas ticked.
  list.chkIncompletas->click();

  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9905")));
  // The answer is queued before the click, because the delete asks for confirmation.
  responder_.answer(MessageButton::No);
  list.B_Exclui->click();
  EXPECT_TRUE(rowKeys(list).contains(QStringLiteral("lote 9905"))) << "No keeps it";

  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9905")));
  responder_.answer(MessageButton::Yes);
  list.B_Exclui->click();
  EXPECT_FALSE(rowKeys(list).contains(QStringLiteral("lote 9905")));
  EXPECT_EQ(adminValue(QStringLiteral("select count(*) from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" = 9905")),
            QStringLiteral("0"));

  // A batch with requests: the server refuses, the presenter shows why, the batch stays.
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 1")));
  responder_.answer(MessageButton::Yes);
  list.B_Exclui->click();
  ASSERT_EQ(presented_.size(), 1);
  EXPECT_EQ(adminValue(QStringLiteral("select count(*) from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" = 1")),
            QStringLiteral("1"));
  // The failed delete leaves no transaction open.
  EXPECT_FALSE(database_->InTransaction());
}

}  // namespace
}  // namespace zavik::purchasing::testing
