#pragma once
// The purchasing library as the host finds it: a shared object opened with dlopen, its
// contract (include/zavik/host.h) looked up by name.
#include "host/host_session.h"

#include "zavik/host.h"

#include <QString>
#include <QStringList>

namespace zavik::host {

class Plugin {
 public:
  // Opens the first of `candidates` that exists (an explicit path is the only candidate).
  // Throws HostError with the loader's reason when none opens or an export is missing.
  explicit Plugin(const QStringList& candidates);
  ~Plugin();  // the library stays loaded: Qt objects it made may outlive this object
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  const QString& path() const { return path_; }

  // Each throws HostError with ZavikLastError's text when the export reports a failure.
  void DBSync(ZavikConnection& connection);
  void Ex_F_SolicitacaoCompraLote(bool modal);
  void LibExit();

 private:
  void check(int result, const char* what);

  QString path_;
  void* handle_ = nullptr;
  int (*ex_F_SolicitacaoCompraLote_)(void*, uint8_t) = nullptr;
  int (*dbSync_)(void*, void*, void*) = nullptr;
  int (*libExit_)() = nullptr;
  const char* (*lastError_)() = nullptr;
};

}  // namespace zavik::host
