#pragma once
// Runs translated statements on the test server the way the driver will: parameters
// bound by name, numbers as numeric (1700), dates as timestamp (1114), strings untyped.
#include "corpus.h"
#include "platform/db/oracle/oracle_dialect.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct pg_conn;

namespace zavik::test::oracle {

// A value bound to a named parameter.
struct Bound {
  ParameterType type = ParameterType::Untyped;
  std::optional<QString> text;  // nullopt binds null
};
Bound number(const QString& text);
Bound timestamp(const QString& text);
Bound string(const QString& text);  // an empty string binds null, as the driver binds it
Bound null();
Bound null(ParameterType type);  // a null the driver sends with a declared type

using Bindings = QList<QPair<QString, Bound>>;  // parameter name (any case) -> value

// The outcome of the last statement; `error` and `sqlstate` are set when one failed.
struct ServerResult {
  QString error;
  QString sqlstate;
  QStringList columns;
  QList<QStringList> rows;  // SQL null reads "null"
  bool ok() const { return error.isEmpty(); }
};

// Translates and runs every statement of the text; stops at the first failure.
ServerResult runOracle(pg_conn* connection, const QString& oracleText, const Bindings& bindings = {});

// Runs one translated statement, its text preceded by `prefix` (such as "EXPLAIN ").
ServerResult runStatement(pg_conn* connection, const zavik::db::oracle::TranslatedStatement& statement,
                          const Bindings& bindings, const QString& prefix = {});

// Runs PostgreSQL text as it is (fixtures).
ServerResult runPlain(pg_conn* connection, const QString& sql);

// Runs one translated statement with the types of a corpus entry, every value null.
ServerResult explain(pg_conn* connection, const zavik::db::oracle::TranslatedStatement& statement,
                     const QHash<QString, ParameterType>& types);

}  // namespace zavik::test::oracle
