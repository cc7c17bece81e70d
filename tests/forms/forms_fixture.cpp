#include "forms_fixture.h"

#include "session/database_routines.h"

#include "platform/ui/application.h"
#include "platform/ui/exceptions.h"
#include "support/test_database.h"
#include "support/sql_exec.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

#include <map>
#include <memory>

namespace zavik::forms::testing {

namespace {

// The program's connections, closed when it ends.
struct Connections {
  std::map<std::string, pg_conn*> byUser;
  ~Connections() {
    for (auto& [user, connection] : byUser) PQfinish(connection);
  }
};

// One connection per demo user for the whole program, as a host keeps its own.
pg_conn* connectionOf(const std::string& user) {
  static Connections connections;
  pg_conn*& connection = connections.byUser[user];
  if (!connection) {
    connection = PQconnectdb((zavik::test::databaseConninfo() + " user=" + user).c_str());
    EXPECT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
  }
  return connection;
}

pg_conn* adminConnection() {
  static const std::unique_ptr<pg_conn, void (*)(pg_conn*)> connection(zavik::test::connect(), PQfinish);
  return connection.get();
}


// The batches of company 5 as every test starts: batch 14 with its request (the server
// refuses to delete it) and two empty ones, 9101 "LOTE DE TESTE B" and 9102 "LOTE DE TESTE A".
constexpr const char* kLotes = R"SQL(
delete from "ZAVIK_MAT"."SOLICITACAO_LOTE" where "CODIGO_EMPRESA" = 5 and "ID_SOLICITACAO_LOTE" <> 14;
delete from "ZAVIK_MAT"."SOLICITACAO_LOTE" where "DESCRICAO" like 'HOST %';
insert into "ZAVIK_MAT"."SOLICITACAO_LOTE" ("ID_SOLICITACAO_LOTE", "CODIGO_EMPRESA", "DATA_SOLICITACAO", "DESCRICAO", "PRIORIDADE")
values (9101, 5, oracle.sysdate(), 'LOTE DE TESTE B', 1), (9102, 5, oracle.sysdate(), 'LOTE DE TESTE A', 0);
)SQL";

// The offscreen platform warns about every window hint it cannot pass on (fixed sizes,
// raising): noise in the test output, so those lines are dropped.
QtMessageHandler previousHandler = nullptr;

void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (previousHandler) previousHandler(type, context, message);
}

[[maybe_unused]] const bool kQuietPlatform = [] {
  previousHandler = qInstallMessageHandler(dropPlatformNoise);
  return true;
}();

}  // namespace

void FormsTest::SetUp() {
  useResponder_ = std::make_unique<ui::ScopedMessageService>(responder_);
  ui::Application::instance().OnException = [this](std::exception_ptr error) {
    presented_ << ui::describeException(error);
  };
  adminExec(QString::fromUtf8(kLotes));
  attachAs("DEMO", 5);
}

void FormsTest::TearDown() {
  if (database_) database_->Detach();
  database_.reset();
  if (host_ && hostInTransaction()) hostExec(QStringLiteral("rollback"));
  ui::Application::instance().OnException = nullptr;
  useResponder_.reset();
  EXPECT_TRUE(responder_.mismatches().isEmpty()) << responder_.mismatches().join(QLatin1Char('|')).toStdString();
}

void FormsTest::attachAs(const std::string& user, int company) {
  if (database_) database_->Detach();
  database_.reset();
  host_ = connectionOf(user);
  if (hostInTransaction()) hostExec(QStringLiteral("rollback"));
  hostExec(QStringLiteral("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(%1)").arg(company));
  handle_ = ZavikConnection{sizeof(ZavikConnection), "postgresql", host_};
  database_ = std::make_unique<db::Database>();
  database_->SetDatabaseName(session::kDatabaseAlias);
  database_->Attach(&handle_);
}

void FormsTest::hostExec(const QString& sql) { zavik::test::execSql(host_, sql); }

bool FormsTest::hostInTransaction() const { return PQtransactionStatus(host_) != PQTRANS_IDLE; }

void FormsTest::adminExec(const QString& sql) { zavik::test::execSql(adminConnection(), sql); }

QString FormsTest::adminValue(const QString& sql) { return zavik::test::sqlValue(adminConnection(), sql); }

int FormsTest::loteCount(const QString& where) {
  return adminValue(QStringLiteral("select count(*) from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where ") + where).toInt();
}

void FormsTest::whenShown(QDialog& form, std::function<void()> whileOpen) {
  QTimer::singleShot(0, &form, [&form, whileOpen = std::move(whileOpen)] {
    // As the window system does for a new modal window (a form shown again after it was
    // hidden while active is activated anew).
    if (QApplication::activeWindow() == &form) QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form)) ADD_FAILURE() << "the form did not become active";
    whileOpen();
    if (form.isVisible()) {
      ADD_FAILURE() << "the form was left open";
      form.done(QDialog::Rejected);
    }
  });
}

void FormsTest::activate(QWidget& window) {
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

void typeInto(QWidget* control, const QString& text) {
  control->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(control, Qt::Key_Delete);
  else
    QTest::keyClicks(control, text);
}

QWidget* focused() { return QApplication::focusWidget(); }

}  // namespace zavik::forms::testing
