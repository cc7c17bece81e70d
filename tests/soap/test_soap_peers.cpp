// Real peers: zeep, an independent SOAP stack, builds the same requests from the WSDL our
// registrations describe; a loopback server validates what the proxies send against that
// WSDL and answers; the transport's failures (faults, time-outs, refused connections, wrong
// certificates) reach the caller as the runtime's error.
#include "soap_test_support.h"

#include "platform/soap/binding.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/wsdl_writer.h"
#include "soap/ApisulLog.h"
#include "soap/ApisulLogProd.h"
#include "soap/InvoiceCareServices1.h"
#include "soap/U_RoterizacaoVisilogWS.h"
#include "soap/WSCTe.h"
#include "soap/WSCargas.h"
#include "soap/WS_CEP.h"
#include "soap/WS_PamCard.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zavik::test {
namespace {

using namespace soap_runtime;
namespace A = soap::ApisulLog;

// One request built by us and by zeep from the same values.
struct ZeepCase {
  // Label that gtest prints on a mismatch; the comparison script sends it back under the "name"
  // key, so each result line can be traced to its case.
  const char* name;
  // Interface registration to build against. Together with module it selects the registration, and
  // cases are grouped on the pair so that one WSDL is written per group.
  const char* iface;
  // Empty for interfaces registered only once. ISMP has two registrations, "ApisulLog" and
  // "ApisulLogProd", and this field picks between them.
  const char* module;
  const char* operation;
  // Its keys are the operation's part names as zeep sees them in the WSDL. The test expects a
  // non-empty object, so a typo in one of these raw strings is reported instead of passing
  // silently.
  const char* zeepArgs;  // JSON, zeep's keyword arguments
  // Builds our envelope for the same values. It is called once per case while the JSON is
  // assembled, and its bytes are stored as UTF-8 text next to zeep's arguments.
  std::function<QByteArray()> ours;
};

// Shorthand for ISMP under the ApisulLog registration. The span views the initializer_list's own
// storage, which lives only until the full expression ends, so it is valid just for the duration
// of requestFor.
QByteArray ismp(const char* operation, std::initializer_list<ValueView> arguments) {
  return requestFor(QStringLiteral("ISMP"), QLatin1String(operation), std::span<const ValueView>(arguments.begin(), arguments.size()),
                    QStringLiteral("ApisulLog"));
}

// Returns a fresh vector on every call. The test calls it twice: once to build the cases and once
// to count how many results it must get back.
std::vector<ZeepCase> zeepCases() {
  return {
      {"cancel with year zero", "ISMP", "ApisulLog", "CancelaSMP",
       R"({"token": 7, "cancelaSMPModeloIntegracao": {"AnoSMP": 0, "NumeroSMP": 12}})",
       [] {
         // The year is set to 0 explicitly. zeep receives "AnoSMP": 0, so equality requires that a
         // zero we assigned is still written as an element.
         A::CancelaSMPModeloIntegracao2 cancela;
         cancela.setAnoSMP(0);
         cancela.setNumeroSMP(12);
         // The cast makes ValueView take the object alternative for the derived class, with token
         // 7 first as the operation's first part.
         return ismp("CancelaSMP", {qint32(7), static_cast<const Remotable*>(&cancela)});
       }},
      {"search by id only", "ISMP", "ApisulLog", "BuscaSMP", R"({"token": 7, "buscaSMPModeloIntegracao": {"IdSMP": 90000000001}})",
       [] {
         A::BuscaSMPModeloIntegracao2 busca;
         // 90000000001 does not fit in 32 bits, so this exercises the 64-bit IdSMP field. The LL
         // suffix keeps the literal wide.
         busca.setIdSMP(90000000001LL);
         return ismp("BuscaSMP", {qint32(7), static_cast<const Remotable*>(&busca)});
       }},
      {"summary list", "ISMP", "ApisulLogProd", "BuscaListaSMP", R"({"token": -1})",
       [] {
         // BuscaListaSMP takes only the token. This case uses the other registration,
         // ApisulLogProd, and a negative value to check signed rendering.
         const ValueView arguments[] = {qint32(-1)};
         return requestFor(QStringLiteral("ISMP"), QStringLiteral("BuscaListaSMP"), arguments, QStringLiteral("ApisulLogProd"));
       }},
      {"points with loads and coordinates", "ISMP", "ApisulLog", "InserePontoSMP",
       R"({"token": 1, "listPontoSMP": {"SMPPontoModeloIntegracao": [
            {"Apelido": "Origem", "Cargas": {"SMPPontoCargaModeloIntegracao": [{"IdTipoCarga": 3, "ValorCarga": {"decimal": "1500.50"}}]},
             "Coordenadas": {"Coordenada": [{"Latitude": -29.5, "Longitude": -51.25}]}, "IdTipoPontoSMP": 1},
            {"Apelido": "", "JanelaInicial": "2024-05-01T08:00:00-03:00"}]}, "idSMP": 9000000001})",
       [] {
         // The vectors own their elements until each one is moved into a setter. After the moves,
         // the points own their loads and coordinates.
         std::vector<std::unique_ptr<A::SMPPontoModeloIntegracao2>> pontos;
         pontos.push_back(std::make_unique<A::SMPPontoModeloIntegracao2>());
         pontos[0]->setApelido(QStringLiteral("Origem"));
         std::vector<std::unique_ptr<A::SMPPontoCargaModeloIntegracao2>> cargas;
         cargas.push_back(std::make_unique<A::SMPPontoCargaModeloIntegracao2>());
         cargas[0]->setIdTipoCarga(3);
         // The decimal travels as text, so "1500.50" keeps its trailing zero. Both sides must
         // render exactly that text.
         cargas[0]->setValorCarga(std::make_unique<DecimalHolder>(QStringLiteral("1500.50")));
         pontos[0]->setCargas(std::move(cargas));
         std::vector<std::unique_ptr<A::Coordenada2>> coordenadas;
         coordenadas.push_back(std::make_unique<A::Coordenada2>());
         coordenadas[0]->setLatitude(-29.5);
         coordenadas[0]->setLongitude(-51.25);
         pontos[0]->setCoordenadas(std::move(coordenadas));
         pontos[0]->setIdTipoPontoSMP(1);
         pontos.push_back(std::make_unique<A::SMPPontoModeloIntegracao2>());
         // An empty nickname is assigned on purpose. zeep receives "Apelido": "", so an assigned
         // empty string must still produce an element rather than being left out.
         pontos[1]->setApelido(QString());
         // The date-time stays as text, offset included, so nothing is converted to UTC before it
         // is written.
         pontos[1]->setJanelaInicial(std::make_unique<DateTimeHolder>(QStringLiteral("2024-05-01T08:00:00-03:00")));
         // borrowed yields non-owning pointers into pontos. pontos outlives items inside this
         // lambda, so the span passed below stays valid for the call.
         const auto items = borrowed(pontos);
         // Three parts in declaration order: the 32-bit token, the array of points, and the 64-bit
         // trip id.
         return ismp("InserePontoSMP", {qint32(1), std::span<const Remotable* const>(items), qint64(9000000001LL)});
       }},
      {"trip with vehicles, drivers and trackers", "ISMP", "ApisulLog", "InsereSMP",
       R"({"token": 2, "smp": {"AnoSMP": 2024, "CNPJEmbarcador": "12345678000199", "DataInicioViagem": "2024-05-01T08:00:00Z",
            "Motoristas": {"MotoristaModeloIntegracao": [{"Ativo": false, "Nome": "José", "Sobrenome": "da Silva"}]},
            "Rastreadores": {"RastreadorModeloIntegracao": [{"IdTipoComunicacao": 255, "Numero": "R-1"}]},
            "Veiculos": {"VeiculoModeloIntegracao": [{"Autonomo": true, "Placa": "ABC1D23",
               "Rastreadores": {"RastreadorModeloIntegracao": [{"EquipamentoMovel": false}]}}]}}})",
       [] {
         // A single trip carrying three kinds of nested arrays, one of which (a vehicle's
         // trackers) sits two levels down.
         A::SMPModeloIntegracao2 smp;
         smp.setAnoSMP(2024);
         smp.setCNPJEmbarcador(QStringLiteral("12345678000199"));
         smp.setDataInicioViagem(std::make_unique<DateTimeHolder>(QStringLiteral("2024-05-01T08:00:00Z")));
         std::vector<std::unique_ptr<A::MotoristaModeloIntegracao2>> motoristas;
         motoristas.push_back(std::make_unique<A::MotoristaModeloIntegracao2>());
         motoristas[0]->setAtivo(false);
         // A non-ASCII name checks that both sides encode the request text as UTF-8 the same way.
         motoristas[0]->setNome(QStringLiteral("José"));
         motoristas[0]->setSobrenome(QStringLiteral("da Silva"));
         smp.setMotoristas(std::move(motoristas));
         std::vector<std::unique_ptr<A::RastreadorModeloIntegracao2>> rastreadores;
         rastreadores.push_back(std::make_unique<A::RastreadorModeloIntegracao2>());
         // 255 is the top of an unsigned byte, which is the boundary this value probes.
         rastreadores[0]->setIdTipoComunicacao(255);
         rastreadores[0]->setNumero(QStringLiteral("R-1"));
         smp.setRastreadores(std::move(rastreadores));
         std::vector<std::unique_ptr<A::VeiculoModeloIntegracao2>> veiculos;
         veiculos.push_back(std::make_unique<A::VeiculoModeloIntegracao2>());
         veiculos[0]->setAutonomo(true);
         veiculos[0]->setPlaca(QStringLiteral("ABC1D23"));
         // The vehicle has its own tracker list, separate from the trip's trackers set above. Both
         // lists are rendered under the same item name.
         std::vector<std::unique_ptr<A::RastreadorModeloIntegracao2>> doVeiculo;
         doVeiculo.push_back(std::make_unique<A::RastreadorModeloIntegracao2>());
         doVeiculo[0]->setEquipamentoMovel(false);
         veiculos[0]->setRastreadores(std::move(doVeiculo));
         smp.setVeiculos(std::move(veiculos));
         return ismp("InsereSMP", {qint32(2), static_cast<const Remotable*>(&smp)});
       }},
      {"reschedule", "ISMP", "ApisulLog", "ReprogramaSMP",
       R"({"token": 3, "reprogramacaoModeloIntegracao": {"AnoSMP": 2024, "NumeroSMP": 5,
            "Pontos": {"SMPPontoReprogramacaoModeloIntegracao": [{"Apelido": "B", "Raio": 300, "StatusPonto": 2}]}}})",
       [] {
         A::ReprogramaSMPModeloIntegracao2 reprograma;
         reprograma.setAnoSMP(2024);
         reprograma.setNumeroSMP(5);
         std::vector<std::unique_ptr<A::SMPPontoReprogramacaoModeloIntegracao2>> pontos;
         pontos.push_back(std::make_unique<A::SMPPontoReprogramacaoModeloIntegracao2>());
         pontos[0]->setApelido(QStringLiteral("B"));
         pontos[0]->setRaio(300);
         pontos[0]->setStatusPonto(2);
         reprograma.setPontos(std::move(pontos));
         return ismp("ReprogramaSMP", {qint32(3), static_cast<const Remotable*>(&reprograma)});
       }},
      {"travel plan filters", "ISMP", "ApisulLog", "BuscaSMPPlanoViagem",
       R"({"token": 4, "buscaSMPPlanoViagem": {"BuscaSMPPlanoViagem": {"FiltroBuscaSMPPlanoViagem": [{"AnoSMP": 2024, "NumeroSMP": 1}, {"NumeroSMP": 2}]}}})",
       [] {
         // The filters sit two levels down: the wrapper object, then its array of
         // FiltroBuscaSMPPlanoViagem items.
         A::BuscaSMPPlanoViagemModeloIntegracao2 busca;
         std::vector<std::unique_ptr<A::FiltroBuscaSMPPlanoViagem2>> filtros;
         filtros.push_back(std::make_unique<A::FiltroBuscaSMPPlanoViagem2>());
         filtros[0]->setAnoSMP(2024);
         filtros[0]->setNumeroSMP(1);
         filtros.push_back(std::make_unique<A::FiltroBuscaSMPPlanoViagem2>());
         // The second filter sets only NumeroSMP. Its unassigned AnoSMP must come out the way zeep
         // renders a key it was not given.
         filtros[1]->setNumeroSMP(2);
         busca.setBuscaSMPPlanoViagem(std::move(filtros));
         return ismp("BuscaSMPPlanoViagem", {qint32(4), static_cast<const Remotable*>(&busca)});
       }},
      {"pre-trip request", "ISMP", "ApisulLog", "InserePreSMP",
       R"({"token": 5, "preSMP": {"Veiculos": {"PreSMPVeiculoModeloIntegracao": [{"Autonomo": false, "IdTipoFaturamento": 0}]}}})",
       [] {
         A::PreSMPModeloIntegracao2 pre;
         std::vector<std::unique_ptr<A::PreSMPVeiculoModeloIntegracao2>> veiculos;
         veiculos.push_back(std::make_unique<A::PreSMPVeiculoModeloIntegracao2>());
         veiculos[0]->setAutonomo(false);
         // A zero assigned explicitly must appear in the request, just like the year zero above.
         veiculos[0]->setIdTipoFaturamento(0);
         pre.setVeiculos(std::move(veiculos));
         return ismp("InserePreSMP", {qint32(5), static_cast<const Remotable*>(&pre)});
       }},
      {"string array of the arrays namespace", "ICTe", "", "VerificarSituacaoCTe", R"({"chavesCTe": {"string": ["A", "B"]}})",
       [] {
         // A list of scalar strings. Per the case name, its items come out as "string" elements in
         // the arrays namespace, which is how zeep names them.
         const ScalarList chaves{{QStringLiteral("A"), QStringLiteral("B")}};
         const ValueView arguments[] = {&chaves};
         // No module argument, because ICTe is registered once.
         return requestFor(QStringLiteral("ICTe"), QStringLiteral("VerificarSituacaoCTe"), arguments);
       }},
      {"enumeration and page", "ICTe", "", "BuscarCTesPorCarga",
       R"({"protocoloIntegracaoCarga": 10, "tipoDocumentoRetorno": "XML", "inicio": 0, "limite": 50})",
       [] {
         // The enumeration is passed as its integer value, while zeep receives the name "XML".
         // Equality therefore shows that the value is written as the enumeration's name.
         const ValueView arguments[] = {qint32(10), qint32(soap::WSCTe::TipoDocumentoRetorno::XML), qint32(0), qint32(50)};
         return requestFor(QStringLiteral("ICTe"), QStringLiteral("BuscarCTesPorCarga"), arguments);
       }},
      {"byte stream", "ICTe", "", "EnviarArquivoXMLCTe", R"({"arquivo": {"bytes": "PENUZT4uLi48L0NUZT4="}})",
       [] {
         // A QByteArray argument is sent as a byte stream. The comparison checks it against the
         // "bytes" value given to zeep.
         const QByteArray arquivo = "<CTe>...</CTe>";
         const ValueView arguments[] = {&arquivo};
         return requestFor(QStringLiteral("ICTe"), QStringLiteral("EnviarArquivoXMLCTe"), arguments);
       }},
      {"decimals", "ICTe", "", "QuitarTituloCTe",
       R"({"codigoTitulo": 1, "dataPagamento": "01/05/2024", "observacao": "", "valorAcrescimo": {"decimal": "0.00"}, "valorDesconto": {"decimal": "12.5"}})",
       [] {
         // observacao is a default-constructed, empty QString. The date is plain text here, not a
         // dateTime holder.
         const QString data = QStringLiteral("01/05/2024"), observacao;
         // Both decimals are text: "0.00" keeps its two zeros and "12.5" its single fraction
         // digit.
         const DecimalHolder acrescimo(QStringLiteral("0.00")), desconto(QStringLiteral("12.5"));
         const ValueView arguments[] = {qint32(1), &data, &observacao, &acrescimo, &desconto};
         return requestFor(QStringLiteral("ICTe"), QStringLiteral("QuitarTituloCTe"), arguments);
       }},
      {"int array", "ICargas", "", "AgruparCargas", R"({"ProtocoloCargas": {"int": [5, 6]}})",
       [] {
         // An int list whose items zeep names "int".
         const ScalarList protocolos{{5, 6}};
         const ValueView arguments[] = {&protocolos};
         return requestFor(QStringLiteral("ICargas"), QStringLiteral("AgruparCargas"), arguments);
       }},
      {"unqualified repeated fields", "WSTransacional", "", "execute",
       R"({"arg0": {"context": "C", "fields": [{"key": "a", "value": "1"}, {"key": "b"}]}})",
       [] {
         // Per the case name, these fields are written without a namespace prefix. Repetition has
         // to match zeep's for unqualified elements.
         soap::WS_PamCard::requestTO request;
         request.setContext(QStringLiteral("C"));
         std::vector<std::unique_ptr<soap::WS_PamCard::fieldTO>> fields;
         fields.push_back(std::make_unique<soap::WS_PamCard::fieldTO>());
         fields[0]->setKey(QStringLiteral("a"));
         fields[0]->setValue(QStringLiteral("1"));
         fields.push_back(std::make_unique<soap::WS_PamCard::fieldTO>());
         // The second field has no value assigned, so its value element must be absent on both
         // sides.
         fields[1]->setKey(QStringLiteral("b"));
         request.setFields(std::move(fields));
         const ValueView arguments[] = {static_cast<const Remotable*>(&request)};
         return requestFor(QStringLiteral("WSTransacional"), QStringLiteral("execute"), arguments);
       }},
      {"text services", "InvoiceCareServicesSoap", "", "ObterListagemNFe",
       R"({"userName": "u", "Password": "p", "tipoNfe": 1, "PeriodoMesAno": "05/2024"})",
       [] {
         // Four text and int parts in the order of the operation's signature: user, password,
         // invoice type, period.
         const QString user = QStringLiteral("u"), password = QStringLiteral("p"), periodo = QStringLiteral("05/2024");
         const ValueView arguments[] = {&user, &password, qint32(1), &periodo};
         return requestFor(QStringLiteral("InvoiceCareServicesSoap"), QStringLiteral("ObterListagemNFe"), arguments);
       }},
  };
}

// For each (interface, module) pair, writes our WSDL and the cases as JSON to a temporary
// directory. It then runs the peer script in compare mode and reads back one JSON result per
// output line.
TEST(SoapPeers, ZeepBuildsTheSameRequestsFromOurWsdl) {
  registerAll();
  QTemporaryDir dir;
  // std::map keeps the groups in key order, so WSDL files and script runs come in a stable
  // sequence.
  std::map<std::pair<QString, QString>, QJsonArray> byInterface;
  for (const ZeepCase& row : zeepCases()) {
    QJsonObject json;
    json[QStringLiteral("name")] = QLatin1String(row.name);
    json[QStringLiteral("operation")] = QLatin1String(row.operation);
    json[QStringLiteral("args")] = QJsonDocument::fromJson(row.zeepArgs).object();
    // QJsonDocument::fromJson returns a null document on malformed input, and object() on it is
    // empty, so a broken raw string fails here.
    EXPECT_FALSE(json[QStringLiteral("args")].toObject().isEmpty()) << row.name << ": bad JSON";
    json[QStringLiteral("ours")] = QString::fromUtf8(row.ours());
    byInterface[{QLatin1String(row.iface), QLatin1String(row.module)}].append(json);
  }
  int compared = 0;
  for (const auto& [key, cases] : byInterface) {
    const auto& iface = interfaceOf(key.first, key.second);
    // The file names join interface and module. For example, ISMP gives ISMPApisulLog.wsdl and
    // ISMPApisulLogProd.wsdl, so the two registrations never overwrite each other.
    const QString wsdlPath = dir.filePath(key.first + key.second + QStringLiteral(".wsdl"));
    const QString casesPath = dir.filePath(key.first + key.second + QStringLiteral(".json"));
    QFile wsdl(wsdlPath), json(casesPath);
    // ASSERT stops the test when either file cannot be opened, rather than running the script on
    // missing input.
    ASSERT_TRUE(wsdl.open(QIODevice::WriteOnly) && json.open(QIODevice::WriteOnly));
    wsdl.write(writeWsdl(iface, testNamespaces(), QStringLiteral("http://127.0.0.1:1/")));
    json.write(QJsonDocument(cases).toJson());
    // Both files are closed, which flushes them, before the external script reads them.
    wsdl.close();
    json.close();
    // The script prints one JSON object per case, with "name", "equal", "zeep" and "ours" fields,
    // as the loop below reads them.
    const QByteArray output = runProgram(QStringLiteral("/usr/bin/python3"),
                                         {testSourceDir() + QStringLiteral("/soap_peer.py"), QStringLiteral("compare"), wsdlPath, casesPath});
    for (const QByteArray& line : output.split('\n')) {
      // Splitting on '\n' leaves an empty last element after the final newline. It is skipped so
      // it is not counted as a result.
      if (line.isEmpty()) continue;
      const QJsonObject result = QJsonDocument::fromJson(line).object();
      ++compared;
      EXPECT_TRUE(result[QStringLiteral("equal")].toBool())
          << result[QStringLiteral("name")].toString().toStdString() << "\n zeep: " << result[QStringLiteral("zeep")].toString().toStdString()
          << "\n ours: " << result[QStringLiteral("ours")].toString().toStdString();
    }
  }
  // Matching the count catches cases the script dropped or printed twice, which the per-line
  // checks alone cannot see.
  EXPECT_EQ(compared, int(zeepCases().size()));
}

// Options shared by every proxy in these tests. The 20 s total time-out keeps a stuck peer from
// hanging the run.
BindingOptions optionsFor(const QString& address) {
  BindingOptions options;
  options.address = address;
  options.namespaces = testNamespaces();
  options.http.totalTimeout = std::chrono::milliseconds(20000);
  // The peers are on 127.0.0.1: a proxy set in the environment of a CI run must not catch them.
  options.http.proxy.mode = http::ProxySettings::Mode::None;
  return options;
}

// A canned successful answer. TransacaoOk and MensagensErro use the r: prefix, while SMPCancelada
// sits in the result element's default namespace, so the reader has to follow both namespaces.
QByteArray cancelResponse() {
  return envelope(QStringLiteral(
      "<CancelaSMPResponse xmlns=\"http://tempuri.org/\"><CancelaSMPResult "
      "xmlns=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno\" "
      "xmlns:r=\"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\">"
      "<r:MensagensErro/><r:TransacaoOk>true</r:TransacaoOk><SMPCancelada>true</SMPCancelada>"
      "</CancelaSMPResult></CancelaSMPResponse>"));
}

TEST(SoapPeers, ProxiesCallTheLoopbackServerWhichValidatesEveryRequest) {
  // The server validates what it receives against the WSDL of this interface and registration
  // before it answers.
  LoopbackServer server(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"));
  // A response stored under "cancela" is returned for the path reply/cancela that the proxies use
  // below.
  server.setResponse(QStringLiteral("cancela"), cancelResponse());
  QStringList trace;
  BindingOptions options = optionsFor(server.url(QStringLiteral("reply/cancela")));
  // Collects every trace line from the call, so the test can count them and search them for the
  // token.
  options.trace = [&](const QString& line) { trace.append(line); };
  A::ISMP smp(options);
  A::CancelaSMPModeloIntegracao2 cancela;
  cancela.setAnoSMP(2024);
  cancela.setNumeroSMP(77);
  // A distinctive token value makes its accidental presence in the trace easy to detect.
  const auto result = smp.CancelaSMP(918273, &cancela);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->TransacaoOk());
  EXPECT_TRUE(result->SMPCancelada());
  EXPECT_EQ(result->MensagensErro().size(), 0u);
  // The server keeps the raw request, which shows the year was sent as an element in the request.
  EXPECT_TRUE(server.lastRequest().contains("<AnoSMP>2024</AnoSMP>"));
  // One call produces exactly two trace lines. A change in this count fails here before the token
  // check runs.
  ASSERT_EQ(trace.size(), 2);
  EXPECT_FALSE(trace.join(QLatin1Char('\n')).contains(QStringLiteral("918273"))) << "the token is a credential";

  // The other registration of the same interface sends what the server accepts as well.
  soap::ApisulLogProd::ISMP prod(optionsFor(server.url(QStringLiteral("reply/cancela"))));
  // Only NumeroSMP is set, yet the server, which is validating against the ApisulLog registration,
  // still accepts it.
  soap::ApisulLogProd::CancelaSMPModeloIntegracao2 cancelaProd;
  cancelaProd.setNumeroSMP(77);
  EXPECT_TRUE(prod.CancelaSMP(1, &cancelaProd)->SMPCancelada());

  // A request the server's schema refuses comes back as its fault: the validation is real.
  BindingOptions wrongNamespace = optionsFor(server.url(QStringLiteral("reply/cancela")));
  // Overriding the SVC key moves the request's elements into a namespace the server's schema does
  // not know.
  wrongNamespace.namespaces[QStringLiteral("SVC")] = QStringLiteral("http://outro.example/");
  A::ISMP wrong(wrongNamespace);
  try {
    // This call must throw. Reaching the next line means the server accepted a request it should
    // have refused.
    wrong.CancelaSMP(1, &cancela);
    ADD_FAILURE() << "the server accepted a request in another namespace";
  } catch (const SoapError& error) {
    EXPECT_EQ(error.kind(), SoapError::Kind::Fault);
    // Client.Validation is the fault code the loopback server uses for a schema rejection.
    EXPECT_EQ(error.faultCode(), QStringLiteral("Client.Validation"));
  }
}

// The same round trip for an RPC-style interface, whose answer is an array of structs.
TEST(SoapPeers, RpcProxyOverTheLoopbackServer) {
  LoopbackServer server(QStringLiteral("ISDMCep"), QStringLiteral("WS_CEP"));
  server.setResponse(QStringLiteral("cep"),
                     envelope(QStringLiteral("<ns1:ConsultaCepResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\"><return>"
                                             "<item><cod_munic>1</cod_munic><cep>90010000</cep><endereco>Rua dos Andradas</endereco>"
                                             "<uf>RS</uf><nome_munic>Porto Alegre</nome_munic><bairro>Centro Histórico</bairro></item>"
                                             "</return></ns1:ConsultaCepResponse>")));
  soap::WS_CEP::ISDMCep cep(optionsFor(server.url(QStringLiteral("reply/cep"))));
  // The third argument is an empty QString, which is sent alongside the hash and postal code.
  const auto result = cep.ConsultaCep(QStringLiteral("hash"), QStringLiteral("90010000"), QString());
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0]->bairro(), QStringLiteral("Centro Histórico"));
  // RPC parameters carry an xsi:type attribute. This check looks for it on the first parameter as
  // it was sent.
  EXPECT_TRUE(server.lastRequest().contains("<pHashAut xsi:type=\"xsd:string\">hash</pHashAut>"));
}

// Every failure reaches the caller as SoapError with a text that says what happened.
TEST(SoapPeers, FailuresReachTheCallerAsTheRuntimesError) {
  // The certificates are generated into a temporary directory that is removed when the test ends.
  QTemporaryDir certificates;
  const TestCertificates tls(certificates.path());
  LoopbackServer plain(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"));
  // The same interface served over TLS with the generated server certificate and key.
  LoopbackServer secure(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"), tls.serverCertificate, tls.serverKey);
  const QByteArray fault = envelope(QStringLiteral(
      "<s:Fault><faultcode>s:Server</faultcode><faultstring>Serviço indisponível</faultstring></s:Fault>"));
  // Both servers get identical responses, so the only difference between rows is the transport.
  for (LoopbackServer* server : {&plain, &secure}) {
    server->setResponse(QStringLiteral("fault"), fault);
    server->setResponse(QStringLiteral("cancela"), cancelResponse());
  }
  // A port that was free a moment ago and has nobody listening now.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed sin_port asks the kernel for any free port on the loopback address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // listen is never called, and the socket is closed right after its port is read, so connecting
  // to that port is refused.
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  // The port is converted from network to host order before it is formatted into a URL.
  const int closedPort = ntohs(address.sin_port);
  ::close(probe);

  // text is matched as a substring of faultString. Dropping the first letter lets "imed out" match
  // either "Timed out" or "timed out", and "onnect" match "Connect" or "connect".
  struct Row {
    const char* name;
    QString url;
    std::function<void(BindingOptions&)> configure;
    SoapError::Kind kind;
    const char* text;
  };
  // Each row is paired with the error kind it must produce: a fault body gives Fault; time-out,
  // refusal and TLS errors give Transport; a missing address gives Usage; an empty body gives
  // Response.
  const Row rows[] = {
      {"HTTP 500 with a SOAP fault", plain.url(QStringLiteral("fault/fault")), {}, SoapError::Kind::Fault, "Serviço indisponível"},
      {"time-out", plain.url(QStringLiteral("sleep/5")),
       [](BindingOptions& o) { o.http.totalTimeout = std::chrono::milliseconds(1000); }, SoapError::Kind::Transport, "imed out"},
      {"refused connection", QStringLiteral("http://127.0.0.1:%1/reply/cancela").arg(closedPort), {}, SoapError::Kind::Transport,
       "onnect"},
      {"certificate of an unknown authority", secure.url(QStringLiteral("reply/cancela")),
       [&](BindingOptions& o) { o.http.tls.caFile = tls.otherCaFile; }, SoapError::Kind::Transport, "certificate"},
      {"no address", QString(), {}, SoapError::Kind::Usage, "bound to no address"},
      {"unreadable answer", plain.url(QStringLiteral("sleep/0")), {}, SoapError::Kind::Response, "empty"},
  };
  // Each row builds a fresh proxy, so options set by one row's configure never reach the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BindingOptions options = optionsFor(row.url);
    // Rows written with {} hold an empty std::function, which converts to false, so nothing is
    // configured for them.
    if (row.configure) row.configure(options);
    A::ISMP smp(options);
    A::CancelaSMPModeloIntegracao2 cancela;
    try {
      // A default-constructed argument with nothing assigned is enough, because every row fails
      // before or instead of a valid answer.
      smp.CancelaSMP(1, &cancela);
      ADD_FAILURE() << "no error";
    } catch (const SoapError& error) {
      // On a mismatch, the error's full message is printed to show which failure actually
      // happened.
      EXPECT_EQ(error.kind(), row.kind) << error.message().toStdString();
      EXPECT_TRUE(error.faultString().contains(QString::fromUtf8(row.text))) << error.faultString().toStdString();
    }
  }

  // The same server, trusted through the test's own authority, answers.
  BindingOptions trusted = optionsFor(secure.url(QStringLiteral("reply/cancela")));
  // The proxy trusts the test's own authority, so the same secure server that the
  // unknown-authority row was refused by now answers.
  trusted.http.tls.caFile = tls.caFile;
  A::ISMP smp(trusted);
  A::CancelaSMPModeloIntegracao2 cancela;
  EXPECT_TRUE(smp.CancelaSMP(1, &cancela)->SMPCancelada());
}

}  // namespace
}  // namespace zavik::test
