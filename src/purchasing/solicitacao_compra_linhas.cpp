/*
 * Checks and completes each line of a purchase request batch as it is saved. The constructor binds
 * Q_SolicitacaoCompra to the batch's lines, gives it UPD_SolicitacaoCompra's insert, modify and
 * delete statements, and hooks its after-open, after-insert and before-post events. AbreLinhas
 * opens the lines of the batch header handed over in lote_. AfterInsert fills a new line from that
 * header and from the user's employee record. BeforePost runs one Regras object over the line: the
 * batch lock, then phases A to E in that order. Phase B stores values that phase C reads. Each
 * failed check goes through falha, which does not return, so the first failure ends the save's
 * rules.
 */
#include "purchasing/solicitacao_compra_linhas.h"

#include "purchasing/solicitacao_compra_linhas_sql.h"
#include "purchasing/solicitacao_compra_usuario.h"

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/message_service.h"
#include "session/database_routines.h"
#include "session/own_query.h"

#include <QCoreApplication>
#include <QDate>

#include <memory>
#include <stdexcept>

namespace zavik::purchasing {

namespace {

using ui::MessageKind;

// A query of one rule, released when the rule is done.
std::unique_ptr<db::Query> consulta(const QStringList& linhas, const char* nome) {
  // Each rule builds a fresh query on the session's database alias. The unique_ptr releases it
  // when the rule's scope ends, so no state is carried from one save to the next.
  auto q = std::make_unique<db::Query>();
  q->SetName(QString::fromLatin1(nome));
  q->SetDatabaseName(session::kDatabaseAlias);
  q->SQL().Assign(linhas);
  return q;
}

// Numbers of the line travel as floating-point parameters; a null field as a null one.
void numero(db::Query& q, const QString& parametro, const QVariant& valor) {
  db::Param* p = q.ParamByName(parametro);
  p->SetDataType(db::DataType::Float);
  if (valor.isNull() || !valor.isValid())
    p->Clear();
  else
    p->SetAsFloat(valor.toDouble());
}

void inteiro(db::Query& q, const QString& parametro, const QVariant& valor) {
  // This is the integer twin of numero, for the statements that take a material code as an
  // integer: the permitted-material and default-unit queries. A null or invalid value is likewise
  // sent as a null.
  db::Param* p = q.ParamByName(parametro);
  p->SetDataType(db::DataType::Integer);
  if (valor.isNull() || !valor.isValid())
    p->Clear();
  else
    p->SetAsInteger(valor.toLongLong());
}

}  // namespace

// One run of the posting rules on the line being saved.
class SolicitacaoCompraLinhas::Regras {
 public:
  Regras(SolicitacaoCompraLinhas& owner, db::Query& linha)
      : owner_(owner), linha_(linha), formulario_(owner.formulario()), usuario_(session::UsuarioAtual()) {}

  void travaLote();
  void faseA();
  void faseB();
  void faseC();
  void faseD();
  void faseE();

 private:
  [[noreturn]] void falha(const QString& texto, MessageKind kind, CampoFoco campo);

  db::Field* campo(const char* nome) const { return linha_.FieldByName(QString::fromLatin1(nome)); }
  QVariant valor(const char* nome) const { return campo(nome)->Value(); }
  QString texto(const char* nome) const { return campo(nome)->AsString(); }
  bool nulo(const char* nome) const { return campo(nome)->IsNull(); }
  // Code 1 is a stock line and code 2 a direct-application line, as phases A, B and D treat them.
  qint64 tipo() const { return campo("TIPO")->AsInteger(); }
  void escreve(const char* nome, const QVariant& novo) { campo(nome)->SetValue(novo); }
  bool unificadoComGrupo() const {
    return formulario_.plano_contas_unificado() == 1 && formulario_.GrupoClassificacaoVisivel();
  }

  QString mensagemGrupoDesativado() const {
    // The four names come from the permitted-material row that phase B reads. Both group-inactive
    // checks in phase B therefore name the family and group read there. The two parts of the
    // message are joined by a carriage return.
    return QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                       "Não será possível comprar este material, pois o grupo do "
                                       "mesmo está desativado! ") +
           u'\r' +
           QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                       "(FAMILIA = %1 - %2; GRUPO = %3 - %4)")
               .arg(familiaPermitida_, nomeFamiliaPermitida_, grupoPermitido_, nomeGrupoPermitido_);
  }

  SolicitacaoCompraLinhas& owner_;
  db::Query& linha_;
  FormularioLinha& formulario_;
  const QString usuario_;

  // What phase B read for the later phases.
  QString familiaPermitida_, nomeFamiliaPermitida_, grupoPermitido_, nomeGrupoPermitido_;
  // These stay invalid when the purchase-release query finds no row. That case fails in phase B
  // anyway, so phase C only ever sees values read from a row.
  QVariant confirmaCompra_;
  QVariant dataAprovacao_;
};

void SolicitacaoCompraLinhas::Regras::falha(const QString& texto, MessageKind kind, CampoFoco campo) {
  // The control to focus is stored on the owner before failing. CampoFoco::Nenhum passes a null
  // control, so no box is focused for batch-level messages.
  owner_.ultimoFoco_ = campo;
  ui::failValidation(texto, campo == CampoFoco::Nenhum ? nullptr : formulario_.Controle(campo), kind);
}

// Held until the save's transaction ends: a second save of a line of the same batch waits
// here, and then compares with the lines the first one stored.
void SolicitacaoCompraLinhas::Regras::travaLote() {
  // A line without a batch id has nothing to lock. The statement is only executed, and per the
  // comment above, the lock it takes lasts until the transaction ends, not until q is released.
  if (nulo("ID_SOLICITACAO_LOTE")) return;
  auto q = consulta(sql::travaLote(), "Q_TravaLote");
  numero(*q, QStringLiteral("id_solicitacao_lote"), valor("ID_SOLICITACAO_LOTE"));
  q->ExecSQL();
}

// Approval workflow: one type per batch, and by cost object (direct application) or by
// family and group (stock) the same approval rules as the batch's first saved line.
void SolicitacaoCompraLinhas::Regras::faseA() {
  {
    auto ativas = consulta(sql::alcadasAtivas(), "Q_AlcadasAtivas");
    numero(*ativas, QStringLiteral("codigo_empresa"), valor("CODIGO_EMPRESA"));
    ativas->Open();
    // Approval rules apply only when the company's first column is 1. An empty result or any other
    // value skips the whole of phase A.
    if (ativas->IsEmpty() || ativas->Fields(0)->AsInteger() != 1) return;
  }

  db::Query& primeiro = *owner_.Q_DadosPrimeiroItemIncluido;
  // This query is owned by the component and reopened on each save. When the batch has no saved
  // line yet, the first line's object, family and group default to 0, and only the check that a
  // rule exists runs.
  primeiro.Close();
  numero(primeiro, QStringLiteral("id_solicitacao_lote"), valor("ID_SOLICITACAO_LOTE"));
  primeiro.Open();
  const bool incluido = !primeiro.IsEmpty();
  // The statement's first three columns, by position: s.* repeats the cost object's name.
  const QVariant objetoPrimeiro = incluido ? primeiro.Fields(0)->Value() : QVariant(0);
  const QVariant familiaPrimeiro = incluido ? primeiro.Fields(1)->Value() : QVariant(0);
  const QVariant grupoPrimeiro = incluido ? primeiro.Fields(2)->Value() : QVariant(0);

  // A line whose type differs from the first saved line's type is refused, so a batch keeps a
  // single type.
  if (incluido && primeiro.FieldByName(QStringLiteral("TIPO"))->AsInteger() != tipo())
    falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                      "Não é permitido misturar itens de \"Aplicação Direta\" e "
                                      "\"Estoque\"  no mesma solicitação de compras"),
          MessageKind::Warning, CampoFoco::Nenhum);

  const QVariant empresa = valor("CODIGO_EMPRESA");
  // Direct application: the line's cost object must have an approval rule. Once a first line
  // exists, its approval levels and value ranges must match those of the first line's cost object.
  if (tipo() == 2) {
    const QVariant objeto = valor("CODIGO_OBJETO_CUSTO_ORCAMENTO");
    const QString objetoTexto = texto("CODIGO_OBJETO_CUSTO_ORCAMENTO") + QStringLiteral(" - ") +
                                texto("DESC_OBJETO_CUSTO_ORCAMENTO");
    auto regra = consulta(sql::regraAlcadaCusto(), "Q_RegraAlcadaCusto");
    numero(*regra, QStringLiteral("codigo_empresa"), empresa);
    numero(*regra, QStringLiteral("codigo_objeto_custo"), objeto);
    regra->Open();
    if (regra->IsEmpty())
      falha(QCoreApplication::translate(
                "zavik::purchasing::SolicitacaoCompraLinhas",
                "Este item não pode ser incluído na solicitação de compras porque não possui Regras de "
                "Alçada de compras tipo \"Aplicação Direta\" para o ") +
                u'\r' +
                QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas", "Objeto de Custo: %1")
                    .arg(objetoTexto),
            MessageKind::Warning, CampoFoco::Nenhum);
    if (!incluido) return;
    // The _1 parameters carry this line's values and the _2 parameters the first line's values. A
    // returned row means the two rules diverge, so true leads to the refusal.
    auto comparaCom = [&](const QStringList& sql, const char* nome) {
      auto q = consulta(sql, nome);
      numero(*q, QStringLiteral("codigo_empresa"), empresa);
      numero(*q, QStringLiteral("codigo_objeto_custo_1"), objeto);
      numero(*q, QStringLiteral("codigo_objeto_custo_2"), objetoPrimeiro);
      q->Open();
      return !q->IsEmpty();
    };
    if (comparaCom(sql::niveisCustoDivergentes(), "Q_NiveisCusto"))
      falha(QCoreApplication::translate(
                "zavik::purchasing::SolicitacaoCompraLinhas",
                "Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o "
                "Objeto de Custo %1 diverge da regra dos ítens já incluídos!")
                .arg(objetoTexto),
            MessageKind::Warning, CampoFoco::Nenhum);
    if (comparaCom(sql::faixasCustoDivergentes(), "Q_FaixasCusto"))
      falha(QCoreApplication::translate(
                "zavik::purchasing::SolicitacaoCompraLinhas",
                "Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR "
                "VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!")
                .arg(objetoTexto),
            MessageKind::Warning, CampoFoco::Nenhum);
    return;
  }

  // Every other type is checked by family and group. This is the same pattern as the cost-object
  // branch, comparing against the first line's family and group.
  const QVariant familia = valor("CODIGO_FAMILIA");
  const QVariant grupo = valor("CODIGO_GRUPO");
  auto regra = consulta(sql::regraAlcadaGrupo(), "Q_RegraAlcadaGrupo");
  numero(*regra, QStringLiteral("codigo_empresa"), empresa);
  numero(*regra, QStringLiteral("codigo_familia"), familia);
  numero(*regra, QStringLiteral("codigo_grupo"), grupo);
  regra->Open();
  if (regra->IsEmpty())
    falha(QCoreApplication::translate(
              "zavik::purchasing::SolicitacaoCompraLinhas",
              "Este item não pode ser incluído na solicitação de compras porque não possui Regras de "
              "Alçada de compras tipo \"Estoque\" para a Família: %1 - %2 e o Grupo: %3 - %4")
              .arg(texto("CODIGO_FAMILIA"), texto("FAMILIA"), texto("CODIGO_GRUPO"), texto("GRUPO")),
          MessageKind::Warning, CampoFoco::Nenhum);
  if (!incluido) return;
  // Fills the four placeholders of a divergence message with the line's family and group codes and
  // names.
  const auto divergente = [this](const QString& mensagem) {
    return mensagem.arg(texto("CODIGO_FAMILIA"), texto("FAMILIA"), texto("CODIGO_GRUPO"), texto("GRUPO"));
  };
  auto comparaCom = [&](const QStringList& sql, const char* nome) {
    auto q = consulta(sql, nome);
    numero(*q, QStringLiteral("codigo_empresa"), empresa);
    numero(*q, QStringLiteral("codigo_familia_1"), familia);
    numero(*q, QStringLiteral("codigo_grupo_1"), grupo);
    numero(*q, QStringLiteral("codigo_familia_2"), familiaPrimeiro);
    numero(*q, QStringLiteral("codigo_grupo_2"), grupoPrimeiro);
    q->Open();
    return !q->IsEmpty();
  };
  if (comparaCom(sql::niveisGrupoDivergentes(), "Q_NiveisGrupo"))
    falha(divergente(QCoreApplication::translate(
              "zavik::purchasing::SolicitacaoCompraLinhas",
              "Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada "
              "para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já "
              "incluídos!")),
          MessageKind::Warning, CampoFoco::Nenhum);
  if (comparaCom(sql::faixasGrupoDivergentes(), "Q_FaixasGrupo"))
    falha(divergente(QCoreApplication::translate(
              "zavik::purchasing::SolicitacaoCompraLinhas",
              "Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada "
              "(POR VALOR) para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos "
              "ítens já incluídos!")),
          MessageKind::Warning, CampoFoco::Nenhum);
}

// The material: in the warehouse for the user, not blocked, permitted, of an active
// group, not a product, of the line's type, with a default unit, released for purchase.
void SolicitacaoCompraLinhas::Regras::faseB() {
  const QVariant material = valor("CODIGO_MATERIAL");
  // The warehouse check runs only when the form's setting is 1. Its statement variant is chosen by
  // whether the line is a stock line.
  if (formulario_.Utiliza_Baixa_Solicit_Compra() == 1) {
    auto q = consulta(sql::materialNoAlmoxarifado(tipo() == 1), "Q_MaterialAlmoxarifado");
    numero(*q, QStringLiteral("COD_MATERIAL"), material);
    numero(*q, QStringLiteral("codigo_almoxarifado"), valor("CODIGO_ALMOXARIFADO"));
    q->Open();
    if (q->IsEmpty())
      falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                        "Material não pertence ao almoxarifado informado, verifique!"),
            MessageKind::Information, CampoFoco::DBEdit13);
  }

  bool bloqueado = false;
  // Asks the session whether the material is blocked. The code is passed as a floating-point
  // value.
  owner_.Material_Bloqueado(campo("CODIGO_MATERIAL")->AsFloat(), bloqueado);
  if (bloqueado)
    falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                      "Não é possível realizar esta operação com um material bloqueado !"),
          MessageKind::Error, CampoFoco::DBEdit13);

  {
    auto q = consulta(sql::materialPermitido(), "Q_MaterialPermitido");
    inteiro(*q, QStringLiteral("CODIGO_MATERIAL"), material);
    q->Open();
    if (q->IsEmpty())
      falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                        "Material inexistente ou não permitido!"),
            MessageKind::Error, CampoFoco::DBEdit13);
    // The names are read before the active-group test so that its message can show them. They are
    // read only when the row exists, since an empty result has already failed.
    familiaPermitida_ = q->FieldByName(QStringLiteral("CODIGO_FAMILIA"))->AsString();
    nomeFamiliaPermitida_ = q->FieldByName(QStringLiteral("FAMILIA"))->AsString();
    grupoPermitido_ = q->FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsString();
    nomeGrupoPermitido_ = q->FieldByName(QStringLiteral("GRUPO"))->AsString();
    if (q->FieldByName(QStringLiteral("GRUPO_ATIVO"))->AsInteger() == 0)
      falha(mensagemGrupoDesativado(), MessageKind::Error, CampoFoco::DBEdit13);
  }
  {
    auto q = consulta(sql::materialProduto(), "Q_MaterialProduto");
    numero(*q, QStringLiteral("material"), material);
    q->Open();
    if (!q->IsEmpty())
      falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                        "ATENÇÃO: Informe um material válido, pois este, é um produto !"),
            MessageKind::Error, CampoFoco::DBEdit13);
  }
  {
    auto q = consulta(sql::tipoDoMaterial(), "Q_TipoMaterial");
    numero(*q, QStringLiteral("cod_material"), material);
    q->Open();
    // A material flagged for direct application is refused on a stock line but accepted on a
    // direct-application line. A material with no type row passes this check.
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger() == 1 && tipo() == 1)
      falha(
          QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                      "Material imcompatível com o tipo de solicitação") +
              u'\r' +
              QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas", "Para o tipo de soliticação:") +
              u'\r' +
              QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                          "1) ESTOQUE: somente serão aceitos materiais de estoque") +
              u'\r' +
              QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                          "2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais "
                                          "de aplicação direta"),
          MessageKind::Error, CampoFoco::DBEdit13);
  }
  {
    auto q = consulta(sql::unidadeConversaoDefault(), "Q_UnidadeConversao");
    inteiro(*q, QStringLiteral("material"), material);
    q->Open();
    if (q->IsEmpty())
      falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                        "ATENÇÃO: Este material não possui uma unidade conversão default !"),
            MessageKind::Error, CampoFoco::DBEdit13);
    // The line's unit of measure is replaced with the material's default conversion unit, whatever
    // unit was on the line.
    escreve("CODIGO_UNIDADE_MEDIDA", q->FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->Value());
  }
  {
    auto q = consulta(sql::liberacaoCompra(), "Q_LiberacaoCompra");
    numero(*q, QStringLiteral("material"), material);
    q->Open();
    // The confirmation flag and approval date are kept only when a release row exists. A missing
    // row, or one without DATA_VISTO, fails just below.
    if (!q->IsEmpty()) {
      confirmaCompra_ = q->FieldByName(QStringLiteral("CONFIRMA_COMPRA"))->Value();
      dataAprovacao_ = q->FieldByName(QStringLiteral("DATA_APROVACAO"))->Value();
    }
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("DATA_VISTO"))->IsNull())
      falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                        "ATENÇÃO: Este material não está liberado para compra.") +
                u'\r' +
                QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                            "Por favor entre em contato com o Departamento de Compras."),
            MessageKind::Error, CampoFoco::DBEdit13);
    // A release row that has a DATA_VISTO still blocks the purchase when its EFETUA_COMPRA is 0.
    if (q->FieldByName(QStringLiteral("EFETUA_COMPRA"))->AsInteger() == 0)
      falha(QCoreApplication::translate(
                "zavik::purchasing::SolicitacaoCompraLinhas",
                "ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! "),
            MessageKind::Error, CampoFoco::DBEdit13);
  }
  {
    auto q = consulta(sql::grupoAtivo(), "Q_GrupoAtivo");
    numero(*q, QStringLiteral("CODIGO_MATERIAL"), material);
    q->Open();
    if (q->IsEmpty()) falha(mensagemGrupoDesativado(), MessageKind::Error, CampoFoco::DBEdit13);
  }
}

// The approval state is decided by the first save: approved at once when the material's
// identification asks no confirmation, awaiting approval when it does.
void SolicitacaoCompraLinhas::Regras::faseC() {
  // Only a line with an empty APROVADO is decided, so later saves keep whatever state the first
  // save set. For example, CONFIRMA_COMPRA 0 gives S, the release row's approval date and the
  // current user as authoriser. A value of 1 gives P. Any other value leaves APROVADO empty, to be
  // decided on a later save.
  if (!texto("APROVADO").isEmpty()) return;
  if (!confirmaCompra_.isValid() || confirmaCompra_.isNull()) return;
  const double confirma = confirmaCompra_.toDouble();
  if (confirma == 0) {
    escreve("APROVADO", QStringLiteral("S"));
    escreve("DATA_APROVACAO", dataAprovacao_);
    escreve("AUTORIZANTE", usuario_);
  } else if (confirma == 1) {
    escreve("APROVADO", QStringLiteral("P"));
  }
}

// Cost object and accounts.
void SolicitacaoCompraLinhas::Regras::faseD() {
  const bool grupoVisivel = formulario_.GrupoClassificacaoVisivel();
  const bool unificado = formulario_.plano_contas_unificado() == 1;
  const QVariant empresa = valor("CODIGO_EMPRESA");

  // With a unified chart of accounts and the group box visible, an account that requires a cost
  // centre takes the employee's cost object when the line has none. An employee row without a cost
  // object fails, and with no employee row a null is written.
  if (unificado && grupoVisivel) {
    auto centro = consulta(sql::contaPossuiCentroCusto(), "Q_ContaCentroCusto");
    numero(*centro, QStringLiteral("codigo_empenho"), valor("CODIGO_EMPENHO"));
    numero(*centro, QStringLiteral("codigo_empresa"), empresa);
    centro->Open();
    if (!centro->IsEmpty() && centro->Fields(0)->AsInteger() == 1 && nulo("CODIGO_OBJETO_CUSTO_ORCAMENTO")) {
      db::Query& funcionario = *owner_.Q_Funcionario;
      funcionario.Close();
      funcionario.ParamByName(QStringLiteral("username"))->SetAsString(usuario_);
      funcionario.Open();
      const db::Field* objeto = funcionario.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
      if (!funcionario.IsEmpty() && objeto->IsNull())
        falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                          "ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!"),
              MessageKind::Error, CampoFoco::DBEdit12);
      escreve("CODIGO_OBJETO_CUSTO_ORCAMENTO", funcionario.IsEmpty() ? QVariant() : objeto->Value());
    }
  }

  // A cost object on the line, whether typed or just taken from the employee, must be one the
  // current user may use.
  if (!nulo("CODIGO_OBJETO_CUSTO_ORCAMENTO") && grupoVisivel) {
    auto q = consulta(sql::objetoCustoDoUsuario(), "Q_ObjetoCustoUsuario");
    numero(*q, QStringLiteral("Codigo_Objeto_Custo"), valor("CODIGO_OBJETO_CUSTO_ORCAMENTO"));
    q->ParamByName(QStringLiteral("username"))->SetAsString(usuario_);
    q->Open();
    if (q->IsEmpty())
      falha(QCoreApplication::translate(
                "zavik::purchasing::SolicitacaoCompraLinhas",
                "ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !"),
            MessageKind::Error, CampoFoco::DBEdit12);
  }

  if (campo("QUANTIDADE")->AsFloat() <= 0)
    falha(
        QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas", "A quantidade deve ser maior ZERO !"),
        MessageKind::Error, CampoFoco::DBEdit3);

  if (unificado && grupoVisivel) {
    // The account's flags come from the form. Any positive possui_objeto_custo makes the cost
    // object go through the account's allocation table.
    const ContaContabilDaLinha conta = formulario_.verifica_conta_contabil(campo("CODIGO_EMPENHO")->AsFloat());
    if (conta.possui_objeto_custo >= 1) {
      auto q = consulta(sql::objetoCustoDaConta(), "Q_ObjetoCustoConta");
      numero(*q, QStringLiteral("codigo_conta_contabil"), conta.codigo_conta_contabil);
      numero(*q, QStringLiteral("codigo_objeto_custo"), valor("CODIGO_OBJETO_CUSTO_ORCAMENTO"));
      q->Open();
      if (q->IsEmpty())
        falha(QCoreApplication::translate(
                  "zavik::purchasing::SolicitacaoCompraLinhas",
                  "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "),
              MessageKind::Error, CampoFoco::DBEdit12);
    }
    // An account without a cost centre clears the line's cost object. The clearing comes after the
    // allocation check above, so that check saw the object.
    if (conta.possui_centro_custo == 0 && !nulo("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
      escreve("CODIGO_OBJETO_CUSTO_ORCAMENTO", QVariant());
    if (!nulo("CODIGO_EMPENHO")) {
      auto q = consulta(sql::contaFinanceiraValida(), "Q_ContaFinanceira");
      numero(*q, QStringLiteral("CODIGO_EMPRESA"), empresa);
      numero(*q, QStringLiteral("CODIGO_EMPENHO"), valor("CODIGO_EMPENHO"));
      q->Open();
      if (q->IsEmpty())
        falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                          "Conta Contábil inválida ou não visível no Módulo "
                                          "Financeiro! É necessário configurá-la no "
                                          "cadastro de Plano de Contas! "),
              MessageKind::Error, CampoFoco::DBEdit14);
    }
  }

  // A stock line is charged to its group's stock account and its warehouse's cost object,
  // whatever was typed.
  if (tipo() == 1) {
    // These overwrites come after the account checks above, so those checks ran on the typed
    // values. A lookup that returns no row leaves the typed value in place.
    auto conta = consulta(sql::contaEstoqueDoGrupo(), "Q_ContaEstoqueGrupo");
    numero(*conta, QStringLiteral("codigo_material"), valor("CODIGO_MATERIAL"));
    numero(*conta, QStringLiteral("codigo_empresa"), empresa);
    conta->Open();
    if (!conta->IsEmpty()) escreve("CODIGO_EMPENHO", conta->Fields(0)->Value());
    auto almoxarifado = consulta(sql::objetoCustoDoAlmoxarifado(), "Q_ObjetoCustoAlmoxarifado");
    numero(*almoxarifado, QStringLiteral("codigo_almoxarifado"), valor("CODIGO_ALMOXARIFADO"));
    almoxarifado->Open();
    if (!almoxarifado->IsEmpty()) escreve("CODIGO_OBJETO_CUSTO_ORCAMENTO", almoxarifado->Fields(0)->Value());
  }

  // The form's account-box exit handler runs only when the account box holds text. It runs after
  // this phase may have changed CODIGO_EMPENHO.
  if (!formulario_.TextoEmpenho().isEmpty()) formulario_.DBEdit14Exit();
}

void SolicitacaoCompraLinhas::Regras::faseE() {
  // The delivery forecast must be a valid date no earlier than the batch date. With a batch dated
  // the 10th, a forecast of the 9th fails, while the 10th itself passes.
  const db::Field* dataLote = owner_.lote().FieldByName(QStringLiteral("DATA_SOLICITACAO"));
  const QDate previsao = formulario_.PrevisaoEntrega();
  if (!previsao.isValid() || previsao < dataLote->AsDateTime().date())
    falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas", "A data de solicitação (%1)")
                  .arg(dataLote->AsString()) +
              u'\r' +
              QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas", "não pode ser maior do que a") +
              u'\r' +
              QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                          "data prevista para entrega (%2).")
                  .arg(formulario_.TextoPrevisaoEntrega()),
          MessageKind::Warning, CampoFoco::AdrockDBDateTimeEdit2);

  // This message is chosen by the session setting read here, not by the form's value. A non-zero
  // setting asks for the accounting account, and zero asks for the commitment.
  if (formulario_.TextoEmpenho().isEmpty() && formulario_.GrupoClassificacaoVisivel())
    falha(session::BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toDouble() != 0
              ? QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                            "É necessário informar a Conta contábil!")
              : QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas",
                                            "É necessário informar o Empenho !"),
          MessageKind::Error, CampoFoco::DBEdit14);

  if (formulario_.TextoSolicitante().isEmpty())
    falha(QCoreApplication::translate("zavik::purchasing::SolicitacaoCompraLinhas", "Precisa digitar Solicitante !"),
          MessageKind::Error, CampoFoco::DBEdit11);

  // The stock row is looked up by the line's warehouse and material.
  auto q = consulta(sql::estoqueDoMaterial(), "Q_EstoqueMaterial");
  numero(*q, QStringLiteral("CODIGO_ALMOXARIFADO"), valor("CODIGO_ALMOXARIFADO"));
  numero(*q, QStringLiteral("CODIGO_MATERIAL"), valor("CODIGO_MATERIAL"));
  q->Open();
  // The material, not the warehouse: a line of a batch takes its warehouse from the header.
  if (q->IsEmpty())
    falha(QCoreApplication::translate(
              "zavik::purchasing::SolicitacaoCompraLinhas",
              "ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!"),
          MessageKind::Error, CampoFoco::DBEdit2);
}

// --- the component ---------------------------------------------------------------------------

SolicitacaoCompraLinhas::SolicitacaoCompraLinhas(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("SolicitacaoCompraLinhas"));

  Q_SolicitacaoCompra = new db::Query(this);
  Q_SolicitacaoCompra->SetName(QStringLiteral("Q_SolicitacaoCompra"));
  Q_SolicitacaoCompra->SetDatabaseName(session::kDatabaseAlias);
  Q_SolicitacaoCompra->SQL().Assign(sql::linhasDoLote());
  // The batch id parameter is typed as Float here. AbreLinhas later fills it through numero, which
  // sets the same type.
  Q_SolicitacaoCompra->ParamByName(QStringLiteral("id_solicitacao_lote"))->SetDataType(db::DataType::Float);

  UPD_SolicitacaoCompra = new db::UpdateSql(this);
  UPD_SolicitacaoCompra->setObjectName(QStringLiteral("UPD_SolicitacaoCompra"));
  UPD_SolicitacaoCompra->InsertSQL().Assign(sql::linhaInsert());
  UPD_SolicitacaoCompra->ModifySQL().Assign(sql::linhaModify());
  UPD_SolicitacaoCompra->DeleteSQL().Assign(sql::linhaDelete());
  // The line's inserts, changes and deletions are written by UPD_SolicitacaoCompra's three
  // statements.
  Q_SolicitacaoCompra->SetCachedUpdates(true);
  Q_SolicitacaoCompra->SetUpdateObject(UPD_SolicitacaoCompra);

  Q_SolicitacaoCompra->AfterOpen = [this](db::Query& q) { Q_SolicitacaoCompraAfterOpen(q); };
  Q_SolicitacaoCompra->AfterInsert = [this](db::Query& q) { Q_SolicitacaoCompraAfterInsert(q); };
  Q_SolicitacaoCompra->BeforePost = [this](db::Query& q) { Q_SolicitacaoCompraBeforePost(q); };

  // Phase A reopens this query for the batch's first saved line. Phase D reopens Q_Funcionario
  // below for the current user.
  Q_DadosPrimeiroItemIncluido = new db::Query(this);
  Q_DadosPrimeiroItemIncluido->SetName(QStringLiteral("Q_DadosPrimeiroItemIncluido"));
  Q_DadosPrimeiroItemIncluido->SetDatabaseName(session::kDatabaseAlias);
  Q_DadosPrimeiroItemIncluido->SQL().Assign(sql::dadosPrimeiroItemIncluido());

  Q_Funcionario = new db::Query(this);
  Q_Funcionario->SetName(QStringLiteral("Q_Funcionario"));
  Q_Funcionario->SetDatabaseName(session::kDatabaseAlias);
  Q_Funcionario->SQL().Assign(sql::funcionarioDoUsuario());
}

SolicitacaoCompraLinhas::~SolicitacaoCompraLinhas() = default;

db::Query& SolicitacaoCompraLinhas::lote() const {
  // AbreLinhas, AfterInsert and phase E all read the batch header. Using any of them before a
  // header is handed over throws logic_error.
  if (!lote_) throw std::logic_error("SolicitacaoCompraLinhas: no batch header was handed over");
  return *lote_;
}

FormularioLinha& SolicitacaoCompraLinhas::formulario() const {
  if (!formulario_) throw std::logic_error("SolicitacaoCompraLinhas: no request form is saving the line");
  return *formulario_;
}

void SolicitacaoCompraLinhas::AbreLinhas() {
  // The query is closed before its parameter changes, then reopened on the current header's batch
  // id. Opening fires the after-open handler below.
  Q_SolicitacaoCompra->Close();
  numero(*Q_SolicitacaoCompra, QStringLiteral("id_solicitacao_lote"),
         lote().FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->Value());
  Q_SolicitacaoCompra->Open();
}

// The date of a batch cannot change once it has requests.
void SolicitacaoCompraLinhas::Q_SolicitacaoCompraAfterOpen(db::Query& dataSet) {
  // A batch that already has lines locks its date box, and an empty one unlocks it. Without a date
  // box, only the flag is kept.
  dataBloqueada_ = !dataSet.IsEmpty();
  if (!edtData_) return;
  edtData_->setReadOnly(dataBloqueada_);
  setBoxColor(edtData_, dataBloqueada_ ? Cores::clBtnFace() : Cores::clWindow());
}

void SolicitacaoCompraLinhas::Q_SolicitacaoCompraAfterInsert(db::Query& linha) {
  // The employee's cost object is written first; the header values follow. The number comes from a
  // sequence, and the year is today's, not that of DATA, which takes the batch date. FORMA is
  // always 1.
  auto escreve = [&linha](const char* nome, const QVariant& valor) {
    linha.FieldByName(QString::fromLatin1(nome))->SetValue(valor);
  };
  {
    auto funcionario = consulta(sql::funcionarioDoUsuarioNovaLinha(), "Q_FuncionarioNovaLinha");
    funcionario->ParamByName(QStringLiteral("username"))->SetAsString(session::UsuarioAtual());
    funcionario->Open();
    if (!funcionario->IsEmpty())
      escreve("CODIGO_OBJETO_CUSTO_ORCAMENTO", funcionario->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
  }
  const db::Query& cabecalho = lote();
  auto doLote = [&cabecalho](const char* nome) { return cabecalho.FieldByName(QString::fromLatin1(nome)); };
  escreve("CODIGO_EMPRESA", doLote("CODIGO_EMPRESA")->Value());
  escreve("ID_SOLICITACAO_LOTE", doLote("ID_SOLICITACAO_LOTE")->Value());
  escreve("NUMERO_SOLICITACAO", session::ProximoValorSequence(QStringLiteral("ZAVIK_MAT.SQ_SOLICITACAO_COMPRA")));
  escreve("ANO_SOLICITACAO", QDate::currentDate().year());
  escreve("FORMA", 1);
  escreve("DATA", doLote("DATA_SOLICITACAO")->Value());
  // Each of these header fields is copied as text, and an empty text becomes a null. For example,
  // a blank PRIORIDADE on the header leaves the line's PRIORIDADE null.
  for (const char* nome : {"CODIGO_ALMOXARIFADO", "CODIGO_FUNCIONARIO", "ORIGEM", "PRIORIDADE",
                           "SEQUENCIAL_ORDEM_SERVICO", "TIPO", "USO_INTERNO"}) {
    const QString texto = doLote(nome)->AsString();
    escreve(nome, texto.isEmpty() ? QVariant() : QVariant(texto));
  }
}

void SolicitacaoCompraLinhas::Q_SolicitacaoCompraBeforePost(db::Query& linha) {
  // The focus is reset so that a field from an earlier failed save does not linger.
  ultimoFoco_ = CampoFoco::Nenhum;
  Regras regras(*this, linha);
  // The lock is taken first, so a concurrent save of the same batch waits before phase A compares
  // against its lines. Phase B must precede phase C, which reads the release values B stored.
  regras.travaLote();
  regras.faseA();
  regras.faseB();
  regras.faseC();
  regras.faseD();
  regras.faseE();
}

void SolicitacaoCompraLinhas::Material_Bloqueado(double codigo_material, bool& vResultado) {
  // The answer comes from the session's blocked-material routine and is returned through the
  // reference argument.
  vResultado = session::MaterialBloqueado(codigo_material);
}

}  // namespace zavik::purchasing
