/*
 * Gives each UI test a Database on the Schema test database, holding known LOTE and ALMOXARIFADO
 * rows. SetUpTestSuite opens the libpq connection and creates the tables once per process. Each
 * SetUp sends messages to the scripted responder and exceptions into handled_, then reloads the
 * rows. It attaches a Database named Data_Base to the shared handle and opens LOTE through it with
 * a DataSource on top. TearDown releases these in reverse dependency order.
 */
#include "ui_db_fixture.h"

#include "platform/ui/application.h"
#include "platform/ui/exceptions.h"
#include "support/test_database.h"
#include "support/sql_exec.h"

#include <QApplication>
#include <QTest>

#include <libpq-fe.h>

namespace zavik::ui::testing {

// Shared by every test. handle_ starts with a null native pointer, which SetUpTestSuite fills with
// the live connection.
pg_conn* UiDbTest::host_ = nullptr;
ZavikConnection UiDbTest::handle_{sizeof(ZavikConnection), "postgresql", nullptr};

namespace {

constexpr const char* kTables = R"SQL(
create schema "ZAVIK_TESTE_UI";
create table "ZAVIK_TESTE_UI"."LOTE" (
  "ID" numeric(10) primary key,
  "DESCRICAO" varchar(60),
  "QUANTIDADE" numeric(12,2),
  "DATA" oracle.date,
  "PRIORIDADE" numeric(1),
  "TIPO" numeric(1),
  "CODIGO_ALMOXARIFADO" numeric(5),
  "USO_INTERNO" varchar(2000),
  "SITUACAO" varchar(1),
  "APROVADO" varchar(1),
  "NUMERO_PROCESSO" numeric,
  "ORDEM_COMPRA" numeric
);
create table "ZAVIK_TESTE_UI"."ALMOXARIFADO" (
  "CODIGO" numeric(5) primary key,
  "NOME" varchar(40)
);
)SQL";

// Truncate, then insert, so each test sees the same three LOTE rows whatever the previous test
// changed.
constexpr const char* kRows = R"SQL(
truncate "ZAVIK_TESTE_UI"."LOTE", "ZAVIK_TESTE_UI"."ALMOXARIFADO";
insert into "ZAVIK_TESTE_UI"."LOTE" values
  (1, 'PARAFUSOS', 1234.5, '2024-03-05 10:20:00', 1, 1, 10, 'uso geral', 'A', 'P', null, 0),
  (2, 'PORCAS', 10, null, 0, 2, 20, null, 'F', 'S', 0, 0),
  (3, null, null, '2024-01-31', null, null, null, null, null, 'N', null, 0);
insert into "ZAVIK_TESTE_UI"."ALMOXARIFADO" values (10, 'CENTRAL'), (20, 'FILIAL'), (30, 'OBRA');
)SQL";

}  // namespace

void UiDbTest::hostExec(const char* sql) { zavik::test::execSql(host_, QString::fromUtf8(sql)); }

void UiDbTest::SetUpTestSuite() {
  // The guard limits schema creation to the first suite that runs in the process.
  if (host_) return;
  host_ = zavik::test::connect(zavik::test::DatabaseKind::Schema);
  handle_.native = host_;
  hostExec(kTables);
}

void UiDbTest::SetUp() {
  useResponder_ = std::make_unique<ScopedMessageService>(responder_);
  // The lambda captures this, so TearDown clears it before the fixture is destroyed.
  Application::instance().OnException = [this](std::exception_ptr error) { handled_ << describeException(error); };
  hostExec(kRows);
  database_ = std::make_unique<db::Database>();
  database_->SetDatabaseName(QStringLiteral("Data_Base"));
  database_->Attach(&handle_);
  // Opened only after the Database named Data_Base is attached, because the query refers to it by
  // that name.
  lote_ = openEditable(QStringLiteral("Q_Lote"), {QStringLiteral("select * from ZAVIK_TESTE_UI.LOTE order by ID")});
  loteSource_ = std::make_unique<db::DataSource>();
  loteSource_->SetDataSet(lote_.get());
}

void UiDbTest::TearDown() {
  // The data source goes before the query it points at, and queries go before their update objects
  // and the database. The responder goes last.
  loteSource_.reset();
  lote_.reset();
  inMemory_.clear();
  database_.reset();
  Application::instance().OnException = nullptr;
  useResponder_.reset();
}

std::unique_ptr<db::Query> UiDbTest::openEditable(const QString& name, const QStringList& sql) {
  auto query = std::make_unique<db::Query>();
  query->SetName(name);
  query->SetDatabaseName(QStringLiteral("Data_Base"));
  query->SQL().Assign(sql);
  // Kept in inMemory_ because the query is given only a raw pointer. Each statement is a SQL
  // comment, so applying changes sends nothing to the server.
  auto& updates = inMemory_.emplace_back(std::make_unique<db::UpdateSql>());
  for (db::UpdateKind kind : {db::UpdateKind::Insert, db::UpdateKind::Modify, db::UpdateKind::Delete})
    updates->SQL(kind).Assign({QStringLiteral("/* somente em memória */")});
  query->SetCachedUpdates(true);
  query->SetUpdateObject(updates.get());
  query->Open();
  return query;
}

void UiDbTest::showForm(QWidget& form) {
  form.show();
  QApplication::setActiveWindow(&form);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

}  // namespace zavik::ui::testing
