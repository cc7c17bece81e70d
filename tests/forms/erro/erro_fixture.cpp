/*
 * Gives each error-presenter test a fresh TF_Erro, installed as the application's exception
 * handler, and a parent object for the modal pollers. The fixture also clears the inconsistency
 * table before and after each test. The static helpers run SQL through db::Query on the session
 * alias, so they share the session whose inconsistency rows the tests count. failureOf captures
 * the error a statement throws, and raise rethrows it inside ui::runGuarded, where the installed
 * handler receives it. ShowCounter counts Show events through an event filter, pdfText reads a PDF
 * back through the pdftotext tool, and waitActive requests activation before waiting for it.
 */
#include "erro_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "session/database_routines.h"

#include <QEvent>
#include <QProcess>
#include <QTest>

namespace zavik::forms::testing {

void ErroTest::SetUp() {
  FormsTest::SetUp();
  watchers_ = std::make_unique<QObject>();
  // Clearing before the presenter exists means rows left by an earlier test cannot reach its lists
  // or the session counts.
  clearInconsistencies();
  erro_ = std::make_unique<TF_Erro>();
  ui::Application::instance().OnException = erro_->ExceptionHandler();
}

void ErroTest::TearDown() {
  // The pollers go first, and with them every timer whenModal started, so none fires after the
  // test has ended.
  watchers_.reset();
  clearInconsistencies();
  erro_.reset();
  FormsTest::TearDown();
}

void ErroTest::clearInconsistencies() {
  hostExec(QStringLiteral(R"(select "ZAVIK_FIS"."PKG_INCONSISTENCIA_CONTABIL$ZERA_INCONSISTENCIA"();
                             delete from "ZAVIK_FIS"."INCONSISTENCIA_CONTABILIZACAO")"));
}

std::exception_ptr ErroTest::failureOf(const QString& sql) {
  db::Query query;
  query.SetDatabaseName(session::kDatabaseAlias);
  query.SQL().Add(sql);
  try {
    query.ExecSQL();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

void ErroTest::raise(std::exception_ptr error) {
  ui::runGuarded([&] { std::rethrow_exception(error); });
}

int ErroTest::sessionCount(const QString& sql) {
  db::Query query;
  query.SetDatabaseName(session::kDatabaseAlias);
  query.SQL().Add(sql);
  query.Open();
  return query.Fields(0)->AsInteger();
}

ShowCounter::ShowCounter(QDialog& window, bool closeAtOnce) : window_(window), closeAtOnce_(closeAtOnce) {
  window.installEventFilter(this);
}

bool ShowCounter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Show) {
    ++shows_;
    // The close is queued with a zero-delay timer rather than done inside the filter, so the show
    // completes before done() runs. With the window as the timer's context, the call is dropped if
    // the window is destroyed first.
    if (closeAtOnce_) QTimer::singleShot(0, &window_, [this] { window_.done(QDialog::Rejected); });
  }
  // Returning false passes every event on, so counting never changes how the window behaves.
  return false;
}

QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // A run longer than 30 seconds or a non-zero exit records a failure and yields an empty string,
  // so the text checks that follow fail instead of waiting.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool waitActive(QWidget& window) {
  // The window is made active explicitly when it is not, so the wait does not rely on the platform
  // activating it on its own.
  if (QApplication::activeWindow() != &window) QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace zavik::forms::testing
