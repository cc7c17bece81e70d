// The show rules of the user purchase request form (locks by origin, purchasing process,
// approval and view mode), lead time, the unified chart's account and cost object rules,
// the stock panel's figures and the pending requests view it opens.
#include "purchasing_fixture.h"

#include "purchasing/estoque_panel.h"
#include "purchasing/pendentes.h"

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/speed_button.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zavik::purchasing::testing {
namespace {

// Sets each named field of the form's main table directly, in the order given, rather than typing
// into a box; the tests use it to put values in place before the step they check.
void fields(Form& form, std::initializer_list<std::pair<const char*, QVariant>> values) {
  for (const auto& [name, value] : values) form.MainTable->FieldByName(QString::fromLatin1(name))->SetValue(value);
}

// Types the text into the box and then presses Tab so the box loses focus, the way a user leaves
// it; the form reacts to the value on that exit. For example, leave(f.DBEdit2, "10001") enters
// material 10001 and tabs out.
void leave(QWidget* box, const QString& typed) {
  forms::testing::typeInto(box, typed);
  QTest::keyClick(box, Qt::Key_Tab);
}

// --- locks ----------------------------------------------------------------------------------

struct LockCase {
  // Used as the test's parameter name, so it must hold only letters, digits and underscores.
  const char* name;
  int numero;           // 0: a new request
  // Passed to open as the origin; the batch-line cases use "L" and the others "P".
  const char* origem;
  // The view-mode case also expects all four exit handlers detached and the table left in Browse.
  session::tModoOperacao modo;
  // Optional set-up that runs before the form opens; null means there is nothing to arrange.
  std::function<void(PurchasingTest&)> arrange;
  // Widget names that must be disabled; a name that widget() cannot find is skipped, not reported.
  QStringList disabled;
  // Widget names that must be enabled; a name that cannot be found is skipped.
  QStringList enabled;
  // Counts as wrong only when the widget is a ui::DBEdit that is enabled and not read-only; a
  // disabled box passes.
  QStringList readOnly;  // edit boxes that show but take no typing
};

// Makes gtest print a case by its name alone instead of dumping the struct's bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

// Request 28 is approved as well as in a purchasing process; these cases look at the
// process lock alone.
QString aguardando(int numero) {
  // Sets APROVADO to 'P' for the given request number; it is passed to adminChange together with
  // aprovada(28).
  return QStringLiteral("update \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" set \"APROVADO\" = 'P' where \"NUMERO_SOLICITACAO\" = %1").arg(numero);
}
// Sets APROVADO to 'S' for the given request number.
QString aprovada(int numero) {
  return QStringLiteral("update \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" set \"APROVADO\" = 'S' where \"NUMERO_SOLICITACAO\" = %1").arg(numero);
}

// Controls locked on every batch line, new or existing; the existing-line case adds the material
// box, its lookup button and the delivery date box.
const QStringList kLineLocked = {"DBEdit1", "b_Empresa", "DBEdit11", "b_usuario", "DBEdit13", "B_Almoxarifado",
                                 "edtOrdemServico", "btnOrdemServico", "AdrockDBDateTimeEdit1", "AdrockDBRadioGroup1",
                                 "DBCheckBox1", "DBMemo2"};

// Number 0 opens a new request; any other number is turned into an id by requestId before opening.
const LockCase kLocks[] = {
    {"existing_line_of_a_batch", 1, "L", session::tModoOperacao::tmInsertUpdate, nullptr,
     kLineLocked + QStringList{"DBEdit2", "SpeedButton6", "AdrockDBDateTimeEdit2"}, {"DBEdit3", "DBEdit5"}, {"DBEdit8", "DBEdit7"}},
    {"new_line_of_a_batch", 0, "L", session::tModoOperacao::tmInsertUpdate, nullptr, kLineLocked,
     {"DBEdit3", "DBEdit5", "DBEdit2", "SpeedButton6", "AdrockDBDateTimeEdit2"}, {}},
    {"individual_request_in_a_purchasing_process", 28, "P", session::tModoOperacao::tmInsertUpdate,
     [](PurchasingTest& t) { t.adminChange(aguardando(28), aprovada(28)); },
     {"DBEdit2", "SpeedButton6", "DBEdit3", "AdrockDBRadioGroup1"}, {"DBEdit1", "b_Empresa", "DBEdit13", "B_Grava"}, {}},
    {"purchasing_process_with_data_replication", 28, "P", session::tModoOperacao::tmInsertUpdate,
     [](PurchasingTest& t) {
       t.adminChange(aguardando(28), aprovada(28));
       t.config(QStringLiteral("UTILIZA_REPLICACAO_DADOS"), 1);
     },
     {"DBEdit2", "SpeedButton6", "DBEdit3", "DBEdit1", "b_Empresa"}, {"DBEdit13", "B_Grava"}, {}},
    {"approved_request", 26, "P", session::tModoOperacao::tmInsertUpdate, nullptr,
     {"B_Grava", "DBMemo1", "DBMemo2", "SpeedButton6", "AdrockDBDateTimeEdit2", "DBCheckBox1", "B_AdicionaAnexo"},
     {"B_SolicitacoesPendentes", "B_VisualizaAnexo"}, {"DBEdit2", "DBEdit3", "DBEdit5", "DBEdit13"}},
    {"approved_direct_application_keeps_its_service_order_closed", 34, "P", session::tModoOperacao::tmInsertUpdate, nullptr,
     {"B_Grava", "btnOrdemServico", "SpeedButton4", "SpeedButton5"}, {}, {"edtOrdemServico", "DBEdit12", "DBEdit14"}},
    {"view_mode", 24, "P", session::tModoOperacao::tmVisualizacao, nullptr,
     {"B_Grava", "B_Novo", "DBMemo1", "SpeedButton6", "B_AdicionaAnexo", "B_ExcluiAnexo"}, {"B_VisualizaAnexo"},
     {"DBEdit2", "DBEdit3", "DBEdit13", "DBEdit11"}},
};

class Locks : public PurchasingTest, public ::testing::WithParamInterface<LockCase> {};

// Checks every named widget inside the open form and gathers all the mismatches, so one run
// reports them together.
TEST_P(Locks, ControlsFollowOriginProcessApprovalAndMode) {
  const LockCase& c = GetParam();
  // Runs before open so the database or configuration change is already there when the form loads.
  if (c.arrange) c.arrange(*this);
  QStringList wrong;
  db::DataSetState state = db::DataSetState::Inactive;
  bool exitsDetached = false;
  // A null id opens a blank request; otherwise the request's number is mapped to its id.
  open(c.numero ? QVariant(requestId(c.numero)) : QVariant(), [&](Form& f) {
    for (const QString& name : c.disabled)
      if (QWidget* w = widget(f, name); w && w->isEnabled()) wrong << name + QStringLiteral(" enabled");
    for (const QString& name : c.enabled)
      if (QWidget* w = widget(f, name); w && !w->isEnabled()) wrong << name + QStringLiteral(" disabled");
    for (const QString& name : c.readOnly)
      if (auto* box = qobject_cast<ui::DBEdit*>(widget(f, name)); box && box->isEnabled() && !box->isReadOnly())
        wrong << name + QStringLiteral(" editable");
    // Read inside the callback, while the form is still open and before closeDiscarding.
    state = f.MainTable->State();
    // True only when none of the four boxes has an OnExit handler; a single handler left attached
    // makes it false.
    exitsDetached = !f.DBEdit2->OnExit && !f.DBEdit13->OnExit && !f.DBEdit11->OnExit && !f.edtOrdemServico->OnExit;
    closeDiscarding();
  }, QString::fromLatin1(c.origem), c.modo);
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
  const bool view = c.modo == session::tModoOperacao::tmVisualizacao;
  // View mode must detach all four exit handlers, and every other mode must keep at least one.
  EXPECT_EQ(exitsDetached, view);
  if (view) {
    EXPECT_EQ(state, db::DataSetState::Browse);
  }
  // The fixture's presented_ list must still be empty; on failure its entries are printed one per
  // line.
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

// Names each instance after its case, so the names in kLocks must be unique.
INSTANTIATE_TEST_SUITE_P(Table, Locks, ::testing::ValuesIn(kLocks),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// Under the process lock, material and quantity are painted clMenu while company keeps clWindow,
// which shows that the colour follows the lock and not the whole form.
TEST_F(PurchasingTest, ProcessLockPaintsMaterialAndQuantityInTheMenuColour) {
  adminChange(aguardando(28), aprovada(28));
  QColor material, quantidade, empresa;
  open(requestId(28), [&](Form& f) {
    material = boxColor(f.DBEdit2);
    quantidade = boxColor(f.DBEdit3);
    empresa = boxColor(f.DBEdit1);
    closeDiscarding();
  });
  EXPECT_EQ(material, Cores::clMenu());
  EXPECT_EQ(quantidade, Cores::clMenu());
  EXPECT_EQ(empresa, Cores::clWindow());
}

// With DATA_SOLICITACAO_COMPRA set to 0 the request date is read-only; its colour is read from the
// date edit's inner line edit.
TEST_F(PurchasingTest, ARequestDateLockedByConfigurationIsSilver) {
  config(QStringLiteral("DATA_SOLICITACAO_COMPRA"), 0);
  bool readOnly = false;
  QColor colour;
  open(requestId(24), [&](Form& f) {
    readOnly = f.AdrockDBDateTimeEdit1->isReadOnly();
    colour = boxColor(f.AdrockDBDateTimeEdit1->lineEdit());
    closeDiscarding();
  });
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(colour, Cores::clSilver());
}

// --- lead time ----------------------------------------------------------------------------------

struct LeadCase {
  const char* name;
  // The value written to UTILIZA_LEAD_TIME before the form opens.
  int useLeadTime;
  // The material code typed into DBEdit2 and left with Tab.
  int material;
  QDateTime expected;  // invalid: cleared
  // The expected enabled state of the delivery date box after the material is entered.
  bool boxEnabled;
};
void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

// The request date of every lead case; the expected dates are worked out from it.
const QDateTime kFirstOfMarch(QDate(2026, 3, 1), QTime(10, 0));
// Material 10001 with lead time on gives 1 March 10:00 plus 15 days, that is 16 March 10:00, and
// locks the box; 10003 has no lead time, so the request date itself is taken; with lead time off
// the delivery date is cleared and the box stays open.
const LeadCase kLeads[] = {
    {"lead_time_15_days", 1, 10001, QDateTime(QDate(2026, 3, 16), QTime(10, 0)), false},
    {"material_without_lead_time", 1, 10003, kFirstOfMarch, false},
    {"lead_time_not_used", 0, 10001, QDateTime(), true},
};

class LeadTime : public PurchasingTest, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(LeadTime, ExpectedDeliveryOfANewRequest) {
  const LeadCase& c = GetParam();
  config(QStringLiteral("UTILIZA_LEAD_TIME"), c.useLeadTime);
  QVariant previsao;
  bool enabled = true;
  open(QVariant(), [&](Form& f) {
    // Seeds a delivery date of 1 April so the test can see whether entering the material replaced
    // it, kept it or cleared it.
    fields(f, {{"DATA", kFirstOfMarch}, {"PREVISAO_ENTREGA", QDateTime(QDate(2026, 4, 1), QTime())}});
    leave(f.DBEdit2, QString::number(c.material));
    previsao = f.MainTable->FieldByName(QStringLiteral("PREVISAO_ENTREGA"))->Value();
    enabled = f.AdrockDBDateTimeEdit2->isEnabled();
    closeDiscarding();
  });
  EXPECT_EQ(previsao.toDateTime(), c.expected);
  EXPECT_EQ(enabled, c.boxEnabled);
  // Either no message was shown or the first one shown was a confirmation; later messages are not
  // checked.
  EXPECT_TRUE(responder_.shown().isEmpty() || responder_.shown().first().kind == ui::MessageKind::Confirmation)
      << responder_.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, LeadTime, ::testing::ValuesIn(kLeads),
                         [](const ::testing::TestParamInfo<LeadCase>& info) { return std::string(info.param.name); });

// --- the unified chart -------------------------------------------------------------------------

struct AccountCase {
  const char* name;
  // Passed to verifica_conta_contabil, which takes a double, so it is converted at the call.
  qint64 conta;
  QVariant objeto;  // cost object afterwards (typed 1002 before)
  QString descricao;
  // Expected to make DBEdit12 read-only and SpeedButton4 disabled together; false expects the
  // reverse.
  bool locked;
};
void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

// 3101001 replaces the typed 1002 with 1001 and its description; 3101002 and 3101004 keep 1002;
// 3101003 and the unknown 9999999 clear both fields.
const AccountCase kAccounts[] = {
    {"one_cost_object_fills_and_locks", 3101001, 1001, QStringLiteral("MANUTENCAO INDUSTRIAL"), true},
    {"several_cost_objects_keep_the_typed_one", 3101002, 1002, QStringLiteral("PRODUCAO - USINAGEM"), false},
    {"cost_object_demanded_but_none_listed_stays_open", 3101004, 1002, QStringLiteral("PRODUCAO - USINAGEM"), false},
    {"no_cost_centre_clears_and_locks", 3101003, QVariant(), QString(), true},
    {"unknown_account_clears_and_locks", 9999999, QVariant(), QString(), true},
};

class UnifiedAccount : public PurchasingTest, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(UnifiedAccount, TheAccountDecidesTheCostObject) {
  const AccountCase& c = GetParam();
  QVariant objeto;
  QString descricao;
  bool readOnly = false, lookup = true;
  open(QVariant(), [&](Form& f) {
    // Seeds cost object 1002 so that keeping, replacing and clearing each give a different result.
    fields(f, {{"CODIGO_OBJETO_CUSTO_ORCAMENTO", 1002}, {"DESC_OBJETO_CUSTO_ORCAMENTO", QStringLiteral("PRODUCAO - USINAGEM")}});
    f.verifica_conta_contabil(double(c.conta));
    objeto = f.MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))->Value();
    descricao = f.MainTable->FieldByName(QStringLiteral("DESC_OBJETO_CUSTO_ORCAMENTO"))->AsString();
    readOnly = f.DBEdit12->isReadOnly();
    lookup = f.SpeedButton4->isEnabled();
    closeDiscarding();
  });
  // Brings the value to an int QVariant so the comparison does not depend on the field's storage
  // type; a null value becomes an invalid QVariant, matching the clearing cases.
  EXPECT_EQ(objeto.isNull() ? QVariant() : QVariant(objeto.toInt()), c.objeto);
  EXPECT_EQ(descricao, c.descricao);
  EXPECT_EQ(readOnly, c.locked);
  // The lookup button is expected to be enabled exactly when the box is not locked.
  EXPECT_EQ(lookup, !c.locked);
}

INSTANTIATE_TEST_SUITE_P(Table, UnifiedAccount, ::testing::ValuesIn(kAccounts),
                         [](const ::testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

TEST_F(PurchasingTest, AnApprovedRequestKeepsItsCostObjectLockedWhateverTheAccount) {
  bool readOnly = false, lookup = true;
  QVariant objeto;
  open(requestId(34), [&](Form& f) {  // direct application, account with two cost objects
    readOnly = f.DBEdit12->isReadOnly();
    lookup = f.SpeedButton4->isEnabled();
    objeto = f.MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))->Value();
    closeDiscarding();
  });
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(lookup);
  // The stored cost object, 1001, is kept even though the account would leave the choice open.
  EXPECT_EQ(objeto.toInt(), 1001);
}

// Opens request 26 and leaves by B_Sair; RegistroAlterado must be false and no message may be
// shown.
TEST_F(PurchasingTest, OpeningAStockRequestChangesNothingInIt) {
  bool changed = true;
  open(requestId(26), [&](Form& f) {
    changed = session::RegistroAlterado(f.MainTable);
    f.B_Sair->click();
  });
  EXPECT_FALSE(changed);
  EXPECT_TRUE(responder_.shown().isEmpty()) << responder_.texts().join(u'|').toStdString();
}

struct HeightCase {
  const char* name;
  // The value written to PLANO_CONTAS_UNIFICADO.
  int unificado;
  int tipo;  // radio index
  // The expected visibility of GroupBox1 after the radio clicks.
  bool groupShown;
  // The expected text of lblEmpenho.
  QString caption;
  int height;  // 0: 685 minus the group's height
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

// Unified stock hides the group and shrinks the form to 685 minus the group's height; unified
// direct application gives 685; commitments give 660 with either type.
const HeightCase kHeights[] = {
    {"unified_stock_hides_the_classification", 1, 0, false, QStringLiteral("Conta Contábil"), 0},
    {"unified_direct_application_shows_it", 1, 1, true, QStringLiteral("Conta Contábil"), 685},
    {"commitments_stock", 0, 0, true, QStringLiteral("Empenho"), 660},
    {"commitments_direct_application", 0, 1, true, QStringLiteral("Empenho"), 660},
};

class HeightRule : public PurchasingTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightRule, GroupCaptionAndHeight) {
  const HeightCase& c = GetParam();
  config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), c.unificado);
  bool shown = false;
  QString caption;
  int height = 0, groupHeight = 0;
  open(QVariant(), [&](Form& f) {
    // Read before the clicks, to work out the expected height of the case whose group is hidden.
    groupHeight = f.GroupBox1->height();
    // Clicks the other of the two radio indexes first (1 - tipo), so the following click on the
    // wanted index is a real change even when that index was already selected.
    QTest::mouseClick(f.AdrockDBRadioGroup1->button(1 - c.tipo), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(f.AdrockDBRadioGroup1->button(c.tipo), Qt::LeftButton, {}, QPoint(5, 5));
    shown = !f.GroupBox1->isHidden();
    caption = f.lblEmpenho->text();
    height = f.height();
    closeDiscarding();
  });
  EXPECT_EQ(shown, c.groupShown);
  EXPECT_EQ(caption, c.caption);
  // For a case with height 0, a group 25 pixels high would give an expected height of 660.
  EXPECT_EQ(height, c.height ? c.height : 685 - groupHeight);
}

INSTANTIATE_TEST_SUITE_P(Table, HeightRule, ::testing::ValuesIn(kHeights),
                         [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

// Entering material 10001 on a new request must fill CODIGO_EMPENHO on its own, with no further
// step.
TEST_F(PurchasingTest, UnifiedStockRequestTakesTheFirstValidAccountOfTheMaterial) {
  QVariant empenho;
  open(QVariant(), [&](Form& f) {
    leave(f.DBEdit2, QStringLiteral("10001"));
    empenho = f.MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value();
    closeDiscarding();
  });
  EXPECT_EQ(empenho.toLongLong(), 3101001);  // the one configured for ROLAMENTOS
}

// --- stock panel ------------------------------------------------------------------------------------

// "###,##0.00" written out by hand: grouping dots, decimal comma.
QString brazilian(double value) {
  // Formats the absolute value with two decimals and adds the sign back at the end, so grouping
  // never sees a minus sign.
  QString digits = QString::number(std::abs(value), 'f', 2);
  QString whole = digits.left(digits.size() - 3);
  // Inserts dots from the right so earlier positions stay valid: "1234567" gets a dot at 4, then
  // at 1, giving "1.234.567", so -1234567.5 becomes "-1.234.567,50". Values under 1000 get no dot,
  // e.g. 90 gives "90,00".
  for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, u'.');
  return (value < 0 ? QStringLiteral("-") : QString()) + whole + u',' + digits.right(2);
}

TEST_F(PurchasingTest, StockPanelFiguresMatchTheRows) {
  const QString id = requestId(24);  // material 10001, warehouse 101, company 1
  // The request's DATA as text, put into the SQL below as a literal so the figures are taken as of
  // that request.
  const QString data = adminValue(QStringLiteral("select \"DATA\" from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_COMPRA\" = ") + id);
  auto value = [](const QString& sql) { return adminValue(sql).toDouble(); };
  // mov limits the figures to material 10001; empresa1 limits them further to the warehouses of
  // company 1.
  const QString mov = QStringLiteral("from \"ZAVIK_MAT\".\"MOVIMENTO_ESTOQUE\" m where m.\"CODIGO_MATERIAL\" = 10001 ");
  const QString empresa1 = QStringLiteral(" and m.\"CODIGO_ALMOXARIFADO\" in (select \"CODIGO_ALMOXARIFADO\" from \"ZAVIK_MAT\".\"ALMOXARIFADO\" where \"CODIGO_EMPRESA\" = 1) ");
  // Nine figures in the panel's label order: balance in warehouse 101 up to now, two fixed
  // figures, exits this month, exits last month, the three-month average of exits before the
  // request's month rounded to four places, other pending requests excluding this one, the
  // quantity still open on purchase orders, and the last unit price on or before the request date.
  const QStringList expected = {
      brazilian(value(QStringLiteral("select coalesce(sum(case m.\"TIPO_MOVIMENTO\" when 'E' then m.\"QUANTIDADE\" else -m.\"QUANTIDADE\" end),0) ") + mov +
                      QStringLiteral("and m.\"CODIGO_ALMOXARIFADO\" = 101 and m.\"DATA\" <= now()::timestamp"))),
      brazilian(12),
      brazilian(90),
      brazilian(value(QStringLiteral("select coalesce(sum(m.\"QUANTIDADE\"),0) ") + mov + empresa1 +
                      QStringLiteral("and m.\"TIPO_MOVIMENTO\" = 'S' and m.\"DATA\" >= date_trunc('month', now())::timestamp"))),
      brazilian(value(QStringLiteral("select coalesce(sum(m.\"QUANTIDADE\"),0) ") + mov + empresa1 +
                      QStringLiteral("and m.\"TIPO_MOVIMENTO\" = 'S' and m.\"DATA\" >= date_trunc('month', now()) - interval '1 month' "
                                     "and m.\"DATA\" < date_trunc('month', now())"))),
      brazilian(value(QStringLiteral("select round(coalesce(sum(m.\"QUANTIDADE\"),0)/3, 4) ") + mov + empresa1 +
                      QStringLiteral("and m.\"TIPO_MOVIMENTO\" = 'S' and m.\"DATA\" >= date_trunc('month', '%1'::timestamp) - interval '3 months' "
                                     "and m.\"DATA\" < date_trunc('month', '%1'::timestamp)").arg(data))),
      brazilian(value(QStringLiteral("select coalesce(sum(s.\"QUANTIDADE\"),0) from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" s "
                                     "where s.\"CODIGO_MATERIAL\" = 10001 and s.\"CODIGO_EMPRESA\" = 1 and s.\"CODIGO_ALMOXARIFADO\" = 101 "
                                     "and s.\"APROVADO\" in ('S','P') and s.\"ORDEM_COMPRA\" = 0 and s.\"ID_ITEM_COMPRA\" is null "
                                     "and s.\"DATA_BAIXA\" is null and s.\"DATA\"::date <= '%1'::date and s.\"ID_SOLICITACAO_COMPRA\" <> %2").arg(data, id))),
      brazilian(value(QStringLiteral("select coalesce(sum(i.\"QUANTIDADE\" - i.\"QUANTIDADE_RECEBIDA\"),0) from \"ZAVIK_MAT\".\"ORDEM_COMPRA_ITEM\" i "
                                     "join \"ZAVIK_MAT\".\"ORDEM_COMPRA\" o using (\"ANO_ORDEM_COMPRA\", \"NUMERO_ORDEM_COMPRA\") "
                                     "where i.\"CODIGO_MATERIAL\" = 10001 and o.\"CODIGO_EMPRESA\" = 1 and o.\"SITUACAO\" in ('A','P')"))),
      brazilian(value(QStringLiteral("select i.\"VALOR_UNITARIO\" from \"ZAVIK_MAT\".\"ORDEM_COMPRA_ITEM\" i "
                                     "join \"ZAVIK_MAT\".\"ORDEM_COMPRA\" o using (\"ANO_ORDEM_COMPRA\", \"NUMERO_ORDEM_COMPRA\") "
                                     "where i.\"CODIGO_MATERIAL\" = 10001 and o.\"CODIGO_EMPRESA\" = 1 and o.\"SITUACAO\" <> 'C' "
                                     "and o.\"DATA_EMISSAO\"::date <= '%1'::date order by o.\"DATA_EMISSAO\" desc limit 1").arg(data))),
  };
  QStringList shown;
  bool button = false;
  open(id, [&](Form& f) {
    // texts() must give the labels in the same order as expected for the list comparison to hold.
    for (QLabel* text : f.GrupoEstoque->texts()) shown << text->text();
    button = f.GrupoEstoque->B_SolicitacoesPendentes->isVisibleTo(&f);
    closeDiscarding();
  });
  EXPECT_EQ(shown, expected);
  // The pending button is visible exactly when the seventh figure, the pending requests, is not
  // "0,00".
  EXPECT_EQ(button, expected[6] != QLatin1String("0,00"));
}

TEST_F(PurchasingTest, StockPanelOfAMaterialWithoutStockInTheWarehouseOrWithoutMaterial) {
  QStringList semEstoque, semMaterial;
  bool buttonSemEstoque = true;
  open(QVariant(), [&](Form& f) {
    fields(f, {{"CODIGO_ALMOXARIFADO", 101}, {"CODIGO_MATERIAL", 10010}});
    // Calls AtualizaEstoque directly with material 10010, which has no stock in warehouse 101.
    f.AtualizaEstoque(10010);
    for (QLabel* text : f.GrupoEstoque->texts()) semEstoque << text->text();
    buttonSemEstoque = f.GrupoEstoque->B_SolicitacoesPendentes->isVisibleTo(&f);
    // With material 0 every label shows "0.00" with a point, unlike the "0,00" shown for a
    // material without stock.
    f.AtualizaEstoque(0);
    for (QLabel* text : f.GrupoEstoque->texts()) semMaterial << text->text();
    closeDiscarding();
  });
  // QStringList(9, ...) holds nine copies, one for each label of the panel.
  EXPECT_EQ(semEstoque, QStringList(9, QStringLiteral("0,00")));
  EXPECT_FALSE(buttonSemEstoque);
  EXPECT_EQ(semMaterial, QStringList(9, QStringLiteral("0.00")));
}

TEST_F(PurchasingTest, TheStockPanelFollowsTheWarehouse) {
  QString in101, in102;
  open(QVariant(), [&](Form& f) {
    // The material is set directly, so only leaving the warehouse box drives the panel update.
    fields(f, {{"CODIGO_MATERIAL", 10001}});
    leave(f.DBEdit13, QStringLiteral("101"));
    in101 = f.GrupoEstoque->stEstoqueInicial->text();
    leave(f.DBEdit13, QStringLiteral("102"));
    in102 = f.GrupoEstoque->stEstoqueInicial->text();
    closeDiscarding();
  });
  // Sums all the movements of the warehouse with no date limit, formatted as the panel shows it.
  const auto saldo = [](int almoxarifado) {
    return brazilian(adminValue(QStringLiteral("select coalesce(sum(case \"TIPO_MOVIMENTO\" when 'E' then \"QUANTIDADE\" else -\"QUANTIDADE\" end),0) "
                                               "from \"ZAVIK_MAT\".\"MOVIMENTO_ESTOQUE\" where \"CODIGO_MATERIAL\" = 10001 "
                                               "and \"CODIGO_ALMOXARIFADO\" = %1").arg(almoxarifado)).toDouble());
  };
  EXPECT_EQ(in101, saldo(101));
  EXPECT_EQ(in102, saldo(102));
}

// --- pending requests --------------------------------------------------------------------------

TEST_F(PurchasingTest, ThePendingButtonOpensThePendingRequestsOfTheRequest) {
  // Write-off mode: approved or awaiting requests of 10001 in company 1, warehouse 101, not
  // tied to a purchase item, dated up to the request's day, less what was written off.
  const QString id = requestId(24);
  // The request's day as a date, put into the SQL so only requests dated up to that day count.
  const QString data = adminValue(QStringLiteral("select \"DATA\"::date from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_COMPRA\" = ") + id);
  // Orders by date, then number, and formats each quantity with FM999990.00, so 5 gives "5.00",
  // matching QString::number(..., 'f', 2); a request written off on or before the day counts as 0.
  const QString expected = adminValue(QStringLiteral(
      "select string_agg(\"NUMERO_SOLICITACAO\" || '=' || to_char(q, 'FM999990.00'), ',' order by \"DATA\", \"NUMERO_SOLICITACAO\") from ("
      "select \"NUMERO_SOLICITACAO\", \"DATA\", \"QUANTIDADE\" - case when \"DATA_BAIXA\"::date <= '%1'::date then \"QUANTIDADE\" else 0 end q "
      "from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"CODIGO_MATERIAL\" = 10001 and \"CODIGO_EMPRESA\" = 1 "
      "and \"CODIGO_ALMOXARIFADO\" = 101 and \"APROVADO\" in ('S','P') and \"ID_ITEM_COMPRA\" is null and \"DATA\"::date <= '%1'::date) x").arg(data));
  QStringList rows;
  QString footer;
  QString caption;
  open(id, [&](Form& f) {
    // The view runs its own modal loop: look at it from inside that loop.
    std::function<void(int)> inspect = [&](int tries) {
      TF_SolicitacoesPendentes* view = nullptr;
      // When more than one visible view is found, the last one found is used.
      for (auto* candidate : f.findChildren<TF_SolicitacoesPendentes*>())
        if (candidate->isVisible()) view = candidate;
      if (!view) {
        // If no view appears after all the tries, it returns without reading, so rows, footer and
        // caption stay empty and the checks below fail.
        if (tries > 0) QTimer::singleShot(10, [&inspect, tries] { inspect(tries - 1); });
        return;
      }
      caption = view->windowTitle();
      db::Query& q = *view->Q_SolicitacoesPendentes;
      for (q.First(); !q.Eof(); q.Next())
        rows << q.FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsString() + u'=' +
                    QString::number(q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 'f', 2);
      // The footer text of grid column 4 is only required to be non-empty.
      footer = view->cxGrid1->footerText(4);
      // Ends the view's modal loop with Accepted; without this the click below would not return.
      view->done(QDialog::Accepted);
    };
    // Scheduled before the click because the click blocks inside the view's modal loop, and a
    // zero-delay timer fires within that loop.
    QTimer::singleShot(0, [&inspect] { inspect(200); });
    ASSERT_TRUE(f.GrupoEstoque->B_SolicitacoesPendentes->isEnabled());
    // Made visible so the mouse click reaches the button even when the panel keeps it hidden.
    f.GrupoEstoque->B_SolicitacoesPendentes->setVisible(true);
    QTest::mouseClick(f.GrupoEstoque->B_SolicitacoesPendentes, Qt::LeftButton);
    closeDiscarding();
  });
  EXPECT_EQ(caption, QStringLiteral("Solicitações Pendentes"));
  EXPECT_EQ(rows.join(u','), expected);
  EXPECT_FALSE(footer.isEmpty());
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

TEST_F(PurchasingTest, WithoutWriteOffThePendingViewLeavesTheEditedRequestOut) {
  // With write-off turned off, the request being edited (24, the last argument) must be left out
  // of the list.
  config(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA"), 0);
  std::unique_ptr<TF_SolicitacoesPendentes> view(forms::createForm<TF_SolicitacoesPendentes>());
  const QDateTime hoje = QDateTime::currentDateTime();
  // Uses the material, company and warehouse used elsewhere in this file, the current time and
  // year, and request 24.
  view->atualiza_Grid(10001, 1, 101, hoje, QDate::currentDate().year(), 24);
  QStringList numeros;
  db::Query& q = *view->Q_SolicitacoesPendentes;
  for (q.First(); !q.Eof(); q.Next()) numeros << q.FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsString();
  EXPECT_FALSE(numeros.contains(QStringLiteral("24")));
  EXPECT_FALSE(numeros.isEmpty());
  // Company 0, warehouse 0 and a 1990 date must match nothing: the grid is empty and the column 4
  // footer is 0.
  view->atualiza_Grid(10001, 0, 0, QDateTime(QDate(1990, 1, 1), QTime()), 0, 0);
  EXPECT_TRUE(view->Q_SolicitacoesPendentes->IsEmpty());
  EXPECT_EQ(view->cxGrid1->footerValue(4).toDouble(), 0.0);
}

}  // namespace
}  // namespace zavik::purchasing::testing
