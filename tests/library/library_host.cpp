/*
 * Opens the library with dlopen and fills one static table of function pointers by looking up each
 * export by name. The handle is kept in g_handle: once it is set, every later call returns the
 * same table, whatever path it is given. A file that cannot be opened, or any export that is not
 * found, throws std::runtime_error.
 */
#include "library_host.h"

#include <dlfcn.h>

#include <stdexcept>

namespace zavik::test {
namespace {

void* g_handle = nullptr;

template <typename F>
void resolve(F& function, const char* name) {
  function = reinterpret_cast<F>(dlsym(g_handle, name));
  if (!function) throw std::runtime_error(std::string("the library has no export ") + name);
}

}  // namespace

const LibraryExports& loadLibrary(const char* path) {
  static LibraryExports exports;
  if (g_handle) return exports;
  // RTLD_NOW resolves every undefined symbol at once, so a missing dependency fails here and not
  // at the first call.
  g_handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!g_handle) throw std::runtime_error(dlerror());
  resolve(exports.Ex_F_SolicitacaoCompraLote, "Ex_F_SolicitacaoCompraLote");
  resolve(exports.DBSync, "DBSync");
  resolve(exports.LibExit, "LibExit");
  resolve(exports.ZavikLastError, "ZavikLastError");
  resolve(exports.ZavikTestActiveLanguage, "ZavikTestActiveLanguage");
  resolve(exports.ZavikTestDatabaseParams, "ZavikTestDatabaseParams");
  resolve(exports.ZavikTestLiveObjects, "ZavikTestLiveObjects");
  resolve(exports.ZavikTestReleaseLog, "ZavikTestReleaseLog");
  return exports;
}

// Returns false until loadLibrary has opened a file.
bool exportsSymbol(const char* name) { return g_handle && dlsym(g_handle, name) != nullptr; }

}  // namespace zavik::test
