// zavik-host run as a user or a support script runs it, on this program's demo database:
// the picture of the list it renders, and what it says and returns when something is
// wrong. No display: the program must manage without one.
#include "support/sql_exec.h"
#include "support/test_database.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <gtest/gtest.h>

namespace zavik::test {
namespace {

// Result of one run: status is the exit code, or -1 when the process crashed or was killed after
// the time limit; out and err hold its standard output and error, read as UTF-8.
struct HostRun {
  int status = -1;
  QString out;
  QString err;
};

// Runs the host with these arguments; `environment` entries NAME=VALUE are added, NAME=
// removes one. Neither a display nor a platform choice is passed on.
HostRun runHost(const QStringList& arguments, const QStringList& environment = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // These are removed before the caller's entries are applied, so a test can still set one of them
  // again through `environment`.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
  for (const QString& entry : environment) {
    // The text before the first '=' is the name and everything after it is the value. An entry
    // with no '=' also has an empty value and so removes the variable, which means a variable
    // cannot be set to an empty string this way.
    const QString name = entry.section(u'=', 0, 0);
    const QString value = entry.section(u'=', 1);
    if (value.isEmpty())
      env.remove(name);
    else
      env.insert(name, value);
  }
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(ZAVIK_HOST_PROGRAM), arguments);
  HostRun run;
  // Waits up to 120000 ms. On timeout the process is killed and reaped, the test is marked failed,
  // and the returned run keeps status -1 with empty output.
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "zavik-host did not end";
    return run;
  }
  // exitCode means nothing after a crash, so a crash is reported as -1, a status no case expects.
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// The arguments every run shares are the demo database and the DEMO user; each test appends the
// rest.
QStringList demoArguments() {
  return {QStringLiteral("--db"), QString::fromStdString(databaseName()), QStringLiteral("--user"), QStringLiteral("DEMO")};
}

// Pixels of exactly this colour in the picture below `top` (the grid, under the
// parameters whose check boxes have the same colours).
int pixelsOf(const QImage& image, const QColor& colour, int top) {
  int count = 0;
  for (int y = top; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
  return count;
}

class HostProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString picture() const { return folder_.filePath(QStringLiteral("list.png")); }
  QTemporaryDir folder_;
};

TEST_F(HostProgramTest, ScreenshotRendersTheListWithItsColouredRows) {
  // Both window modes must render the same list; any failure is labelled with the mode.
  for (const bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "modal" : "modeless");
    QStringList arguments = demoArguments() << QStringLiteral("--screenshot") << picture();
    if (modal) arguments << QStringLiteral("--modal");
    const HostRun run = runHost(arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Solicitação de Compra, 11 rows"))) << run.out.toStdString();
    const QImage image(picture());
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800);
    EXPECT_GE(image.height(), 500);
    // Awaiting approval in purple, approved in green, in purchasing in blue: the rows.
    EXPECT_GT(pixelsOf(image, QColor(128, 0, 128), 200), 50);
    EXPECT_GT(pixelsOf(image, QColor(0, 128, 0), 200), 50);
    EXPECT_GT(pixelsOf(image, QColor(0, 0, 255), 200), 20);
    // Removed so that the second mode's checks read its own picture and not the one left by the
    // first mode.
    QFile::remove(picture());
  }
}

TEST_F(HostProgramTest, AServerClockFarFromTheLocalOneGetsTheWarningInsteadOfTheList) {
  // The PGOPTIONS entry gives the server session a timezone setting that moves its reported clock
  // away from the local one.
  const HostRun run = runHost(demoArguments() << QStringLiteral("--modal") << QStringLiteral("--screenshot") << picture(),
                          {QStringLiteral("PGOPTIONS=-c orafce.timezone=<+1100>-11")});
  EXPECT_EQ(run.status, 3) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("Data/hora do servidor é muito diferente do computador local.")))
      << run.err.toStdString();
  // No picture means the host stopped at the warning and never rendered the list.
  EXPECT_FALSE(QFile::exists(picture()));
}

TEST_F(HostProgramTest, AMissingWriteOffSettingIsReportedNamingIt) {
  pg_conn* admin = connect();
  // Saves the settings into a copy table and then empties them, so the host finds no write-off
  // setting.
  execSql(admin, QStringLiteral("create table config_guardada as select * from \"ZAVIK\".\"CONFIG_ZAVIK\";"
                                "delete from \"ZAVIK\".\"CONFIG_ZAVIK\";"));
  const HostRun run = runHost(demoArguments() << QStringLiteral("--screenshot") << picture());
  // The settings are restored before any expectation, so a failing check cannot leave the demo
  // database without them.
  execSql(admin, QStringLiteral("insert into \"ZAVIK\".\"CONFIG_ZAVIK\" select * from config_guardada;"
                                "drop table config_guardada;"));
  PQfinish(admin);
  EXPECT_EQ(run.status, 3) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("Utiliza_Baixa_Solicit_Compra"))) << run.err.toStdString();
}

// Status 1 is for a database or library that cannot be used, and 2 for arguments the host refuses
// before it starts. Each message must name the cause.
TEST_F(HostProgramTest, BadSurroundingsEndWithAReasonAndAStatus) {
  const struct {
    const char* label;
    QStringList arguments;
    QStringList environment;
    int status;
    QString says;
  } cases[] = {
      {"unreachable database", demoArguments() << "--screenshot" << picture(),
       {QStringLiteral("PGHOST=/nonexistent-zavik-socket")}, 1, QStringLiteral("cannot connect to")},
      {"unknown database", {"--db", "zavik_no_such_database", "--screenshot", picture()}, {}, 1,
       QStringLiteral("zavik_no_such_database")},
      {"library that cannot be loaded", demoArguments() << "--library" << "/nonexistent/libzavik.so" << "--screenshot" << picture(),
       {}, 1, QStringLiteral("cannot load the purchasing library")},
      {"not the library", demoArguments() << "--library" << "libc.so.6" << "--screenshot" << picture(), {}, 1,
       QStringLiteral("has no export Ex_F_SolicitacaoCompraLote")},
      {"no display", demoArguments(), {}, 2, QStringLiteral("--screenshot")},
      {"password on the command line", demoArguments() << "--password" << "segredo", {}, 2,
       QStringLiteral("never given on the command line")},
      {"language out of range", demoArguments() << "--language" << "4", {}, 2, QStringLiteral("--language")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const HostRun run = runHost(c.arguments, c.environment);
    EXPECT_EQ(run.status, c.status) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    // No case may echo the password from the command-line case, not even while refusing it.
    EXPECT_FALSE(run.err.contains(QStringLiteral("segredo")));
  }
}

}  // namespace
}  // namespace zavik::test
