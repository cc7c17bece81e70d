#pragma once
// For the purchasing programs outside the tests: "Data_Base" attached, as a host does, to
// a connection of a demo user on a database of the private cluster.
#include "platform/db/database.h"
#include "session/database_routines.h"
#include "zavik/host.h"

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zavik::purchasing::tools {

struct AttachedDatabase {
  PGconn* connection = nullptr;
  ZavikConnection handle{};
  std::unique_ptr<db::Database> database;

  AttachedDatabase(const QString& name, const QString& user, int company) {
    const QByteArray conninfo = QStringLiteral("dbname=%1 user=%2").arg(name, user).toUtf8();
    connection = PQconnectdb(conninfo.constData());
    if (PQstatus(connection) != CONNECTION_OK) {
      std::fprintf(stderr, "cannot connect to %s: %s", conninfo.constData(), PQerrorMessage(connection));
      std::exit(2);
    }
    PQclear(PQexec(connection, QStringLiteral("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(%1)").arg(company).toUtf8().constData()));
    handle = ZavikConnection{sizeof(ZavikConnection), "postgresql", connection};
    database = std::make_unique<db::Database>();
    database->SetDatabaseName(session::kDatabaseAlias);
    database->Attach(&handle);
  }
  ~AttachedDatabase() {
    database->Detach();
    database.reset();
    PQfinish(connection);
  }
};

}  // namespace zavik::purchasing::tools
