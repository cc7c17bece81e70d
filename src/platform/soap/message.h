#pragma once
// Building a request and reading a response, from the registrations alone. Binding (which
// adds the transport) calls these; tests and the fuzz target call them directly.
#include "platform/soap/registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/value.h"
#include "platform/soap/xml_tree.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

namespace zavik::soap_runtime {

// One value per parameter sent (in and in-out, in parameter order).
using Arguments = std::span<const ValueView>;

struct CallResult {
  Value result;                                  // monostate when the operation returns nothing
  std::vector<std::pair<QString, Value>> outputs;  // out and in-out parameters, in order

  // The output parameter of that name; throws SoapError (usage) when there is none.
  Value& output(const QString& name);
};

// The whole envelope, encoded as the interface's WSDL encoding says (UTF-8 when none).
QByteArray writeRequest(const InterfaceRegistration& iface, const MethodRegistration& method,
                        Arguments arguments, const NamespaceSettings& settings);

// The SOAPAction header's value (without quotes): the pattern with the operation's name.
QString soapActionFor(const InterfaceRegistration& iface, const MethodRegistration& method,
                      const NamespaceSettings& settings);

// The response to this operation; a SOAP fault in it is thrown as SoapError (fault).
CallResult readResponse(const InterfaceRegistration& iface, const MethodRegistration& method,
                        const QByteArray& body, const NamespaceSettings& settings,
                        const ParseLimits& limits = {});

// Reads a SOAP fault if the body holds one (throws it); returns quietly otherwise. Used for
// error statuses, where a readable fault is better than the bare status.
void throwFaultIfAny(const QByteArray& body, const ParseLimits& limits, int httpStatus);

// A copy of a message for a log: the content of credential elements (passwords, tokens,
// authentication hashes) replaced by "***". Not for parsing: it never fails.
QString maskCredentials(const QByteArray& message);
// Whether an element or parameter of this name carries a credential.
bool isCredentialName(const QString& name);

}  // namespace zavik::soap_runtime
