// A trip request of 1 000 points (each with loads, documents and coordinates) written as the
// InsereSMP request, and the same trip read back as the BuscaSMP answer: time and the parse's
// peak memory, side by side with zeep doing the same on the same WSDL.
// Run: build-<dir>/tests/soap/bench_soap [--benchmark_filter=...]
// The comparison table comes first (best of 10 rounds each, processor time), then
// google-benchmark's own runs.
#include "soap_test_support.h"

#include "platform/soap/json_values.h"
#include "platform/soap/wsdl_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <ctime>
#include <cstdio>
#include <string>

// Heap accounting for the parse's peak: every allocation of the process (Qt's included) goes
// through these, so the peak is the parse's own bytes, not pages the allocator happened to reuse.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<long> heapNow{0}, heapPeak{0};
void account(long delta) {
  const long now = heapNow.fetch_add(delta, std::memory_order_relaxed) + delta;
  long peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
long usable(void* p) { return p ? long(malloc_usable_size(p)) : 0; }
}  // namespace

extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  account(usable(p));
  return p;
}
void* calloc(size_t count, size_t n) {
  void* p = __libc_calloc(count, n);
  account(usable(p));
  return p;
}
void* realloc(void* old, size_t n) {
  const long before = usable(old);
  void* p = __libc_realloc(old, n);
  if (p || n == 0) account(usable(p) - before);
  return p;
}
void free(void* p) {
  account(-usable(p));
  __libc_free(p);
}
void* memalign(size_t alignment, size_t n) {
  void* p = __libc_memalign(alignment, n);
  account(usable(p));
  return p;
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
  *out = memalign(alignment, n);
  return *out ? 0 : 12;  // ENOMEM
}
}

namespace {

using namespace zavik;
using namespace zavik::soap_runtime;

constexpr int kPoints = 1000;
constexpr int kRounds = 10;

QJsonObject trip() {
  QJsonArray points;
  for (int i = 0; i < kPoints; ++i) {
    QJsonArray loads, documents, coordinates;
    for (int j = 0; j < 2; ++j) {
      loads.append(QJsonObject{{"CNPJRemetente", "12345678000195"}, {"IdTipoCarga", 3 + j}, {"Projeto", "Projeto Sul"},
                               {"TipoCarga", "Eletrônicos"}, {"ValorCarga", QStringLiteral("%1.50").arg(1000 + i)}});
      documents.append(QJsonObject{{"Documento", QStringLiteral("NF-e %1/%2").arg(i).arg(j)}, {"IdTipoDocumentoSMP", 1},
                                   {"Valor", QStringLiteral("%1.25").arg(500 + i)}});
      coordinates.append(QJsonObject{{"Latitude", -29.5 - i / 1000.0}, {"Longitude", -51.25 + j / 100.0}});
    }
    points.append(QJsonObject{{"Apelido", QStringLiteral("Ponto %1").arg(i)},
                              {"CEP", "95700000"},
                              {"CNPJ", "12345678000195"},
                              {"Cargas", loads},
                              {"Cidade", "Bento Gonçalves"},
                              {"CodigoIBGECidade", 4302105},
                              {"Coordenadas", coordinates},
                              {"Documentos", documents},
                              {"Endereco", "Rua Marechal Deodoro, 1000"},
                              {"Estado", "RS"},
                              {"IdTipoPontoSMP", 2},
                              {"JanelaInicial", "2026-12-15T08:00:00-03:00"},
                              {"JanelaFinal", "2026-12-15T18:00:00-03:00"},
                              {"PrevisaoChegada", "2026-12-15T12:30:00-03:00"},
                              {"Raio", 500},
                              {"TempoPermanencia", 45}});
  }
  QJsonObject driver{{"Ativo", true}, {"IdTipoDocumento", 1}, {"Nome", "João"}, {"NumeroDocumento", "12345678909"},
                     {"Sobrenome", "da Silva"}};
  QJsonObject vehicle{{"Placa", "ABC1D23"}, {"Renavam", "00123456789"}, {"Autonomo", false},
                      {"Rastreadores", QJsonArray{QJsonObject{{"Numero", "R-1"}, {"IdTipoComunicacao", 1}}}}};
  return QJsonObject{{"AnoSMP", 2026},
                     {"CNPJEmbarcador", "12345678000195"},
                     {"DataInicioViagem", "2026-12-15T07:00:00-03:00"},
                     {"DocumentoControle", "DC-1"},
                     {"IdTipoOperacao", 1},
                     {"Motoristas", QJsonArray{driver}},
                     {"NumeroSMP", 123},
                     {"Pontos", points},
                     {"Veiculos", QJsonArray{vehicle}}};
}

struct Fixture {
  Fixture() {
    test::registerAll();
    iface = &test::interfaceOf(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"));
    insert = &test::methodOf(*iface, QStringLiteral("InsereSMP"));
    search = &test::methodOf(*iface, QStringLiteral("BuscaSMP"));
    request = QJsonObject{{"token", 5}, {"smp", trip()}};
    values = requestFromJson(*insert->desc, request);
    for (const Value& value : values) views.push_back(view(value));
    requestXml = writeRequest(*iface, *insert, views, test::testNamespaces());
    // The answer carries the same trip: the request's smp content under BuscaSMPResult/SMP.
    const QByteArray open = "<smp xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\">";
    const qsizetype from = requestXml.indexOf(open) + open.size();
    const QByteArray content = requestXml.mid(from, requestXml.indexOf("</smp>") - from);
    responseXml = QByteArray(
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                      "<s:Body><BuscaSMPResponse xmlns=\"http://tempuri.org/\"><BuscaSMPResult xmlns=\""
                      "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno\">"
                      "<TransacaoOk xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\">true</TransacaoOk>"
                      "<r:SMP xmlns:r=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno\" "
                      "xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\">") +
                  content + QByteArray("</r:SMP></BuscaSMPResult></BuscaSMPResponse></s:Body></s:Envelope>");
  }
  const InterfaceRegistration* iface;
  const MethodRegistration* insert;
  const MethodRegistration* search;
  QJsonObject request;
  std::vector<Value> values;
  std::vector<ValueView> views;
  QByteArray requestXml, responseXml;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

ParseLimits limits() {
  ParseLimits l;
  l.maxBytes = 512 * 1024 * 1024;
  return l;
}

std::size_t pointsOf(const CallResult& result) {
  const auto& object = std::get<std::unique_ptr<Remotable>>(result.result);
  const auto& smp = std::get<std::unique_ptr<Remotable>>(object->value(std::size_t(object->fieldIndex(QStringLiteral("SMP")))));
  return std::get<ObjectList>(smp->value(std::size_t(smp->fieldIndex(QStringLiteral("Pontos"))))).size();
}

// Processor time of this process: on a machine shared with builds, wall time says more about
// the neighbours than about the code (zeep's side measures the same way).
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

template <typename F>
double best(F&& run) {
  double fastest = 1e30;
  for (int i = 0; i < kRounds; ++i) {
    const double start = cpuSeconds();
    run();
    fastest = std::min(fastest, cpuSeconds() - start);
  }
  return fastest;
}

void compareWithZeep() {
  Fixture& f = fixture();
  const double write = best([&] { benchmark::DoNotOptimize(writeRequest(*f.iface, *f.insert, f.views, test::testNamespaces())); });
  const double read = best([&] {
    CallResult result = readResponse(*f.iface, *f.search, f.responseXml, test::testNamespaces(), limits());
    benchmark::DoNotOptimize(result);
  });
  // The parse's own peak: the high-water mark is reset, then one parse is kept alive.
  std::size_t points = 0;
  long peak = 0;
  {
    const long before = heapNow.load();
    heapPeak.store(before);
    CallResult result = readResponse(*f.iface, *f.search, f.responseXml, test::testNamespaces(), limits());
    peak = heapPeak.load() - before;
    points = pointsOf(result);
  }

  QTemporaryDir dir;
  const QString wsdl = dir.filePath(QStringLiteral("ISMP.wsdl")), request = dir.filePath(QStringLiteral("request.json")),
                response = dir.filePath(QStringLiteral("response.xml"));
  for (const auto& [path, bytes] : {std::pair{wsdl, writeWsdl(*f.iface, test::testNamespaces(), QStringLiteral("http://127.0.0.1/"))},
                                    std::pair{request, QJsonDocument(f.request).toJson(QJsonDocument::Compact)},
                                    std::pair{response, f.responseXml}}) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  QProcess zeep;
  zeep.start(QStringLiteral("/usr/bin/python3"), {test::testSourceDir() + QStringLiteral("/bench_soap_zeep.py"), wsdl, request,
                                                  response, QString::number(kRounds)});
  zeep.waitForFinished(-1);
  const QJsonObject z = QJsonDocument::fromJson(zeep.readAllStandardOutput()).object();
  if (z.isEmpty()) std::fprintf(stderr, "zeep failed: %s\n", zeep.readAllStandardError().constData());

  std::printf("InsereSMP request: %lld bytes; BuscaSMP response: %lld bytes; %d points (%zu read back)\n",
              qlonglong(f.requestXml.size()), qlonglong(f.responseXml.size()), kPoints, points);
  std::printf("%-28s %12s %12s %8s\n", "best of 10, CPU time", "zavik", "zeep", "ratio");
  const double zw = z.value(QStringLiteral("write_seconds")).toDouble(), zr = z.value(QStringLiteral("read_seconds")).toDouble();
  std::printf("%-28s %10.2fms %10.2fms %7.1fx\n", "serialise request", write * 1e3, zw * 1e3, zw / write);
  std::printf("%-28s %10.2fms %10.2fms %7.1fx\n", "parse response", read * 1e3, zr * 1e3, zr / read);
  const double zp = z.value(QStringLiteral("read_peak_bytes")).toDouble();
  std::printf("%-28s %10.1fMB %10.1fMB   (zavik: heap bytes; zeep: resident set)\n", "parse peak memory",
              peak / 1048576.0, zp / 1048576.0);
  std::printf("%-28s %11.2fx %11.2fx\n", "  per response byte", double(peak) / double(f.responseXml.size()),
              zp / double(f.responseXml.size()));
  std::printf("zeep read %d points; its request: %d bytes\n\n", z.value(QStringLiteral("points_read")).toInt(),
              z.value(QStringLiteral("request_bytes")).toInt());
  std::fflush(stdout);
}

void BM_SerialiseInsereSMP(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(writeRequest(*f.iface, *f.insert, f.views, test::testNamespaces()));
  state.SetBytesProcessed(state.iterations() * f.requestXml.size());
}
BENCHMARK(BM_SerialiseInsereSMP)->Unit(benchmark::kMillisecond);

void BM_ParseBuscaSMP(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    CallResult result = readResponse(*f.iface, *f.search, f.responseXml, test::testNamespaces(), limits());
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * f.responseXml.size());
}
BENCHMARK(BM_ParseBuscaSMP)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  compareWithZeep();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
