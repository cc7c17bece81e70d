// bench_pix: BR Code built and checked; a charge created against the local PSP over mutual
// TLS, cold (new client: handshake and token) and warm (same client, connection reused).
//
//   ninja -C build-pix bench_pix && build-pix/tests/pix/bench_pix
#include "pix/br_code.h"
#include "pix/pix_cd.h"

#include "support/local_psp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zavik::pix;
using zavik::test::LocalPsp;
using zavik::test::PspCertificates;

// Builds a dynamic code and reads it back on every iteration. A bad CRC marks the benchmark as
// failed, but the loop goes on.
void BM_BrCodeBuildAndCheck(benchmark::State& state) {
  const BrCodeMerchant merchant{"Metalurgica Zavik", "Sao Bento do Sul", "89201000", 0};
  for (auto _ : state) {
    const QString code = buildDynamicBrCode(merchant, QStringLiteral("127.0.0.1/qr/v2/cob/8b3da2f39a4140d1a91abd93113bd441"), 1234.57);
    const BrCodeReading reading = readBrCode(code);
    if (!reading.crcOk) state.SkipWithError("CRC");
    benchmark::DoNotOptimize(reading);
  }
}
BENCHMARK(BM_BrCodeBuildAndCheck);

// One local server serves all the benchmarks and is started on first use.
LocalPsp& psp() {
  static LocalPsp server;
  return server;
}

void configure(TPixCDLoc& pix, TPixCDPSPItau& itau) {
  const PspCertificates& c = PspCertificates::get();
  ItauAddresses& a = itauAddresses();
  // Both production hosts point to the local server, and its CA file lets the client trust it. The
  // production environment set below selects these addresses.
  a.productionApiHost = a.productionTokenHost = psp().url();
  a.caFile = c.caPem;
  pix.SetPSP(&itau);
  pix.Ambiente = ambProducao;
  pix.Recebedor.SetNome(QStringLiteral("Zavik"));
  pix.Recebedor.SetCidade(QStringLiteral("Joinville"));
  itau.SetChavePIX(QString::fromLatin1(LocalPsp::pixKey));
  itau.SetClientID(QString::fromLatin1(LocalPsp::clientId));
  itau.SetClientSecret(QString::fromLatin1(LocalPsp::clientSecret));
  // The client certificate and key for the mutual TLS handshake.
  itau.SetArquivoCertificado(c.clientCert);
  itau.SetArquivoChavePrivada(c.clientKey);
  itau.epCob.CobSolicitada = {{"calendario", QJsonObject{{"expiracao", 3600}}},
                              {"valor", QJsonObject{{"original", "10.00"}}},
                              {"chave", LocalPsp::pixKey}};
}

void BM_ChargeCold(benchmark::State& state) {
  for (auto _ : state) {
    // New objects are made on each iteration, so every charge pays for a fresh handshake and
    // token.
    TPixCDLoc pix;
    TPixCDPSPItau itau;
    configure(pix, itau);
    if (!itau.epCob.CriarCobrancaImediata(CriarTxId())) state.SkipWithError("charge refused");
  }
}
BENCHMARK(BM_ChargeCold)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ChargeWarm(benchmark::State& state) {
  TPixCDLoc pix;
  TPixCDPSPItau itau;
  configure(pix, itau);
  itau.epCob.CriarCobrancaImediata(CriarTxId());  // handshake and token outside the loop
  for (auto _ : state) {
    // Each timed charge reuses the connection and token from the call made before the loop.
    if (!itau.epCob.CriarCobrancaImediata(CriarTxId())) state.SkipWithError("charge refused");
  }
}
BENCHMARK(BM_ChargeWarm)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
