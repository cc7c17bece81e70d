/*
 * Loads the purchasing library by trying the candidate paths with dlopen in order, then looks up
 * its four exports by name. The function pointers are set only in the constructor, and it throws
 * if any is missing, so every wrapper below can call its pointer directly. Each wrapper turns a
 * non-zero result into a HostError that carries the library's own ZavikLastError text.
 */
#include "host/plugin.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace zavik::host {

namespace {

template <typename F>
void resolve(void* handle, F& function, const char* name, const QString& path) {
  // dlsym returns null for a name the object does not export. The check then names both the path
  // and the missing export.
  function = reinterpret_cast<F>(dlsym(handle, name));
  if (!function) throw HostError{QStringLiteral("%1 is not the purchasing library: it has no export %2").arg(path, QLatin1String(name))};
}

}  // namespace

Plugin::Plugin(const QStringList& candidates) {
  QStringList reasons;
  for (const QString& candidate : candidates) {
    // With several candidates, paths that do not exist are skipped quietly. A single candidate (an
    // explicit --library or ZAVIK_LIBRARY) is always tried, so dlopen's own reason gets reported.
    if (candidates.size() > 1 && !QFileInfo::exists(candidate)) continue;
    handle_ = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) {
      path_ = candidate;
      break;
    }
    reasons << QString::fromLocal8Bit(dlerror());
  }
  if (!handle_) {
    // Reasons stay empty only when every candidate was skipped as missing, so the message then
    // lists where the library was looked for.
    if (reasons.isEmpty()) reasons << QStringLiteral("not found in %1").arg(candidates.join(QStringLiteral(", ")));
    throw HostError{QStringLiteral("cannot load the purchasing library: %1").arg(reasons.join(QStringLiteral("; ")))};
  }
  resolve(handle_, ex_F_SolicitacaoCompraLote_, "Ex_F_SolicitacaoCompraLote", path_);
  resolve(handle_, dbSync_, "DBSync", path_);
  resolve(handle_, libExit_, "LibExit", path_);
  resolve(handle_, lastError_, "ZavikLastError", path_);
}

Plugin::~Plugin() = default;

void Plugin::check(int result, const char* what) {
  if (result == 0) return;
  // Called only after a failure, since the library clears its text at the start of each export.
  const char* text = lastError_();
  throw HostError{QStringLiteral("%1 failed: %2").arg(QLatin1String(what), QString::fromUtf8(text && *text ? text : "no reason given"))};
}

void Plugin::DBSync(ZavikConnection& connection) { check(dbSync_(nullptr, &connection, nullptr), "DBSync"); }

void Plugin::Ex_F_SolicitacaoCompraLote(bool modal) {
  check(ex_F_SolicitacaoCompraLote_(nullptr, modal ? 1 : 0), "Ex_F_SolicitacaoCompraLote");
}

void Plugin::LibExit() { check(libExit_(), "LibExit"); }

}  // namespace zavik::host
