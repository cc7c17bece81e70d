// The inspection exports of library_testing.h. Compiled only into libzavik_testing.so, the
// library the test host loads: they hand out the session's parameter lines, and those hold
// whatever the host passed, a password included. The production libzavik.so lacks them.
#include "library/library_testing.h"

#include "library/library_objects.h"
#include "platform/db/database.h"
#include "platform/i18n/lang_dispatcher.h"
#include "session/data_module_library.h"

#include <string>

#define ZAVIK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::string g_scratch;  // storage of the texts handed out
}  // namespace

using zavik::session::DataModule_Library;

ZAVIK_EXPORT int ZavikTestActiveLanguage(void) {
  auto* module = DataModule_Library();
  return module ? module->siLangDispatcher_Main->activeLanguage() : 0;
}

ZAVIK_EXPORT const char* ZavikTestDatabaseParams(void) {
  g_scratch.clear();
  if (auto* module = DataModule_Library())
    for (const QString& line : module->Database1->Params()) g_scratch += line.toStdString() + '\n';
  return g_scratch.c_str();
}

ZAVIK_EXPORT unsigned ZavikTestLiveObjects(void) { return zavik::library::liveObjects(); }

ZAVIK_EXPORT const char* ZavikTestReleaseLog(void) {
  g_scratch = zavik::library::releaseLog().toStdString();
  return g_scratch.c_str();
}
