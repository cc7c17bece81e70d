// Ex_F_SolicitacaoCompraLote as a host calls it: the production libzavik.so opened with
// dlopen in this process (whose QApplication the library adopts), attached by DBSync to a
// connection of user DEMO on this program's demo database. The server clock is moved
// against the local one through the session's orafce.timezone, which is what SYSDATE
// answers in.
#include "support/test_database.h"

#include "zavik/host.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <dlfcn.h>
#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zavik::test {
namespace {

// Entry points resolved by name. A field stays null if dlsym does not find its symbol, and each
// signature must match the export because it is reached through reinterpret_cast.
struct Contract {
  int (*Ex_F_SolicitacaoCompraLote)(void*, uint8_t) = nullptr;
  int (*DBSync)(void*, void*, void*) = nullptr;
  int (*LibExit)() = nullptr;
  const char* (*ZavikLastError)() = nullptr;
};

const Contract& library() {
  // Loads the library once per process in a static initialiser and never closes it, so the
  // pointers stay valid for every test. If dlopen fails the call throws, and a later call tries
  // again. RTLD_NOW resolves all symbols at load time; RTLD_LOCAL keeps them out of the global
  // namespace.
  static const Contract contract = [] {
    Contract c;
    void* handle = dlopen(ZAVIK_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(dlerror());
    c.Ex_F_SolicitacaoCompraLote = reinterpret_cast<decltype(c.Ex_F_SolicitacaoCompraLote)>(dlsym(handle, "Ex_F_SolicitacaoCompraLote"));
    c.DBSync = reinterpret_cast<decltype(c.DBSync)>(dlsym(handle, "DBSync"));
    c.LibExit = reinterpret_cast<decltype(c.LibExit)>(dlsym(handle, "LibExit"));
    c.ZavikLastError = reinterpret_cast<decltype(c.ZavikLastError)>(dlsym(handle, "ZavikLastError"));
    return c;
  }();
  return contract;
}

// The table of the list's grid (its date edits hold tables too).
QTableView* gridOf(QWidget* list) {
  auto* grid = list->findChild<QWidget*>(QStringLiteral("cxGridPrincipalDBBandedTableView1"));
  // Searching inside the named grid keeps the result to that grid. The function returns null when
  // the name is absent.
  return grid ? grid->findChild<QTableView*>() : nullptr;
}

// What a call showed modally, closed as the user would once its own event loop ran.
struct Shown {
  QString kind;  // "list" or "message"
  QString text;  // the message's text, the list's title
  // Stays -1 for messages and for lists whose grid was not found.
  int rows = -1;
};

// Polls every 20 ms for a modal widget and closes it only once a nested event loop is running.
// Message boxes are accepted, other dialogs rejected, and any other modal kind is left open. The
// timer stops only at the 20 s deadline, so each closer must be scoped to a single call.
class ModalCloser {
 public:
  // The base level must be taken before the library call, so that a higher loopLevel during
  // polling means the call's own exec loop has started.
  ModalCloser() : base_(QThread::currentThread()->loopLevel()) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
    deadline_.start();
  }
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (deadline_.elapsed() > 20000) {
      timer_.stop();
      ADD_FAILURE() << "nothing modal to close appeared";
      if (modal) modal->close();
      return;
    }
    // Inside the screen's show handler its event loop has not started: not yet.
    if (!modal || QThread::currentThread()->loopLevel() <= base_) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      shown_.push_back({QStringLiteral("message"), box->text()});
      box->accept();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      auto* table = gridOf(dialog);
      shown_.push_back({QStringLiteral("list"), dialog->windowTitle(), table ? table->model()->rowCount() : -1});
      dialog->reject();
    }
  }

  int base_;
  QTimer timer_;
  QElapsedTimer deadline_;
  std::vector<Shown> shown_;
};

// Only visible top-level windows with the list's object name count, so closed or hidden lists are
// left out.
QList<QWidget*> visibleLists() {
  QList<QWidget*> lists;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("F_SolicitacaoCompraLote") && window->isVisible()) lists << window;
  return lists;
}

// Must run before anything attaches the library.
TEST(EntryPointBeforeDBSync, TheListIsRefusedUntilTheLibraryIsAttached) {
  // An overwrite flag of 0 keeps any platform already chosen in the environment. The variable must
  // be set before library() first loads the library.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Called with modal flag 0 before DBSync: the call must fail, and the last error must name
  // DBSync.
  EXPECT_NE(library().Ex_F_SolicitacaoCompraLote(nullptr, 0), 0);
  EXPECT_NE(std::string(library().ZavikLastError()).find("DBSync"), std::string::npos) << library().ZavikLastError();
  EXPECT_TRUE(visibleLists().isEmpty());
}

class EntryPointTest : public ::testing::Test {
 protected:
  // One DEMO connection serves the whole suite. It selects company 1 and stores the session
  // language before the handle, whose first field is its size, goes to DBSync. The connection must
  // outlive the library's use of it, so LibExit runs before PQfinish.
  static void SetUpTestSuite() {
    host_ = PQconnectdb((databaseConninfo() + " user=DEMO").c_str());
    ASSERT_EQ(PQstatus(host_), CONNECTION_OK) << PQerrorMessage(host_);
    exec("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(1)");
    exec("insert into \"ZAVIK\".\"ZAVIK_SESSION\"(\"NAME\",\"C_VALUE\",\"N_VALUE\") values ('*BDE*LANGUAGE','1',1)");
    handle_ = ZavikConnection{sizeof(ZavikConnection), "postgresql", host_};
    ASSERT_EQ(library().DBSync(nullptr, &handle_, nullptr), 0) << library().ZavikLastError();
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(library().LibExit(), 0) << library().ZavikLastError();
    PQfinish(host_);
  }
  // Resets the shifted clock after each test so an offset cannot leak into the next one.
  void TearDown() override { exec("reset orafce.timezone"); }

  // Accepts both command and tuple results, so SELECT calls of package functions count as success.
  static void exec(const std::string& sql) {
    PGresult* result = PQexec(host_, sql.c_str());
    EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK)
        << PQresultErrorMessage(result);
    PQclear(result);
  }

  // Puts the server's clock `minutes` ahead of the local one (behind when negative).
  static void moveServerClock(int minutes) {
    // POSIX TZ offsets count west as positive, so the sign after the name is the inverse of east.
    // Worked example: with local UTC-3 and minutes 181, east is 1 and the text is "<+0001>-00:01".
    // With local UTC and minutes -180, the text is "<-0300>+03:00".
    const int east = QDateTime::currentDateTime().offsetFromUtc() / 60 + minutes;
    const int a = std::abs(east);
    const QString hhmm = QStringLiteral("%1%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
    const QString posix = QStringLiteral("<%1%2>%3%4:%5")
                              .arg(east < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                              .arg(hhmm)
                              .arg(east < 0 ? QStringLiteral("+") : QStringLiteral("-"))
                              .arg(a / 60, 2, 10, QLatin1Char('0'))
                              .arg(a % 60, 2, 10, QLatin1Char('0'));
    exec("set orafce.timezone = '" + posix.toStdString() + "'");
  }

  static PGconn* host_;
  static ZavikConnection handle_;
};

PGconn* EntryPointTest::host_ = nullptr;
ZavikConnection EntryPointTest::handle_{};

// The boundary: a 180-minute difference either way still opens the list, while 181 shows the
// warning instead. Each call must show exactly one modal widget.
TEST_F(EntryPointTest, AModalCallChecksTheClocksToTheBoundary) {
  const QString warning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
  const struct {
    int minutes;
    const char* shows;
  } cases[] = {
      {0, "list"}, {180, "list"}, {-180, "list"}, {181, "message"}, {-181, "message"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    moveServerClock(c.minutes);
    ModalCloser closer;
    ASSERT_EQ(library().Ex_F_SolicitacaoCompraLote(nullptr, 1), 0) << library().ZavikLastError();
    ASSERT_EQ(closer.shown().size(), 1u);
    const Shown& shown = closer.shown().front();
    EXPECT_EQ(shown.kind, QLatin1String(c.shows));
    if (shown.kind == u"message") EXPECT_EQ(shown.text, warning);
    if (shown.kind == u"list") {
      EXPECT_EQ(shown.text, QStringLiteral("Solicitação de Compra"));
      EXPECT_GT(shown.rows, 0);
    }
    // Runs pending deleteLater deletions without entering an event loop, so freed lists are gone
    // before visibleLists checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(visibleLists().isEmpty()) << "the modal list is freed before the call returns";
  }
}

TEST_F(EntryPointTest, ModelessCallsShowIndependentListsWhateverTheClocksSay) {
  // Modeless calls (flag 0) skip the clock check even at five hours ahead. Each call makes its own
  // window, and closing one frees it, which the QPointer shows by becoming null. The second list
  // is closed too, so it stays out of later tests.
  moveServerClock(5 * 60);
  ASSERT_EQ(library().Ex_F_SolicitacaoCompraLote(nullptr, 0), 0) << library().ZavikLastError();
  ASSERT_EQ(library().Ex_F_SolicitacaoCompraLote(nullptr, 0), 0) << library().ZavikLastError();
  const QList<QWidget*> lists = visibleLists();
  ASSERT_EQ(lists.size(), 2);
  EXPECT_NE(lists[0], lists[1]);
  for (QWidget* list : lists) EXPECT_GT(gridOf(list)->model()->rowCount(), 0);
  QPointer<QWidget> first = lists[0];
  first->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull()) << "a closed modeless list is released";
  EXPECT_EQ(visibleLists().size(), 1);
  lists[1]->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace zavik::test
