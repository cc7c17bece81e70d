/*
 * Runs SQL through libpq's PQexec, holding each result in a unique_ptr that calls PQclear. Both
 * public functions go through run, so a rejected statement always becomes a test failure naming
 * the server's message and the SQL.
 */
#include "support/sql_exec.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace zavik::test {
namespace {

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

Result run(pg_conn* connection, const QString& sql) {
  Result result(PQexec(connection, sql.toUtf8().constData()));
  const ExecStatusType status = PQresultStatus(result.get());
  // Only command and row results count as success; the rejected result is freed when nullptr is
  // returned.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    ADD_FAILURE() << PQresultErrorMessage(result.get()) << " in: " << sql.toStdString();
    return nullptr;
  }
  return result;
}

}  // namespace

bool execSql(pg_conn* connection, const QString& sql) { return run(connection, sql) != nullptr; }

QString sqlValue(pg_conn* connection, const QString& sql) {
  const Result result = run(connection, sql);
  // A failed statement, no rows, no columns and SQL NULL all give empty text, so an empty value
  // cannot be told apart from them.
  if (!result || PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
    return {};
  return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

}  // namespace zavik::test
