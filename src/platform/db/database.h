#pragma once
// The database component: found by its alias (without regard to case) by every query,
// either attached to the host's connection handle (every statement then runs in the host's
// session and shares its transaction state) or connected by itself from its parameter list,
// in which case its after-connect event prepares the new session.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

struct ZavikConnection;
struct pg_conn;

namespace zavik::db {

class PgSession;
class Query;

class Database : public QObject {
  Q_OBJECT

 public:
  explicit Database(QObject* owner = nullptr);
  ~Database() override;

  // The first database whose alias matches, without regard to case; nullptr if none.
  static Database* FindDatabase(const QString& alias);

  QString DatabaseName() const { return alias_; }
  void SetDatabaseName(const QString& alias);

  // Lines "name=value". Only changeable while neither attached nor connected.
  QStringList Params() const { return params_; }
  void SetParams(const QStringList& lines);
  QString ParamValue(const QString& name) const;  // value of the first line with that name

  // Runs everything on the host's connection from now on. No after-connect event.
  void Attach(const ZavikConnection* handle);
  // Closes the datasets and lets go of the host's connection (which stays open).
  void Detach();
  bool Attached() const { return attached_; }

  // Opens a connection of its own from the parameters and fires AfterConnect.
  void Open();
  void Close();
  bool Connected() const { return session_ != nullptr; }
  void SetConnected(bool connected) { connected ? Open() : Close(); }
  std::function<void(Database&)> AfterConnect;

  // Asks the server's connection, so a transaction the host opened counts.
  bool InTransaction() const;
  void StartTransaction();
  void Commit();
  void Rollback();
  // In one transaction (its own, or the open one): applies the cached updates of each
  // dataset, then clears their caches.
  void ApplyUpdates(const QList<Query*>& dataSets);

  int DataSetCount() const;
  Query* DataSets(int index) const;
  void CloseDataSets();

  // The driver of the connection, connecting first when neither attached nor connected.
  PgSession& Session();
  pg_conn* Connection() const;

  void RegisterDataSet(Query* dataSet);
  void UnregisterDataSet(Query* dataSet);

 private:
  [[noreturn]] void fail(const QString& message) const;
  void releaseConnection();

  QString alias_;
  QStringList params_;
  std::shared_ptr<PgSession> session_;
  pg_conn* ownConnection_ = nullptr;
  bool attached_ = false;
  QList<QPointer<Query>> dataSets_;
};

}  // namespace zavik::db
