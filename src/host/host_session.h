#pragma once
// The host's side of the database: its own connection, made with libpq's usual settings,
// prepared as the ERP prepares its session before it hands it to the library.
#include <QString>

#include <memory>
#include <optional>

struct pg_conn;

namespace zavik::host {

struct SessionOptions {
  QString database;  // empty: libpq's default (PGDATABASE)
  QString user;      // empty: libpq's default (PGUSER)
  std::optional<int> company;
  int language = 1;
};

// A failure the host reports and ends with.
struct HostError {
  QString message;
};

class HostSession {
 public:
  // Connects: --db and --user when given, everything else (host, port, password file) from
  // libpq's environment. Throws HostError naming the database when it cannot.
  explicit HostSession(const SessionOptions& options);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  pg_conn* connection() const { return connection_.get(); }
  QString databaseName() const;
  QString userName() const;

  // Sets the session's current company (when one was asked for) and writes the hand-over
  // rows the library reads in DBSync: the language, the default company and the
  // connection's names; never a password. Throws HostError when the database refuses.
  void handOver();

 private:
  void exec(const char* sql, const QStringList& values);

  SessionOptions options_;
  std::unique_ptr<pg_conn, void (*)(pg_conn*)> connection_;
};

}  // namespace zavik::host
