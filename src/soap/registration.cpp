#include "soap/registration.h"

#include "soap/ApisulLog.h"
#include "soap/ApisulLogProd.h"
#include "soap/InvoiceCareServices1.h"
#include "soap/U_AverbacaoSeguroATM.h"
#include "soap/U_RoterizacaoVisilogWS.h"
#include "soap/WSCTe.h"
#include "soap/WSCargas.h"
#include "soap/WSIntegracaoRavex.h"
#include "soap/WSIntegracaoSafeTrace.h"
#include "soap/WSMDFe.h"
#include "soap/WSNFe.h"
#include "soap/WS_CEP.h"
#include "soap/WS_MDE.h"
#include "soap/WS_PamCard.h"

namespace zavik::soap {

namespace {
struct Module {
  const char* name;
  void (*registerModule)();
};

// The order in which the modules register while the library loads.
constexpr Module modules[] = {
    {"WS_CEP", &WS_CEP::registerModule},
    {"WSIntegracaoRavex", &WSIntegracaoRavex::registerModule},
    {"WSIntegracaoSafeTrace", &WSIntegracaoSafeTrace::registerModule},
    {"WS_PamCard", &WS_PamCard::registerModule},
    {"InvoiceCareServices1", &InvoiceCareServices1::registerModule},
    {"WSCargas", &WSCargas::registerModule},
    {"WSNFe", &WSNFe::registerModule},
    {"WSCTe", &WSCTe::registerModule},
    {"WSMDFe", &WSMDFe::registerModule},
    {"U_RoterizacaoVisilogWS", &U_RoterizacaoVisilogWS::registerModule},
    {"ApisulLogProd", &ApisulLogProd::registerModule},
    {"U_AverbacaoSeguroATM", &U_AverbacaoSeguroATM::registerModule},
    {"WS_MDE", &WS_MDE::registerModule},
    {"ApisulLog", &ApisulLog::registerModule},
};

// Static registration: whoever links this file (the library does, through registerProxies)
// has the proxies registered before its own start-up code runs.
[[maybe_unused]] const bool registeredAtLoad = (registerProxies(), true);
}  // namespace

void registerProxies() {
  for (const Module& module : modules) module.registerModule();
}

QStringList moduleNames() {
  QStringList names;
  for (const Module& module : modules) names.append(QLatin1String(module.name));
  return names;
}

}  // namespace zavik::soap
