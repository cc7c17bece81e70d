// A trip request of 1 000 points (each with loads, documents and coordinates) written as the
// InsereSMP request, and the same trip read back as the BuscaSMP answer: time and the parse's
// peak memory, side by side with zeep (and gSOAP) doing the same on the same WSDL.
// Run: build-<dir>/tests/soap/bench_soap [--benchmark_filter=...]
// The comparison table comes first (best of 10 rounds each, processor time), then
// google-benchmark's own runs. gSOAP's column is there when Debian's gsoap was installed at
// configure time (bench_soap_gsoap, generated from the same WSDL).
#include "bench_heap.h"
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

#include <ctime>
#include <cstdio>
#include <string>

namespace {

using namespace zavik;
using namespace zavik::soap_runtime;

// Points in the trip, and timing rounds per measurement.
constexpr int kPoints = 1000;
constexpr int kRounds = 10;

// Each point gets two loads, two documents and two coordinates, with values that vary by index so
// the points differ from one another.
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

// Built once. It registers everything, looks up the interface and both methods, converts the JSON
// request into Values, takes a view of each and writes the request XML from those views.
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
    // The content runs from the end of this exact opening tag up to the first "</smp>", so it
    // depends on the writer producing that tag byte for byte.
    const qsizetype from = requestXml.indexOf(open) + open.size();
    const QByteArray content = requestXml.mid(from, requestXml.indexOf("</smp>") - from);
    // Wraps the cut-out content in a BuscaSMP answer. The SMP element declares the request's
    // default namespace again, so the children keep the namespace they had in the request.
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

// A function-local static built on first use, after main has created the QCoreApplication, and
// shared by the table and both benchmarks.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// Raises the byte limit to 512 MiB; every other limit keeps its default.
ParseLimits limits() {
  ParseLimits l;
  l.maxBytes = 512 * 1024 * 1024;
  return l;
}

// Walks the result, then SMP, then Pontos. std::get throws std::bad_variant_access if the result
// does not have that shape.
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

// Keeps the fastest of kRounds runs in processor seconds.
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
  long peak = 0, kept = 0;
  {
    // The window covers only the parse. The peak and the bytes still in use are read while the
    // result is alive, so the bytes in use are what the result objects hold. Counting stops before
    // pointsOf walks the result and before the result is freed.
    test::beginHeapCount();
    CallResult result = readResponse(*f.iface, *f.search, f.responseXml, test::testNamespaces(), limits());
    peak = test::heapPeak();
    kept = test::heapInUse();
    test::endHeapCount();
    points = pointsOf(result);
  }

  // The peers read these files; they go away with the directory.
  QTemporaryDir dir;
  const QString wsdl = dir.filePath(QStringLiteral("ISMP.wsdl")), request = dir.filePath(QStringLiteral("request.json")),
                requestXml = dir.filePath(QStringLiteral("request.xml")), response = dir.filePath(QStringLiteral("response.xml"));
  for (const auto& [path, bytes] : {std::pair{wsdl, writeWsdl(*f.iface, test::testNamespaces(), QStringLiteral("http://127.0.0.1/"))},
                                    std::pair{request, QJsonDocument(f.request).toJson(QJsonDocument::Compact)},
                                    std::pair{requestXml, f.requestXml}, std::pair{response, f.responseXml}}) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  // Runs a peer to completion with no timeout and reads one JSON object from its standard output.
  // An empty object means it failed, and its stderr is printed.
  const auto peer = [&](const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    const QJsonObject answer = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    if (answer.isEmpty()) std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
    return answer;
  };
  const QJsonObject z = peer(QStringLiteral("/usr/bin/python3"), {test::testSourceDir() + QStringLiteral("/bench_soap_zeep.py"), wsdl,
                                                                 request, response, QString::number(kRounds)});
#ifdef ZAVIK_SOAP_GSOAP_BENCH
  const QJsonObject g = peer(QStringLiteral(ZAVIK_SOAP_GSOAP_BENCH), {requestXml, response, QString::number(kRounds)});
#else
  // An empty object prints "-" in the gSOAP column, and any key read from it gives 0.
  const QJsonObject g;  // Debian's gsoap was not installed when this was configured
#endif
  const auto seconds = [](const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toDouble(); };

  std::printf("InsereSMP request: %lld bytes; BuscaSMP response: %lld bytes; %d points (%zu read back)\n",
              qlonglong(f.requestXml.size()), qlonglong(f.responseXml.size()), kPoints, points);
  std::printf("%-28s %10s %10s %7s %10s %7s\n", "best of 10, CPU time", "zavik", "zeep", "ratio", "gSOAP", "ratio");
  // Prints our time, zeep's and the ratio zeep/ours, so a number above 1 means ours is faster: 2
  // ms against 10 ms shows 5.0x.
  const auto row = [&](const char* what, double ours, const char* key) {
    const double zeep = seconds(z, key), gsoap = seconds(g, key);
    std::printf("%-28s %8.2fms %8.2fms %6.1fx", what, ours * 1e3, zeep * 1e3, zeep / ours);
    if (g.isEmpty())
      std::printf(" %10s\n", "-");
    else
      std::printf(" %8.2fms %6.2fx\n", gsoap * 1e3, gsoap / ours);
  };
  row("serialise request", write, "write_seconds");
  row("parse response", read, "read_seconds");
  const double size = double(f.responseXml.size());
  // The same lookup serves for byte counts, since it only reads a double under a key.
  const double zp = seconds(z, "read_peak_bytes"), gp = seconds(g, "read_peak_bytes");
  std::printf("%-28s %8.1fMB %8.1fMB %7s %8.1fMB   (heap bytes; zeep: resident set)\n", "parse peak memory", peak / 1048576.0,
              zp / 1048576.0, "", gp / 1048576.0);
  // Each peak divided by the response size: a 20 MB peak on a 4 MB response prints 5.00x.
  std::printf("%-28s %9.2fx %9.2fx %7s %9.2fx\n", "  per response byte", peak / size, zp / size, "", gp / size);
  std::printf("%-28s %8.1fMB %9.2fx   (the result objects alone; per response byte)\n", "  of which the result",
              kept / 1048576.0, kept / size);
  std::printf("points read: zeep %d, gSOAP %d; requests written: zeep %d bytes, gSOAP %d bytes\n\n",
              z.value(QStringLiteral("points_read")).toInt(), g.value(QStringLiteral("points_read")).toInt(),
              z.value(QStringLiteral("request_bytes")).toInt(), g.value(QStringLiteral("request_bytes")).toInt());
  std::fflush(stdout);
}

void BM_SerialiseInsereSMP(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(writeRequest(*f.iface, *f.insert, f.views, test::testNamespaces()));
  // Every iteration counts the size of the request built in the Fixture.
  state.SetBytesProcessed(state.iterations() * f.requestXml.size());
}
BENCHMARK(BM_SerialiseInsereSMP)->Unit(benchmark::kMillisecond);

void BM_ParseBuscaSMP(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    CallResult result = readResponse(*f.iface, *f.search, f.responseXml, test::testNamespaces(), limits());
    benchmark::DoNotOptimize(result);
  }
  // Every iteration counts the full response size.
  state.SetBytesProcessed(state.iterations() * f.responseXml.size());
}
BENCHMARK(BM_ParseBuscaSMP)->Unit(benchmark::kMillisecond);

}  // namespace

// The QCoreApplication comes first, for the Qt file and process work. The comparison table runs
// before benchmark::Initialize reads the arguments, so --benchmark_filter narrows only
// google-benchmark's runs, not the table.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  compareWithZeep();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
