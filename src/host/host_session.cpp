/*
 * Opens the host's own PostgreSQL connection through libpq and, in handOver, prepares it. handOver
 * sets the session company when one is asked for and replaces the *BDE* rows of ZAVIK_SESSION with
 * the connection's names, the language and the company. Every statement goes through exec, which
 * sends values as parameters and turns any server refusal into HostError.
 */
#include "host/host_session.h"

#include <QStringList>

#include <libpq-fe.h>

#include <vector>

namespace zavik::host {

namespace {

QString serverMessage(pg_conn* connection) { return QString::fromUtf8(PQerrorMessage(connection)).trimmed(); }

}  // namespace

// PQfinish owns the connection, so even a failed one is freed when the constructor throws.
HostSession::HostSession(const SessionOptions& options) : options_(options), connection_(nullptr, PQfinish) {
  // Keywords and values apart: a name with blanks or quotes needs no escaping, and the
  // password comes only from libpq's own sources (PGPASSWORD, the password file).
  std::vector<QByteArray> keys{"fallback_application_name", "connect_timeout"};
  std::vector<QByteArray> values{"zavik-host", "5"};
  if (!options.database.isEmpty()) {
    keys.emplace_back("dbname");
    values.push_back(options.database.toUtf8());
  }
  if (!options.user.isEmpty()) {
    keys.emplace_back("user");
    values.push_back(options.user.toUtf8());
  }
  // The byte arrays outlive the call and keep these pointers valid; both lists end in nullptr as
  // PQconnectdbParams requires.
  std::vector<const char*> k, v;
  for (size_t i = 0; i < keys.size(); ++i) {
    k.push_back(keys[i].constData());
    v.push_back(values[i].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  // An expand_dbname of 0 takes dbname as a plain name, never as a connection string.
  connection_.reset(PQconnectdbParams(k.data(), v.data(), 0));
  if (PQstatus(connection_.get()) != CONNECTION_OK) {
    const QString which = options.database.isEmpty() ? QStringLiteral("the default database") : options.database;
    throw HostError{QStringLiteral("cannot connect to %1: %2").arg(which, serverMessage(connection_.get()))};
  }
}

HostSession::~HostSession() = default;

QString HostSession::databaseName() const { return QString::fromUtf8(PQdb(connection_.get())); }

QString HostSession::userName() const { return QString::fromUtf8(PQuser(connection_.get())); }

void HostSession::exec(const char* sql, const QStringList& values) {
  std::vector<QByteArray> bytes;
  std::vector<const char*> pointers;
  for (const QString& value : values) bytes.push_back(value.toUtf8());
  // Pointers are taken only once bytes has stopped growing.
  for (const QByteArray& b : bytes) pointers.push_back(b.constData());
  // All values go as text with no declared types, and the statements' casts, such as $1::numeric,
  // set the types; PQclear frees the result on every way out.
  std::unique_ptr<PGresult, void (*)(PGresult*)> result(
      PQexecParams(connection_.get(), sql, int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0),
      PQclear);
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw HostError{QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed()};
}

void HostSession::handOver() {
  try {
    if (options_.company)
      exec(R"(select "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"($1::numeric))", {QString::number(*options_.company)});
    // Rows of an earlier run that never reached DBSync would be read with these.
    exec(R"(delete from "ZAVIK"."ZAVIK_SESSION" where "NAME" like '*BDE*%')", {});
    struct Row {
      QString name;
      QString value;
    };
    QList<Row> rows{{QStringLiteral("SERVER NAME"), databaseName()},
                    {QStringLiteral("USER NAME"), userName()},
                    {QStringLiteral("LANGUAGE"), QString::number(options_.language)}};
    if (options_.company) rows.append({QStringLiteral("DEFAULT COMPANY"), QString::number(*options_.company)});
    // N_VALUE numbers the rows in order: SERVER NAME 1, USER NAME 2, LANGUAGE 3 and, with a
    // company, DEFAULT COMPANY 4.
    int order = 0;
    for (const Row& row : rows)
      exec(R"(insert into "ZAVIK"."ZAVIK_SESSION" ("NAME", "C_VALUE", "N_VALUE") values ($1, $2, $3::numeric))",
           {QStringLiteral("*BDE*") + row.name, row.value, QString::number(++order)});
  } catch (const HostError& error) {
    // Any refusal is reported with the database's name in front of the server's message.
    throw HostError{QStringLiteral("cannot prepare the session on %1 for the library: %2").arg(databaseName(), error.message)};
  }
}

}  // namespace zavik::host
