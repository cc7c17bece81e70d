/*
 * Sets up and inspects the request lines of a batch for the tests: SetUp and TearDown delete every
 * batch described 'LINHAS DE TESTE' with its lines through the admin connection, novoLote inserts
 * such a batch and opens a header query and a lines object on it, and abreLinha opens the line
 * form with a callback run while it is shown. The lines object keeps pointers to the header query
 * and to the form's helper, so novoLote must come before abreLinha, and teardown releases the
 * lines first. The admin helpers read back what was stored: line count, last line's column,
 * material names.
 */
#include "linhas_fixture.h"

#include "platform/ui/speed_button.h"
#include "platform/ui/db_controls.h"
#include "session/database_routines.h"
#include "session/own_query.h"

#include <QApplication>
#include <QTest>

namespace zavik::purchasing::testing {

namespace {

// Every batch a test of the lines makes carries this description, and goes with its lines.
constexpr const char* kApagaLotes = R"SQL(
delete from "ZAVIK_MAT"."SOLICITACAO_COMPRA" where "ID_SOLICITACAO_LOTE" in
  (select "ID_SOLICITACAO_LOTE" from "ZAVIK_MAT"."SOLICITACAO_LOTE" where "DESCRICAO" = 'LINHAS DE TESTE');
delete from "ZAVIK_MAT"."SOLICITACAO_LOTE" where "DESCRICAO" = 'LINHAS DE TESTE';
)SQL";

// A null or invalid value becomes the word null; any other value goes in as its text, unquoted.
QString sqlValor(const QVariant& valor) { return valor.isNull() || !valor.isValid() ? QStringLiteral("null") : valor.toString(); }

}  // namespace

void LinhasTest::SetUp() {
  PurchasingTest::SetUp();
  // Batches left by an earlier run that stopped early are removed before the test starts.
  adminExec(QString::fromUtf8(kApagaLotes));
}

void LinhasTest::TearDown() {
  // An open line form is closed first; the lines object goes before the helper and the header
  // query it points to.
  if (formLinha_ && formLinha_->isVisible()) formLinha_->done(QDialog::Rejected);
  linhas_.reset();
  formulario_.reset();
  formLinha_.reset();
  cabecalho_.reset();
  // A transaction left open on the host's connection is rolled back here, before the admin
  // deletes, so no row it still locks makes those deletes wait.
  if (host_ && hostInTransaction()) hostExec(QStringLiteral("rollback"));
  PurchasingTest::TearDown();
  adminExec(QString::fromUtf8(kApagaLotes));
}

void LinhasTest::novoLote(const Cabecalho& c) {
  // The same day the insert stores: with diasAtras 2, two days before today.
  dataLote_ = QDate::currentDate().addDays(-c.diasAtras);
  loteId_ = adminValue(QStringLiteral("insert into \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" (\"CODIGO_EMPRESA\", \"DATA_SOLICITACAO\", "
                                      "\"DESCRICAO\", \"TIPO\", \"CODIGO_ALMOXARIFADO\", \"CODIGO_FUNCIONARIO\", \"PRIORIDADE\", "
                                      "\"USO_INTERNO\", \"SEQUENCIAL_ORDEM_SERVICO\") values (%1, (current_date - %2)::timestamp, "
                                      "'LINHAS DE TESTE', %3, %4, %5, 1, 'USO DA MANUTENCAO', 0) returning \"ID_SOLICITACAO_LOTE\"")
                           .arg(c.empresa)
                           .arg(c.diasAtras)
                           .arg(c.tipo)
                           .arg(sqlValor(c.almoxarifado), sqlValor(c.funcionario)))
                .toInt();
  // The old lines object points to the header query about to be replaced, so it goes first.
  linhas_.reset();
  cabecalho_ = std::make_unique<db::Query>();
  cabecalho_->SetName(QStringLiteral("MainTable"));
  cabecalho_->SetDatabaseName(session::kDatabaseAlias);
  cabecalho_->SQL().Assign({QStringLiteral("SELECT l.* FROM ZAVIK_MAT.SOLICITACAO_LOTE l"),
                            QStringLiteral(" WHERE l.id_solicitacao_lote = :id_solicitacao_lote")});
  cabecalho_->ParamByName(QStringLiteral("id_solicitacao_lote"))->SetAsInteger(loteId_);
  cabecalho_->Open();
  // The lines get the new header and, when abreLinha already made one, the form's helper, before
  // they are opened.
  linhas_ = std::make_unique<SolicitacaoCompraLinhas>();
  linhas_->SetLote(cabecalho_.get());
  if (formulario_) linhas_->SetFormulario(formulario_.get());
  linhas_->AbreLinhas();
}

void LinhasTest::linhaGravada(int material, int tipo, const QVariant& objetoCusto) {
  adminExec(QStringLiteral("insert into \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" (\"ANO_SOLICITACAO\", \"NUMERO_SOLICITACAO\", "
                           "\"ID_SOLICITACAO_LOTE\", \"CODIGO_EMPRESA\", \"DATA\", \"CODIGO_MATERIAL\", \"QUANTIDADE\", \"TIPO\", "
                           "\"ORIGEM\", \"CODIGO_ALMOXARIFADO\", \"CODIGO_FUNCIONARIO\", \"CODIGO_OBJETO_CUSTO_ORCAMENTO\", "
                           "\"APROVADO\") select extract(year from current_date), nextval('\"ZAVIK_MAT\".\"SQ_SOLICITACAO_COMPRA\"'), "
                           "l.\"ID_SOLICITACAO_LOTE\", l.\"CODIGO_EMPRESA\", l.\"DATA_SOLICITACAO\", %2, 1, %3, 'L', "
                           "l.\"CODIGO_ALMOXARIFADO\", l.\"CODIGO_FUNCIONARIO\", %4, 'P' from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" l "
                           "where l.\"ID_SOLICITACAO_LOTE\" = %1")
                .arg(loteId_)
                .arg(material)
                .arg(tipo)
                .arg(sqlValor(objetoCusto)));
}

void LinhasTest::alcadas(int empresa, int ativo) {
  // The earlier setting as text, or null when the company has no row or no value, so it can be put
  // back.
  const QString anterior =
      adminValue(QStringLiteral("select coalesce(max(\"ATIVAR_ALCADAS_COMPRAS\")::text, 'null') from \"ZAVIK_MAT\".\"PARAMETRO_MATERIAIS\" "
                                "where \"CODIGO_EMPRESA\" = %1")
                     .arg(empresa));
  const QString muda = QStringLiteral("update \"ZAVIK_MAT\".\"PARAMETRO_MATERIAIS\" set \"ATIVAR_ALCADAS_COMPRAS\" = %2 "
                                      "where \"CODIGO_EMPRESA\" = %1");
  // Gives the statement that sets ativo together with the one that restores the earlier value.
  adminChange(muda.arg(empresa).arg(ativo), muda.arg(empresa).arg(anterior));
}

void LinhasTest::abreLinha(const std::function<void(Form&)>& whileOpen, bool alterar) {
  // The form and its helper are made once per test and reused by later calls.
  if (!formLinha_) {
    formLinha_.reset(forms::createForm<Form>());
    formulario_ = std::make_unique<FormularioSolicitacaoUsuario>(*formLinha_);
  }
  linhas_->SetFormulario(formulario_.get());
  Form& f = *formLinha_;
  f.vOrigem = QStringLiteral("L");
  f.setModoOperacao(session::tModoOperacao::tmInsertUpdate);
  // The callback fills and saves while the form is up; whatever it leaves open is then closed
  // without saving.
  whenShown(f, [this, &f, whileOpen] {
    whileOpen(f);
    fechaDescartando(f);
  });
  if (alterar)
    f.AlteraRegistro(linhas_->Q_SolicitacaoCompra);
  else
    f.NovoRegistro(linhas_->Q_SolicitacaoCompra);
}

bool LinhasTest::grava(Form& form) {
  // Focus is moved off the edited field before the click; a form still visible after the events
  // run means the save was refused.
  form.DBEdit5->setFocus(Qt::OtherFocusReason);
  QTest::mouseClick(form.B_Grava, Qt::LeftButton);
  QApplication::processEvents();
  return !form.isVisible();
}

void LinhasTest::fechaDescartando(Form& form) {
  if (!form.isVisible()) return;
  db::Query* q = linhas_->Q_SolicitacaoCompra;
  // The discard question is answered No only when there is something to discard; answering when
  // nothing is asked would leave an unused answer behind.
  const bool pergunta = (q->CachedUpdates() && q->UpdatesPending()) || session::RegistroAlterado(q);
  if (pergunta) responder_.answer(ui::MessageButton::No);
  QTest::mouseClick(form.B_Sair, Qt::LeftButton);
  // Closed outright when B_Sair left it open.
  if (form.isVisible()) form.done(QDialog::Rejected);
}

int LinhasTest::linhasNoBanco() const {
  return adminValue(QStringLiteral("select count(*) from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = %1")
                        .arg(loteId_))
      .toInt();
}

QString LinhasTest::valorNoBanco(const QString& coluna) const {
  // The line with the highest ID_SOLICITACAO_COMPRA, that is the latest stored, with the column
  // read as text.
  return adminValue(QStringLiteral("select \"%2\"::text from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = %1 "
                                   "order by \"ID_SOLICITACAO_COMPRA\" desc limit 1")
                        .arg(loteId_)
                        .arg(coluna));
}

QString LinhasTest::nomeDoFoco() const {
  // Climbs from the focused widget to the first one with a name; empty when none has one.
  for (QWidget* w = forms::testing::focused(); w; w = w->parentWidget())
    if (!w->objectName().isEmpty()) return w->objectName();
  return {};
}

void LinhasTest::material(Form& form, int codigo) {
  // Name, family and group with their names in one row, split on '|'; fewer than five parts fails
  // the assertion and leaves the form untouched.
  const QString linha = adminValue(
      QStringLiteral("select m.\"NOME\" || '|' || m.\"CODIGO_FAMILIA\" || '|' || f.\"NOME\" || '|' || m.\"CODIGO_GRUPO\" || '|' || g.\"NOME\" "
                     "from \"ZAVIK_MAT\".\"MATERIAL\" m join \"ZAVIK_MAT\".\"FAMILIA\" f using (\"CODIGO_FAMILIA\") "
                     "join \"ZAVIK_MAT\".\"GRUPO\" g using (\"CODIGO_FAMILIA\", \"CODIGO_GRUPO\") where m.\"CODIGO_MATERIAL\" = %1")
          .arg(codigo));
  const QStringList partes = linha.split(u'|');
  ASSERT_EQ(partes.size(), 5) << codigo;
  campos(form, {{"CODIGO_MATERIAL", codigo},
                {"MATERIAL", partes[0]},
                {"CODIGO_FAMILIA", partes[1].toInt()},
                {"FAMILIA", partes[2]},
                {"CODIGO_GRUPO", partes[3].toInt()},
                {"GRUPO", partes[4]}});
}

void LinhasTest::campos(Form& form, std::initializer_list<std::pair<const char*, QVariant>> valores) {
  db::Query& q = *form.MainTable;
  // Each value is set on the form's MainTable field of that name.
  for (const auto& [nome, valor] : valores) q.FieldByName(QString::fromLatin1(nome))->SetValue(valor);
}

}  // namespace zavik::purchasing::testing
