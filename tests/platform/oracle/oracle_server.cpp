/*
 * Binds the named parameters of translated statements the way the driver does and runs them
 * through libpq, turning each PGresult into a ServerResult of column names and text rows.
 * runOracle translates Oracle text and passes each statement to runStatement. runStatement builds
 * two parallel vectors, type OIDs and optional UTF-8 values, in the order of the statement's
 * parameter list. execute turns them into the pointer arrays PQexecParams takes, and collect frees
 * and reads the result. explain sends every parameter as null, so the server only plans the
 * statement, and runPlain runs fixture SQL with no translation or parameters.
 */
#include "oracle_server.h"

#include <libpq-fe.h>
#include <QByteArray>

#include <memory>
#include <vector>

namespace zavik::test::oracle {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

ServerResult collect(PGresult* raw) {
  // Ownership passes to the unique_ptr at once, so PQclear runs on every return path below.
  Result result(raw, &PQclear);
  ServerResult out;
  const ExecStatusType status = PQresultStatus(result.get());
  // Any status other than rows or a finished command counts as a failure, the empty query
  // included. trimmed() drops the newline that ends libpq messages.
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    out.error = QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed();
    // This keeps error non-empty even when libpq gives no message, so ok() still reports the
    // failure.
    if (out.error.isEmpty()) out.error = QStringLiteral("status %1").arg(int(status));
    // sqlstate stays empty when the result carries no SQLSTATE field.
    out.sqlstate = QString::fromLatin1(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE));
    return out;
  }
  for (int c = 0; c < PQnfields(result.get()); ++c)
    out.columns << QString::fromUtf8(PQfname(result.get(), c));
  for (int r = 0; r < PQntuples(result.get()); ++r) {
    QStringList row;
    for (int c = 0; c < PQnfields(result.get()); ++c)
      row << (PQgetisnull(result.get(), r, c) ? QStringLiteral("null")
                                              : QString::fromUtf8(PQgetvalue(result.get(), r, c)));
    out.rows << row;
  }
  return out;
}

// types and values must have the same length. A nullopt value becomes a null pointer, which
// PQexecParams sends as SQL null. The null lengths and formats send every value as text, and
// result format 0 asks for text results.
ServerResult execute(pg_conn* connection, const QString& sql, const std::vector<Oid>& types,
                     const std::vector<std::optional<QByteArray>>& values) {
  std::vector<const char*> pointers;
  for (const auto& v : values) pointers.push_back(v ? v->constData() : nullptr);
  // Kept in a local so constData() stays valid until PQexecParams returns.
  const QByteArray text = sql.toUtf8();
  return collect(PQexecParams(connection, text.constData(), int(values.size()), types.data(), pointers.data(),
                              nullptr, nullptr, 0));
}

}  // namespace

Bound number(const QString& text) { return {ParameterType::Numeric, text}; }
Bound timestamp(const QString& text) { return {ParameterType::Timestamp, text}; }
Bound string(const QString& text) {
  // Oracle treats '' as null, so an empty text binds SQL null.
  if (text.isEmpty()) return {ParameterType::Untyped, std::nullopt};
  return {ParameterType::Untyped, text};
}
Bound null() { return {ParameterType::Untyped, std::nullopt}; }
Bound null(ParameterType type) { return {type, std::nullopt}; }

ServerResult runStatement(pg_conn* connection, const zavik::db::oracle::TranslatedStatement& statement,
                          const Bindings& bindings, const QString& prefix) {
  std::vector<Oid> types;
  std::vector<std::optional<QByteArray>> values;
  // One slot per entry of statement.parameters, in order. Names are compared upper-cased on the
  // binding side only, so the statement's names must already be upper case. A name with no binding
  // stays an untyped null.
  for (const QString& name : statement.parameters) {
    Bound bound = null();
    for (const auto& [key, value] : bindings)
      if (key.toUpper() == name) bound = value;
    // A secret held by the translation replaces any caller binding of that name and is sent as an
    // untyped string.
    if (statement.secrets.contains(name)) bound = string(statement.secrets.value(name));
    types.push_back(Oid(bound.type));
    values.push_back(bound.text ? std::optional<QByteArray>(bound.text->toUtf8()) : std::nullopt);
  }
  // The prefix adds text only before the statement, so the parameter positions do not change.
  return execute(connection, prefix + statement.sql, types, values);
}

ServerResult runOracle(pg_conn* connection, const QString& oracleText, const Bindings& bindings) {
  // translateUncached throws DialectError on text it cannot translate; the error is not caught
  // here and reaches the caller.
  const zavik::db::oracle::Translation translation = zavik::db::oracle::translateUncached(oracleText);
  ServerResult last;
  for (const auto& statement : translation.statements) {
    last = runStatement(connection, statement, bindings);
    // Earlier statements keep their effects, because no transaction is opened here. A translation
    // with no statements returns a default result, which counts as ok.
    if (!last.ok()) return last;
  }
  return last;
}

ServerResult runPlain(pg_conn* connection, const QString& sql) {
  // PQexec accepts several statements in one string and returns the result of the last one, which
  // suits multi-statement fixtures.
  return collect(PQexec(connection, sql.toUtf8().constData()));
}

ServerResult explain(pg_conn* connection, const zavik::db::oracle::TranslatedStatement& statement,
                     const QHash<QString, ParameterType>& types) {
  std::vector<Oid> oids;
  std::vector<std::optional<QByteArray>> values;
  for (const QString& name : statement.parameters) {
    // A parameter missing from the corpus types is sent with OID 0, which leaves the server to
    // infer its type.
    oids.push_back(Oid(types.value(name, ParameterType::Untyped)));
    values.push_back(std::nullopt);
  }
  return execute(connection, QStringLiteral("EXPLAIN ") + statement.sql, oids, values);
}

}  // namespace zavik::test::oracle
