/*
 * Sets up the database for the filter tests. One libpq connection per test process is opened in
 * SetUpTestSuite, seeded with an ITEM table, and wrapped in a handle. Each test's db::Database
 * attaches that handle under the Data_Base alias. Each test also routes messages to responder_ and
 * collects exception texts in presented_. TearDown detaches the database and then checks that the
 * responder recorded no mismatches. openQuery, whenShown, choose and typeInto open queries and
 * drive dialogs and widgets the way a user would.
 */
#include "extra_fixture.h"
#include <QLineEdit>
#include <QComboBox>

#include "platform/ui/application.h"
#include "platform/ui/exceptions.h"
#include "support/test_database.h"
#include "support/sql_exec.h"

#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

namespace zavik::forms::testing {

// Static, so the connection and its handle outlive each test. The handle's native pointer is
// filled in once the connection exists.
pg_conn* ExtraTest::connection_ = nullptr;
ZavikConnection ExtraTest::handle_{sizeof(ZavikConnection), "postgresql", nullptr};

namespace {

// The rows hold quotes, comment markers, semicolons, a null date and a negative price, so filter
// values meet quoting and null cases. The table is truncated and refilled whenever the seeding
// runs.
constexpr const char* kItems = R"SQL(
create schema if not exists "ZAVIK_TESTE_EXTRA";
create table if not exists "ZAVIK_TESTE_EXTRA"."ITEM" (
  "CODIGO" numeric(6) primary key,
  "NOME" varchar(40),
  "PRECO" numeric(12,2),
  "DATA" oracle.date,
  "OBS" varchar(40)
);
truncate "ZAVIK_TESTE_EXTRA"."ITEM";
insert into "ZAVIK_TESTE_EXTRA"."ITEM" values
  (1, 'PARAFUSO', 10.5, '2020-01-05 08:00:00', 'caixa'),
  (2, 'O''NEIL', 20, '2020-01-31 23:59:00', null),
  (3, 'PORCA', -3, '2020-02-01', 'a--b'),
  (4, 'ARRUELA', 0.25, null, 'x; y'),
  (5, 'ABC''; DROP', 7, '2019-12-31', '/* nota */');
select "ZAVIK"."PKG_ZAVIK$SET_EMPRESA"(1);
)SQL";

}  // namespace

void ExtraTest::SetUpTestSuite() {
  // The early return keeps one connection and one seeding for the whole process, even when several
  // suites call this.
  if (connection_) return;
  connection_ = zavik::test::connect();
  handle_.native = connection_;
  exec(QString::fromUtf8(kItems));
}

void ExtraTest::exec(const QString& sql) { zavik::test::execSql(connection_, sql); }

QString ExtraTest::value(const QString& sql) { return zavik::test::sqlValue(connection_, sql); }

void ExtraTest::SetUp() {
  useResponder_ = std::make_unique<ui::ScopedMessageService>(responder_);
  ui::Application::instance().OnException = [this](std::exception_ptr error) {
    presented_ << ui::describeException(error);
  };
  database_ = std::make_unique<db::Database>();
  database_->SetDatabaseName(QStringLiteral("Data_Base"));
  database_->Attach(&handle_);
}

void ExtraTest::TearDown() {
  // Detaching before the reset leaves the shared handle free for the next test's database.
  database_->Detach();
  database_.reset();
  ui::Application::instance().OnException = nullptr;
  useResponder_.reset();
  EXPECT_TRUE(responder_.mismatches().isEmpty()) << responder_.mismatches().join(QLatin1Char('|')).toStdString();
}

std::unique_ptr<db::Query> ExtraTest::openQuery(const QStringList& sql) {
  auto query = std::make_unique<db::Query>();
  query->SetName(QStringLiteral("MainTable"));
  query->SetDatabaseName(QStringLiteral("Data_Base"));
  query->SQL().Assign(sql);
  query->Open();
  return query;
}

void ExtraTest::whenShown(QDialog& dialog, std::function<void()> whileOpen) {
  // The dialog is the timer's context, so the callback is dropped if the dialog is destroyed
  // first. whileOpen is moved into the lambda because it runs after this call has returned.
  QTimer::singleShot(0, &dialog, [&dialog, whileOpen = std::move(whileOpen)] {
    if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "the dialog did not become active";
    whileOpen();
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog.done(QDialog::Rejected);
    }
  });
}

// Chooses an item of a drop-down list with the keyboard, as the user does.
void choose(QComboBox* box, const QString& text) {
  ASSERT_GE(box->findText(text), 0) << text.toStdString();
  box->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(box, Qt::Key_Home);
  // The loop stops after at most count presses, so a Down key that does not move the selection
  // cannot spin forever. The assertion then reports where it stopped.
  for (int i = 0; i < box->count() && box->currentText() != text; ++i) QTest::keyClick(box, Qt::Key_Down);
  ASSERT_EQ(box->currentText(), text);
}

void typeInto(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  box->setFocus(Qt::OtherFocusReason);
  // Ctrl+A followed by Delete empties the box, so the typed text replaces what was there instead
  // of being added to it.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

}  // namespace zavik::forms::testing
