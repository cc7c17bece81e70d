// The role password of SET ROLE ... IDENTIFIED BY goes from its file to the server's hash
// check and nowhere else: not into the statement the server runs, the statement trace,
// the debug log or the server's log, when the check fails, when the role cannot be set,
// and when every statement is logged. The password is this program's own, with blanks
// and quotes in it, as a deployment's may have.
#include "support/test_database.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "zavik/host.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace zavik::test::rolepassword {
namespace {

QStringList g_debugLog;

void collectDebugLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArrayView(context.category) == "zavik.db.sql") g_debugLog << message;
}

// The server's log from a given offset on (the cluster's log is shared by every program).
class ServerLog {
 public:
  ServerLog() : path_(QString::fromStdString(scriptSetting("PGLOG"))) { start_ = QFile(path_).size(); }
  QString added() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read the server's log " << path_.toStdString();
      return {};
    }
    file.seek(start_);
    return QString::fromUtf8(file.readAll());
  }

 private:
  QString path_;
  qint64 start_ = 0;
};

struct Case {
  const char* label;
  const char* login;          // empty: the cluster's superuser
  const char* role;           // the role asked for
  bool rightPassword;
  const char* serverSetting;  // run first on the session
  const char* sqlState;       // expected failure; empty: success
  const char* inServerLog;    // proof that the log saw the statement
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

class RolePassword : public ::testing::TestWithParam<Case> {};

TEST_P(RolePassword, AppearsInNoStatementTraceOrLog) {
  const Case& c = GetParam();
  const QString password = QString::fromStdString(testRolePassword());
  const QString wrong = QStringLiteral("Errada %1 'outra' \\ senha")
                           .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
  const QString sent = c.rightPassword ? password : wrong;
  // The whole password, what a mask that stops at a blank would leave of it, and its
  // random word alone (a log may show the rest quoted differently).
  QStringList fragments{sent, sent.section(u' ', 1)};
  for (const QString& word : sent.split(u' '))
    if (word.size() >= 12) fragments << word;
  ASSERT_EQ(fragments.size(), 3);

  std::string conninfo = databaseConninfo();
  if (*c.login) conninfo += std::string(" user=") + c.login;
  std::unique_ptr<PGconn, decltype(&PQfinish)> host(PQconnectdb(conninfo.c_str()), &PQfinish);
  ASSERT_EQ(PQstatus(host.get()), CONNECTION_OK) << PQerrorMessage(host.get());
  if (*c.serverSetting) PQclear(PQexec(host.get(), c.serverSetting));
  ZavikConnection handle{sizeof(ZavikConnection), "postgresql", host.get()};
  db::Database database;
  database.SetDatabaseName(QStringLiteral("Data_Base"));
  database.Attach(&handle);

  const ServerLog serverLog;
  g_debugLog.clear();
  QLoggingCategory::setFilterRules(QStringLiteral("zavik.db.sql.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler(collectDebugLog);
  db::TraceRecorder trace;
  QString failure;
  QString sqlState;
  {
    db::Query query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Add(QStringLiteral("SET ROLE %1 IDENTIFIED BY %2").arg(QString::fromUtf8(c.role), sent));
    try {
      query.ExecSQL();
    } catch (const db::DatabaseError& error) {
      failure = error.message();
      sqlState = error.sqlState();
    }
  }
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QStringLiteral("zavik.db.sql.debug=false"));
  PQclear(PQexec(host.get(), "reset role"));
  const QString logged = serverLog.added();

  EXPECT_EQ(sqlState, QString::fromUtf8(c.sqlState)) << failure.toStdString();
  ASSERT_EQ(trace.Entries().size(), 1);
  const db::TraceEntry& entry = trace.Entries()[0];
  EXPECT_TRUE(entry.text.startsWith(QStringLiteral("SET ROLE %1 IDENTIFIED BY ").arg(QString::fromUtf8(c.role))))
      << entry.text.toStdString();
  ASSERT_EQ(entry.parameters.size(), 1);
  EXPECT_TRUE(entry.parameters[0].secret);
  ASSERT_EQ(g_debugLog.size(), 1);
  EXPECT_TRUE(logged.contains(QString::fromUtf8(c.inServerLog))) << "not the server's log? " << logged.toStdString();
  for (const QString& fragment : fragments) {
    const std::string shown = fragment.toStdString();
    EXPECT_FALSE(entry.text.contains(fragment)) << shown;
    EXPECT_FALSE(entry.sql.join(u'\n').contains(fragment)) << shown;
    EXPECT_FALSE(entry.parameters[0].value.toString().contains(fragment)) << shown;
    EXPECT_FALSE(entry.error.contains(fragment)) << shown;
    EXPECT_FALSE(failure.contains(fragment)) << shown;
    EXPECT_FALSE(g_debugLog[0].contains(fragment)) << shown << " in " << g_debugLog[0].toStdString();
    EXPECT_FALSE(logged.contains(fragment)) << shown << " in the server's log";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RolePassword,
    ::testing::Values(
        Case{"WrongPassword", "DEMO", "ZAVIK_USER", false, "", "28P01", "ORA-01979"},
        // The password is right, but the login may not take the role: the server refuses
        // inside the check, with the statement and its context in the log.
        Case{"RoleNotGrantedToTheLogin", "DEMO", "DEMO_SOLICITANTE", true, "", "42501", "permission denied"},
        Case{"EveryStatementLogged", "", "ZAVIK_USER", true,
             "set log_statement = 'all'; set log_min_duration_statement = 0", "", "SET_ROLE_IDENTIFIED"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zavik::test::rolepassword
