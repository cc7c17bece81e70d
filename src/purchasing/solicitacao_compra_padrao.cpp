/*
 * Opens a single standard-origin purchase request, by its id, in the user request form, or opens
 * the form on a new request when no id is given. `criaSolicitacaoCompraPadrao` builds a
 * cached-update query owned by the form and attaches its insert, modify and delete statements. It
 * also fills defaults after an insert and sets the purchase unit before each post.
 * `AbreSolicitacaoCompra` connects the form's commit callback so that it can report whether
 * anything other than a delete was committed.
 */
#include "purchasing/solicitacao_compra_padrao.h"

#include "purchasing/solicitacao_compra_linhas_sql.h"
#include "purchasing/solicitacao_compra_usuario.h"

#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QDate>

#include <memory>

namespace zavik::purchasing {

namespace {

// The columns shared by the insert and modify statements. The list is built once on first use and
// shared by every query this file creates.
const QStringList& colunas() {
  static const QStringList names = {
      QStringLiteral("ANO_SOLICITACAO"),      QStringLiteral("NUMERO_SOLICITACAO"),
      QStringLiteral("CODIGO_OBJETO_CUSTO"),  QStringLiteral("CODIGO_MATERIAL"),
      QStringLiteral("ANO_PROCESSO"),         QStringLiteral("NUMERO_PROCESSO"),
      QStringLiteral("DATA"),                 QStringLiteral("QUANTIDADE"),
      QStringLiteral("PREVISAO_ENTREGA"),     QStringLiteral("APROVADO"),
      QStringLiteral("AUTORIZANTE"),          QStringLiteral("MARCA"),
      QStringLiteral("CODIGO_USUARIO"),       QStringLiteral("TIPO"),
      QStringLiteral("FORMA"),                QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"),
      QStringLiteral("CODIGO_EMPENHO"),       QStringLiteral("OBSERVACAO"),
      QStringLiteral("CODIGO_FUNCIONARIO"),   QStringLiteral("USO_INTERNO"),
      QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("CODIGO_EMPRESA"),
      QStringLiteral("DATA_APROVACAO"),       QStringLiteral("PRIORIDADE"),
      QStringLiteral("CODIGO_ALMOXARIFADO"),  QStringLiteral("ID_SOLICITACAO_LOTE"),
      QStringLiteral("SEQUENCIAL_ORDEM_SERVICO"),
  };
  return names;
}

void defaultsOfNewRequest(db::Query& q) {
  auto set = [&q](const char* name, const QVariant& value) { q.FieldByName(QString::fromLatin1(name))->SetValue(value); };
  // The year comes from the local date, while `DATA` takes the server's time. The request number
  // is drawn from the sequence at each insert.
  const QDateTime agora = session::DataHoraServidor();
  set("ANO_SOLICITACAO", QDate::currentDate().year());
  set("NUMERO_SOLICITACAO", session::ProximoValorSequence(QStringLiteral("ZAVIK_MAT.SQ_SOLICITACAO_COMPRA")));
  set("DATA", agora);
  set("CODIGO_EMPRESA", session::EmpresaAtual());
  set("ORIGEM", QStringLiteral("P"));
  set("TIPO", 1);
  set("FORMA", 1);
  set("PRIORIDADE", 0);
  db::Query employee;
  employee.SetDatabaseName(session::kDatabaseAlias);
  // Matches the employee whose username equals the current user's, ignoring case, so "abc" finds
  // "ABC". When nothing matches, `CODIGO_FUNCIONARIO` stays as the insert left it.
  employee.SQL().Assign({QStringLiteral("SELECT /*PRG# 0000*/ codigo_funcionario FROM ZAVIK_RH.Funcionario"),
                         QStringLiteral(" WHERE UPPER(username) = UPPER(:username) ")});
  employee.ParamByName(QStringLiteral("username"))->SetAsString(session::UsuarioAtual());
  employee.Open();
  if (!employee.IsEmpty()) set("CODIGO_FUNCIONARIO", employee.Fields(0)->Value());
}

// The unit a request is bought in: the material's default conversion unit.
void unidadeDoMaterial(db::Query& q) {
  db::Field* unidade = q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
  const db::Field* material = q.FieldByName(QStringLiteral("CODIGO_MATERIAL"));
  // A request with no material keeps whatever unit it has. So does a material with no default
  // conversion, because the query then returns no row.
  if (material->IsNull()) return;
  db::Query conversao;
  conversao.SetDatabaseName(session::kDatabaseAlias);
  conversao.SQL().Assign({QStringLiteral("SELECT /*PRG# 0000*/ unidade_medida_conversao unidade_medida FROM ZAVIK_MAT.Conversao_Unidade "),
                          QStringLiteral("WHERE (codigo_material = :material"), QStringLiteral("  AND  unidade_default = 1)")});
  conversao.ParamByName(QStringLiteral("material"))->SetAsInteger(material->AsInteger());
  conversao.Open();
  if (!conversao.IsEmpty()) unidade->SetValue(conversao.Fields(0)->Value());
}

}  // namespace

QStringList sqlSolicitacaoCompraPadrao() {
  return sql::solicitacoesComNomes(QStringLiteral("SELECT /*PRG# 2076*/ s.*,"),
                                   QStringLiteral("zavik_mat.v_solicitacao_compra_aberto"),
                                   QStringLiteral("   AND s.id_solicitacao_compra = :id_solicitacao_compra"));
}

db::Query* criaSolicitacaoCompraPadrao(QObject* owner, const QVariant& id) {
  auto* q = new db::Query(owner);
  q->SetName(QStringLiteral("Q_SolicitacaoCompraPadrao"));
  q->SetDatabaseName(session::kDatabaseAlias);
  q->SQL().Assign(sqlSolicitacaoCompraPadrao());
  db::Param* key = q->ParamByName(QStringLiteral("id_solicitacao_compra"));
  // The key is typed as Float before Prepare, so the single prepared plan takes a number, and
  // later ids are set with SetAsFloat.
  key->SetDataType(db::DataType::Float);
  // A look-up by key, run at every move of the batch list: planned once.
  q->Prepare();
  // A missing or null id leaves the key unset, which is the new-request path.
  if (id.isValid() && !id.isNull()) key->SetAsFloat(id.toDouble());
  auto* update = new db::UpdateSql(q);
  update->setObjectName(QStringLiteral("UPD_SolicitacaoCompraPadrao"));
  update->InsertSQL().Assign(sql::solicitacaoInsert(colunas()));
  update->ModifySQL().Assign(
      sql::solicitacaoModify(colunas(), {QStringLiteral("DATA_APROVACAO"), QStringLiteral("ID_SOLICITACAO_LOTE")}));
  update->DeleteSQL().Assign(sql::solicitacaoDelete());
  // Edits stay cached in the query, and the update object applies them through the three
  // statements above.
  q->SetCachedUpdates(true);
  q->SetUpdateObject(update);
  q->AfterInsert = [](db::Query& query) { defaultsOfNewRequest(query); };
  q->BeforePost = [](db::Query& query) { unidadeDoMaterial(query); };
  return q;
}

bool AbreSolicitacaoCompra(QWidget* parent, const QVariant& id, session::tModoOperacao modo) {
  std::unique_ptr<TF_Detalhe_Solicitacao_Compra_Usuario> form(
      forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>(parent));
  db::Query* query = criaSolicitacaoCompraPadrao(form.get(), id);
  bool saved = false;
  // Becomes true at the first commit that is not a delete and never goes back. A save followed by
  // a delete still returns true.
  form->OnCommit = [&saved](bool deleting) { saved = saved || !deleting; };
  form->vOrigem = QStringLiteral("P");
  form->setModoOperacao(modo);
  query->Open();
  // An id that no longer matches an open request returns false without showing the form. The query
  // and the form are freed together when `form` leaves scope, because the form owns the query.
  if (id.isValid() && !id.isNull()) {
    if (query->IsEmpty()) return false;
    form->AlteraRegistro(query);
  } else {
    form->NovoRegistro(query);
  }
  return saved;
}

}  // namespace zavik::purchasing
