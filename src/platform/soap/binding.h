#pragma once
// A registered interface bound to an endpoint. There is no built-in address: whoever binds
// a proxy supplies it, with the values of the namespace settings the interface uses.
//
//   soap_runtime::BindingOptions options;
//   options.address = "https://monitor.example/SMP.svc";
//   options.namespaces = {{"SVC", "http://tempuri.org/"}};
//   ApisulLog::ISMP smp(options);
//   auto result = smp.BuscaSMP(token, &busca);   // a RetornoBuscaSMP2 the caller owns
//
// Every failure (fault, transport, unreadable answer) is a SoapError.
#include "platform/http/http_client.h"
#include "platform/soap/message.h"
#include "platform/soap/registry.h"

#include <functional>
#include <memory>

namespace zavik::soap_runtime {

struct BindingOptions {
  QString address;
  NamespaceSettings namespaces;
  // Time-outs, TLS (peer verification on by default, CA file, client certificate) and the
  // proxy (taken from the environment by default).
  http::ClientSettings http;
  ParseLimits limits;
  // Receives each request and response with credentials masked, for a detailed log.
  std::function<void(const QString& line)> trace;
};

class Binding {
 public:
  Binding(const InterfaceRegistration& iface, BindingOptions options);
  // The interface registered under that name (in that module when given).
  Binding(const QString& interfaceName, BindingOptions options, const QString& module = {});
  ~Binding();
  Binding(Binding&&) noexcept;
  Binding& operator=(Binding&&) noexcept;

  const InterfaceRegistration& registration() const { return *iface_; }
  const BindingOptions& options() const { return options_; }

  // Sends the operation's request with these values (in and in-out parameters, in order)
  // and reads its response.
  CallResult call(const QString& operation, Arguments arguments);

 private:
  const InterfaceRegistration* iface_;
  BindingOptions options_;
  std::unique_ptr<http::HttpClient> client_;
};

}  // namespace zavik::soap_runtime
