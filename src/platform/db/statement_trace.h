#pragma once
// The one point every statement passes on its way to the server. Tests listen to it to see
// the exact text the code sent; the debug log (logging category "zavik.db.sql", off by
// default) prints it without blob contents or passwords.
#include "platform/db/data_type.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <functional>

namespace zavik::db {

struct TracedParameter {
  QString name;  // as the statement names it, upper case
  DataType type = DataType::Unknown;
  QVariant value;  // null when bound as null, and for a secret
  bool secret = false;  // bound, but never shown (the password of SET ROLE ... IDENTIFIED BY)
};

enum class TraceKind {
  Statement,    // a statement of the code (query, update statement, block)
  Transaction,  // BEGIN, COMMIT, ROLLBACK
  Explain,      // a plan asked for without running the statement
};

struct TraceEntry {
  TraceKind kind = TraceKind::Statement;
  QString text;    // as the code wrote it (Oracle), a password after IDENTIFIED BY masked
  QStringList sql;  // what the server ran, one entry per statement of a block
  QList<TracedParameter> parameters;
  QString origin;   // name of the dataset or database that sent it
  std::chrono::nanoseconds elapsed{0};
  bool succeeded = true;
  QString sqlState;
  QString error;
  qint64 rowsAffected = -1;  // for statements without a result set
  qint64 rowsReturned = -1;  // for statements with one
  bool savepoint = false;    // ran inside a savepoint of an open transaction
};

class StatementTrace {
 public:
  using Listener = std::function<void(const TraceEntry&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Whether anybody listens (entries are not built otherwise).
  static bool Active();
  // Hands the entry to the debug log and the listeners, its text's password masked.
  static void Publish(const TraceEntry& entry);
};

// Collects the entries published while it lives.
class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  const QList<TraceEntry>& Entries() const { return entries_; }
  // Texts of the entries of one kind, in order.
  QStringList Texts(TraceKind kind = TraceKind::Statement) const;
  void Clear() { entries_.clear(); }

 private:
  QList<TraceEntry> entries_;
  int id_;
};

// One line for the debug log: blob values shown by size, password parameters and
// IDENTIFIED BY passwords masked.
QString describeForLog(const TraceEntry& entry);

// The statement text with whatever follows IDENTIFIED BY replaced by ***. The dialect
// layer takes the whole rest of the text as the password (it may hold blanks, quotes
// and semicolons), so the mask covers all of it; only trailing blanks stay.
QString maskIdentifiedBy(const QString& text);

}  // namespace zavik::db
