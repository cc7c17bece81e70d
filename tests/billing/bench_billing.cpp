// How long a slip takes to become a PDF, how large the file is, and a batch of 1000 slips in
// one file. Run: build-billing/tests/billing/bench_billing (QT_QPA_PLATFORM=offscreen is set
// by the program itself).
#include "billing/titulo.h"

#include "billing_fixture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zavik::billing;

namespace {

TgbTitulo slip(int number) {
  TgbTitulo t = testing::bradescoTitle();
  t.EmissaoQrCode.Gerar = 1;
  t.QrCodePIX.QrCode = testing::staticBrCode();
  t.ImprimeComprovanteEntrega = aSim;
  t.ImprimeFichaRegistro = tSim;
  t.NossoNumero = QString::number(number);
  t.NumeroDocumento = QStringLiteral("NF %1").arg(number);
  return t;
}

// One slip with its QR code and bar code, through the whole path: layout built, filled,
// laid out and written.
void OneSlipPdf(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("slip.pdf"));
  const TgbTitulo t = slip(789);
  for (auto _ : state) t.GravarPDF(path);
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(OneSlipPdf)->Unit(benchmark::kMillisecond);

void ThousandSlipsInOnePdf(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lote.pdf"));
  std::vector<TgbTitulo> titles;
  for (int i = 1; i <= 1000; ++i) titles.push_back(slip(i));
  std::vector<const TgbTitulo*> pointers;
  for (const TgbTitulo& t : titles) pointers.push_back(&t);
  for (auto _ : state) GravarPDF(pointers, path);
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  state.counters["bytes_per_slip"] = static_cast<double>(QFileInfo(path).size()) / 1000;
}
BENCHMARK(ThousandSlipsInOnePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
