#pragma once
// A libpq connection to this program's demo database, with the few conveniences the
// database tests need: statements with text parameters, single values, raw error texts.
#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zavik::test::db {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
using Parameters = std::vector<std::optional<std::string>>;

class PgSession {
 public:
  // The cluster's superuser, the role tests normally run as.
  PgSession();
  // A login role of the demo data (DEMO, DEMO_SOLICITANTE, ...).
  explicit PgSession(const std::string& role);
  ~PgSession();
  PgSession(const PgSession&) = delete;
  PgSession& operator=(const PgSession&) = delete;

  PGconn* get() const { return conn_; }

  // Runs a statement; its parameters are untyped text (null for nullopt).
  Result run(const std::string& sql, const Parameters& parameters = {});
  // Runs a statement that must succeed; records a test failure otherwise.
  void exec(const std::string& sql, const Parameters& parameters = {});
  // The first column of the first row (nullopt for SQL null); a test failure when the
  // statement fails or returns no row.
  std::optional<std::string> value(const std::string& sql, const Parameters& parameters = {});
  // Every first-column value, in order.
  std::vector<std::string> column(const std::string& sql, const Parameters& parameters = {});
  // The raw error text the client receives for a statement that must fail. Inside a
  // transaction the statement runs in a savepoint, so the transaction stays usable.
  std::string error(const std::string& sql, const Parameters& parameters = {});

 private:
  PGconn* conn_;
};

}  // namespace zavik::test::db
