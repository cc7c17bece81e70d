/*
 * Wraps one PostgreSQL connection for datasets. The connection is either opened through libpq from
 * name=value parameter lines, or attached from a host's already open connection, which is never
 * finished here. Every instance sits in a process-wide registry so FindDatabase can find it by
 * alias. The PgSession built over the connection carries transactions and is opened lazily by
 * Session(). Registered datasets are closed whenever the connection goes.
 */
#include "platform/db/database.h"

#include "platform/db/database_error.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "zavik/host.h"

#include <QLoggingCategory>

#include <libpq-fe.h>

#include <cstring>

namespace zavik::db {

Q_LOGGING_CATEGORY(connectionLog, "zavik.db.connection", QtWarningMsg)

namespace {

// A function-local static list: constructors add to it and destructors remove from it, so it holds
// only live instances.
QList<Database*>& registry() {
  static QList<Database*> all;
  return all;
}

// The libpq keyword a parameter line names: the component's own names, or libpq's.
QString connectionKeyword(const QString& name) {
  // Maps "Server Name" or "DBName" to dbname and "User Name" to user. Names in the pass-through
  // list are lowercased, so "Port" gives port. Any other name gives an empty keyword, which Open
  // drops.
  const QString key = name.trimmed().toUpper();
  if (key == u"SERVER NAME" || key == u"DATABASE NAME" || key == u"DBNAME") return QStringLiteral("dbname");
  if (key == u"USER NAME" || key == u"USER") return QStringLiteral("user");
  if (key == u"PASSWORD") return QStringLiteral("password");
  static const QStringList passThrough = {QStringLiteral("HOST"), QStringLiteral("HOSTADDR"), QStringLiteral("PORT"),
                                          QStringLiteral("CONNECT_TIMEOUT"), QStringLiteral("APPLICATION_NAME"),
                                          QStringLiteral("OPTIONS"), QStringLiteral("SSLMODE")};
  return passThrough.contains(key) ? key.toLower() : QString();
}

// Sends server notices to the debug log instead of letting libpq print them to standard error, as
// its default handler does.
void quietNotice(void*, const char* message) {
  qCDebug(connectionLog) << "server notice:" << QString::fromUtf8(message).trimmed();
}

}  // namespace

Database::Database(QObject* owner) : QObject(owner) { registry().append(this); }

Database::~Database() {
  // Unregistered first, so FindDatabase can no longer return this object while it is being torn
  // down.
  registry().removeAll(this);
  try {
    Close();
  } catch (...) {
    // a destructor reports nothing; the connection is released below in any case
  }
  // Runs even when Close threw, so a connection this object opened is always finished.
  releaseConnection();
}

Database* Database::FindDatabase(const QString& alias) {
  // An empty alias never matches, even though databases with no alias exist; otherwise the first
  // case-insensitive match wins.
  if (alias.isEmpty()) return nullptr;
  for (Database* database : registry())
    if (database->alias_.compare(alias, Qt::CaseInsensitive) == 0) return database;
  return nullptr;
}

void Database::fail(const QString& message) const {
  // Always throws. The message is prefixed with the alias, or with "Database" when the alias is
  // empty.
  throw DatabaseError((alias_.isEmpty() ? QStringLiteral("Database") : alias_) + QStringLiteral(": ") + message);
}

void Database::SetDatabaseName(const QString& alias) {
  if (Connected()) fail(QStringLiteral("cannot change the alias of a connected database"));
  alias_ = alias;
}

void Database::SetParams(const QStringList& lines) {
  if (Connected()) fail(QStringLiteral("cannot change the parameters of a connected database"));
  params_ = lines;
}

QString Database::ParamValue(const QString& name) const {
  for (const QString& line : params_) {
    const qsizetype equals = line.indexOf(u'=');
    // Returns the first matching line's text after '=' without trimming: for "Port = 5432" and the
    // name "port" it gives " 5432". Lines with no '=', or that start with it, are skipped.
    if (equals > 0 && line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(equals + 1);
  }
  return {};
}

void Database::Attach(const ZavikConnection* handle) {
  // The size field lets a handle shorter than the struct known here be refused rather than read
  // past its end.
  if (!handle || handle->size < sizeof(ZavikConnection))
    fail(QStringLiteral("cannot attach: the connection handle is missing or too small"));
  if (!handle->engine || std::strcmp(handle->engine, "postgresql") != 0)
    fail(QStringLiteral("cannot attach: the connection is of engine '%1', not postgresql")
             .arg(QString::fromUtf8(handle->engine ? handle->engine : "")));
  auto* connection = static_cast<PGconn*>(handle->native);
  if (!connection || PQstatus(connection) != CONNECTION_OK)
    fail(QStringLiteral("cannot attach: the host's connection is not open"));
  // The host's session is its own: refused rather than changed behind its back.
  if (!hasStandardConformingStrings(connection)) fail(QStringLiteral("cannot attach: ") + standardConformingStringsOff());
  // Close first releases any connection this object opened itself. ownConnection_ stays null
  // afterwards, so releaseConnection never finishes the host's connection.
  Close();
  session_ = PgSession::forConnection(connection);
  attached_ = true;
}

void Database::Detach() {
  if (!attached_) return;
  CloseDataSets();
  // Drops only the session; the connection stays with the host.
  session_.reset();
  attached_ = false;
}

void Database::Open() {
  if (Connected()) return;
  std::vector<QByteArray> keywords, values;
  for (const QString& line : params_) {
    const qsizetype equals = line.indexOf(u'=');
    // Lines without a name before '=' are skipped, and so are names connectionKeyword does not
    // know.
    if (equals <= 0) continue;
    const QString keyword = connectionKeyword(line.left(equals));
    if (keyword.isEmpty()) continue;
    keywords.push_back(keyword.toUtf8());
    values.push_back(line.mid(equals + 1).trimmed().toUtf8());
  }
  std::vector<const char*> keywordPointers, valuePointers;
  // The QByteArrays in keywords and values own the text, so these pointers stay valid through the
  // call. Both arrays end with nullptr, as PQconnectdbParams requires.
  for (size_t i = 0; i < keywords.size(); ++i) {
    keywordPointers.push_back(keywords[i].constData());
    valuePointers.push_back(values[i].constData());
  }
  keywordPointers.push_back(nullptr);
  valuePointers.push_back(nullptr);
  PGconn* connection = PQconnectdbParams(keywordPointers.data(), valuePointers.data(), 0);
  if (PQstatus(connection) != CONNECTION_OK) {
    const QString reason = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    // A failed PGconn still has to be freed with PQfinish, so the reason is read before that call.
    PQfinish(connection);
    // The error carries SQLSTATE 08001 and libpq's own reason text.
    throw DatabaseError(QStringLiteral("%1: cannot connect to the database: %2").arg(alias_, reason),
                        QStringLiteral("08001"), reason);
  }
  PQsetNoticeProcessor(connection, quietNotice, nullptr);
  // The server's configuration may have the setting off; our own session needs it on.
  if (!hasStandardConformingStrings(connection))
    PQclear(PQexec(connection, "SET standard_conforming_strings = on"));
  // Checked again after the SET: if the server still reports the setting off, the connection is
  // finished and opening fails.
  if (!hasStandardConformingStrings(connection)) {
    PQfinish(connection);
    fail(standardConformingStringsOff());
  }
  ownConnection_ = connection;
  session_ = PgSession::forConnection(connection);
  // AfterConnect runs once the connection is usable. If it throws, the database is closed again so
  // it is not left half set up.
  if (!AfterConnect) return;
  try {
    AfterConnect(*this);
  } catch (...) {
    Close();
    throw;
  }
}

void Database::releaseConnection() {
  // The session is dropped before the connection it wraps is released and finished.
  session_.reset();
  if (ownConnection_) {
    PgSession::release(ownConnection_);
    PQfinish(ownConnection_);
  }
  ownConnection_ = nullptr;
}

void Database::Close() {
  // An attached database only detaches, which leaves the host's connection open.
  if (attached_) return Detach();
  if (!Connected()) return;
  CloseDataSets();
  releaseConnection();
}

PgSession& Database::Session() {
  // Opens on first use, so callers may use a database that was never opened explicitly; a failed
  // open throws from here.
  if (!session_) Open();
  return *session_;
}

pg_conn* Database::Connection() const { return session_ ? session_->connection() : nullptr; }

bool Database::InTransaction() const {
  if (!session_) return false;
  const TransactionState state = session_->transactionState();
  // A failed transaction still counts, so Rollback is allowed after an error and StartTransaction
  // stays refused until then.
  return state == TransactionState::Open || state == TransactionState::Failed;
}

void Database::StartTransaction() {
  if (InTransaction()) fail(QStringLiteral("cannot start a transaction: one is already active"));
  Session().begin(alias_);
}

void Database::Commit() {
  if (!InTransaction()) fail(QStringLiteral("cannot commit: no transaction is active"));
  session_->commit(alias_);
}

void Database::Rollback() {
  if (!InTransaction()) fail(QStringLiteral("cannot roll back: no transaction is active"));
  session_->rollback(alias_);
}

void Database::ApplyUpdates(const QList<Query*>& dataSets) {
  // Joins a transaction that is already open, and only commits or rolls back one it started
  // itself.
  const bool ownTransaction = !InTransaction();
  if (ownTransaction) StartTransaction();
  try {
    for (Query* dataSet : dataSets) dataSet->ApplyUpdates();
    if (ownTransaction) Commit();
  } catch (...) {
    if (ownTransaction && InTransaction()) Rollback();
    throw;
  }
  // CommitUpdates runs only after every dataset has applied and the commit has succeeded; after
  // any exception, no dataset gets it.
  for (Query* dataSet : dataSets) dataSet->CommitUpdates();
}

int Database::DataSetCount() const { return static_cast<int>(dataSets_.size()); }

Query* Database::DataSets(int index) const { return dataSets_.at(index).data(); }

void Database::CloseDataSets() {
  // Closing unregisters: work on a copy.
  const QList<QPointer<Query>> open = dataSets_;
  for (const QPointer<Query>& dataSet : open)
    if (dataSet) dataSet->Close();
  dataSets_.clear();
}

void Database::RegisterDataSet(Query* dataSet) {
  // Registering the same dataset twice keeps a single entry.
  if (!dataSets_.contains(dataSet)) dataSets_.append(dataSet);
}

void Database::UnregisterDataSet(Query* dataSet) { dataSets_.removeAll(dataSet); }

}  // namespace zavik::db
