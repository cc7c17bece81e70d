#pragma once
// The WSDL 1.1 description of a registered interface, as its registrations describe it, with
// the namespace settings resolved and the given endpoint address in its service element.
#include "platform/soap/registry.h"

#include <QByteArray>

namespace zavik::soap_runtime {

QByteArray writeWsdl(const InterfaceRegistration& iface, const NamespaceSettings& settings, const QString& address);

}  // namespace zavik::soap_runtime
