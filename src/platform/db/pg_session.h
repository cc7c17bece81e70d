#pragma once
// The PostgreSQL driver: one per server connection (shared by every Database attached to
// it). Oracle statements pass the dialect layer, run as prepared statements cached per
// connection and text, and each statement (or block, or batch of update statements) is
// atomic: inside an open transaction a savepoint undoes a failed one, as Oracle does;
// outside, it runs in an implicit transaction of its own.
#include "platform/db/data_type.h"
#include "platform/db/result_table.h"
#include "platform/db/statement_trace.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;

namespace zavik::db {

namespace oracle {
struct Translation;
}

struct BoundValue {
  DataType type = DataType::Unknown;
  QVariant value;  // invalid QVariant: null
};

// One statement of the code, with its values by upper-case parameter name (a name without
// a value is bound as null).
struct StatementRun {
  QString text;
  std::shared_ptr<const oracle::Translation> translation;
  QHash<QString, BoundValue> values;
  QString origin;
  TraceKind kind = TraceKind::Statement;
  // A parameterised query normally runs unnamed, planned for its values; kept prepared it
  // is planned by the server's own choice between its values and a generic plan.
  bool keepPrepared = false;
};

struct RunResult {
  std::shared_ptr<const ResultTable> rows;  // last result set of the statement, if any
  qint64 rowsAffected = 0;
};

enum class TransactionState { Idle, Open, Failed, Busy, Unknown };

class PgSession {
 public:
  // The session of a connection, made on first use and kept (with its prepared statements)
  // for a later attach to the same connection; a stale cache after the host reconnects is
  // noticed by the server and rebuilt.
  static std::shared_ptr<PgSession> forConnection(pg_conn* connection);
  // Forgets the session of a connection that is about to be closed.
  static void release(pg_conn* connection);
  ~PgSession();
  PgSession(const PgSession&) = delete;
  PgSession& operator=(const PgSession&) = delete;

  pg_conn* connection() const { return connection_; }
  TransactionState transactionState() const;

  // Runs the statements in order as one atomic unit; throws DatabaseError on the first
  // failure, after undoing what the unit did.
  std::vector<RunResult> run(const std::vector<StatementRun>& statements);

  // Transaction control, traced as TraceKind::Transaction.
  void begin(const QString& origin);
  void commit(const QString& origin);
  void rollback(const QString& origin);

  // Prepared statements kept for this connection at most.
  static constexpr size_t kCacheLimit = 512;
  size_t preparedCount() const { return prepared_.size(); }

 private:
  explicit PgSession(pg_conn* connection);
  struct Prepared;
  struct Command;
  class Pipeline;
  struct UnitOutcome;

  std::vector<Command> commandsFor(const std::vector<StatementRun>& statements, bool savepoint);
  void undoUnit();
  void traceUnits(const std::vector<StatementRun>& statements, const UnitOutcome& outcome);
  void trimCache();

  Prepared& preparedFor(const std::string& sql, const std::vector<unsigned>& types);
  void forgetPrepared();
  void deallocateEvicted();
  void transactionCommand(const char* command, const QString& origin);
  void ensureUsable() const;
  unsigned dateType();

  pg_conn* connection_;
  unsigned dateType_ = 0;
  struct Prepared {
    std::string name;
    bool ready = false;  // the server has it
    std::list<std::string>::iterator recency;
  };
  std::unordered_map<std::string, Prepared> prepared_;
  std::list<std::string> recency_;  // keys, most recent first
  std::vector<std::string> evicted_;
};

// Whether the session reads backslashes in quoted text literally, as the quoting of the
// text a user types assumes; and the message that refuses a session where it does not.
bool hasStandardConformingStrings(pg_conn* connection);
QString standardConformingStringsOff();

// The error for a connection that is gone.
[[noreturn]] void throwConnectionLost(pg_conn* connection);

}  // namespace zavik::db
