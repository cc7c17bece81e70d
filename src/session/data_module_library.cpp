/*
 * Owns the library's database component, language dispatcher and toolkit localizer, and keeps one
 * process-wide pointer to the instance registered by SetDataModule_Library. The constructor points
 * the database at kDatabaseAlias with parameters taken from the environment and hooks
 * Database1AfterConnect. On each connection the component opens, that hook sets the role, then the
 * NLS parameters, then the default company. SetEmpresa later changes the company through the
 * alias. RolePassword throws when the password file cannot be used, which aborts the after-connect
 * step.
 */
#include "session/data_module_library.h"

#include "session/database_routines.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/i18n/toolkit_localizer.h"

#include <QFile>

namespace zavik::session {
namespace {

TDataModule_Library* g_dataModule = nullptr;

// The value is trimmed, so a variable that holds only spaces counts as unset.
QString environment(const char* name) { return qEnvironmentVariable(name).trimmed(); }

// Runs one statement without a result set on the database given, not by alias: the
// after-connect step runs before anyone else may use the connection.
void execute(db::Database& database, const QString& text, double empresa = 0, bool withEmpresa = false) {
  db::Query q;
  q.SetDatabase(&database);
  q.SQL().Add(text);
  if (withEmpresa) q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
  q.ExecSQL();
}

double defaultCompany(const db::Database& database) {
  bool ok = false;
  const double value = database.ParamValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
  // A missing or non-numeric DEFAULT COMPANY parameter falls back to company 1.
  return ok ? value : 1;
}

}  // namespace

TDataModule_Library* DataModule_Library() { return g_dataModule; }
void SetDataModule_Library(TDataModule_Library* module) { g_dataModule = module; }

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner),
      Database1(new db::Database(this)),
      siLangDispatcher_Main(new i18n::LangDispatcher(this)),
      cxLocalizer(&i18n::ToolkitLocalizer::instance()) {
  setObjectName(QStringLiteral("DataModule_Library"));
  Database1->setObjectName(QStringLiteral("Database1"));
  Database1->SetDatabaseName(kDatabaseAlias);
  Database1->SetParams(StandAloneParams());
  // The hook receives the connecting database itself, so execute can run on it before the alias is
  // in use.
  Database1->AfterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
  siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
  DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
  // The global is cleared only when this instance is the registered one, so destroying another
  // instance leaves it in place.
  if (g_dataModule == this) g_dataModule = nullptr;
}

void TDataModule_Library::DataModuleCreate() {
  // Language 1 counted from 0: the second language the file defines.
  cxLocalizer->loadBesideExecutable(1);
}

void TDataModule_Library::Database1AfterConnect(db::Database& database) {
  // The role is set first. If RolePassword throws, the NLS and company steps never run.
  execute(database, QStringLiteral("SET ROLE ZAVIK_USER IDENTIFIED BY ") + RolePassword());
  execute(database, QStringLiteral("BEGIN ZAVIK.SET_NLS_PARAMETERS; END;"));
  execute(database, QStringLiteral("BEGIN ZAVIK.PKG_ZAVIK.SET_EMPRESA(:empresa); END;"),
          defaultCompany(database), true);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  db::Query q;
  q.SetDatabaseName(kDatabaseAlias);
  q.SQL().Add(QStringLiteral("BEGIN ZAVIK.PKG_ZAVIK.SET_EMPRESA(:empresa); END;"));
  q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(codigo_empresa);
  q.ExecSQL();
}

QStringList TDataModule_Library::StandAloneParams() {
  QStringList params;
  const auto add = [&params](const char* variable, const QString& name) {
    const QString value = environment(variable);
    // Empty settings are left out of the list. For example, with only ZAVIK_DB_USER set, the
    // result is the single entry USER NAME=<value>.
    if (!value.isEmpty()) params << name + QLatin1Char('=') + value;
  };
  add("ZAVIK_DB_NAME", QStringLiteral("SERVER NAME"));
  add("ZAVIK_DB_HOST", QStringLiteral("HOST"));
  add("ZAVIK_DB_USER", QStringLiteral("USER NAME"));
  add("ZAVIK_DEFAULT_COMPANY", QStringLiteral("DEFAULT COMPANY"));
  return params;
}

QString TDataModule_Library::RolePassword() {
  const QString path = environment("ZAVIK_ROLE_PASSWORD_FILE");
  if (path.isEmpty())
    throw db::DatabaseError(QStringLiteral(
        "A senha do papel ZAVIK_USER não está configurada (ZAVIK_ROLE_PASSWORD_FILE)."));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw db::DatabaseError(QStringLiteral("Não foi possível ler a senha do papel ZAVIK_USER em ") + path +
                            QStringLiteral("."));
  // The contents are trimmed, so a trailing newline in the file does not become part of the
  // password.
  const QString password = QString::fromUtf8(file.readAll()).trimmed();
  if (password.isEmpty())
    throw db::DatabaseError(QStringLiteral("A senha do papel ZAVIK_USER está vazia em ") + path +
                            QStringLiteral("."));
  return password;
}

}  // namespace zavik::session
