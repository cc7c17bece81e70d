// The exports the host calls. Each runs its work inside a guard: an error becomes a
// non-zero result and the text ZavikLastError() returns; no exception reaches the host.
#include "zavik/host.h"

#include "library/batch_list_entry.h"
#include "library/library_objects.h"
#include "platform/db/database.h"
#include "platform/db/statement_trace.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/ui/application.h"
#include "session/data_module_library.h"
#include "session/database_routines.h"
#include "forms/erro/erro.h"

#include <QRegularExpression>
#include <QStringList>

#include <string>

#define ZAVIK_EXPORT extern "C" __attribute__((visibility("default")))

namespace zavik::library {
using forms::errorText;
using session::DataModule_Library;
using session::LeParametrosSessao;
using session::TDataModule_Library;

namespace {

std::string g_lastError;

// A connection string or server message may quote a password: never let it out.
QString withoutSecrets(QString text) {
  static const QRegularExpression password(QStringLiteral(R"((password\s*=\s*)('[^']*'|\S+))"),
                                           QRegularExpression::CaseInsensitiveOption);
  text.replace(password, QStringLiteral("\\1***"));
  return db::maskIdentifiedBy(text);
}

template <typename Work>
int guarded(Work&& work) noexcept {
  g_lastError.clear();
  try {
    work();
    return 0;
  } catch (...) {
    try {
      g_lastError = withoutSecrets(errorText(std::current_exception())).toStdString();
      if (g_lastError.empty()) g_lastError = "unknown error";
    } catch (...) {
      g_lastError = "unknown error";
    }
    return 1;
  }
}

// "LANGUAGE" as a whole number; 1 when it is missing, empty or anything else.
int languageParameter(const db::Database& database) {
  bool ok = false;
  const int language = database.ParamValue(QStringLiteral("LANGUAGE")).toInt(&ok);
  return ok ? language : i18n::Portuguese;
}

void synchronise(const ZavikConnection* handle) {
  ensureStarted();  // the application object and its widgets exist from here on
  TDataModule_Library& module = *DataModule_Library();
  ui::Application::instance().OnException = F_Erro()->ExceptionHandler();
  db::Database& database = *module.Database1;
  database.CloseDataSets();
  database.Detach();
  database.Close();
  database.Attach(handle);
  QString parametros;
  LeParametrosSessao(parametros);
  database.Detach();  // the parameter list only changes while inactive
  database.SetParams(parametros.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
  database.Attach(handle);
  setAttached();
  module.siLangDispatcher_Main->setActiveLanguage(languageParameter(database));
}

}  // namespace
}  // namespace zavik::library

using namespace zavik::library;

ZAVIK_EXPORT int Ex_F_SolicitacaoCompraLote(void*, uint8_t modal) {
  return guarded([modal] { showBatchList(modal != 0); });
}

ZAVIK_EXPORT int DBSync(void*, void* connection, void*) {
  return guarded([connection] { synchronise(static_cast<const ZavikConnection*>(connection)); });
}

ZAVIK_EXPORT int LibExit(void) {
  return guarded([] { releaseLibraryObjects(); });
}

ZAVIK_EXPORT const char* ZavikLastError(void) { return g_lastError.c_str(); }
