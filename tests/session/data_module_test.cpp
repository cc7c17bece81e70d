// The data module: its components, the after-connect preparation of a connection the
// library opens by itself, and SetEmpresa.
#include "session_fixture.h"

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/i18n/lang_dispatcher.h"
#include "session/data_module_library.h"
#include "session/database_routines.h"
#include "support/test_database.h"

#include <QTemporaryFile>

namespace zavik::session::testing {
namespace {

// Points the role-password setting at a file for the life of the object.
class RolePasswordSetting {
 public:
  // Writes the password to a temporary file and flushes it, so that the library sees the bytes
  // when it opens the file by path, then saves the variable's previous value before pointing it at
  // that file.
  explicit RolePasswordSetting(const QByteArray& password) {
    file_.open();
    file_.write(password);
    file_.flush();
    saved_ = qgetenv("ZAVIK_ROLE_PASSWORD_FILE");
    qputenv("ZAVIK_ROLE_PASSWORD_FILE", file_.fileName().toLocal8Bit());
  }
  // Puts the saved value back; the temporary file itself goes with the member after this body
  // runs.
  ~RolePasswordSetting() { qputenv("ZAVIK_ROLE_PASSWORD_FILE", saved_); }

 private:
  QTemporaryFile file_;
  QByteArray saved_;
};

// Reads the role password from the file that the cluster environment names and trims whitespace
// such as a trailing newline; an unreadable file gives an empty array, which the after-connect
// test refuses up front.
QByteArray deploymentPassword() {
  zavik::test::ensureClusterEnvironment();
  QFile file(qEnvironmentVariable("ZAVIK_ROLE_PASSWORD_FILE"));
  return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Only a null company leaves DEFAULT COMPANY out; an empty but non-null string still adds the key
// with no value.
QStringList standAlone(const QString& company) {
  QStringList params{"SERVER NAME=" + QString::fromStdString(zavik::test::databaseName()), "USER NAME=DEMO"};
  if (!company.isNull()) params << "DEFAULT COMPANY=" + company;
  return params;
}

TEST(DataModule, HoldsItsComponentsUnderTheirNames) {
  TDataModule_Library module;
  EXPECT_EQ(module.Database1->DatabaseName(), "Data_Base");
  EXPECT_EQ(db::Database::FindDatabase("DATA_BASE"), module.Database1);
  EXPECT_EQ(module.siLangDispatcher_Main->activeLanguage(), 1);
  EXPECT_FALSE(module.Database1->Connected());
}

// Each case expects three statements in order: the role, then the session preparation, then
// SET_EMPRESA with the company. A numeric company such as "3" is used as is, while a missing one
// or text such as "abc" falls back to 1.
TEST(DataModule, AfterConnectEnablesTheRolePreparesTheSessionAndSetsTheCompany) {
  ASSERT_FALSE(deploymentPassword().isEmpty()) << "scripts/db env sets ZAVIK_ROLE_PASSWORD_FILE";
  const struct {
    QString company;
    int expected;
  } cases[] = {{"3", 3}, {QString(), 1}, {"abc", 1}};
  for (const auto& c : cases) {
    // A fresh setting and module for each case, so that every Open runs the after-connect steps on
    // a new connection.
    RolePasswordSetting setting(deploymentPassword());
    TDataModule_Library module;
    module.Database1->SetParams(standAlone(c.company));
    // Started after SetParams and just before Open, so it catches exactly the statements sent
    // while connecting.
    db::TraceRecorder trace;
    module.Database1->Open();
    const QStringList texts = sentTexts(trace);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("SET ROLE ZAVIK_USER IDENTIFIED BY "));
    EXPECT_EQ(texts[1], "BEGIN ZAVIK.SET_NLS_PARAMETERS; END;\n");
    EXPECT_EQ(texts[2], "BEGIN ZAVIK.PKG_ZAVIK.SET_EMPRESA(:empresa); END;\n");
    // The third entry's first bound parameter is the company sent to SET_EMPRESA.
    EXPECT_EQ(trace.Entries()[2].parameters.value(0).value.toDouble(), c.expected) << c.company.toStdString();
    EXPECT_EQ(EmpresaAtual(), c.expected);
    EXPECT_EQ(UsuarioAtual(), "DEMO") << "the login stays the user after SET ROLE";
  }
}

TEST(DataModule, AWrongRolePasswordRefusesTheConnection) {
  RolePasswordSetting setting("NOT-THE-PASSWORD");
  TDataModule_Library module;
  module.Database1->SetParams(standAlone("1"));
  try {
    module.Database1->Open();
    FAIL() << "the role must refuse a wrong password";
  } catch (const db::DatabaseError& error) {
    // The refusal must not echo the wrong password back in its message.
    EXPECT_FALSE(error.message().contains("NOT-THE-PASSWORD")) << error.message().toStdString();
  }
  EXPECT_FALSE(module.Database1->Connected());
}

TEST(DataModule, AMissingRolePasswordSettingIsAClearError) {
  // EXPECT_THROW does not abort the test, so the saved value is always put back on the next lines.
  const QByteArray saved = qgetenv("ZAVIK_ROLE_PASSWORD_FILE");
  qunsetenv("ZAVIK_ROLE_PASSWORD_FILE");
  TDataModule_Library module;
  module.Database1->SetParams(standAlone("1"));
  EXPECT_THROW(module.Database1->Open(), db::DatabaseError);
  qputenv("ZAVIK_ROLE_PASSWORD_FILE", saved);
}

TEST_F(ShellTest, SetEmpresaChangesTheSessionCompany) {
  TDataModule_Library module;
  // Borrows the suite's connection instead of opening one, so no after-connect steps are traced.
  module.Database1->Attach(&handle_);
  db::TraceRecorder trace;
  module.SetEmpresa(5);
  EXPECT_EQ(sentTexts(trace), QStringList{"BEGIN ZAVIK.PKG_ZAVIK.SET_EMPRESA(:empresa); END;\n"});
  EXPECT_EQ(EmpresaAtual(), 5);
  // Puts back company 1, the default the other tests expect, before detaching.
  module.SetEmpresa(1);
  module.Database1->Detach();
}

}  // namespace
}  // namespace zavik::session::testing
