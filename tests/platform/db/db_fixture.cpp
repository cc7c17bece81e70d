/*
 * Sets up the PostgreSQL fixture that every DbTest-derived suite shares. Once per process it opens
 * two connections to the Schema test database. host_ is wrapped in handle_ for Database::Attach,
 * and observer_ is a second session that sees only committed rows. It also creates the ZAVIK_TESTE
 * schema with ITEM and the TIPO functions. Before each test it rolls back any open host
 * transaction, empties ITEM, and builds a fresh Database named Data_Base with an UpdateSql that
 * writes ITEM through :name and :OLD_name parameters. The helpers then build queries on that
 * database or run raw SQL on either connection.
 */
#include "db_fixture.h"

#include "support/test_database.h"
#include "support/sql_exec.h"

namespace zavik::db::testing {

// Static on DbTest, so every fixture derived from it shares these connections and the handle.
PGconn* DbTest::host_ = nullptr;
PGconn* DbTest::observer_ = nullptr;
// native stays null until SetUpTestSuite stores host_ in it; SetUp attaches each test's Database
// to this one handle.
ZavikConnection DbTest::handle_{sizeof(ZavikConnection), "postgresql", nullptr};

namespace {

// Uses "if not exists" and "or replace", so it can run against a database that already holds the
// schema. The OBS check refuses the text RECUSADO, which tests use to make a write fail on
// purpose.
constexpr const char* kFixture = R"SQL(
create schema if not exists "ZAVIK_TESTE";
create table if not exists "ZAVIK_TESTE"."ITEM" (
  "CODIGO" numeric(10) primary key,
  "NOME" varchar(40),
  "PRECO" numeric(12,2),
  "DATA" oracle.date,
  "ANEXO" bytea,
  "OBS" varchar(200) check ("OBS" is distinct from 'RECUSADO')
);
-- the server type a parameter arrived with (text for an untyped one)
create or replace function "ZAVIK_TESTE"."TIPO"(valor anyelement) returns text
  language sql as 'select pg_typeof(valor)::text';
create or replace function "ZAVIK_TESTE"."TIPO"(valor text) returns text
  language sql as 'select pg_typeof(valor)::text';
)SQL";

QString scalarOf(PGconn* connection, const char* sql) { return zavik::test::sqlValue(connection, QString::fromUtf8(sql)); }

}  // namespace

void DbTest::SetUpTestSuite() {
  // Any suite after the first finds the connections already open and reuses them instead of
  // reconnecting and rerunning the fixture SQL.
  if (host_) return;
  host_ = zavik::test::connect(zavik::test::DatabaseKind::Schema);
  observer_ = zavik::test::connect(zavik::test::DatabaseKind::Schema);
  handle_.native = host_;
  zavik::test::execSql(host_, QString::fromUtf8(kFixture));
}

// Connections are deliberately left open so that later suites can take the early return in
// SetUpTestSuite.
void DbTest::TearDownTestSuite() {}

void DbTest::SetUp() {
  // A test that stopped inside a transaction, or in an aborted one, would otherwise make the
  // truncate fail or leave it uncommitted.
  if (PQtransactionStatus(host_) != PQTRANS_IDLE) PQclear(PQexec(host_, "ROLLBACK"));
  hostExec(R"(truncate "ZAVIK_TESTE"."ITEM")");
  // A new Database each test keeps transaction and dataset state from leaking between tests; it is
  // attached before any query looks it up by name.
  database_ = std::make_unique<Database>();
  database_->SetDatabaseName(QStringLiteral("Data_Base"));
  database_->Attach(&handle_);
  itemUpdates_ = std::make_unique<UpdateSql>();
  itemUpdates_->setObjectName(QStringLiteral("UPD_Item"));
  itemUpdates_->InsertSQL().Assign({QStringLiteral("insert into ZAVIK_TESTE.ITEM (CODIGO, NOME, PRECO, DATA, ANEXO, OBS)"),
                                    QStringLiteral("values (:CODIGO, :NOME, :PRECO, :DATA, :ANEXO, :OBS)")});
  // :OLD_CODIGO takes the value the record had before it was edited, so a record whose key changed
  // is still found by its original key.
  itemUpdates_->ModifySQL().Assign({QStringLiteral("update ZAVIK_TESTE.ITEM set CODIGO = :CODIGO, NOME = :NOME,"),
                                    QStringLiteral("  PRECO = :PRECO, DATA = :DATA, ANEXO = :ANEXO, OBS = :OBS"),
                                    QStringLiteral("where CODIGO = :OLD_CODIGO")});
  itemUpdates_->DeleteSQL().Assign({QStringLiteral("delete from ZAVIK_TESTE.ITEM where CODIGO = :OLD_CODIGO")});
}

void DbTest::TearDown() {
  itemUpdates_.reset();
  database_.reset();
  if (PQtransactionStatus(host_) != PQTRANS_IDLE) PQclear(PQexec(host_, "ROLLBACK"));
}

std::unique_ptr<Query> DbTest::query(const QString& name, const QStringList& sql) {
  auto result = std::make_unique<Query>();
  result->SetName(name);
  result->SetDatabaseName(QStringLiteral("DATA_BASE"));  // found without regard to case
  result->SQL().Assign(sql);
  return result;
}

std::unique_ptr<Query> DbTest::itemQuery(const QString& select) {
  auto result = query(QStringLiteral("Q_Item"),
                      {select.isEmpty() ? QStringLiteral("select CODIGO, NOME, PRECO, DATA, ANEXO, OBS from ZAVIK_TESTE.ITEM")
                                        : select,
                       QStringLiteral("order by CODIGO")});
  // With cached updates, edits stay in memory until ApplyUpdates sends them through itemUpdates_,
  // which the fixture keeps alive until TearDown.
  result->SetCachedUpdates(true);
  result->SetUpdateObject(itemUpdates_.get());
  return result;
}

void DbTest::hostExec(const char* sql) { zavik::test::execSql(host_, QString::fromUtf8(sql)); }

// observer_ is a separate session, so uncommitted work done on host_ does not show here.
QString DbTest::committed(const char* sql) { return scalarOf(observer_, sql); }

QString DbTest::onHost(const char* sql) { return scalarOf(host_, sql); }

void seedItems() {
  // Runs on host_ outside a transaction after SetUp, so the rows are committed and both sessions
  // see them.
  DbTest::hostExec(R"(insert into "ZAVIK_TESTE"."ITEM" ("CODIGO", "NOME", "PRECO", "DATA") values
    (1, 'UM', 1.5, '2024-01-10 08:30:00'), (2, 'DOIS', 2.5, '2024-02-20 00:00:00'), (3, 'TRES', 3.5, null))");
}

}  // namespace zavik::db::testing
