#pragma once
// The host side of the library contract: the built library (libzavik_testing.so) opened
// with dlopen and its exports looked up by name, as the ERP finds them.
#include "zavik/host.h"

#include <string>

namespace zavik::test {

struct LibraryExports {
  int (*Ex_F_SolicitacaoCompraLote)(void*, uint8_t) = nullptr;
  int (*DBSync)(void*, void*, void*) = nullptr;
  int (*LibExit)() = nullptr;
  const char* (*ZavikLastError)() = nullptr;
  int (*ZavikTestActiveLanguage)() = nullptr;
  const char* (*ZavikTestDatabaseParams)() = nullptr;
  unsigned (*ZavikTestLiveObjects)() = nullptr;
  const char* (*ZavikTestReleaseLog)() = nullptr;
};

// Opens the library (once per process) and resolves every export; throws with dlerror's
// text when the file or an export is missing.
const LibraryExports& loadLibrary(const char* path = ZAVIK_LIBRARY_FILE);

// Whether the library file exports a symbol of that name.
bool exportsSymbol(const char* name);

}  // namespace zavik::test
