#pragma once
// The library's data module: its one database component, its language dispatcher and the
// grid toolkit's localizer. One instance lives from start-up to LibExit.
#include <QObject>

#include <memory>

namespace zavik::db {
class Database;
}
namespace zavik::i18n {
class LangDispatcher;
class ToolkitLocalizer;
}  // namespace zavik::i18n

namespace zavik::session {

class TDataModule_Library : public QObject {
  Q_OBJECT

 public:
  explicit TDataModule_Library(QObject* owner = nullptr);
  ~TDataModule_Library() override;

  db::Database* Database1;
  i18n::LangDispatcher* siLangDispatcher_Main;
  i18n::ToolkitLocalizer* cxLocalizer;

  void DataModuleCreate();
  // Prepares a connection the library opened by itself (attaching to the host's does not
  // fire it).
  void Database1AfterConnect(db::Database& database);
  void SetEmpresa(double codigo_empresa);

  // The parameters of a stand-alone connection, from the deployment's settings
  // (environment): ZAVIK_DB_NAME, ZAVIK_DB_HOST, ZAVIK_DB_USER, ZAVIK_DEFAULT_COMPANY.
  // Passwords are never among them: libpq reads its password file.
  static QStringList StandAloneParams();

  // The role password of the deployment: the file named by ZAVIK_ROLE_PASSWORD_FILE.
  // Throws when the setting is missing or the file cannot be read.
  static QString RolePassword();
};

// The instance created at start-up; nullptr before and after.
TDataModule_Library* DataModule_Library();
void SetDataModule_Library(TDataModule_Library* module);

}  // namespace zavik::session
