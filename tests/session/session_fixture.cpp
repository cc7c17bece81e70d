/*
 * Opens one libpq connection as DEMO for the whole suite and wraps it in a ZavikConnection handle.
 * Each test attaches a fresh Database under kDatabaseAlias to that handle and runs inside a
 * transaction that is begun with raw SQL and rolled back once the Database is detached, so a
 * test's writes are undone before the next test starts.
 */
#include "session_fixture.h"

#include "session/database_routines.h"
#include "support/test_database.h"
#include "support/sql_exec.h"

namespace zavik::session::testing {

PGconn* ShellTest::host_ = nullptr;
ZavikConnection ShellTest::handle_{};

void ShellTest::SetUpTestSuite() {
  host_ = PQconnectdb((zavik::test::databaseConninfo() + " user=DEMO").c_str());
  ASSERT_EQ(PQstatus(host_), CONNECTION_OK) << PQerrorMessage(host_);
  // The handle carries its own size, the backend name and the raw connection pointer.
  handle_ = ZavikConnection{sizeof(ZavikConnection), "postgresql", host_};
}

void ShellTest::TearDownTestSuite() {
  PQfinish(host_);
  host_ = nullptr;
}

void ShellTest::SetUp() {
  database_ = std::make_unique<db::Database>();
  database_->SetDatabaseName(kDatabaseAlias);
  database_->Attach(&handle_);
  hostExec(QStringLiteral("begin"));  // what a test changes goes with its rollback
}

void ShellTest::TearDown() {
  // Detaching before the reset, and only then rolling back on the raw connection.
  database_->Detach();
  database_.reset();
  hostExec(QStringLiteral("rollback"));
}

void ShellTest::hostExec(const QString& sql) { zavik::test::execSql(host_, sql); }

QString ShellTest::hostValue(const QString& sql) { return zavik::test::sqlValue(host_, sql); }

// Keeps only the statement entries of the trace, in the order they were sent.
QStringList sentTexts(const db::TraceRecorder& trace) { return trace.Texts(db::TraceKind::Statement); }

}  // namespace zavik::session::testing
