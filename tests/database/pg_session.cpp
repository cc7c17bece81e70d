/*
 * Implements the session declared in pg_session.h. Every statement goes through run, which sends
 * its parameters as untyped text with PQexecParams and hands back a Result that frees itself.
 * exec, value and column turn a failed statement into a non-fatal gtest failure and let the test
 * continue with an empty or null result. error expects failure and, when a transaction is open,
 * brackets the statement in a savepoint so the transaction survives.
 */
#include "pg_session.h"

#include <gtest/gtest.h>

#include "support/test_database.h"

namespace zavik::test::db {

PgSession::PgSession() : conn_(zavik::test::connect(DatabaseKind::Demo)) {}

// A failed connection only records a failure. The object is still built, so its later statements
// fail and report that too.
PgSession::PgSession(const std::string& role)
    : conn_(PQconnectdb((databaseConninfo(DatabaseKind::Demo) + " user=" + role).c_str())) {
  if (PQstatus(conn_) != CONNECTION_OK)
    ADD_FAILURE() << "cannot connect as " << role << ": " << PQerrorMessage(conn_);
}

PgSession::~PgSession() { PQfinish(conn_); }

Result PgSession::run(const std::string& sql, const Parameters& parameters) {
  std::vector<const char*> values;
  values.reserve(parameters.size());
  // nullopt becomes a null pointer, which libpq sends as SQL null. The pointers refer into the
  // caller's strings, so parameters must outlive the call.
  for (const auto& p : parameters) values.push_back(p ? p->c_str() : nullptr);
  return Result(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                             values.data(), nullptr, nullptr, 0),
                &PQclear);
}

// Both a command without rows and a query with rows count as success. Any other status, such as an
// empty query, counts as failure.
static bool succeeded(const PGresult* result) {
  const auto status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

void PgSession::exec(const std::string& sql, const Parameters& parameters) {
  const Result result = run(sql, parameters);
  if (!succeeded(result.get()))
    ADD_FAILURE() << "statement failed: " << PQresultErrorMessage(result.get()) << "\n" << sql;
}

std::optional<std::string> PgSession::value(const std::string& sql, const Parameters& parameters) {
  const Result result = run(sql, parameters);
  if (!succeeded(result.get())) {
    ADD_FAILURE() << "statement failed: " << PQresultErrorMessage(result.get()) << "\n" << sql;
    return std::nullopt;
  }
  if (PQntuples(result.get()) == 0) {
    ADD_FAILURE() << "no row from: " << sql;
    return std::nullopt;
  }
  // SQL null and a failed statement both give nullopt. Only the failure is also recorded.
  if (PQgetisnull(result.get(), 0, 0)) return std::nullopt;
  return std::string(PQgetvalue(result.get(), 0, 0));
}

std::vector<std::string> PgSession::column(const std::string& sql, const Parameters& parameters) {
  const Result result = run(sql, parameters);
  std::vector<std::string> values;
  if (!succeeded(result.get())) {
    ADD_FAILURE() << "statement failed: " << PQresultErrorMessage(result.get()) << "\n" << sql;
    return values;
  }
  for (int row = 0; row < PQntuples(result.get()); ++row)
    values.emplace_back(PQgetisnull(result.get(), row, 0) ? "" : PQgetvalue(result.get(), row, 0));
  return values;
}

std::string PgSession::error(const std::string& sql, const Parameters& parameters) {
  // The savepoint is taken only when the transaction is open and healthy. Outside a transaction a
  // failed statement leaves nothing behind to undo.
  const bool inTransaction = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
  if (inTransaction) exec("savepoint antes_do_erro");
  const Result result = run(sql, parameters);
  std::string text;
  // A statement that unexpectedly succeeds records a failure and returns empty text.
  if (succeeded(result.get()))
    ADD_FAILURE() << "statement should have failed: " << sql;
  else
    text = PQresultErrorMessage(result.get());
  if (inTransaction) exec("rollback to savepoint antes_do_erro");
  return text;
}

}  // namespace zavik::test::db
