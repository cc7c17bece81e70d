#pragma once
// Registration of the proxy modules with the SOAP runtime.
#include <QStringList>

namespace zavik::soap {

// Registers every proxy module, in module order. Safe to call more than once: each module's
// own counter lets only its first initialisation register. Also run while the library loads.
void registerProxies();

// The modules in registration order.
QStringList moduleNames();

}  // namespace zavik::soap
