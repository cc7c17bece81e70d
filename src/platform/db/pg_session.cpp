#include "platform/db/pg_session.h"

#include "platform/db/database_error.h"
#include "platform/db/format_settings.h"
#include "platform/db/oracle/oracle_dialect.h"
#include "platform/db/pg_result.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <unordered_set>

namespace zavik::db {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Oid kUntyped = 0, kBytea = 17, kTimestamp = 1114, kNumeric = 1700;
constexpr size_t kCommandsPerFlush = 64;
constexpr const char* kSavepoint = "SAVEPOINT zavik_statement";
constexpr const char* kRelease = "RELEASE SAVEPOINT zavik_statement";
constexpr const char* kUndo = "ROLLBACK TO SAVEPOINT zavik_statement; RELEASE SAVEPOINT zavik_statement";

std::unordered_map<PGconn*, std::shared_ptr<PgSession>>& sessions() {
  static std::unordered_map<PGconn*, std::shared_ptr<PgSession>> all;
  return all;
}

std::string nextStatementName() {
  static quint64 counter = 0;  // unique in the process: names never meet a stale one
  return "zavik_p" + std::to_string(++counter);
}

// Parameters of one execution, in libpq's form.
struct Encoded {
  std::vector<Oid> types;
  std::vector<QByteArray> storage;
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;

  void reserve(size_t count) {
    types.reserve(count);
    storage.reserve(count);
    values.reserve(count);
    lengths.reserve(count);
    formats.reserve(count);
  }
  void addNull(Oid type) {
    types.push_back(type);
    storage.emplace_back();
    values.push_back(nullptr);
    lengths.push_back(0);
    formats.push_back(0);
  }
  void add(Oid type, QByteArray bytes, int format) {
    types.push_back(type);
    storage.push_back(std::move(bytes));
    values.push_back(storage.back().constData());
    lengths.push_back(static_cast<int>(storage.back().size()));
    formats.push_back(format);
  }
  // storage may reallocate while adding: point at the bytes once all are in.
  void fixPointers() {
    for (size_t i = 0; i < storage.size(); ++i)
      if (values[i]) values[i] = storage[i].constData();
  }
};

Oid oidFor(DataType type, Oid dateType) {
  switch (type) {
    case DataType::Float:
    case DataType::Integer:
    case DataType::Boolean:
      return kNumeric;
    case DataType::DateTime:
      return dateType;
    case DataType::Blob:
      return kBytea;
    default:
      return kUntyped;
  }
}

QDateTime asDateTime(const QVariant& value) {
  if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
  return value.toDateTime();
}

// Numbers as exact decimals (numeric keeps an index usable), dates as the server's Oracle
// DATE, text untyped so the server converts it as Oracle would, empty text and bytes as null.
void encode(const BoundValue& bound, Oid dateType, Encoded& out) {
  const Oid type = oidFor(bound.type, dateType);
  if (!bound.value.isValid()) return out.addNull(type);
  switch (bound.type) {
    case DataType::Float:
      return out.add(type, exactDecimal(bound.value.toDouble()).toLatin1(), 0);
    case DataType::Integer:
      return out.add(type, QByteArray::number(bound.value.toLongLong()), 0);
    case DataType::Boolean:
      return out.add(type, bound.value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"), 0);
    case DataType::DateTime: {
      const QDateTime value = asDateTime(bound.value);
      if (!value.isValid()) return out.addNull(type);
      // Oracle DATE keeps whole seconds: a fraction would round into the next second.
      const QString text = value.date().toString(Qt::ISODate) + u' ' +
                           value.time().toString(QStringLiteral("HH:mm:ss"));
      return out.add(type, text.toLatin1(), 0);
    }
    case DataType::Blob: {
      QByteArray bytes = bound.value.toByteArray();
      if (bytes.isEmpty()) return out.addNull(type);
      return out.add(type, std::move(bytes), 1);
    }
    default: {
      const QString text = bound.value.toString();
      if (text.isEmpty()) return out.addNull(kUntyped);
      return out.add(kUntyped, text.toUtf8(), 0);
    }
  }
}

QString errorField(const PGresult* result, int field) {
  const char* value = PQresultErrorField(result, field);
  return value ? QString::fromUtf8(value) : QString();
}

DatabaseError serverError(const PGresult* result, PGconn* connection) {
  if (PQstatus(connection) != CONNECTION_OK) throwConnectionLost(connection);
  const QString state = errorField(result, PG_DIAG_SQLSTATE);
  if (state.isEmpty()) {
    if (PQstatus(connection) != CONNECTION_OK) throwConnectionLost(connection);
    const QString text = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    return DatabaseError(text.isEmpty() ? QString::fromUtf8(PQerrorMessage(connection)).trimmed() : text);
  }
  const QString primary = errorField(result, PG_DIAG_MESSAGE_PRIMARY);
  const QString detail = errorField(result, PG_DIAG_MESSAGE_DETAIL);
  const QString message = detail.isEmpty() ? primary : primary + u'\n' + detail;
  return DatabaseError(message, state, primary, detail, errorField(result, PG_DIAG_MESSAGE_HINT));
}

// PostgreSQL's text cannot hold the character 0, and libpq would cut the value there.
void refuseNulCharacter(const QString& name, const BoundValue& bound) {
  if (bound.type == DataType::Blob || bound.value.typeId() != QMetaType::QString) return;
  if (bound.value.toString().contains(QChar(0)))
    throw DatabaseError(QStringLiteral("The value of parameter %1 contains a NUL character (code 0), which the "
                                       "database cannot store")
                            .arg(name));
}

// A query with parameters is planned for the values of each run, never kept as a named
// statement: after five runs PostgreSQL may switch a named statement to one generic plan, and
// for the screens' queries, whose parameters pick a company and a period, that plan reads
// every row of the period's tables (seconds instead of milliseconds on a large database).
// Statements without parameters, and DML, keep the prepared-statement cache.
bool isParameterisedQuery(const oracle::TranslatedStatement& statement) {
  if (statement.parameters.isEmpty()) return false;
  const QString& sql = statement.sql;
  qsizetype i = 0;
  while (i < sql.size()) {
    if (sql.at(i).isSpace()) {
      ++i;
    } else if (sql.mid(i, 2) == u"/*") {
      const qsizetype end = sql.indexOf(u"*/", i + 2);
      i = end < 0 ? sql.size() : end + 2;
    } else if (sql.mid(i, 2) == u"--") {
      const qsizetype end = sql.indexOf(u'\n', i);
      i = end < 0 ? sql.size() : end + 1;
    } else if (sql.at(i) == u'(') {
      ++i;
    } else {
      break;
    }
  }
  const QStringView word = QStringView(sql).mid(i, 6);
  return word.startsWith(u"SELECT", Qt::CaseInsensitive) || word.startsWith(u"WITH", Qt::CaseInsensitive);
}

bool isStalePlan(const DatabaseError& error) {
  // The host discarded our prepared statements, or a table changed under a cached plan.
  return error.sqlState() == u"26000" ||
         (error.sqlState() == u"0A000" && error.serverMessage().contains(u"cached plan"));
}

// A parameter's value: the code's, or one the statement text carried (a password).
BoundValue boundValue(const StatementRun& run, const oracle::TranslatedStatement& statement, const QString& name) {
  const auto secret = statement.secrets.constFind(name);
  if (secret != statement.secrets.cend()) return BoundValue{DataType::String, *secret};
  return run.values.value(name);
}

QList<TracedParameter> tracedParameters(const StatementRun& run, const QStringList& names) {
  QList<TracedParameter> traced;
  for (const QString& name : names) {
    bool seen = false;
    for (const TracedParameter& parameter : traced) seen = seen || parameter.name == name;
    if (seen) continue;
    bool secret = false;
    for (const auto& statement : run.translation->statements) secret = secret || statement.secrets.contains(name);
    if (secret) {
      traced.append({name, DataType::String, QVariant(), true});
      continue;
    }
    const BoundValue value = run.values.value(name);
    traced.append({name, value.type, value.value});
  }
  return traced;
}

}  // namespace

void throwConnectionLost(PGconn* connection) {
  const QString detail = connection ? QString::fromUtf8(PQerrorMessage(connection)).trimmed() : QString();
  throw DatabaseError(QStringLiteral("The connection to the database server was lost") +
                          (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail),
                      QStringLiteral("08006"), detail);
}

std::shared_ptr<PgSession> PgSession::forConnection(PGconn* connection) {
  std::shared_ptr<PgSession>& session = sessions()[connection];
  if (!session) session.reset(new PgSession(connection));
  return session;
}

void PgSession::release(PGconn* connection) { sessions().erase(connection); }

PgSession::PgSession(PGconn* connection) : connection_(connection) {}

PgSession::~PgSession() = default;

TransactionState PgSession::transactionState() const {
  switch (PQtransactionStatus(connection_)) {
    case PQTRANS_IDLE:
      return TransactionState::Idle;
    case PQTRANS_INTRANS:
      return TransactionState::Open;
    case PQTRANS_INERROR:
      return TransactionState::Failed;
    case PQTRANS_ACTIVE:
      return TransactionState::Busy;
    default:
      return TransactionState::Unknown;
  }
}

void PgSession::ensureUsable() const {
  if (!connection_ || PQstatus(connection_) != CONNECTION_OK) throwConnectionLost(connection_);
  if (transactionState() == TransactionState::Busy)
    throw DatabaseError(QStringLiteral("The database connection is busy with another command"));
  // The server reports the setting whenever it changes, so a SET by the host is seen here.
  if (!hasStandardConformingStrings(connection_)) throw DatabaseError(standardConformingStringsOff());
}

bool hasStandardConformingStrings(pg_conn* connection) {
  const char* value = PQparameterStatus(connection, "standard_conforming_strings");
  return value && std::string_view(value) == "on";
}

QString standardConformingStringsOff() {
  return QStringLiteral(
      "The database session has standard_conforming_strings off: a backslash in a quoted text would "
      "then end the text, so the text a user types cannot be quoted safely. Turn the setting on for "
      "the connection (SET standard_conforming_strings = on).");
}

PgSession::Prepared& PgSession::preparedFor(const std::string& sql, const std::vector<unsigned>& types) {
  std::string key = sql;
  key.push_back('\x1f');
  for (unsigned type : types) key += std::to_string(type) + ',';
  auto it = prepared_.find(key);
  if (it != prepared_.end()) {
    recency_.splice(recency_.begin(), recency_, it->second.recency);
    return it->second;
  }
  recency_.push_front(key);
  Prepared& entry = prepared_[key];
  entry.name = nextStatementName();
  entry.recency = recency_.begin();
  return entry;
}

// orafce's DATE when the server has it: then `SYSDATE - :d` is a number of days, as in
// Oracle, where a timestamp would give an interval. Asked once per connection.
unsigned PgSession::dateType() {
  if (dateType_ != 0) return dateType_;
  const PgResult result = pgExec(connection_, "SELECT coalesce(to_regtype('oracle.date')::oid, 1114)");
  // A failed transaction cannot answer yet: use a timestamp this time and ask again later.
  if (PQresultStatus(result.get()) == PGRES_TUPLES_OK && PQntuples(result.get()) == 1)
    dateType_ = static_cast<Oid>(std::strtoul(PQgetvalue(result.get(), 0, 0), nullptr, 10));
  return dateType_ != 0 ? dateType_ : kTimestamp;
}

void PgSession::forgetPrepared() {
  prepared_.clear();
  recency_.clear();
}

void PgSession::deallocateEvicted() {
  if (evicted_.empty() || transactionState() != TransactionState::Idle) return;
  for (const std::string& name : evicted_) {
    // Outside a transaction a failure here (already gone) harms nothing.
    pgExec(connection_, ("DEALLOCATE \"" + name + "\"").c_str());
  }
  evicted_.clear();
}

// One command of a pipeline and what its result means.
struct PgSession::Command {
  // ExecuteOnce runs its text unnamed, planned for the values it carries (see commandsFor).
  enum Kind { Savepoint, Prepare, Execute, ExecuteOnce, Release };
  explicit Command(Kind kind, size_t unit = 0, int statement = 0, Prepared* prepared = nullptr, std::string sql = {})
      : kind(kind), unit(unit), statement(statement), prepared(prepared), sql(std::move(sql)) {}
  Kind kind;
  size_t unit;
  int statement;
  Prepared* prepared;
  std::string sql;
  Encoded parameters;

  bool executes() const { return kind == Execute || kind == ExecuteOnce; }
};

// Sends commands in pipeline mode and reads their results, a few dozen at a time so that
// neither side can block the other on a full socket.
class PgSession::Pipeline {
 public:
  Pipeline(PGconn* connection, std::vector<Command>& commands, std::vector<RunResult>& results,
           std::vector<Clock::time_point>& finished)
      : connection_(connection), commands_(commands), results_(results), finished_(finished) {}

  // Returns the first failure, if any; the pipeline has been synchronised either way.
  std::optional<std::pair<size_t, DatabaseError>> execute() {
    if (!PQenterPipelineMode(connection_)) {
      if (PQstatus(connection_) != CONNECTION_OK) throwConnectionLost(connection_);
      throw DatabaseError(QStringLiteral("The database connection is not idle: ") +
                          QString::fromUtf8(PQerrorMessage(connection_)).trimmed());
    }
    size_t sent = 0;
    while (sent < commands_.size() && !failure_) {
      send(commands_[sent++]);
      if (sent - read_ >= kCommandsPerFlush) {
        if (!PQsendFlushRequest(connection_) || PQflush(connection_) != 0) throwConnectionLost(connection_);
        while (read_ < sent) receive(commands_[read_++]);
      }
    }
    if (!PQpipelineSync(connection_)) throwConnectionLost(connection_);
    while (read_ < sent) receive(commands_[read_++]);
    awaitSync();
    PQexitPipelineMode(connection_);
    return std::move(failure_);
  }

 private:
  void send(Command& command) {
    int ok = 0;
    switch (command.kind) {
      case Command::Savepoint:
        ok = PQsendQueryParams(connection_, kSavepoint, 0, nullptr, nullptr, nullptr, nullptr, 0);
        break;
      case Command::Release:
        ok = PQsendQueryParams(connection_, kRelease, 0, nullptr, nullptr, nullptr, nullptr, 0);
        break;
      case Command::Prepare:
        ok = PQsendPrepare(connection_, command.prepared->name.c_str(), command.sql.c_str(),
                           static_cast<int>(command.parameters.types.size()),
                           command.parameters.types.data());
        break;
      case Command::ExecuteOnce: {
        const Encoded& p = command.parameters;
        ok = PQsendQueryParams(connection_, command.sql.c_str(), static_cast<int>(p.values.size()), p.types.data(),
                               p.values.data(), p.lengths.data(), p.formats.data(), 0);
        break;
      }
      case Command::Execute: {
        const Encoded& p = command.parameters;
        ok = PQsendQueryPrepared(connection_, command.prepared->name.c_str(),
                                 static_cast<int>(p.values.size()), p.values.data(), p.lengths.data(),
                                 p.formats.data(), 0);
        break;
      }
    }
    if (!ok) throwConnectionLost(connection_);
  }

  void receive(Command& command) {
    PgResult result(PQgetResult(connection_));
    if (!result) throwConnectionLost(connection_);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_FATAL_ERROR) {
      if (!failure_) failure_.emplace(command.unit, serverError(result.get(), connection_));
    } else if (status == PGRES_TUPLES_OK && command.executes()) {
      results_[command.unit].rows = std::make_shared<const ResultTable>(std::move(result));
    } else {
      if (status == PGRES_COMMAND_OK && command.kind == Command::Prepare) command.prepared->ready = true;
      if (status == PGRES_COMMAND_OK && command.executes())
        results_[command.unit].rowsAffected += std::atoll(PQcmdTuples(result.get()));
    }
    if (command.executes()) finished_[command.unit] = Clock::now();
    while (PgResult extra{PQgetResult(connection_)}) {
    }  // the end of this command
  }

  void awaitSync() {
    const PgResult result(PQgetResult(connection_));
    if (!result || PQresultStatus(result.get()) != PGRES_PIPELINE_SYNC) throwConnectionLost(connection_);
  }

  PGconn* connection_;
  std::vector<Command>& commands_;
  std::vector<RunResult>& results_;
  std::vector<Clock::time_point>& finished_;
  size_t read_ = 0;
  std::optional<std::pair<size_t, DatabaseError>> failure_;
};

// What one run did: its results, when each unit finished, and the first failure.
struct PgSession::UnitOutcome {
  bool savepoint = false;
  std::vector<RunResult> results;
  Clock::time_point started;
  std::vector<Clock::time_point> finished;
  std::optional<std::pair<size_t, DatabaseError>> failure;
};

// The commands of one run: a savepoint around the unit when a transaction is open, and
// each statement prepared once (the first time its text and parameter types are seen).
std::vector<PgSession::Command> PgSession::commandsFor(const std::vector<StatementRun>& statements, bool savepoint) {
  std::vector<Command> commands;
  std::unordered_set<Prepared*> preparing;
  if (savepoint) commands.emplace_back(Command::Savepoint);
  for (size_t unit = 0; unit < statements.size(); ++unit) {
    const StatementRun& run = statements[unit];
    int index = 0;
    for (const auto& statement : run.translation->statements) {
      Command execute(Command::Execute, unit, index++);
      execute.parameters.reserve(statement.parameters.size());
      for (const QString& name : statement.parameters) {
        const BoundValue value = boundValue(run, statement, name);
        refuseNulCharacter(name, value);
        encode(value, dateType(), execute.parameters);
      }
      execute.parameters.fixPointers();
      const std::string sql = statement.sql.toStdString();
      if (!run.keepPrepared && isParameterisedQuery(statement)) {
        execute.kind = Command::ExecuteOnce;
        execute.sql = sql;
        commands.push_back(std::move(execute));
        continue;
      }
      Prepared& prepared = preparedFor(sql, execute.parameters.types);
      execute.prepared = &prepared;
      if (!prepared.ready && preparing.insert(&prepared).second) {
        Command prepare(Command::Prepare, unit, execute.statement, &prepared, sql);
        prepare.parameters.types = execute.parameters.types;
        commands.push_back(std::move(prepare));
      }
      commands.push_back(std::move(execute));
    }
  }
  if (savepoint) commands.emplace_back(Command::Release);
  return commands;
}

// Inside an open transaction a failed unit undoes only itself, as an Oracle statement does.
void PgSession::undoUnit() {
  const PgResult undo = pgExec(connection_, kUndo);
  if (PQresultStatus(undo.get()) != PGRES_COMMAND_OK) throwConnectionLost(connection_);
}

void PgSession::traceUnits(const std::vector<StatementRun>& statements, const UnitOutcome& outcome) {
  Clock::time_point previous = outcome.started;
  for (size_t unit = 0; unit < statements.size(); ++unit) {
    const StatementRun& run = statements[unit];
    TraceEntry entry;
    entry.kind = run.kind;
    entry.text = run.text;
    entry.origin = run.origin;
    QStringList names;
    for (const auto& statement : run.translation->statements) {
      entry.sql << statement.sql;
      names << statement.parameters;
    }
    entry.parameters = tracedParameters(run, names);
    entry.savepoint = outcome.savepoint;
    entry.elapsed = std::max(outcome.finished[unit], previous) - previous;
    previous = std::max(outcome.finished[unit], previous);
    const RunResult& result = outcome.results[unit];
    entry.rowsAffected = result.rows ? -1 : result.rowsAffected;
    entry.rowsReturned = result.rows ? result.rows->RowCount() : -1;
    if (outcome.failure && outcome.failure->first == unit) {
      entry.succeeded = false;
      entry.sqlState = outcome.failure->second.sqlState();
      entry.error = outcome.failure->second.message();
    } else if (outcome.failure) {
      entry.succeeded = false;
      entry.error = QStringLiteral("undone: another statement of the unit failed");
    }
    StatementTrace::Publish(entry);
  }
}

// Keeps at most kCacheLimit prepared statements; the evicted are deallocated when the
// connection is next idle.
void PgSession::trimCache() {
  while (prepared_.size() > kCacheLimit) {
    auto it = prepared_.find(recency_.back());
    if (it->second.ready) evicted_.push_back(it->second.name);
    prepared_.erase(it);
    recency_.pop_back();
  }
  deallocateEvicted();
}

std::vector<RunResult> PgSession::run(const std::vector<StatementRun>& statements) {
  for (int attempt = 0;; ++attempt) {
    ensureUsable();
    deallocateEvicted();
    UnitOutcome outcome;
    outcome.savepoint = transactionState() == TransactionState::Open;
    std::vector<Command> commands = commandsFor(statements, outcome.savepoint);

    outcome.results.resize(statements.size());
    outcome.started = Clock::now();
    outcome.finished.assign(statements.size(), outcome.started);
    outcome.failure = Pipeline(connection_, commands, outcome.results, outcome.finished).execute();
    if (outcome.failure && outcome.savepoint) undoUnit();
    // A plan the server dropped (the table changed under it) is prepared again, once.
    if (outcome.failure && attempt == 0 && isStalePlan(outcome.failure->second)) {
      forgetPrepared();
      continue;
    }
    if (StatementTrace::Active()) traceUnits(statements, outcome);
    trimCache();
    if (outcome.failure) throw outcome.failure->second;
    return std::move(outcome.results);
  }
}

void PgSession::transactionCommand(const char* command, const QString& origin) {
  ensureUsable();
  const Clock::time_point started = Clock::now();
  const PgResult result = pgExec(connection_, command);
  std::optional<DatabaseError> failure;
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    failure.emplace(serverError(result.get(), connection_));
  } else if (std::string_view(command) == "COMMIT" && std::string_view(PQcmdStatus(result.get())) == "ROLLBACK") {
    failure.emplace(QStringLiteral("The transaction had failed and was rolled back instead of committed"),
                    QStringLiteral("40000"), QStringLiteral("transaction rolled back"));
  }
  if (StatementTrace::Active()) {
    TraceEntry entry;
    entry.kind = TraceKind::Transaction;
    entry.text = QString::fromLatin1(command);
    entry.sql << entry.text;
    entry.origin = origin;
    entry.elapsed = Clock::now() - started;
    entry.succeeded = !failure;
    if (failure) {
      entry.sqlState = failure->sqlState();
      entry.error = failure->message();
    }
    StatementTrace::Publish(entry);
  }
  if (failure) throw *failure;
}

void PgSession::begin(const QString& origin) { transactionCommand("BEGIN", origin); }
void PgSession::commit(const QString& origin) { transactionCommand("COMMIT", origin); }
void PgSession::rollback(const QString& origin) { transactionCommand("ROLLBACK", origin); }

}  // namespace zavik::db
