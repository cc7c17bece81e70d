/*
 * Builds the SQL that writes the cases' requests and batches, and runs the batch-list fixture
 * around them. SetUp clears leftover case rows, then attaches as DEMO in company 1. TearDown
 * destroys the list first, rolls back any open transaction, clears the rows and puts the write-off
 * setting back to 1. The row helpers walk the list's MainTable, naming each row "lote N" or "sc N"
 * and moving between rows by record number while keeping the current position.
 */
#include "lote_fixture.h"

#include "forms/form_parts.h"

#include "platform/db/query.h"
#include "support/sql_exec.h"

#include <QApplication>
#include <QTest>

namespace zavik::purchasing::testing {

// Year 2099, material 10001 and quantity 1 are fixed. A `lote` of 0 or less writes a null batch.
// "S" or "N" also stamp the approval date and approver, "I" writes a null APROVADO, and any other
// value is written quoted with no approval. For example, (5, 0, 1, "oracle.sysdate()", "P", "S")
// gives values (2099, 5, null, 1, oracle.sysdate(), 10001, 1, 'P', 'S', oracle.sysdate(),
// 'APROVADOR', null, 0, null).
QString insertRequest(int numero, int lote, int empresa, const QString& data, const QString& origem,
                      const QString& aprovado, const QString& numeroProcesso, int ordemCompra, bool baixada) {
  const bool aprovacao = aprovado == u"S" || aprovado == u"N";
  return QStringLiteral(
             "insert into \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" (\"ANO_SOLICITACAO\", \"NUMERO_SOLICITACAO\", "
             "\"ID_SOLICITACAO_LOTE\", \"CODIGO_EMPRESA\", \"DATA\", \"CODIGO_MATERIAL\", \"QUANTIDADE\", \"ORIGEM\", "
             "\"APROVADO\", \"DATA_APROVACAO\", \"AUTORIZANTE\", \"NUMERO_PROCESSO\", \"ORDEM_COMPRA\", \"DATA_BAIXA\") "
             "values (2099, %1, %2, %3, %4, 10001, 1, '%5', %6, %7, %8, %9, %10, %11);")
      .arg(numero)
      .arg(lote > 0 ? QString::number(lote) : QStringLiteral("null"))
      .arg(empresa)
      .arg(data, origem, aprovado == u"I" ? QStringLiteral("null") : u'\'' + aprovado + u'\'',
           aprovacao ? QStringLiteral("oracle.sysdate()") : QStringLiteral("null"),
           aprovacao ? QStringLiteral("'APROVADOR'") : QStringLiteral("null"), numeroProcesso)
      .arg(ordemCompra)
      .arg(baixada ? QStringLiteral("oracle.sysdate()") : QStringLiteral("null"));
}

// `data` goes in unquoted as an SQL expression and `descricao` quoted. Only company 1 gets
// warehouse 101; every other company gets a null warehouse.
QString insertBatch(int lote, int empresa, const QString& data, const QString& descricao) {
  return QStringLiteral(
             "insert into \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" (\"ID_SOLICITACAO_LOTE\", \"CODIGO_EMPRESA\", "
             "\"DATA_SOLICITACAO\", \"DESCRICAO\", \"CODIGO_ALMOXARIFADO\") values (%1, %2, %3, '%4', %5);")
      .arg(lote)
      .arg(empresa)
      .arg(data, descricao, empresa == 1 ? QStringLiteral("101") : QStringLiteral("null"));
}

void LoteListTest::SetUp() {
  FormsTest::SetUp();
  // Runs before attaching, so rows left by an interrupted run do not show in the list.
  removeCaseRows();
  attachAs("DEMO", 1);
}

void LoteListTest::TearDown() {
  // The list goes before the rollback and the deletes, so no open form is left on rows that are
  // about to disappear.
  list_.reset();
  if (database_ && database_->InTransaction()) database_->Rollback();
  removeCaseRows();
  setUtilizaBaixa(1);
  FormsTest::TearDown();
}

void LoteListTest::removeCaseRows() {
  // Requests go before the batches their ID_SOLICITACAO_LOTE names, and company users before their
  // companies. The check is re-added only when it is missing, so repeated runs do nothing more.
  adminExec(QStringLiteral(
      "delete from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ANO_SOLICITACAO\" = 2099;"
      "delete from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" >= 9900;"
      "delete from \"ZAVIK\".\"USUARIO_EMPRESA\" where \"CODIGO_EMPRESA\" in (0, 6);"
      "delete from \"ZAVIK_FIS\".\"EMPRESA\" where \"CODIGO_EMPRESA\" in (0, 6);"
      // A case that made the pseudo-company 0 lifts the rule against it; it comes back.
      "do $$ begin if not exists (select 1 from pg_constraint where conname = 'CK_EMPRESA_CODIGO') then "
      "alter table \"ZAVIK_FIS\".\"EMPRESA\" add constraint \"CK_EMPRESA_CODIGO\" check (\"CODIGO_EMPRESA\" > 0); "
      "end if; end $$;"));
}

void LoteListTest::setUtilizaBaixa(int value) {
  // No where clause: every row of CONFIG_ZAVIK is changed.
  adminExec(QStringLiteral("update \"ZAVIK\".\"CONFIG_ZAVIK\" set \"UTILIZA_BAIXA_SOLICIT_COMPRA\" = %1").arg(value));
}

TF_SolicitacaoCompraLote& LoteListTest::showList() {
  list_.reset(forms::createForm<TF_SolicitacaoCompraLote>());
  list_->show();
  // Activation is awaited so the show handler has run. EXPECT and not ASSERT, so the list is still
  // returned after a timeout.
  QApplication::setActiveWindow(list_.get());
  EXPECT_TRUE(QTest::qWaitForWindowActive(list_.get()));
  return *list_;
}

QStringList LoteListTest::rowKeys(TF_SolicitacaoCompraLote& list) {
  QStringList keys;
  db::Query& table = *list.MainTable;
  // A closed table has no rows: the result is empty.
  if (!table.Active()) return keys;
  // The current row is restored after the walk. An empty table gives a null bookmark, which is not
  // restored.
  const db::Bookmark here = table.GetBookmark();
  for (table.First(); !table.Eof(); table.Next()) {
    const bool lote = table.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"L";
    keys << (lote ? QStringLiteral("lote ") : QStringLiteral("sc ")) +
                QString::number(table.FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsInteger());
  }
  if (!here.IsNull()) table.GotoBookmark(here);
  return keys;
}

bool LoteListTest::goToRow(TF_SolicitacaoCompraLote& list, const QString& key) {
  const int row = gridRow(list, key);
  if (row < 0) return false;
  // Keys are 0-based and record numbers 1-based: a key at index 2 becomes record 3. This relies on
  // rowKeys listing rows in record order.
  list.MainTable->SetRecNo(row + 1);
  return true;
}

int LoteListTest::gridRow(TF_SolicitacaoCompraLote& list, const QString& key) {
  const QStringList keys = rowKeys(list);
  return int(keys.indexOf(key));
}

QVariant LoteListTest::value(TF_SolicitacaoCompraLote& list, const char* field) {
  return list.MainTable->FieldByName(QLatin1String(field))->Value();
}

QString LoteListTest::hostValue(const QString& sql) { return zavik::test::sqlValue(host_, sql); }

}  // namespace zavik::purchasing::testing
