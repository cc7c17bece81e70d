// zavik-host: plays the ERP's part of the library contract (include/zavik/host.h). It
// connects to a database, writes the hand-over rows in its own session, loads the
// purchasing library, hands it the connection (DBSync), opens the batch purchase request
// list (Ex_F_SolicitacaoCompraLote) and calls LibExit when it ends.
//
//   zavik-host [--db NAME] [--user NAME] [--company N] [--language 1|2|3] [--modal]
//              [--screenshot FILE.png] [--library PATH]
//
// Exit status: 0 the list was shown (and, with --screenshot, saved with no other box on
// the way); 1 the database, the library or one of its exports failed; 2 wrong arguments
// or no display; 3 --screenshot did not get a clean picture of the list.
#include "host/host_session.h"
#include "host/plugin.h"
#include "host/screen_capture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace zavik::host {
namespace {

enum ExitStatus { kOk = 0, kFailed = 1, kUsage = 2, kNoCleanPicture = 3 };

// An empty screenshot means the interactive mode, and an empty library means the default search
// paths are used.
struct Options {
  SessionOptions session;
  bool modal = false;
  QString screenshot;
  QString library;
};

constexpr const char* kUsageText =
    "usage: zavik-host [--db NAME] [--user NAME] [--company N] [--language 1|2|3] [--modal]\n"
    "                  [--screenshot FILE.png] [--library PATH]\n"
    "Connects with libpq's usual settings (PGHOST, PGPORT, PGUSER, PGDATABASE, the password\n"
    "file or PGPASSWORD); the password is never given on the command line.\n";

void printError(const QString& text) { std::fprintf(stderr, "zavik-host: %s\n", text.toLocal8Bit().constData()); }

// Never returns. It prints the problem when one is given, then the usage text, and exits with
// status 2.
[[noreturn]] void usage(const QString& problem) {
  if (!problem.isEmpty()) printError(problem);
  std::fputs(kUsageText, stderr);
  std::exit(kUsage);
}

// QString::toInt rejects any text that is not a whole number, for example "3x", and exits through
// usage. A returned value is therefore always a parsed integer.
int wholeNumber(const char* option, const char* text) {
  bool ok = false;
  const int value = QString::fromLocal8Bit(text).toInt(&ok);
  if (!ok) usage(QStringLiteral("%1 needs a whole number, not '%2'").arg(QLatin1String(option), QString::fromLocal8Bit(text)));
  return value;
}

// Arguments are read left to right and a later repeat overwrites an earlier one: "--db a --db b"
// connects to b. Any unknown argument ends the program with status 2.
Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    // Advances i past the value, so a value such as "--modal" is never read as an option. When an
    // option is last on the line, there is no value and the program exits.
    const auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage(QStringLiteral("%1 needs a value").arg(QString::fromLocal8Bit(argument)));
      return argv[++i];
    };
    if (argument == "--db") {
      options.session.database = QString::fromLocal8Bit(value());
    } else if (argument == "--user") {
      options.session.user = QString::fromLocal8Bit(value());
    } else if (argument == "--company") {
      options.session.company = wholeNumber("--company", value());
    } else if (argument == "--language") {
      options.session.language = wholeNumber("--language", value());
      // The range is checked after the number parses: "--language 4" exits with status 2, and so
      // does "--language x" through wholeNumber.
      if (options.session.language < 1 || options.session.language > 3)
        usage(QStringLiteral("--language is 1 (Portuguese), 2 (Spanish) or 3 (English)"));
    } else if (argument == "--modal") {
      options.modal = true;
    } else if (argument == "--screenshot") {
      options.screenshot = QString::fromLocal8Bit(value());
    } else if (argument == "--library") {
      options.library = QString::fromLocal8Bit(value());
    } else if (argument.startsWith("--password")) {
      usage(QStringLiteral("the password is never given on the command line: use the password file (~/.pgpass) "
                           "or PGPASSWORD"));
    } else if (argument == "--help" || argument == "-h") {
      // Help goes to stdout with status 0, unlike every error, which goes to stderr.
      std::fputs(kUsageText, stdout);
      std::exit(kOk);
    } else {
      usage(QStringLiteral("unknown argument '%1'").arg(QString::fromLocal8Bit(argument)));
    }
  }
  return options;
}

bool hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

// Where the library is looked for, in order.
QStringList libraryCandidates(const Options& options) {
  if (!options.library.isEmpty()) return {options.library};
  if (!qEnvironmentVariableIsEmpty("ZAVIK_LIBRARY")) return {qEnvironmentVariable("ZAVIK_LIBRARY")};
  const QString here = QCoreApplication::applicationDirPath();
  return {QDir(here).filePath(QStringLiteral("libzavik.so")), QDir(here).filePath(QStringLiteral("../lib/libzavik.so")),
          QStringLiteral(ZAVIK_BUILD_LIBRARY)};
}

// A failure: on stderr, and in a box when somebody can see one.
void report(const QString& text, bool boxes) {
  // Always printed. A box is shown only when boxes is true, since in screenshot or offscreen mode
  // nobody could click it away.
  printError(text);
  if (boxes) QMessageBox::critical(nullptr, QStringLiteral("zavik-host"), text);
}

// The host's own window in the modeless mode: it opens further lists and, when closed,
// closes the library's windows and ends the library.
class HostWindow : public QMainWindow {
 public:
  // The window keeps a reference to plugin, so the Plugin must outlive it. The session is read
  // only here, for the label text.
  HostWindow(Plugin& plugin, const HostSession& session) : plugin_(plugin) {
    setWindowTitle(QStringLiteral("zavik-host"));
    auto* tools = addToolBar(QStringLiteral("Zavik"));
    QAction* open = tools->addAction(QStringLiteral("Solicitação de Compra"));
    // Each trigger opens one more modeless list next to any already open.
    connect(open, &QAction::triggered, this, [this] { openList(); });
    auto* text = new QLabel(QStringLiteral("Banco %1, usuário %2").arg(session.databaseName(), session.userName()), this);
    text->setMargin(12);
    setCentralWidget(text);
    resize(420, 120);
  }

  bool openList() {
    try {
      plugin_.Ex_F_SolicitacaoCompraLote(false);
      return true;
    } catch (const HostError& error) {
      report(error.message, true);
      return false;
    }
  }

 protected:
  // Closing the list windows here means that, once exec() returns in run, LibExit is not called
  // while a list is still open.
  void closeEvent(QCloseEvent* event) override {
    // The library's screens go first: LibExit must not find one open.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != this && window->objectName() == kListObjectName && window->isVisible()) window->close();
    QMainWindow::closeEvent(event);
  }

 private:
  Plugin& plugin_;
};

int run(const Options& options, QApplication& application) {
  // Boxes are only shown when someone can dismiss them: never with --screenshot or on the
  // offscreen platform.
  const bool boxes = options.screenshot.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen");
  // Declared in this order so the plugin is destroyed before the session whose connection it was
  // handed.
  std::unique_ptr<HostSession> session;
  std::unique_ptr<Plugin> plugin;
  try {
    // The order matters: the session opens and writes its rows first, the library is loaded only
    // then, and DBSync hands over the open connection. The first step that throws stops the rest,
    // and run returns 1.
    session = std::make_unique<HostSession>(options.session);
    session->handOver();
    plugin = std::make_unique<Plugin>(libraryCandidates(options));
    // The first field carries the struct's own size. The last is the session's connection handle.
    ZavikConnection connection{sizeof(ZavikConnection), "postgresql", session->connection()};
    plugin->DBSync(connection);
  } catch (const HostError& error) {
    report(error.message, boxes);
    return kFailed;
  }

  if (!options.screenshot.isEmpty()) {
    // Watching must start before the export is called, because a modal list blocks inside the call
    // and only the timer can reach it.
    ScreenCapture capture(options.screenshot);
    capture.watchModal();
    int status = kOk;
    try {
      plugin->Ex_F_SolicitacaoCompraLote(options.modal);
      // A modeless list is still open when the call returns, so it is captured right away.
      if (!options.modal) capture.captureModeless();
    } catch (const HostError& error) {
      report(error.message, false);
      status = kFailed;
    }
    for (const QString& message : capture.messages()) printError(QStringLiteral("the library showed: ") + message);
    // An export failure gives status 1. With no picture, status 3 is returned with capture's
    // reason or a generic one. When the picture was saved but another box appeared on the way, the
    // "saved" line is still printed and the status becomes 3.
    if (status == kOk && !capture.captured()) {
      printError(capture.error().isEmpty() ? QStringLiteral("the batch list was not shown") : capture.error());
      status = kNoCleanPicture;
    } else if (status == kOk) {
      std::printf("zavik-host: %s, %d rows, saved to %s\n", capture.title().toLocal8Bit().constData(), capture.rows(),
                  options.screenshot.toLocal8Bit().constData());
      if (!capture.messages().isEmpty()) status = kNoCleanPicture;
    }
    // LibExit is tried whatever happened above, and its failure turns the status to 1.
    try {
      plugin->LibExit();
    } catch (const HostError& error) {
      report(error.message, false);
      status = kFailed;
    }
    return status;
  }

  int status = kOk;
  // The modal list blocks in the call until it is closed. No host window is made.
  if (options.modal) {
    try {
      plugin->Ex_F_SolicitacaoCompraLote(true);
    } catch (const HostError& error) {
      report(error.message, boxes);
      status = kFailed;
    }
  } else {
    HostWindow window(*plugin, *session);
    window.show();
    // When the first list cannot open, the program returns 1 without running the event loop or
    // calling LibExit.
    if (!window.openList()) return kFailed;
    // Returns once the last window is closed. Its result is ignored, so the status stays kOk.
    application.exec();
  }
  try {
    plugin->LibExit();
  } catch (const HostError& error) {
    report(error.message, boxes);
    status = kFailed;
  }
  return status;
}

}  // namespace
}  // namespace zavik::host

int main(int argc, char** argv) {
  using namespace zavik::host;
  // Bad arguments exit with status 2 here, before any display check or QApplication.
  const Options options = parse(argc, argv);
  // A QT_QPA_PLATFORM that is already set is respected. Without one and without a display, only
  // the screenshot mode can go on, on the offscreen platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplay()) {
    if (options.screenshot.isEmpty()) {
      printError(QStringLiteral("there is no display (DISPLAY is not set). Run it on a desktop, under "
                                "xvfb-run, or render the screen to a file with --screenshot FILE.png"));
      return kUsage;
    }
    // Must be set before the QApplication below is constructed, because that is when the platform
    // is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("zavik-host"));
  return run(options, application);
}
