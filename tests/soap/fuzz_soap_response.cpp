// libFuzzer target: the response reader on arbitrary bytes, for a document/literal operation
// with nested objects, enumerations and arrays, and for an RPC/encoded one with references.
// Any input must end in a result or a SoapError, never a crash, a leak or a hang.
//   fuzz_soap_response -max_total_time=600 -dict=tests/soap/fuzz_soap.dict CORPUS_DIR
#include "platform/soap/message.h"
#include "platform/soap/soap_error.h"
#include "soap/ApisulLog.h"
#include "soap/SoapTestService.h"
#include "soap/registration.h"

#include <cstddef>
#include <cstdint>

using namespace zavik;
using namespace zavik::soap_runtime;

namespace {
struct Target {
  const InterfaceRegistration* iface;
  const MethodRegistration* method;
};

Target target(const char* iface, const char* module, const char* operation) {
  const InterfaceRegistration* found = Registry::instance().findInterface(QLatin1String(iface), QLatin1String(module));
  return {found, found->method(QLatin1String(operation))};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (soap::registerProxies(), soap::SoapTestService::registerModule(), true);
  (void)registered;
  static const Target targets[] = {
      target("ISMP", "ApisulLog", "BuscaSMP"),
      target("ITestDoc", "SoapTestService", "Consultar"),
      target("ITestRpc", "SoapTestService", "Listar"),
      target("ISDMCep", "WS_CEP", "AS_GetRecords"),
  };
  static const NamespaceSettings settings = {{QStringLiteral("SVC"), QStringLiteral("http://tempuri.org/")}};
  if (size < 1) return 0;
  const Target& chosen = targets[data[0] % std::size(targets)];
  const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  ParseLimits limits;
  limits.maxBytes = 64 * 1024;
  try {
    CallResult result = readResponse(*chosen.iface, *chosen.method, body, settings, limits);
    (void)result;
  } catch (const SoapError&) {
  }
  (void)maskCredentials(body);
  return 0;
}
