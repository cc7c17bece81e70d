// The trip-monitoring service end to end, for every operation: a request with every element
// of every class it reaches goes from JSON through the proxy classes to the wire (checked by
// the loopback server against the schema, then element by element), and a response with
// every element, written by zeep from the same WSDL, comes back through the reader to JSON.
// The calls go through zavik-soap call, so the tool's credential handling is covered too.
#include "soap_test_support.h"

#include "platform/soap/json_values.h"
#include "platform/soap/soap_error.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zavik::test {
namespace {

using namespace soap_runtime;

// Its decimal digits are searched for in the tool's output and error text to check that the
// credential is never shown.
constexpr qint32 kToken = 918273645;

// A value for every element of a type, all different, each of the kind that shows a fault:
// longs past the int range, shorts and bytes near their top, accents in text, decimals with a
// trailing zero, date-times with a zone; every fifth nillable element is nil instead.
class SampleMaker {
 public:
  // Every call takes the next counter value, arrays and classes included, so no two values repeat.
  // With n = 3: Int gives 2000000003, Long 5000000003, Short 32003, UnsignedByte 203, Boolean
  // false, Double -24.25, Decimal "3.50", and the date-time minute 03. Short stays at or below
  // 32699 and UnsignedByte at or below 255, both in range.
  QJsonValue make(const TypeDesc& declared, int depth) {
    const TypeDesc& type = resolved(declared);
    const int n = ++counter_;
    switch (type.kind) {
      // Accented letters and XML special characters test escaping and encoding on both sides of
      // the wire.
      case Kind::String: return QStringLiteral("Ação nº %1 <&>").arg(n);
      case Kind::Int: return 2000000000 + n;
      case Kind::Long: return qint64(5000000000LL + n);
      case Kind::Short: return 32000 + n % 700;
      case Kind::UnsignedByte: return 200 + n % 56;
      case Kind::Boolean: return n % 2 == 0;
      case Kind::Double: return -23.5 - n / 4.0;
      case Kind::Decimal: return QStringLiteral("%1.50").arg(n);
      // The minute is n % 60, padded to two digits, so n = 5 gives 08:05:07.
      case Kind::DateTime: return QStringLiteral("2026-12-15T08:%1:07-03:00").arg(n % 60, 2, 10, QLatin1Char('0'));
      case Kind::Array: {
        QJsonArray items;
        // Each array gets two items while depth is under 4; from depth 4 on an array is empty,
        // which bounds how deep nested arrays go.
        if (depth < 4)
          for (int i = 0; i < 2; ++i) items.append(make(*type.item, depth + 1));
        return items;
      }
      case Kind::Class: {
        QJsonObject object;
        // Fields are visited by index from 0 to totalFieldCount, and the JSON object gets them in
        // that order.
        for (std::size_t i = 0; i < totalFieldCount(type); ++i) {
          const FieldDesc& field = fieldAt(type, i);
          // nillable_ counts only nillable fields and runs across every call, so the 5th, 10th,
          // 15th nillable field of the whole run becomes null; which fields those are depends on
          // the order the operations are sampled in.
          if ((field.flags & Nillable) && ++nillable_ % 5 == 0)
            object.insert(QLatin1String(field.name), QJsonValue::Null);
          else
            object.insert(QLatin1String(field.name), make(*field.type, depth + 1));
        }
        return object;
      }
      // A kind with no case fails the test and returns an undefined JSON value.
      default:
        ADD_FAILURE() << "no sample for " << type.name;
        return {};
    }
  }

 private:
  int counter_ = 0;
  int nillable_ = 0;
};

struct Cycle {
  QJsonObject request;   // without the token
  QJsonObject response;  // the return element's value
};

class IsmpCycle : public ::testing::Test {
 protected:
  // Registration runs once, before the first test of the suite.
  static void SetUpTestSuite() { registerAll(); }
};

// Waits one minute and kills a tool that has not finished. A crash or a kill is reported as exit
// code -1. Standard output is returned first, followed by standard error, so an expected message
// is found in either stream.
QByteArray runTool(const QStringList& arguments, const QProcessEnvironment& environment, int* exitCode) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ZAVIK_SOAP_TOOL), arguments);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
  }
  *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return process.readAllStandardOutput() + process.readAllStandardError();
}

// An ASSERT inside this void helper only returns from the helper; the calling test carries on.
void writeJson(const QString& path, const QJsonDocument& document) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(document.toJson());
}

// Builds a full sample request and response for each ISMP operation, has zeep write the responses,
// then calls every operation through the tool for both modules and checks what went out and what
// came back.
TEST_F(IsmpCycle, EveryOperationRoundTripsEveryElementThroughBothModules) {
  const QStringList operations = {QStringLiteral("InsereSMP"),       QStringLiteral("BuscaSMP"),
                                  QStringLiteral("BuscaListaSMP"),   QStringLiteral("CancelaSMP"),
                                  QStringLiteral("InserePontoSMP"),  QStringLiteral("FinalizaSMP"),
                                  QStringLiteral("BuscaTiposCarga"), QStringLiteral("BuscaTipoCarga"),
                                  QStringLiteral("BuscaSMPPlanoViagem"), QStringLiteral("AtualizaPreSMPCarregamento"),
                                  QStringLiteral("ReprogramaSMP"),   QStringLiteral("InserePreSMP")};
  const InterfaceRegistration& iface = interfaceOf(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"));
  // Fails when this list and the registered methods differ in count, so a new operation cannot go
  // unchecked.
  ASSERT_EQ(std::size_t(operations.size()), iface.methods.size());

  // One server, built from the ApisulLog WSDL, answers both modules; the two modules register the
  // same records.
  LoopbackServer server(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"));
  QTemporaryDir work;
  SampleMaker samples;
  std::map<QString, Cycle> cycles;
  QJsonArray responseCases;
  for (const QString& operation : operations) {
    // Samples are made once per operation and reused for both modules, so both must send the same
    // request and return the same value.
    const MethodDesc& desc = *methodOf(iface, operation).desc;
    Cycle cycle;
    // The token is left out of the request JSON because the tool refuses it there; it is passed as
    // a credential instead.
    for (const ParamDesc& param : desc.params)
      if (QLatin1String(param.name) != QLatin1String("token"))
        cycle.request.insert(QLatin1String(param.name), samples.make(*param.type, 0));
    // toObject gives an empty object if the result sample is not a JSON object.
    cycle.response = samples.make(*desc.result, 0).toObject();
    responseCases.append(QJsonObject{{QStringLiteral("operation"), operation}, {QStringLiteral("response"), cycle.response}});
    cycles[operation] = cycle;
  }
  // zeep writes every response into the server's folder at once (it loads the WSDL once).
  writeJson(work.filePath(QStringLiteral("responses.json")), QJsonDocument(responseCases));
  // soap_peer.py respond writes each response into the folder that holds the WSDL, which is the
  // server's response folder, before any call is made.
  runProgram(QStringLiteral("/usr/bin/python3"),
             {testSourceDir() + QStringLiteral("/soap_peer.py"), QStringLiteral("respond"), server.wsdlPath(),
              work.filePath(QStringLiteral("responses.json")), QFileInfo(server.wsdlPath()).absolutePath()});

  // One module takes the token from a file, the other from the environment.
  const QString credentialsFile = work.filePath(QStringLiteral("credentials.json"));
  writeJson(credentialsFile, QJsonDocument(QJsonObject{{QStringLiteral("token"), kToken}}));
  for (const QString& module : {QStringLiteral("ApisulLogProd"), QStringLiteral("ApisulLog")}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList credentials;
    if (module == QLatin1String("ApisulLog"))
      environment.insert(QStringLiteral("ZAVIK_SOAP_CREDENTIALS"), QStringLiteral("{\"token\": %1}").arg(kToken));
    else
      credentials = {QStringLiteral("--credentials"), credentialsFile};
    for (const QString& operation : operations) {
      SCOPED_TRACE(QString(module + QLatin1Char(' ') + operation).toStdString());
      const Cycle& cycle = cycles[operation];
      const QString requestFile = work.filePath(operation + QStringLiteral(".json"));
      writeJson(requestFile, QJsonDocument(cycle.request));
      int exitCode = 0;
      // The address picks the canned reply by operation name; --set supplies SVC, without which
      // the tool refuses to run.
      const QStringList arguments = QStringList{QStringLiteral("call"), module, operation, QStringLiteral("--address"),
                                                server.url(QStringLiteral("reply/") + operation), QStringLiteral("--request"),
                                                requestFile, QStringLiteral("--set"), QStringLiteral("SVC=http://tempuri.org/")} +
                                    credentials;
      const QByteArray output = runTool(arguments, environment, &exitCode);
      // Fatal, so a failed call is not followed by checks on a request that was never sent.
      ASSERT_EQ(exitCode, 0) << output.toStdString();
      EXPECT_FALSE(output.contains(QByteArray::number(kToken)));

      // What went out: every element given, nothing else (the server has checked the order).
      QJsonObject sent = cycle.request;
      // The token is added back because the request on the wire carries it with the other
      // elements.
      sent.insert(QStringLiteral("token"), kToken);
      const QString sentFile = work.filePath(operation + QStringLiteral(".sent.json"));
      const QString lastRequest = work.filePath(QStringLiteral("last-request.xml"));
      // The request the server kept is copied into the work folder so the match script can open it
      // by path.
      QFile requestCopy(lastRequest);
      ASSERT_TRUE(requestCopy.open(QIODevice::WriteOnly));
      requestCopy.write(server.lastRequest());
      requestCopy.close();
      writeJson(sentFile, QJsonDocument(sent));
      // match compares the XML with the JSON and prints MATCH; runProgram gives an empty array
      // when the script fails, which also fails this comparison.
      EXPECT_EQ(runProgram(QStringLiteral("/usr/bin/python3"), {testSourceDir() + QStringLiteral("/soap_peer.py"),
                                                                QStringLiteral("match"), lastRequest, sentFile})
                    .trimmed(),
                "MATCH");

      // What came back: the same value zeep was given.
      const QJsonObject received = QJsonDocument::fromJson(output).object();
      // The tool's answer puts the value under the return element's name, as in BuscaSMPResult for
      // BuscaSMP. It parses as one JSON object only when the tool wrote nothing else to either
      // stream.
      EXPECT_EQ(received, (QJsonObject{{operation + QStringLiteral("Result"), cycle.response}}))
          << output.toStdString();
    }
  }
}

// The operation element of the request these JSON values make, as written.
QString bodyOf(const QString& module, const QString& operation, const QByteArray& json) {
  // Converts the JSON into values with requestFromJson, writes the request with the test
  // namespaces, and returns what lies between <soap:Body> and </soap:Body>; 11 is the length of
  // "<soap:Body>".
  const InterfaceRegistration& iface = interfaceOf(QStringLiteral("ISMP"), module);
  const MethodRegistration& method = methodOf(iface, operation);
  const std::vector<Value> values = requestFromJson(*method.desc, QJsonDocument::fromJson(json).object());
  std::vector<ValueView> views;
  for (const Value& value : values) views.push_back(view(value));
  const QString message = QString::fromUtf8(writeRequest(iface, method, views, testNamespaces()));
  const qsizetype start = message.indexOf(QLatin1String("<soap:Body>")) + 11;
  return message.mid(start, message.indexOf(QLatin1String("</soap:Body>")) - start);
}

// Each row pins the exact operation element written for a small request: only the elements given
// appear, in schema order rather than JSON order, with a namespace declared where it changes and
// each array item under its item name.
TEST_F(IsmpCycle, RequestsCarryOnlyTheAssignedElementsInOrderWithTheirNamespacesAndItemNames) {
  struct Row {
    const char* name;
    const char* operation;
    const char* json;
    const char* xml;
  };
  // In the ReprogramaSMP row the JSON lists StatusPonto first, yet the XML puts Apelido and
  // TempoPermanencia before it. In the FinalizaSMP row the request object left out is written as
  // nil, whereas elements left out inside an object are simply absent.
  const Row rows[] = {
      {"year zero and number only", "CancelaSMP", R"({"token": 5, "cancelaSMPModeloIntegracao": {"AnoSMP": 0, "NumeroSMP": 7}})",
       R"(<CancelaSMP xmlns="http://tempuri.org/"><token>5</token><cancelaSMPModeloIntegracao xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada"><AnoSMP>0</AnoSMP><NumeroSMP>7</NumeroSMP></cancelaSMPModeloIntegracao></CancelaSMP>)"},
      {"id alone", "BuscaSMP", R"({"token": 5, "buscaSMPModeloIntegracao": {"IdSMP": 9000000001}})",
       R"(<BuscaSMP xmlns="http://tempuri.org/"><token>5</token><buscaSMPModeloIntegracao xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada"><IdSMP>9000000001</IdSMP></buscaSMPModeloIntegracao></BuscaSMP>)"},
      {"token alone", "BuscaListaSMP", R"({"token": -1})",
       R"(<BuscaListaSMP xmlns="http://tempuri.org/"><token>-1</token></BuscaListaSMP>)"},
      {"points then the long id", "InserePontoSMP",
       R"({"token": 5, "listPontoSMP": [{"Apelido": "Origem"}, {"Apelido": "Destino", "IdTipoPontoSMP": 255}], "idSMP": 4294967296})",
       R"(<InserePontoSMP xmlns="http://tempuri.org/"><token>5</token><listPontoSMP xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo"><SMPPontoModeloIntegracao><Apelido>Origem</Apelido></SMPPontoModeloIntegracao><SMPPontoModeloIntegracao><Apelido>Destino</Apelido><IdTipoPontoSMP>255</IdTipoPontoSMP></SMPPontoModeloIntegracao></listPontoSMP><idSMP>4294967296</idSMP></InserePontoSMP>)"},
      {"rescheduled point: base elements first, status last", "ReprogramaSMP",
       R"({"token": 5, "reprogramacaoModeloIntegracao": {"Pontos": [{"StatusPonto": 2, "TempoPermanencia": 30, "Apelido": "A"}], "AnoSMP": 2026}})",
       R"(<ReprogramaSMP xmlns="http://tempuri.org/"><token>5</token><reprogramacaoModeloIntegracao xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo"><AnoSMP>2026</AnoSMP><Pontos><SMPPontoReprogramacaoModeloIntegracao><Apelido>A</Apelido><TempoPermanencia>30</TempoPermanencia><StatusPonto>2</StatusPonto></SMPPontoReprogramacaoModeloIntegracao></Pontos></reprogramacaoModeloIntegracao></ReprogramaSMP>)"},
      {"document tree, decimal text kept", "InserePontoSMP",
       R"({"token": 5, "listPontoSMP": [{"Documentos": [{"Documento": "NF 1", "ListDocumentoSMP": [{"Documento": "NF 1-A", "Valor": "10.50"}]}]}], "idSMP": 1})",
       R"(<InserePontoSMP xmlns="http://tempuri.org/"><token>5</token><listPontoSMP xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo"><SMPPontoModeloIntegracao><Documentos><SMPPontoDocumentoSMPModeloIntegracao><Documento>NF 1</Documento><ListDocumentoSMP><SMPPontoDocumentoSMPModeloIntegracao><Documento>NF 1-A</Documento><Valor>10.50</Valor></SMPPontoDocumentoSMPModeloIntegracao></ListDocumentoSMP></SMPPontoDocumentoSMPModeloIntegracao></Documentos></SMPPontoModeloIntegracao></listPontoSMP><idSMP>1</idSMP></InserePontoSMP>)"},
      {"nil, empty array, vehicle trackers", "InsereSMP",
       R"({"token": 5, "smp": {"CNPJEmbarcador": null, "Motoristas": [], "Veiculos": [{"Placa": "ABC1D23", "Rastreadores": [{"Numero": "R1"}]}], "DataInicioViagem": "2026-12-15T08:00:00-03:00"}})",
       R"(<InsereSMP xmlns="http://tempuri.org/"><token>5</token><smp xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo"><CNPJEmbarcador xsi:nil="true"/><DataInicioViagem>2026-12-15T08:00:00-03:00</DataInicioViagem><Motoristas/><Veiculos><VeiculoModeloIntegracao><Placa>ABC1D23</Placa><Rastreadores><RastreadorModeloIntegracao><Numero>R1</Numero></RastreadorModeloIntegracao></Rastreadores></VeiculoModeloIntegracao></Veiculos></smp></InsereSMP>)"},
      {"pre-request in its own namespace", "InserePreSMP",
       R"({"token": 5, "preSMP": {"Veiculos": [{"Autonomo": null, "Emblemado": false}], "Pontos": [{"Cargas": [{"ValorCarga": "0"}]}]}})",
       R"(<InserePreSMP xmlns="http://tempuri.org/"><token>5</token><preSMP xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"><Pontos><PreSMPPontoModeloIntegracao><Cargas><PreSMPPontoCargaModeloIntegracao><ValorCarga>0</ValorCarga></PreSMPPontoCargaModeloIntegracao></Cargas></PreSMPPontoModeloIntegracao></Pontos><Veiculos><PreSMPVeiculoModeloIntegracao><Autonomo xsi:nil="true"/><Emblemado>false</Emblemado></PreSMPVeiculoModeloIntegracao></Veiculos></preSMP></InserePreSMP>)"},
      {"travel plan filters", "BuscaSMPPlanoViagem",
       R"({"token": 5, "buscaSMPPlanoViagem": {"BuscaSMPPlanoViagem": [{"NumeroSMP": 1}, {"AnoSMP": 2026}]}})",
       R"(<BuscaSMPPlanoViagem xmlns="http://tempuri.org/"><token>5</token><buscaSMPPlanoViagem xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada"><BuscaSMPPlanoViagem><FiltroBuscaSMPPlanoViagem xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Filtro.SMPPlanoViagem"><NumeroSMP>1</NumeroSMP></FiltroBuscaSMPPlanoViagem><FiltroBuscaSMPPlanoViagem xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Filtro.SMPPlanoViagem"><AnoSMP>2026</AnoSMP></FiltroBuscaSMPPlanoViagem></BuscaSMPPlanoViagem></buscaSMPPlanoViagem></BuscaSMPPlanoViagem>)"},
      {"request object left out is nil", "FinalizaSMP", R"({"token": 5})",
       R"(<FinalizaSMP xmlns="http://tempuri.org/"><token>5</token><finalizaSMPModeloIntegracao xmlns="http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada" xsi:nil="true"/></FinalizaSMP>)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The ApisulLogProd body is checked against the row, and ApisulLog must write exactly the same
    // body.
    const QString prod = bodyOf(QStringLiteral("ApisulLogProd"), QLatin1String(row.operation), row.json);
    EXPECT_EQ(prod.toStdString(), row.xml);
    EXPECT_EQ(bodyOf(QStringLiteral("ApisulLog"), QLatin1String(row.operation), row.json), prod);
  }
}

// The tool's refusals: each says what is wrong, names the element, and shows no credential.
TEST_F(IsmpCycle, CallRefusesBadRequestsNamingTheElement) {
  struct Case {
    const char* name;
    const char* request;
    const char* credentials;  // ZAVIK_SOAP_CREDENTIALS
    const char* expected;
  };
  // An empty credentials string still sets the variable, to nothing; with it the first case
  // expects the token-in-request message and the no-credentials case the missing-token one. The
  // bad-credentials value lacks its closing brace.
  const Case cases[] = {
      {"token in the request file", R"({"token": 77, "cancelaSMPModeloIntegracao": {}})", "", "token is a credential"},
      {"short out of range", R"({"cancelaSMPModeloIntegracao": {"AnoSMP": 40000}})", R"({"token": 918273645})",
       "cancelaSMPModeloIntegracao/AnoSMP: 40000 is out of range for short"},
      {"int not whole", R"({"cancelaSMPModeloIntegracao": {"NumeroSMP": 1.5}})", R"({"token": 918273645})",
       "cancelaSMPModeloIntegracao/NumeroSMP: 1.5 is not a valid int"},
      {"unknown element", R"({"cancelaSMPModeloIntegracao": {"Numero": 1}})", R"({"token": 918273645})",
       "cancelaSMPModeloIntegracao/Numero: CancelaSMPModeloIntegracao2 has no such element"},
      {"unknown request element", R"({"cancela": {}})", R"({"token": 918273645})",
       "cancela: CancelaSMP has no such request element"},
      {"wrong JSON type", R"({"cancelaSMPModeloIntegracao": {"AnoSMP": "2026"}})", R"({"token": 918273645})",
       "cancelaSMPModeloIntegracao/AnoSMP: a whole number was expected, not a string"},
      {"no credentials", R"({"cancelaSMPModeloIntegracao": {}})", "", "token: no credential given"},
      {"bad credentials", R"({"cancelaSMPModeloIntegracao": {}})", R"({"token": 918273645)",
       "ZAVIK_SOAP_CREDENTIALS is not valid JSON"},
  };
  QTemporaryDir work;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One request file is rewritten for each case.
    const QString file = work.filePath(QStringLiteral("request.json"));
    QFile request(file);
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    request.write(c.request);
    request.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZAVIK_SOAP_CREDENTIALS"), QLatin1String(c.credentials));
    int exitCode = 0;
    // Nothing listens on port 9: a request that passed the checks would fail on the transport.
    const QByteArray output = runTool({QStringLiteral("call"), QStringLiteral("ApisulLog"), QStringLiteral("CancelaSMP"),
                                       QStringLiteral("--address"), QStringLiteral("http://127.0.0.1:9/"),
                                       QStringLiteral("--request"), file, QStringLiteral("--set"),
                                       QStringLiteral("SVC=http://tempuri.org/")},
                                      environment, &exitCode);
    // Every refusal exits with 1, and the expected message is searched for in output and error
    // together.
    EXPECT_EQ(exitCode, 1) << output.toStdString();
    EXPECT_TRUE(output.contains(c.expected)) << output.toStdString();
    // The token's digits must not appear, even in refusals made after the credentials were read.
    EXPECT_FALSE(output.contains("918273645")) << output.toStdString();
  }
}

}  // namespace
}  // namespace zavik::test
