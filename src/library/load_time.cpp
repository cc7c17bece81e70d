// What the library does while the host loads it, before any export is called: the SOAP proxy
// modules register with the SOAP runtime and the slip registration API's mapping tables are
// built; unloading frees the tables. Only data is made here (no widget, no QApplication), so
// running inside the dynamic loader is safe.
#include "billing/de_dados_para_json.h"
#include "soap/registration.h"

namespace zavik::library {
namespace {

struct LoadTime {
  LoadTime() {
    soap::registerProxies();
    billing::InicializarDeDadosParaJSON();
  }
  ~LoadTime() { billing::FinalizarDeDadosParaJSON(); }
  LoadTime(const LoadTime&) = delete;
  LoadTime& operator=(const LoadTime&) = delete;
};

const LoadTime loadTime;

}  // namespace
}  // namespace zavik::library
