// The field checks of the user purchase request form, as one table: what is typed into
// which box, the message, its kind, where the focus ends and whether a save in progress
// stops. Each row runs twice on a new request: once leaving the box, once saving with the
// value still in the box.
#include "purchasing_fixture.h"

#include "purchasing/anexos.h"
#include "purchasing/estoque_panel.h"

#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/speed_button.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace zavik::purchasing::testing {
namespace {

using ui::MessageKind;

// Sets record fields without running any check, as a previous step of the user would have.
void fields(Form& form, std::initializer_list<std::pair<const char*, QVariant>> values) {
  // Goes through the form's MainTable, so each name must be a field of that dataset; the values
  // are written in the order they are listed.
  db::Query& q = *form.MainTable;
  for (const auto& [name, value] : values) q.FieldByName(QString::fromLatin1(name))->SetValue(value);
}

// Clicks a point just inside the group's button at that index, so the group's own click handling
// runs, unlike a value written with fields().
void chooseType(Form& form, int index) {
  QTest::mouseClick(form.AdrockDBRadioGroup1->button(index), Qt::LeftButton, {}, QPoint(5, 5));
}

// One row of the table. arrange prepares the new request, act() then works on box, and both tests
// compare the first shown message with message and kind; name also becomes the test name, so it
// must be unique and made only of letters, digits and underscores.
struct CheckCase {
  const char* name;
  // May be nullptr, in which case act() works on a blank new request.
  std::function<void(PurchasingTest&, Form&)> arrange;
  const char* box;      // object name; a radio group is clicked, a lookup button pressed
  QString typed;        // what is typed (the caption of the radio button to click)
  // Compared exactly, so trailing spaces, doubled spaces and the carriage return in kMaterialConta
  // must match.
  QString message;
  MessageKind kind;
  // Compared, in LeavingTheBox only, with the object name of the nearest named widget at or above
  // the focused one.
  const char* focus;    // where the focus is once the message is gone
  // true: the save must not post and the form stays open; false: the save must still post after
  // the message; rows left as nullopt are skipped by SavingWithTheValueInTheBox.
  std::optional<bool> stopsSave;  // none: not a check that a save runs
};

// gtest finds this by argument-dependent lookup and prints only the row name for a failing case,
// instead of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// A direct-application request of material 10001, as far as the earlier boxes go.
void diretaCom(Form& form, int material, const char* nome = "ROLAMENTO RIGIDO DE ESFERAS 6205-2RS",
               const char* grupo = "ROLAMENTOS") {
  // The type is clicked rather than written, so any handler of the group runs before the later
  // fields are set.
  chooseType(form, 1);
  // Name and group are written next to the code because fields() runs no lookup that would fill
  // them; kMaterialConta quotes the default values.
  fields(form, {{"CODIGO_MATERIAL", material}, {"MATERIAL", QString::fromUtf8(nome)}, {"GRUPO", QString::fromUtf8(grupo)},
                {"QUANTIDADE", 2}});
}

// Valid otherwise, so that a save that is not stopped really posts.
void valida(Form& form) { fields(form, {{"CODIGO_MATERIAL", 10001}, {"QUANTIDADE", 2}, {"CODIGO_ALMOXARIFADO", 101}}); }

// Two sentences joined by a carriage return, naming the material and group that diretaCom writes
// by default.
const QString kMaterialConta =
    QStringLiteral("Conta contábil inválida para o material informado (Material: ROLAMENTO RIGIDO DE ESFERAS 6205-2RS).") +
    u'\r' +
    QStringLiteral("Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro do grupo "
                   "deste material(Grupo: ROLAMENTOS).");

// Each row becomes two tests through INSTANTIATE_TEST_SUITE_P at the end.
const CheckCase kChecks[] = {
    {"type_estoque_for_direct_material",
     [](PurchasingTest&, Form& f) {
       // Starting from index 1 makes the later click on the Estoque caption a real change of
       // option.
       chooseType(f, 1);
       fields(f, {{"CODIGO_MATERIAL", 10013}});
     },
     "AdrockDBRadioGroup1", QStringLiteral("Estoque"),
     QStringLiteral("Para o material informado, o tipo de Aplicação deve ser Direta."), MessageKind::Warning,
     "AdrockDBRadioGroup1", std::nullopt},
    {"company_not_permitted", [](PurchasingTest&, Form& f) { valida(f); }, "DBEdit1", QStringLiteral("4"),
     QStringLiteral("Usuário não tem Permissão para esta Empresa! - Verifique!"), MessageKind::Warning, "DBEdit1", false},
    {"company_unknown", [](PurchasingTest&, Form& f) { valida(f); }, "DBEdit1", QStringLiteral("99"),
     QStringLiteral("Usuário não tem Permissão para esta Empresa! - Verifique!"), MessageKind::Warning, "DBEdit1", false},
    {"warehouse_of_another_company", nullptr, "DBEdit13", QStringLiteral("301"),
     QStringLiteral("Almoxarifado inexistente ou não pertence a empresa selecionada!"), MessageKind::Warning, "DBEdit13",
     true},
    {"warehouse_inactive", nullptr, "DBEdit13", QStringLiteral("104"),
     QStringLiteral("Almoxarifado inexistente ou não pertence a empresa selecionada!"), MessageKind::Warning, "DBEdit13",
     true},
    {"warehouse_unknown", nullptr, "DBEdit13", QStringLiteral("9999"),
     QStringLiteral("Almoxarifado inexistente ou não pertence a empresa selecionada!"), MessageKind::Warning, "DBEdit13",
     true},
    {"material_blocked_by_history", nullptr, "DBEdit2", QStringLiteral("10005"),
     QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"), MessageKind::Error, "DBEdit2",
     true},
    {"material_blocked_by_situation", nullptr, "DBEdit2", QStringLiteral("10007"),
     QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"), MessageKind::Error, "DBEdit2",
     true},
    {"material_not_in_the_typed_warehouse", [](PurchasingTest&, Form& f) { fields(f, {{"CODIGO_ALMOXARIFADO", 101}}); },
     "DBEdit2", QStringLiteral("10010"),
     QStringLiteral("Material não cadastrado para o almoxarifado informado ou não Existente !"), MessageKind::Error,
     "DBEdit2", true},
    {"material_unknown_with_stock_write_off", nullptr, "DBEdit2", QStringLiteral("99999"),
     QStringLiteral("Material não cadastrado para o almoxarifado informado ou não Existente !"), MessageKind::Error,
     "DBEdit2", true},
    {"material_unknown_without_write_off",
     [](PurchasingTest& t, Form& f) {
       t.config(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA"), 0);
       // The form is already open when arrange runs, so its member is set as well as the stored
       // setting; with both at 0 the check gives the shorter message.
       f.Utiliza_Baixa_Solicit_Compra = 0;
     },
     "DBEdit2", QStringLiteral("99999"), QStringLiteral("Material não Existente !"), MessageKind::Error, "DBEdit2", true},
    {"direct_material_for_a_stock_request", nullptr, "DBEdit2", QStringLiteral("10013"),
     QStringLiteral("Material não cadastrado para o almoxarifado informado ou não Existente !"), MessageKind::Error,
     "DBEdit2", true},
    {"deactivated_group_is_caught_by_the_stock_check", nullptr, "DBEdit2", QStringLiteral("10004"),
     QStringLiteral("Material não cadastrado para o almoxarifado informado ou não Existente !"), MessageKind::Error,
     "DBEdit2", true},
    {"material_the_user_may_not_request", nullptr, "DBEdit2", QStringLiteral("10012"),
     QStringLiteral("Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "
                    "\"Solicitar Compra\" no cadastro de grupos de Família!"),
     MessageKind::Error, "DBEdit2", true},
    {"material_without_stock_registration", nullptr, "DBEdit2", QStringLiteral("10019"),
     QStringLiteral("ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !"), MessageKind::Error,
     "DBEdit2", true},
    {"material_not_released_by_identification", nullptr, "DBEdit2", QStringLiteral("10016"),
     QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "),
     MessageKind::Error, "DBEdit2", true},
    {"requester_unknown", nullptr, "DBEdit11", QStringLiteral("9999"), QStringLiteral("Funcionário Inexistente !"),
     MessageKind::Error, "DBEdit11", true},
    {"account_before_material_unified", [](PurchasingTest&, Form& f) { chooseType(f, 1); }, "DBEdit14",
     QStringLiteral("3101001"), QStringLiteral("Material deve ser informado antes de selecionar  a Conta contábil !"),
     MessageKind::Warning, "DBEdit2", true},
    {"commitment_before_material",
     [](PurchasingTest& t, Form& f) {
       // With the unified chart off, the same box DBEdit14 takes a commitment instead of an
       // account, as the two rows' messages show.
       t.config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0);
       f.plano_contas_unificado = 0;
       chooseType(f, 1);
     },
     "DBEdit14", QStringLiteral("3101001"), QStringLiteral("Material deve ser informado antes de selecionar o empenho !"),
     MessageKind::Warning, "DBEdit2", true},
    {"commitment_lookup_before_material", [](PurchasingTest&, Form& f) { chooseType(f, 1); }, "SpeedButton5", QString(),
     QStringLiteral("Material deve ser informado antes de selecionar o empenho!"), MessageKind::Warning, "DBEdit2",
     std::nullopt},
    {"account_unknown_unified", [](PurchasingTest&, Form& f) { diretaCom(f, 10001); }, "DBEdit14",
     QStringLiteral("1234567"), QStringLiteral("Conta contábil inexistente !"), MessageKind::Error, "DBEdit14", true},
    {"commitment_unknown",
     [](PurchasingTest& t, Form& f) {
       t.config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0);
       // Set on the form too, for the same reason as in commitment_before_material.
       f.plano_contas_unificado = 0;
       diretaCom(f, 10001);
     },
     "DBEdit14", QStringLiteral("1234567"), QStringLiteral("Empenho Inexistente !"), MessageKind::Error, "DBEdit14", true},
    {"commitment_inactive", [](PurchasingTest&, Form& f) { diretaCom(f, 10001); }, "DBEdit14", QStringLiteral("3101005"),
     QStringLiteral("Empenho Desativado!!"), MessageKind::Warning, "DBEdit14", true},
    {"account_of_a_material_that_does_not_exist",
     [](PurchasingTest&, Form& f) {
       chooseType(f, 1);
       // The unknown code is written without the material check, so it is the account box that
       // finds it missing and sends the focus back to DBEdit2.
       fields(f, {{"CODIGO_MATERIAL", 99999}});
     },
     "DBEdit14", QStringLiteral("3101001"), QStringLiteral("Material não Existente !"), MessageKind::Error, "DBEdit2",
     true},
    {"account_of_another_company", [](PurchasingTest&, Form& f) { diretaCom(f, 10013, "CHAPA DE ACO SAE 1020 3MM", "ACO E METAIS"); },
     "DBEdit14", QStringLiteral("3201001"), QStringLiteral("Conta contábil inválida para esta empresa"),
     MessageKind::Warning, "DBEdit14", true},
    {"account_outside_the_groups_accounts", [](PurchasingTest&, Form& f) { diretaCom(f, 10001); }, "DBEdit14",
     QStringLiteral("3101002"), kMaterialConta, MessageKind::Warning, "DBEdit14", true},
    {"no_valid_account_at_all",
     [](PurchasingTest& t, Form& f) {
       // The second statement reverts the first and is handed to the fixture together with it.
       t.adminChange(QStringLiteral("update \"ZAVIK_GER\".\"EMPENHO\" set \"ATIVO\" = 0 where \"CODIGO_EMPENHO\" = 3301001"),
                     QStringLiteral("update \"ZAVIK_GER\".\"EMPENHO\" set \"ATIVO\" = 1 where \"CODIGO_EMPENHO\" = 3301001"));
       diretaCom(f, 10013, "CHAPA DE ACO SAE 1020 3MM", "ACO E METAIS");
       // The company is written last and directly, so the company box's permission check (see
       // company_not_permitted) does not run for it.
       fields(f, {{"CODIGO_EMPRESA", 5}});
     },
     "DBEdit14", QStringLiteral("3101002"), QStringLiteral("Código conta contábil informado não existe"),
     MessageKind::Warning, "DBEdit14", true},
    {"cost_object_unknown", [](PurchasingTest&, Form& f) { diretaCom(f, 10001); }, "DBEdit12", QStringLiteral("9999"),
     QStringLiteral("Objeto de Custo Inexistente !"), MessageKind::Error, "DBEdit12", true},
    {"cost_object_inactive", [](PurchasingTest&, Form& f) { diretaCom(f, 10001); }, "DBEdit12", QStringLiteral("1005"),
     QStringLiteral("Objeto de Custo não esta Ativo!!"), MessageKind::Warning, "DBEdit12", true},
    {"service_order_unknown",
     [](PurchasingTest&, Form& f) {
       diretaCom(f, 10001);
       // valida writes material 10001 again, plus quantity and warehouse; since stopsSave is false
       // here, the save must still post after the service order message.
       valida(f);
     },
     "edtOrdemServico", QStringLiteral("9999"), QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"),
     MessageKind::Error, "edtOrdemServico", false},
    {"service_order_closed",
     [](PurchasingTest&, Form& f) {
       diretaCom(f, 10001);
       valida(f);
     },
     "edtOrdemServico", QStringLiteral("504"), QStringLiteral("Ordem de Serviço Inexistente ou Encerrada!"),
     MessageKind::Error, "edtOrdemServico", false},
};

// Each test opens a new request through the PurchasingTest fixture and takes one row through
// GetParam().
class FieldChecks : public PurchasingTest, public ::testing::WithParamInterface<CheckCase> {
 protected:
  // Puts the value into the box (or clicks), the way the row says.
  void act(Form& f, const CheckCase& c, bool leave) {
    // The widget is looked up by object name inside the form; the branches below try a radio group
    // first, then a speed button, then type into anything else.
    QWidget* target = widget(f, QString::fromLatin1(c.box));
    if (auto* group = qobject_cast<ui::DBRadioGroup*>(target)) {
      // The button is found by its caption in items(), so typed must match a caption exactly.
      const int index = group->items().indexOf(c.typed);
      QTest::mouseClick(group->button(index), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (auto* button = dynamic_cast<ui::SpeedButton*>(target)) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      forms::testing::typeInto(target, c.typed);
      // Without leave the value stays in the box with the focus, so the save test reaches the
      // check through the save itself.
      if (leave) QTest::keyClick(target, Qt::Key_Tab);
    }
    QApplication::processEvents();  // a focus the check moves once it is over
  }
};

// Tab moves the focus out of the box so its exit check runs; then the first message, the focus and
// an empty presented_ list are checked.
TEST_P(FieldChecks, LeavingTheBox) {
  const CheckCase& c = GetParam();
  QString focusName;
  // An empty QVariant opens a new request, as the show tool does for "novo"; the lambda runs while
  // the form is open.
  open(QVariant(), [&](Form& f) {
    if (c.arrange) c.arrange(*this, f);
    // Cleared after arrange, so that a message raised by the arrange steps is not taken as the
    // row's message.
    responder_.clear();
    act(f, c, true);
    // The control that has the focus (a radio group's focus is on one of its buttons).
    for (QWidget* w = forms::testing::focused(); w && focusName.isEmpty(); w = w->parentWidget())
      focusName = w->objectName();
    // Closed without saving inside the callback, so the record is not posted by the test itself.
    closeDiscarding();
  });
  // ASSERT ends the test when nothing was shown, since first() on an empty list would be
  // undefined.
  ASSERT_FALSE(responder_.shown().isEmpty());
  EXPECT_EQ(responder_.shown().first(), (ui::ShownMessage{c.kind, c.message}));
  EXPECT_EQ(focusName, QString::fromLatin1(c.focus));
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

TEST_P(FieldChecks, SavingWithTheValueInTheBox) {
  const CheckCase& c = GetParam();
  // Rows left as nullopt are not run here.
  if (!c.stopsSave) GTEST_SKIP() << "not a check of a box";
  int posts = 0;
  bool stayedOpen = false;
  open(QVariant(), [&](Form& f) {
    if (c.arrange) c.arrange(*this, f);
    auto previous = query().BeforePost;
    // Counts every post that reaches BeforePost and then calls the earlier hook, so the form's own
    // pre-post work still runs; posts stays 0 when the save stops before posting.
    query().BeforePost = [&posts, previous](db::Query& q) {
      ++posts;
      if (previous) previous(q);
    };
    responder_.clear();
    act(f, c, false);
    // The save button is clicked with the typed value still in the focused box.
    QTest::mouseClick(f.B_Grava, Qt::LeftButton);
    QApplication::processEvents();
    // Read before closeDiscarding closes the form; a stopped save must leave it visible.
    stayedOpen = f.isVisible();
    closeDiscarding();
  });
  ASSERT_FALSE(responder_.shown().isEmpty());
  EXPECT_EQ(responder_.shown().first(), (ui::ShownMessage{c.kind, c.message}));
  // posts == 0 must equal stopsSave: service_order_unknown (false) needs at least one post, while
  // warehouse_unknown (true) needs none.
  EXPECT_EQ(posts == 0, *c.stopsSave) << "posts: " << posts;
  if (*c.stopsSave) {
    EXPECT_TRUE(stayedOpen);
  }
}

// The name generator uses each row's name as the case suffix, giving for example
// Table/FieldChecks.LeavingTheBox/company_unknown.
INSTANTIATE_TEST_SUITE_P(Table, FieldChecks, ::testing::ValuesIn(kChecks),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zavik::purchasing::testing
