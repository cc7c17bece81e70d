// The request lines of a batch saved through the user purchase request form, as the batch
// window saves them: one table of the posting rules (for each rule a line that fails it,
// with its message, kind and focus and nothing stored, then the corrected line, which is
// stored), then the rules that change the line instead of refusing it, the defaults of a
// new line, the header date lock, the branch company's accounts and a database error.
#include "linhas_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "session/database_routines.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>

#include <gtest/gtest.h>

namespace zavik::purchasing::testing {
namespace {

using ui::MessageKind;

QDateTime dia(const QDate& data) { return QDateTime(data, QTime(0, 0)); }

// A line that passes every rule: material 10001 in the batch's warehouse, two pieces,
// delivered five days after the batch date; a direct-application line is charged to
// account 3101001, whose only cost object is 1001.
void valida(LinhasTest& t, Form& f) {
  // The delivery date is five days after the batch date, so the E1 check (request date not later
  // than delivery) passes. The material goes in before the quantity and delivery date.
  LinhasTest::material(f, 10001);
  LinhasTest::campos(f, {{"QUANTIDADE", 2}, {"PREVISAO_ENTREGA", dia(t.dataLote().addDays(5))}});
  // TIPO comes from the batch header: direta() gives 2 and estoque() gives 1. So only
  // direct-application lines get an account and a cost object here. Stock lines leave them as the
  // form set them.
  if (f.MainTable->FieldByName(QStringLiteral("TIPO"))->AsInteger() == 2)
    LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101001},
                           {"CODIGO_OBJETO_CUSTO_ORCAMENTO", 1001},
                           {"DESC_OBJETO_CUSTO_ORCAMENTO", QStringLiteral("MANUTENCAO INDUSTRIAL")}});
}

// The code and its description always change together. A null QVariant with an empty string clears
// both, as rows A2 and D1 do.
void objeto(Form& f, const QVariant& codigo, const QString& descricao) {
  LinhasTest::campos(f, {{"CODIGO_OBJETO_CUSTO_ORCAMENTO", codigo}, {"DESC_OBJETO_CUSTO_ORCAMENTO", descricao}});
}

using Passo = std::function<void(LinhasTest&, Form&)>;

// One row of the parameterised table below. Each row is run by FalhaSemGravarEPassaCorrigida, once
// as a refused line and once as a corrected one.
struct Regra {
  // Also the gtest instance name and what PrintTo shows, so it must hold only letters, digits and
  // underscores.
  const char* nome;
  // The batch header that novoLote creates before the form opens.
  Cabecalho lote;
  std::function<void(LinhasTest&)> prepara;  // after the batch is made, before the form opens
  Passo falha;                               // over the valid line
  // May hold %1, which the test fills with the header's DATA_SOLICITACAO as text, and %2, filled
  // with the delivery box's displayed text.
  QString mensagem;
  MessageKind kind;
  // The box the rule names ("DBEdit5": none, the focus stays where it was). A box that the
  // batch line keeps disabled (warehouse, requester) cannot take the focus, which stays.
  const char* foco;
  // Runs on the same open form after the refusal. It may also change the database, as A1 and D1
  // do. The save after it must succeed.
  Passo corrige;
  // Any user other than DEMO makes the test attach as that user, in the batch's company, before
  // the batch is made.
  const char* usuario = "DEMO";
  bool mensagemDoFormulario = false;  // the form's own exit check speaks (the rules name no box)
};

// Lets gtest print a failing parameter by its name, instead of dumping the struct's bytes and
// std::function members.
void PrintTo(const Regra& r, std::ostream* os) { *os << r.nome; }

// Company 1, type 1 (stock), warehouse 101 unless given, requester 1. A null warehouse QVariant is
// allowed and yields a null field on the line.
Cabecalho estoque(QVariant almoxarifado = 101) { return {1, 1, almoxarifado, 1, 2}; }
// Same header with type 2 (direct application). NovaLinhaTomaOsPadroesDoLote reads back TIPO = 2
// from a line of this batch.
Cabecalho direta(QVariant almoxarifado = 101) { return {1, 2, almoxarifado, 1, 2}; }

// Wraps a material code as a Passo, so a table row can name just a material for its failing or
// correcting step.
Passo comMaterial(int codigo) {
  return [codigo](LinhasTest&, Form& f) { LinhasTest::material(f, codigo); };
}
// The description is a UTF-8 literal, converted when the step runs.
Passo comObjeto(int codigo, const char* descricao) {
  return [codigo, descricao](LinhasTest&, Form& f) { objeto(f, codigo, QString::fromUtf8(descricao)); };
}
// A prepara step that sets UTILIZA_BAIXA_SOLICIT_COMPRA to 0 after the batch exists and before the
// form opens. Rows B3, B4, B6 and E4 use it; B5 and B10 do the same inline.
std::function<void(LinhasTest&)> semBaixa() {
  return [](LinhasTest&) { PurchasingTest::config(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA"), 0); };
}

// Shared prefix of the approval-workflow refusals. Rows A2 to A7 and
// PrimeiraLinhaSoPrecisaTerRegra append the specific reason.
const QString kNaoPode = QStringLiteral("Este item não pode ser incluído na solicitação de compras porque ");
// %1 takes the group as "code - name" per row, e.g. "3 - LUBRIFICANTES" for B4. The \r splits the
// message into lines as the form shows it.
const QString kGrupoDesativado = QStringLiteral("Não será possível comprar este material, pois o grupo do mesmo está desativado! ") +
                                 u'\r' + QStringLiteral("(FAMILIA = 1 - MATERIAIS DE MANUTENCAO; GRUPO = %1)");

// The posting rules in the order of the phases named below. A null falha means the valid line
// itself fails, because of what prepara stored or what the header lacks (A1, E3).
const Regra kRegras[] = {
    // --- phase A: the approval workflow of company 1 ---------------------------------------
    {"A1_tipo_diferente_da_primeira_linha", direta(), [](LinhasTest& t) { t.linhaGravada(10001, 1, 1001); }, nullptr,
     QStringLiteral("Não é permitido misturar itens de \"Aplicação Direta\" e \"Estoque\"  no mesma solicitação de compras"),
     MessageKind::Warning, "DBEdit5",
     [](LinhasTest& t, Form&) {
       // The fix is made in the database, not the form. Every stored line of this batch is
       // switched to type 2, so the type-2 line being edited now matches the first one.
       PurchasingTest::adminExec(QStringLiteral("update \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" set \"TIPO\" = 2 "
                                                "where \"ID_SOLICITACAO_LOTE\" = %1").arg(t.loteId()));
     }},
    {"A2_objeto_sem_regra", direta(), nullptr, comObjeto(1006, "QUALIDADE"),
     kNaoPode + QStringLiteral("não possui Regras de Alçada de compras tipo \"Aplicação Direta\" para o ") + u'\r' +
         QStringLiteral("Objeto de Custo: 1006 - QUALIDADE"),
     MessageKind::Warning, "DBEdit5", comObjeto(1001, "MANUTENCAO INDUSTRIAL")},
    {"A2_aplicacao_direta_sem_objeto", direta(), nullptr,
     [](LinhasTest&, Form& f) { objeto(f, QVariant(), QString()); },
     kNaoPode + QStringLiteral("não possui Regras de Alçada de compras tipo \"Aplicação Direta\" para o ") + u'\r' +
         QStringLiteral("Objeto de Custo:  - "),
     MessageKind::Warning, "DBEdit5", comObjeto(1001, "MANUTENCAO INDUSTRIAL")},
    {"A3_niveis_divergentes", direta(), [](LinhasTest& t) { t.linhaGravada(10001, 2, 1001); },
     comObjeto(1003, "ADMINISTRATIVO"),
     kNaoPode + QStringLiteral("a Regra de Alçada para o Objeto de Custo 1003 - ADMINISTRATIVO diverge da regra dos ítens já incluídos!"),
     MessageKind::Warning, "DBEdit5", comObjeto(1002, "PRODUCAO - USINAGEM")},
    {"A4_faixas_divergentes", direta(), [](LinhasTest& t) { t.linhaGravada(10001, 2, 1001); },
     comObjeto(1004, "LOGISTICA INTERNA"),
     kNaoPode + QStringLiteral("a Regra de Alçada (POR VALOR) para o Objeto de Custo 1004 - LOGISTICA INTERNA diverge da "
                               "regra dos ítens já incluídos!"),
     MessageKind::Warning, "DBEdit5", comObjeto(1002, "PRODUCAO - USINAGEM")},
    {"A5_grupo_sem_regra", estoque(), nullptr, comMaterial(10009),
     kNaoPode + QStringLiteral("não possui Regras de Alçada de compras tipo \"Estoque\" para a Família: 4 - SERVICOS e o "
                               "Grupo: 1 - SERVICOS DE MANUTENCAO"),
     MessageKind::Warning, "DBEdit5", comMaterial(10001)},
    {"A6_niveis_do_grupo_divergentes", estoque(), [](LinhasTest& t) { t.linhaGravada(10001, 1); }, comMaterial(10010),
     kNaoPode + QStringLiteral("a Regra de Alçada para a Família 2 - MATERIAL DE ESCRITORIO e Grupo 1 - PAPELARIA diverge "
                               "da regra dos ítens já incluídos!"),
     MessageKind::Warning, "DBEdit5", comMaterial(10003)},
    {"A7_faixas_do_grupo_divergentes", estoque(), [](LinhasTest& t) { t.linhaGravada(10001, 1); }, comMaterial(10013),
     kNaoPode + QStringLiteral("a Regra de Alçada (POR VALOR) para a Família 3 - MATERIA-PRIMA e Grupo 1 - ACO E METAIS "
                               "diverge da regra dos ítens já incluídos!"),
     MessageKind::Warning, "DBEdit5", comMaterial(10003)},

    // --- phase B: the material ------------------------------------------------------------
    {"B1_material_fora_do_almoxarifado", estoque(102), nullptr, comMaterial(10002),
     QStringLiteral("Material não pertence ao almoxarifado informado, verifique!"), MessageKind::Information, "DBEdit13",
     comMaterial(10003)},
    {"B2_bloqueado_pelo_historico", estoque(), nullptr, comMaterial(10005),
     QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"), MessageKind::Error, "DBEdit13",
     comMaterial(10006)},
    {"B2_bloqueado_pela_situacao", estoque(), nullptr, comMaterial(10007),
     QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"), MessageKind::Error, "DBEdit13",
     comMaterial(10003)},
    {"B3_grupo_nao_permitido_ao_usuario", estoque(), semBaixa(), comMaterial(10012),
     QStringLiteral("Material inexistente ou não permitido!"), MessageKind::Error, "DBEdit13", comMaterial(10003)},
    {"B4_grupo_desativado", estoque(), semBaixa(), comMaterial(10004), kGrupoDesativado.arg(QStringLiteral("3 - LUBRIFICANTES")),
     MessageKind::Error, "DBEdit13", comMaterial(10003)},
    {"B5_produto", estoque(),
     [](LinhasTest& t) {
       // B5 needs both changes before the form opens. With them, 10008 is refused as a product and
       // 10003 is accepted.
       PurchasingTest::config(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA"), 0);
       t.alcadas(1, 0);
     },
     comMaterial(10008), QStringLiteral("ATENÇÃO: Informe um material válido, pois este, é um produto !"), MessageKind::Error,
     "DBEdit13", comMaterial(10003)},
    {"B6_aplicacao_direta_em_linha_de_estoque", estoque(), semBaixa(), comMaterial(10013),
     QStringLiteral("Material imcompatível com o tipo de solicitação") + u'\r' + QStringLiteral("Para o tipo de soliticação:") +
         u'\r' + QStringLiteral("1) ESTOQUE: somente serão aceitos materiais de estoque") + u'\r' +
         QStringLiteral("2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta"),
     MessageKind::Error, "DBEdit13", comMaterial(10003)},
    {"B7_sem_unidade_default", estoque(), nullptr, comMaterial(10014),
     QStringLiteral("ATENÇÃO: Este material não possui uma unidade conversão default !"), MessageKind::Error, "DBEdit13",
     comMaterial(10003)},
    {"B8_nao_liberado_pelo_visto", estoque(), nullptr, comMaterial(10015),
     QStringLiteral("ATENÇÃO: Este material não está liberado para compra.") + u'\r' +
         QStringLiteral("Por favor entre em contato com o Departamento de Compras."),
     MessageKind::Error, "DBEdit13", comMaterial(10003)},
    {"B9_identificacao_nao_compra", estoque(), nullptr, comMaterial(10016),
     QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "),
     MessageKind::Error, "DBEdit13", comMaterial(10003)},
    // Only a group whose active flag is neither 0 nor 1 passes B4 and fails B10; the
    // reference server's check forbids that value, so this test lifts the check.
    {"B10_grupo_nem_ativo_nem_desativado", estoque(),
     [](LinhasTest& t) {
       // adminChange pairs a change with its reverse. The check constraint is dropped so group (1,
       // 2) can hold ATIVO = 2, and the second statement restores ATIVO = 1 and the constraint.
       PurchasingTest::config(QStringLiteral("UTILIZA_BAIXA_SOLICIT_COMPRA"), 0);
       t.adminChange(QStringLiteral("alter table \"ZAVIK_MAT\".\"GRUPO\" drop constraint \"CK_GRUPO_ATIVO\"; "
                                    "update \"ZAVIK_MAT\".\"GRUPO\" set \"ATIVO\" = 2 where (\"CODIGO_FAMILIA\", \"CODIGO_GRUPO\") = (1, 2)"),
                     QStringLiteral("update \"ZAVIK_MAT\".\"GRUPO\" set \"ATIVO\" = 1 where (\"CODIGO_FAMILIA\", \"CODIGO_GRUPO\") = (1, 2); "
                                    "alter table \"ZAVIK_MAT\".\"GRUPO\" add constraint \"CK_GRUPO_ATIVO\" check (\"ATIVO\" in (0, 1))"));
     },
     comMaterial(10003), kGrupoDesativado.arg(QStringLiteral("2 - CORREIAS E FIXADORES")), MessageKind::Error, "DBEdit13",
     comMaterial(10001)},

    // --- phase D: cost object and accounts (direct application, unified chart) ------------
    {"D1_usuario_sem_objeto_de_custo", direta(), [](LinhasTest& t) { t.alcadas(1, 0); },
     [](LinhasTest&, Form& f) { objeto(f, QVariant(), QString()); },
     QStringLiteral("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"), MessageKind::Error,
     "DBEdit12",
     [](LinhasTest& t, Form&) {
       // The fix is in the database: employee 3 gets cost object 1001, and the paired statement
       // sets it back to null. The row runs as DEMO_SEM_EXCLUSAO.
       t.adminChange(QStringLiteral("update \"ZAVIK_RH\".\"FUNCIONARIO\" set \"CODIGO_OBJETO_CUSTO\" = 1001 where \"CODIGO_FUNCIONARIO\" = 3"),
                     QStringLiteral("update \"ZAVIK_RH\".\"FUNCIONARIO\" set \"CODIGO_OBJETO_CUSTO\" = null where \"CODIGO_FUNCIONARIO\" = 3"));
     },
     "DEMO_SEM_EXCLUSAO"},
    {"D2_objeto_de_custo_de_outro_usuario", direta(), [](LinhasTest& t) { t.alcadas(1, 0); }, comObjeto(2001, "FILIAL"),
     QStringLiteral("ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !"),
     MessageKind::Error, "DBEdit12", comObjeto(1001, "MANUTENCAO INDUSTRIAL")},
    {"D3_quantidade_zero", estoque(), nullptr, [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"QUANTIDADE", 0}}); },
     QStringLiteral("A quantidade deve ser maior ZERO !"), MessageKind::Error, "DBEdit3",
     [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"QUANTIDADE", 0.5}}); }},
    {"D3_quantidade_negativa", direta(), nullptr, [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"QUANTIDADE", -3}}); },
     QStringLiteral("A quantidade deve ser maior ZERO !"), MessageKind::Error, "DBEdit3",
     [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"QUANTIDADE", 3}}); }},
    {"D4_objeto_fora_do_rateio_da_conta", direta(103),
     nullptr,
     [](LinhasTest&, Form& f) {
       // In warehouse 103, material 10010 with account 3101002 is refused with object 1004. The
       // fix changes only the object to 1002, so 1002 passes that account's apportionment check
       // while 1004 does not.
       LinhasTest::material(f, 10010);
       LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101002}});
       objeto(f, 1004, QStringLiteral("LOGISTICA INTERNA"));
     },
     QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), MessageKind::Error,
     "DBEdit12", comObjeto(1002, "PRODUCAO - USINAGEM")},
    {"D6_conta_inativa", direta(), nullptr, [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101005}}); },
     QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                    "Plano de Contas! "),
     MessageKind::Error, "DBEdit14",
     [](LinhasTest&, Form& f) {
       // Account and object are restored together, since the valid line pairs 3101001 with 1001.
       LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101001}});
       objeto(f, 1001, QStringLiteral("MANUTENCAO INDUSTRIAL"));
     }},
    {"D8_conta_fora_das_contas_do_grupo", direta(), nullptr,
     [](LinhasTest&, Form& f) {
       // With the valid line's material 10001 (group ROLAMENTOS per the message), account 3101002
       // is not among the group's consumption accounts. This row's message comes from the form's
       // exit check, so no field is recorded as last focus.
       LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101002}});
       objeto(f, 1002, QStringLiteral("PRODUCAO - USINAGEM"));
     },
     QStringLiteral("Conta contábil inválida para o material informado (Material: ROLAMENTO RIGIDO DE ESFERAS 6205-2RS).") +
         u'\r' +
         QStringLiteral("Só serão permitidas o uso das contas contábeis configuradas na aba \"Consumo\" do cadastro do grupo "
                        "deste material(Grupo: ROLAMENTOS)."),
     MessageKind::Warning, "DBEdit14",
     [](LinhasTest&, Form& f) {
       LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101001}});
       objeto(f, 1001, QStringLiteral("MANUTENCAO INDUSTRIAL"));
     },
     "DEMO", true},

    // --- phase E: final checks --------------------------------------------------------------
    {"E1_entrega_na_vespera", estoque(), nullptr,
     [](LinhasTest& t, Form& f) { LinhasTest::campos(f, {{"PREVISAO_ENTREGA", dia(t.dataLote().addDays(-1))}}); },
     QStringLiteral("A data de solicitação (%1)") + u'\r' + QStringLiteral("não pode ser maior do que a") + u'\r' +
         QStringLiteral("data prevista para entrega (%2)."),
     MessageKind::Warning, "AdrockDBDateTimeEdit2",
     [](LinhasTest& t, Form& f) { LinhasTest::campos(f, {{"PREVISAO_ENTREGA", dia(t.dataLote())}}); }},
    {"E1_sem_data_de_entrega", direta(), nullptr,
     [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"PREVISAO_ENTREGA", QVariant()}}); },
     QStringLiteral("A data de solicitação (%1)") + u'\r' + QStringLiteral("não pode ser maior do que a") + u'\r' +
         QStringLiteral("data prevista para entrega (%2)."),
     MessageKind::Warning, "AdrockDBDateTimeEdit2",
     [](LinhasTest& t, Form& f) { LinhasTest::campos(f, {{"PREVISAO_ENTREGA", dia(t.dataLote().addDays(1))}}); }},
    {"E2_sem_conta_contabil", direta(), nullptr,
     [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"CODIGO_EMPENHO", QVariant()}}); },
     QStringLiteral("É necessário informar a Conta contábil!"), MessageKind::Error, "DBEdit14",
     [](LinhasTest&, Form& f) {
       // Clearing only the account is not enough to fix the row; the account and its matching
       // object are both set again.
       LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101001}});
       objeto(f, 1001, QStringLiteral("MANUTENCAO INDUSTRIAL"));
     }},
    {"E2_sem_empenho", direta(), [](LinhasTest&) { PurchasingTest::config(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0); },
     [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"CODIGO_EMPENHO", QVariant()}}); },
     QStringLiteral("É necessário informar o Empenho !"), MessageKind::Error, "DBEdit14",
     [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"CODIGO_EMPENHO", 3101001}}); }},
    {"E3_sem_solicitante", Cabecalho{1, 1, 101, QVariant(), 2}, nullptr, nullptr,
     QStringLiteral("Precisa digitar Solicitante !"), MessageKind::Error, "DBEdit11",
     [](LinhasTest&, Form& f) { LinhasTest::campos(f, {{"CODIGO_FUNCIONARIO", 4}}); }},
    {"E4_material_sem_estoque_no_almoxarifado", estoque(102), semBaixa(), comMaterial(10002),
     QStringLiteral("ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!"),
     MessageKind::Error, "DBEdit2", comMaterial(10003)},
};

// Runs each Regra on a fresh LinhasTest fixture.
class RegrasDeGravacao : public LinhasTest, public ::testing::WithParamInterface<Regra> {};

TEST_P(RegrasDeGravacao, FalhaSemGravarEPassaCorrigida) {
  const Regra& r = GetParam();
  // DEMO rows keep the fixture's own session. Others reattach first, in the header's company.
  if (QLatin1String(r.usuario) != QLatin1String("DEMO")) attachAs(r.usuario, r.lote.empresa);
  novoLote(r.lote);
  if (r.prepara) r.prepara(*this);
  // Counted after prepara, because A1, A3, A4, A6 and A7 store a line first. Both checks below are
  // measured relative to this count.
  const int antes = linhasNoBanco();
  // %1 depends only on the header, so it is filled once here. %2 depends on the line's box and is
  // filled inside the form.
  const QString mensagem = QString(r.mensagem).replace(QStringLiteral("%1"), cabecalho().FieldByName(QStringLiteral("DATA_SOLICITACAO"))->AsString());
  bool gravou = false;
  abreLinha([&](Form& f) {
    // The line is made valid first, then broken by one step. So the single expected message must
    // come from this rule alone.
    valida(*this, f);
    if (r.falha) r.falha(*this, f);
    // Only the messages of this save are compared.
    responder_.clear();
    EXPECT_FALSE(grava(f)) << "the line was saved";
    // Read as displayed, so %2 matches the box's own formatting, including an empty text when
    // E1_sem_data_de_entrega clears the date.
    const QString textoEntrega = f.AdrockDBDateTimeEdit2->text();  // as the form shows it
    // Exactly one message, of the row's kind, must be shown. A second message or a different kind
    // fails the row.
    EXPECT_EQ(responder_.shown(),
              (QList<ui::ShownMessage>{{r.kind, QString(mensagem).replace(QStringLiteral("%2"), textoEntrega)}}));
    // Looked up by object name. If the row names a box the form does not have, the test stops here
    // rather than comparing focus against nothing.
    const QWidget* nomeado = f.findChild<QWidget*>(QString::fromLatin1(r.foco));
    ASSERT_NE(nomeado, nullptr) << r.foco;
    // A disabled named box cannot take focus. In that case, as for rows naming DBEdit5, the focus
    // is expected to stay on DBEdit5.
    EXPECT_EQ(nomeDoFoco(), nomeado->isEnabled() ? QString::fromLatin1(r.foco) : QStringLiteral("DBEdit5"));
    // UltimoFoco is expected to name the box only when a rule named a real box. DBEdit5 rows and
    // the form's own exit check leave it empty.
    const bool nomeiaCampo = !r.mensagemDoFormulario && QLatin1String(r.foco) != QLatin1String("DBEdit5");
    EXPECT_EQ(nomeDoCampo(linhas().UltimoFoco()), nomeiaCampo ? QString::fromLatin1(r.foco) : QString());
    // A refusal must neither store the line nor leave a transaction open on the host.
    EXPECT_EQ(linhasNoBanco(), antes) << "a refused line was stored";
    EXPECT_FALSE(hostInTransaction());

    responder_.clear();
    // The correction runs on the same form, so it fixes the state the refusal left behind, not a
    // fresh line.
    r.corrige(*this, f);
    gravou = grava(f);
    // On failure, prints whatever messages the corrected save produced.
    EXPECT_TRUE(gravou) << responder_.texts().join(u'\n').toStdString();
  });
  // Checked again after the form closes, together with exactly one new stored line.
  EXPECT_TRUE(gravou);
  EXPECT_EQ(linhasNoBanco(), antes + 1);
  // presented_ collects errors from the error presenter. None may appear for a plain rule refusal.
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'\n').toStdString();
}

// Instances are named after Regra::nome, e.g.
// Linhas/RegrasDeGravacao.FalhaSemGravarEPassaCorrigida/B7_sem_unidade_default.
INSTANTIATE_TEST_SUITE_P(Linhas, RegrasDeGravacao, ::testing::ValuesIn(kRegras),
                         [](const ::testing::TestParamInfo<Regra>& info) { return std::string(info.param.nome); });

// Saves one line through the form: the valid line, then `ajusta`; true when it was stored.
bool gravaLinha(LinhasTest& t, const Passo& ajusta = nullptr) {
  bool gravou = false;
  t.abreLinha([&](Form& f) {
    valida(t, f);
    if (ajusta) ajusta(t, f);
    // The result is kept past the form, because AbreLinhas is called after it closes.
    gravou = t.grava(f);
  });
  t.linhas().AbreLinhas();  // as the batch window does after every save
  return gravou;
}

// Only a saved line makes the consistency rules apply: the first line of a batch is
// checked for an existing rule, whatever its rule is; the next ones are compared with it.
TEST_F(LinhasTest, PrimeiraLinhaSoPrecisaTerRegra) {
  // Warehouse 103 accepts material 10010 as the first line, even though row A6 shows 10010's rule
  // differs from that of 10001.
  novoLote(estoque(103));
  ASSERT_TRUE(gravaLinha(*this, comMaterial(10010))) << responder_.texts().join(u'\n').toStdString();
  responder_.clear();
  // The second line, 10001, is then compared with the stored first one and refused. The message
  // names the new line's family and group (1 - ROLAMENTOS), not the stored one's.
  EXPECT_FALSE(gravaLinha(*this, comMaterial(10001)));
  EXPECT_EQ(responder_.texts().value(0),
            kNaoPode + QStringLiteral("a Regra de Alçada para a Família 1 - MATERIAIS DE MANUTENCAO e Grupo 1 - "
                                      "ROLAMENTOS diverge da regra dos ítens já incluídos!"));
  // Only the first line is stored.
  EXPECT_EQ(linhasNoBanco(), 1);
}

// The saved row still has the old type, so the only line of a batch cannot change type.
TEST_F(LinhasTest, TrocarOTipoDaUnicaLinhaERecusado) {
  novoLote(estoque());
  ASSERT_TRUE(gravaLinha(*this));
  // The batch window's query sees the single saved line, so the type check below compares against
  // a stored row.
  ASSERT_EQ(linhas().Q_SolicitacaoCompra->RecordCount(), 1);
  responder_.clear();
  // With true, the form works on the line already stored. The checks afterwards read that same row
  // back.
  abreLinha(
      [&](Form& f) {
        campos(f, {{"TIPO", 2}});
        EXPECT_FALSE(grava(f));
      },
      true);
  EXPECT_EQ(responder_.texts().value(0), QStringLiteral("Não é permitido misturar itens de \"Aplicação Direta\" e "
                                                        "\"Estoque\"  no mesma solicitação de compras"));
  // The refused change leaves the stored type at 1.
  EXPECT_EQ(valorNoBanco(QStringLiteral("TIPO")), QStringLiteral("1"));
}

// The identification of the material decides the approval state on the first save; a
// later save keeps it.
TEST_F(LinhasTest, EstadoDeAprovacaoDecididoNaPrimeiraGravacao) {
  struct Caso {
    int material;
    const char* aprovado;
    bool assinado;
  };
  // Material 10002 is approved on save ("S", signed by DEMO). Material 10001 stays pending ("P",
  // no signer).
  for (const Caso& c : {Caso{10002, "S", true}, Caso{10001, "P", false}}) {
    SCOPED_TRACE(c.material);
    novoLote(estoque());
    ASSERT_TRUE(gravaLinha(*this, comMaterial(c.material))) << responder_.texts().join(u'\n').toStdString();
    EXPECT_EQ(valorNoBanco(QStringLiteral("APROVADO")), QString::fromLatin1(c.aprovado));
    EXPECT_EQ(valorNoBanco(QStringLiteral("AUTORIZANTE")), c.assinado ? QStringLiteral("DEMO") : QString());
    // Absolute seconds between DATA_APROVACAO and the server's oracle.sysdate(). A null approval
    // date gives a null result, read here as an empty string.
    const QString segundos = adminValue(
        QStringLiteral("select abs(extract(epoch from \"DATA_APROVACAO\"::timestamp - oracle.sysdate()::timestamp))::int "
                       "from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = %1").arg(loteId()));
    if (c.assinado)
      EXPECT_LE(segundos.toInt(), 120) << "approved with the server's date-time";
    else
      EXPECT_TRUE(segundos.isEmpty());
    // A change later leaves the state alone (an approved line can no longer be changed).
    if (c.assinado) continue;
    abreLinha([&](Form& f) {
      campos(f, {{"QUANTIDADE", 7}});
      EXPECT_TRUE(grava(f));
    }, true);
    // The stored quantity reads back in the column's four-decimal text form; the approval state is
    // unchanged by the second save.
    EXPECT_EQ(valorNoBanco(QStringLiteral("QUANTIDADE")), QStringLiteral("7.0000"));
    EXPECT_EQ(valorNoBanco(QStringLiteral("APROVADO")), QString::fromLatin1(c.aprovado));
  }
}

// A stock line is charged to its group's stock account and its warehouse's cost object,
// whatever was typed; with the group account table, the company's (or head office's) row.
TEST_F(LinhasTest, LinhaDeEstoqueTomaContaDoGrupoEObjetoDoAlmoxarifado) {
  struct Caso {
    const char* nome;
    int empresa;
    int almoxarifado;
    int material;
    bool contasPorEmpresa;
    const char* conta;
    const char* objeto;
  };
  // Warehouse 102 has no cost object, so both object columns come back empty. contasPorEmpresa
  // switches UTILIZA_GRUPO_CONTAS, under which material 10003 gets 1105002 instead of 1105001.
  const Caso casos[] = {
      {"warehouse_with_cost_object", 1, 101, 10001, false, "1105001", "1001"},
      {"warehouse_without_cost_object", 1, 102, 10003, false, "1105001", ""},
      {"group_account_of_the_company", 1, 101, 10003, true, "1105002", "1001"},
      {"group_account_of_the_head_office", 2, 201, 10003, true, "1105002", "2001"},
  };
  alcadas(2, 0);
  // Changes the stock account in the group account table for family 1, group 2, company 1; the
  // paired statement sets it back to 104.
  adminChange(QStringLiteral("update \"ZAVIK_MAT\".\"GRUPO_CONTA_CONTABIL\" set \"CONTA_ESTOQUE\" = 105 "
                             "where (\"CODIGO_FAMILIA\", \"CODIGO_GRUPO\", \"CODIGO_EMPRESA\") = (1, 2, 1)"),
              QStringLiteral("update \"ZAVIK_MAT\".\"GRUPO_CONTA_CONTABIL\" set \"CONTA_ESTOQUE\" = 104 "
                             "where (\"CODIGO_FAMILIA\", \"CODIGO_GRUPO\", \"CODIGO_EMPRESA\") = (1, 2, 1)"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Set per case before attaching. It is switched back off after the loop.
    config(QStringLiteral("UTILIZA_GRUPO_CONTAS"), c.contasPorEmpresa ? 1 : 0);
    attachAs("DEMO", c.empresa);
    novoLote(Cabecalho{c.empresa, 1, c.almoxarifado, 1, 2});
    // The typed account 3101002 and object 1003 differ from every expected value, so the checks
    // show that the save replaces them.
    ASSERT_TRUE(gravaLinha(*this, [&](LinhasTest&, Form& f) {
      material(f, c.material);
      campos(f, {{"CODIGO_EMPENHO", 3101002}});
      objeto(f, 1003, QStringLiteral("ADMINISTRATIVO"));
    })) << responder_.texts().join(u'\n').toStdString();
    EXPECT_EQ(valorNoBanco(QStringLiteral("CODIGO_EMPENHO")), QString::fromLatin1(c.conta));
    EXPECT_EQ(valorNoBanco(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")), QString::fromLatin1(c.objeto));
    // The line's plain cost object ends equal to the budget one, both taken from the warehouse.
    EXPECT_EQ(valorNoBanco(QStringLiteral("CODIGO_OBJETO_CUSTO")), QString::fromLatin1(c.objeto));
  }
  // Leaves the setting off for whatever runs next.
  config(QStringLiteral("UTILIZA_GRUPO_CONTAS"), 0);
}

// An account that takes no cost object clears the one typed.
TEST_F(LinhasTest, ContaSemCentroDeCustoLimpaOObjeto) {
  novoLote(direta());
  // valida already typed object 1001. Account 3101003 with material 10017 is saved, and the object
  // is then found cleared.
  ASSERT_TRUE(gravaLinha(*this, [](LinhasTest&, Form& f) {
    material(f, 10017);
    campos(f, {{"CODIGO_EMPENHO", 3101003}});
  })) << responder_.texts().join(u'\n').toStdString();
  EXPECT_EQ(valorNoBanco(QStringLiteral("CODIGO_EMPENHO")), QStringLiteral("3101003"));
  EXPECT_EQ(valorNoBanco(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")), QString());
}

// Opens two new lines without saving and reads the defaults each got from the batch header.
TEST_F(LinhasTest, NovaLinhaTomaOsPadroesDoLote) {
  novoLote(direta());
  QVariantMap primeira, segunda;
  const QStringList nomes = {QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"), QStringLiteral("CODIGO_EMPRESA"),
                             QStringLiteral("ID_SOLICITACAO_LOTE"), QStringLiteral("NUMERO_SOLICITACAO"),
                             QStringLiteral("ANO_SOLICITACAO"), QStringLiteral("FORMA"), QStringLiteral("DATA"),
                             QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("CODIGO_FUNCIONARIO"),
                             QStringLiteral("ORIGEM"), QStringLiteral("PRIORIDADE"),
                             QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"), QStringLiteral("TIPO"), QStringLiteral("USO_INTERNO")};
  auto le = [&](QVariantMap& destino) {
    abreLinha([&](Form& f) {
      // Values are read while the form is open, before abreLinha closes it.
      for (const QString& n : nomes) destino[n] = f.MainTable->FieldByName(n)->Value();
    });
  };
  le(primeira);
  le(segunda);
  // DEMO's own cost object, 1002, not the 1001 that valida would type.
  EXPECT_EQ(primeira[QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO")].toInt(), 1002);  // DEMO's own
  EXPECT_EQ(primeira[QStringLiteral("CODIGO_EMPRESA")].toInt(), 1);
  EXPECT_EQ(primeira[QStringLiteral("ID_SOLICITACAO_LOTE")].toInt(), loteId());
  EXPECT_EQ(primeira[QStringLiteral("ANO_SOLICITACAO")].toInt(), QDate::currentDate().year());
  EXPECT_EQ(primeira[QStringLiteral("FORMA")].toInt(), 1);
  EXPECT_EQ(primeira[QStringLiteral("DATA")].toDateTime(), dia(dataLote()));
  EXPECT_EQ(primeira[QStringLiteral("CODIGO_ALMOXARIFADO")].toInt(), 101);
  EXPECT_EQ(primeira[QStringLiteral("CODIGO_FUNCIONARIO")].toInt(), 1);
  EXPECT_EQ(primeira[QStringLiteral("ORIGEM")].toString(), QStringLiteral("L"));
  EXPECT_EQ(primeira[QStringLiteral("PRIORIDADE")].toInt(), 1);
  EXPECT_EQ(primeira[QStringLiteral("SEQUENCIAL_ORDEM_SERVICO")].toInt(), 0);
  EXPECT_EQ(primeira[QStringLiteral("TIPO")].toInt(), 2);
  EXPECT_EQ(primeira[QStringLiteral("USO_INTERNO")].toString(), QStringLiteral("USO DA MANUTENCAO"));
  // No line was saved, yet the second one gets a higher request number, so the number is assigned
  // when a line opens.
  EXPECT_GT(segunda[QStringLiteral("NUMERO_SOLICITACAO")].toLongLong(), primeira[QStringLiteral("NUMERO_SOLICITACAO")].toLongLong());

  // An empty header field gives a null one.
  novoLote(Cabecalho{1, 1, QVariant(), QVariant(), 2});
  // The header made just above has no warehouse and no requester, so both fields on the new line
  // are null rather than zero.
  abreLinha([&](Form& f) {
    EXPECT_TRUE(f.MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->IsNull());
    EXPECT_TRUE(f.MainTable->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->IsNull());
  });
}

// The batch date box is a bare DateEdit handed to the batch lines. Each AbreLinhas sets its lock
// from whether the batch has stored lines.
TEST_F(LinhasTest, DataDoLoteTravadaQuandoHaLinhas) {
  novoLote(estoque());
  ui::DateEdit edtData;
  linhas().SetEdtData(&edtData);
  linhas().AbreLinhas();
  EXPECT_FALSE(linhas().DataBloqueada());
  EXPECT_FALSE(edtData.isReadOnly());
  // Unlocked boxes use the window colour; locked ones, the button-face colour checked below.
  EXPECT_EQ(boxColor(&edtData), Cores::clWindow());
  // Storing a line does not lock the box by itself; the lock appears only after AbreLinhas runs
  // again.
  linhaGravada(10001, 1);
  linhas().AbreLinhas();
  EXPECT_TRUE(linhas().DataBloqueada());
  EXPECT_TRUE(edtData.isReadOnly());
  EXPECT_EQ(boxColor(&edtData), Cores::clBtnFace());
}

// The account rules name codigo_empresa unqualified in the branch condition; it is the
// account's only while the commitment table has no column of that name, and then a
// branch's line takes its head office's accounts.
TEST_F(LinhasTest, FilialUsaAsContasDaMatriz) {
  // Checks the precondition the comment above relies on: ZAVIK_GER.EMPENHO has no CODIGO_EMPRESA
  // column.
  EXPECT_EQ(adminValue(QStringLiteral("select count(*) from information_schema.columns where table_schema = 'ZAVIK_GER' "
                                      "and table_name = 'EMPENHO' and column_name = 'CODIGO_EMPRESA'")),
            QStringLiteral("0"));
  alcadas(2, 0);
  attachAs("DEMO", 2);
  // Company 2, direct application, warehouse 201, requester 1. Account 3101001 from valida is then
  // accepted for the branch.
  novoLote(Cabecalho{2, 2, 201, 1, 2});
  EXPECT_TRUE(gravaLinha(*this)) << responder_.texts().join(u'\n').toStdString();
  EXPECT_EQ(valorNoBanco(QStringLiteral("CODIGO_EMPENHO")), QStringLiteral("3101001"));

  // The head office's account requires a cost object: found through the branch.
  attachAs("DEMO_SEM_EXCLUSAO", 2);
  novoLote(Cabecalho{2, 2, 201, 1, 2});
  responder_.clear();
  // As the other user, with the typed object cleared, the branch's line gets the D1 refusal.
  EXPECT_FALSE(gravaLinha(*this, [](LinhasTest&, Form& f) { objeto(f, QVariant(), QString()); }));
  EXPECT_EQ(responder_.texts().value(0),
            QStringLiteral("ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"));
}

// A database error in a rule aborts the save through the error presenter; nothing is
// stored and the batch row stays as it was. The same line saves once the server is whole.
TEST_F(LinhasTest, ErroDoBancoAbortaAGravacao) {
  novoLote(direta());
  // The batch row as JSON, so any change to any of its columns shows at the end.
  const QString loteAntes = adminValue(QStringLiteral("select row_to_json(l)::text from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" l "
                                                      "where \"ID_SOLICITACAO_LOTE\" = %1").arg(loteId()));
  // Renaming the function makes every rule that calls it fail with a database error; the same
  // statement renames it back.
  const QString renomeia = QStringLiteral("alter function \"ZAVIK_FIS\".\"%1\"(numeric) rename to \"%2\"");
  adminExec(renomeia.arg(QStringLiteral("PKG_CONTA_CONTABIL$POSSUI_FILHOS"), QStringLiteral("POSSUI_FILHOS_FORA")));
  bool gravou = true;
  abreLinha([&](Form& f) {
    valida(*this, f);
    gravou = grava(f);
    EXPECT_FALSE(gravou);
    // The failure must not come as a rule message; exactly one presented error naming the missing
    // function is expected.
    EXPECT_TRUE(responder_.shown().isEmpty()) << responder_.texts().join(u'\n').toStdString();
    ASSERT_EQ(presented_.size(), 1);
    EXPECT_TRUE(presented_.first().contains(QStringLiteral("possui_filhos"), Qt::CaseInsensitive))
        << presented_.first().toStdString();
    // The aborted save leaves no line and no open transaction on the host.
    EXPECT_EQ(linhasNoBanco(), 0);
    EXPECT_FALSE(hostInTransaction());
    // The function is restored while the form is still open, so the same unchanged line is saved a
    // second time.
    adminExec(renomeia.arg(QStringLiteral("POSSUI_FILHOS_FORA"), QStringLiteral("PKG_CONTA_CONTABIL$POSSUI_FILHOS")));
    gravou = grava(f);
  });
  EXPECT_TRUE(gravou);
  EXPECT_EQ(linhasNoBanco(), 1);
  // Saving the line must not have changed the batch row.
  EXPECT_EQ(adminValue(QStringLiteral("select row_to_json(l)::text from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" l "
                                      "where \"ID_SOLICITACAO_LOTE\" = %1").arg(loteId())),
            loteAntes);
}

}  // namespace
}  // namespace zavik::purchasing::testing
