// Responses read into objects: values and presence, exact decimal and date-time text, faults,
// multi-reference RPC answers, ownership of the tree, and the input the reader refuses.
#include "soap_test_support.h"

#include "platform/soap/soap_error.h"
#include "soap/ApisulLog.h"
#include "soap/SoapTestService.h"
#include "soap/WS_CEP.h"

#include <gtest/gtest.h>

namespace zavik::test {
namespace {

using namespace soap_runtime;
namespace A = soap::ApisulLog;
namespace T = soap::SoapTestService;

// Fixture that checks every test frees all the objects it read. SetUp notes the live count and
// TearDown requires the same count at the end.
class SoapResponse : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAll();
    // The baseline is taken after registerAll, so anything created during registration is not
    // counted against the test.
    live_ = Remotable::liveCount();
  }
  void TearDown() override { EXPECT_EQ(Remotable::liveCount(), live_) << "objects left behind"; }

  // Looks up the registration and the operation's method, then reads the body with the test
  // namespaces. The module defaults to empty and the limits to their defaults.
  static CallResult read(const QString& iface, const QString& operation, const QByteArray& body,
                         const QString& module = {}, const ParseLimits& limits = {}) {
    const auto& registration = interfaceOf(iface, module);
    return readResponse(registration, methodOf(registration, operation), body, testNamespaces(), limits);
  }

  long live_ = 0;
};

// The result's own namespace, which is the default namespace of BuscaSMPResult in the test bodies.
const char* const retorno = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno";
// The namespace of the SMP's own fields, bound to the m: prefix.
const char* const modelo = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo";
// The namespace of the fields the result inherits (TransacaoOk, MensagensErro), bound to the r:
// prefix.
const char* const mensagens = "http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno";

// A trip request as the service returns it, with every kind of nested object.
QByteArray fullSearchResponse() {
  // The body holds 13 objects: the result, its message, the SMP, two drivers, one point with a
  // load, a coordinate and two documents, a trip tracker, a vehicle and its tracker. It also
  // carries a nil CNPJ, seven fraction digits, and an element the schema does not name.
  return envelope(QStringLiteral(
                      "<BuscaSMPResponse xmlns=\"http://tempuri.org/\">"
                      "<BuscaSMPResult xmlns=\"%1\" xmlns:m=\"%2\" xmlns:r=\"%3\">"
                      "<r:MensagensErro><r:RetornoMensagem><r:Codigo>0</r:Codigo><r:Mensagem>ok</r:Mensagem></r:RetornoMensagem></r:MensagensErro>"
                      "<r:TransacaoOk>true</r:TransacaoOk>"
                      "<SMP>"
                      "<m:AnoSMP>2024</m:AnoSMP><m:CNPJEmbarcador i:nil=\"true\"/>"
                      "<m:DataInicioViagem>2024-05-01T08:00:00.1234567-03:00</m:DataInicioViagem>"
                      "<m:IdSMP>9000000001</m:IdSMP>"
                      "<m:Motoristas><m:MotoristaModeloIntegracao><m:Nome>Ana</m:Nome></m:MotoristaModeloIntegracao>"
                      "<m:MotoristaModeloIntegracao><m:Ativo>false</m:Ativo></m:MotoristaModeloIntegracao></m:Motoristas>"
                      "<m:Pontos><m:SMPPontoModeloIntegracao>"
                      "<m:Cargas><m:SMPPontoCargaModeloIntegracao><m:ValorCarga>1500.50</m:ValorCarga></m:SMPPontoCargaModeloIntegracao></m:Cargas>"
                      "<m:Coordenadas><m:Coordenada><m:Latitude>-29.5</m:Latitude><m:Longitude>-51.25</m:Longitude></m:Coordenada></m:Coordenadas>"
                      "<m:Documentos><m:SMPPontoDocumentoSMPModeloIntegracao><m:Documento>NF 1</m:Documento>"
                      "<m:ListDocumentoSMP><m:SMPPontoDocumentoSMPModeloIntegracao><m:Documento>NF 1-A</m:Documento></m:SMPPontoDocumentoSMPModeloIntegracao></m:ListDocumentoSMP>"
                      "</m:SMPPontoDocumentoSMPModeloIntegracao></m:Documentos>"
                      "<m:Novidade>an element a newer service added</m:Novidade>"
                      "</m:SMPPontoModeloIntegracao></m:Pontos>"
                      "<m:Rastreadores><m:RastreadorModeloIntegracao><m:Numero>R1</m:Numero></m:RastreadorModeloIntegracao></m:Rastreadores>"
                      "<m:Veiculos><m:VeiculoModeloIntegracao><m:Placa>ABC1D23</m:Placa>"
                      "<m:Rastreadores><m:RastreadorModeloIntegracao><m:IdTipoComunicacao>255</m:IdTipoComunicacao></m:RastreadorModeloIntegracao></m:Rastreadores>"
                      "</m:VeiculoModeloIntegracao></m:Veiculos>"
                      "</SMP></BuscaSMPResult></BuscaSMPResponse>")
                      .arg(QLatin1String(retorno), QLatin1String(modelo), QLatin1String(mensagens)));
}

TEST_F(SoapResponse, ReadsTheWholeTreeThroughTheSetters) {
  CallResult call = read(QStringLiteral("ISMP"), QStringLiteral("BuscaSMP"), fullSearchResponse(), QStringLiteral("ApisulLog"));
  // takeObject moves the result out of call.result into a typed unique_ptr, which from then on
  // owns the whole tree.
  auto result = takeObject<A::RetornoBuscaSMP2>(call.result);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->TransacaoOk());
  ASSERT_EQ(result->MensagensErro().size(), 1u);
  EXPECT_EQ(result->MensagensErro()[0]->Mensagem(), QStringLiteral("ok"));
  const A::SMPModeloIntegracao2* smp = result->SMP();
  ASSERT_NE(smp, nullptr);
  EXPECT_TRUE(smp->AnoSMP_Specified());
  EXPECT_EQ(smp->AnoSMP(), 2024);
  // An element absent from the body leaves its _Specified flag false.
  EXPECT_FALSE(smp->NumeroSMP_Specified()) << "an element not received stays unassigned";
  EXPECT_TRUE(smp->CNPJEmbarcador_Specified()) << "a nil element was received";
  // A nil element counts as specified and is also marked nil at its field index.
  EXPECT_TRUE(smp->isNil(smp->fieldIndex(QStringLiteral("CNPJEmbarcador"))));
  EXPECT_EQ(smp->IdSMP(), 9000000001LL);
  ASSERT_NE(smp->DataInicioViagem(), nullptr);
  // The text keeps all seven fraction digits exactly as received.
  EXPECT_EQ(smp->DataInicioViagem()->text(), QStringLiteral("2024-05-01T08:00:00.1234567-03:00"));
  // 08:00 at -03:00 is 11:00 UTC. QTime holds milliseconds, so .1234567 becomes 123 ms.
  EXPECT_EQ(smp->DataInicioViagem()->toDateTime().toUTC(), QDateTime(QDate(2024, 5, 1), QTime(11, 0, 0, 123), Qt::UTC));
  ASSERT_EQ(smp->Motoristas().size(), 2u);
  // Ativo is false but received, so _Specified separates it from the first driver, which has no
  // Ativo at all.
  EXPECT_TRUE(smp->Motoristas()[1]->Ativo_Specified());
  EXPECT_FALSE(smp->Motoristas()[1]->Ativo());
  // This point also contains Novidade, an element the schema does not name. The read succeeds and
  // the known fields around it are still filled.
  const A::SMPPontoModeloIntegracao2* ponto = smp->Pontos()[0];
  EXPECT_EQ(ponto->Cargas()[0]->ValorCarga()->text(), QStringLiteral("1500.50")) << "the decimal keeps its text";
  EXPECT_DOUBLE_EQ(ponto->Coordenadas()[0]->Longitude(), -51.25);
  // A document nested inside a document of the same type is read into its own list.
  EXPECT_EQ(ponto->Documentos()[0]->ListDocumentoSMP()[0]->Documento(), QStringLiteral("NF 1-A"));
  EXPECT_EQ(smp->Veiculos()[0]->Rastreadores()[0]->IdTipoComunicacao(), 255);
}

TEST_F(SoapResponse, FreeingAResultFreesEveryNestedObjectOnceOwnFieldsBeforeTheParents) {
  CallResult call = read(QStringLiteral("ISMP"), QStringLiteral("BuscaSMP"), fullSearchResponse(), QStringLiteral("ApisulLog"));
  auto result = takeObject<A::RetornoBuscaSMP2>(call.result);
  // 13 matches the objects counted in fullSearchResponse. The decimal and date-time holders are
  // not included in this count.
  EXPECT_EQ(Remotable::liveCount() - live_, 13);
  QStringList freed;
  // The observer records each destroyed object's type name. It captures freed by reference, so it
  // must be cleared before freed goes out of scope.
  Remotable::setDestroyObserver([&](const Remotable& object) { freed.append(QLatin1String(object.typeDesc().name)); });
  result.reset();
  // Clearing the observer keeps later tests from writing into a list that no longer exists.
  Remotable::setDestroyObserver({});
  EXPECT_EQ(Remotable::liveCount(), live_);
  // The result's own SMP goes before its parent's message list; inside the SMP the arrays
  // go in property order (drivers, points, trackers, vehicles), nested trees depth first.
  const QStringList expected = {
      QStringLiteral("RetornoBuscaSMP2"),
      QStringLiteral("SMPModeloIntegracao2"),
      QStringLiteral("MotoristaModeloIntegracao2"),
      QStringLiteral("MotoristaModeloIntegracao2"),
      QStringLiteral("SMPPontoModeloIntegracao2"),
      QStringLiteral("SMPPontoCargaModeloIntegracao2"),
      QStringLiteral("Coordenada2"),
      QStringLiteral("SMPPontoDocumentoSMPModeloIntegracao2"),
      QStringLiteral("SMPPontoDocumentoSMPModeloIntegracao2"),
      QStringLiteral("RastreadorModeloIntegracao2"),
      QStringLiteral("VeiculoModeloIntegracao2"),
      QStringLiteral("RastreadorModeloIntegracao2"),
      QStringLiteral("RetornoMensagem2"),
  };
  EXPECT_EQ(freed, expected);
}

// Setters take ownership of what they are given, and passing a new value frees the old one.
TEST_F(SoapResponse, ASettersTakeOwnershipAndReplacingFreesTheOldValue) {
  auto ponto = std::make_unique<A::SMPPontoDocumentoSMPModeloIntegracao2>();
  std::vector<std::unique_ptr<A::SMPPontoDocumentoSMPModeloIntegracao2>> inner;
  inner.push_back(std::make_unique<A::SMPPontoDocumentoSMPModeloIntegracao2>());
  ponto->setListDocumentoSMP(std::move(inner));
  EXPECT_EQ(Remotable::liveCount() - live_, 2);
  // Replacing the list with an empty one frees its single element, so the count goes from 2 to 1.
  ponto->setListDocumentoSMP({});
  EXPECT_EQ(Remotable::liveCount() - live_, 1);
  // The decimal keeps its sign and both fraction digits as text. Assigning it leaves the live
  // count unchanged.
  ponto->setValor(std::make_unique<DecimalHolder>(QStringLiteral("-0.10")));
  EXPECT_EQ(ponto->Valor()->text(), QStringLiteral("-0.10"));
}

TEST_F(SoapResponse, AFaultReachesTheCallerWithItsCodeAndText) {
  const QByteArray body = envelope(QStringLiteral(
      "<s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang=\"pt-BR\">Token inválido</faultstring>"
      "<detail><Erro xmlns=\"urn:x\">42</Erro></detail></s:Fault>"));
  try {
    // The fault is raised from the envelope before any response element of the operation is looked
    // for.
    read(QStringLiteral("ISMP"), QStringLiteral("BuscaListaSMP"), body, QStringLiteral("ApisulLog"));
    FAIL() << "no fault raised";
  } catch (const SoapError& error) {
    EXPECT_EQ(error.kind(), SoapError::Kind::Fault);
    EXPECT_EQ(error.faultCode(), QStringLiteral("s:Client"));
    // The xml:lang attribute does not become part of the text.
    EXPECT_EQ(error.faultString(), QStringLiteral("Token inválido"));
    EXPECT_TRUE(error.detail().contains(QStringLiteral("42")));
    // what() joins the code and the text with ": ".
    EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("s:Client: Token inválido"));
  }
}

TEST_F(SoapResponse, RpcAnswersWithMultipleReferencesAndOutputParameters) {
  // The declared ISO-8859-1 encoding makes the single byte \xe3 read as "ã" in "João".
  const QByteArray body =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
      "<NS1:ListarResponse xmlns:NS1=\"urn:zavik:test:service\">"
      "<return href=\"#1\"/><filtro xsi:type=\"xsd:int\">5</filtro><total xsi:type=\"xsd:int\">2</total>"
      "</NS1:ListarResponse>"
      "<NS2:RegistroArray id=\"1\" xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS1:Registro[2]\" "
      "xmlns:NS2=\"urn:zavik:test:service\" xmlns:NS1=\"urn:zavik:test:service\">"
      "<item href=\"#2\"/><item><chave>Jo\xe3o</chave><quantidade>7</quantidade></item></NS2:RegistroArray>"
      "<NS3:Registro id=\"2\" xsi:type=\"NS3:Registro\" xmlns:NS3=\"urn:zavik:test:service\">"
      "<chave xsi:type=\"xsd:string\">primeiro</chave><quantidade xsi:type=\"xsd:int\">1</quantidade></NS3:Registro>"
      "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  CallResult call = read(QStringLiteral("ITestRpc"), QStringLiteral("Listar"), body);
  auto registros = takeObjects<T::Registro>(call.result);
  ASSERT_EQ(registros.size(), 2u);
  // The referenced Registro takes its place as the first item, even though it appears last in the
  // body.
  EXPECT_EQ(registros[0]->chave(), QStringLiteral("primeiro"));
  EXPECT_EQ(registros[1]->chave(), QStringLiteral("João"));
  EXPECT_EQ(registros[1]->quantidade(), 7);
  // call.output returns a variant. filtro comes back as a QVariant and total as qint32, and
  // std::get throws if the alternative differs.
  EXPECT_EQ(std::get<QVariant>(call.output(QStringLiteral("filtro"))), QVariant(5));
  EXPECT_EQ(std::get<qint32>(call.output(QStringLiteral("total"))), 2);
}

TEST_F(SoapResponse, RpcStructArraysFillRequiredFields) {
  // The return element is typed as a SOAP-encoded array through the i: prefix, and each item is
  // read into a CepStruct.
  const QByteArray body = envelope(QStringLiteral(
      "<ns1:ConsultaCepResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
      "<return xmlns:e=\"http://schemas.xmlsoap.org/soap/encoding/\" i:type=\"e:Array\">"
      "<item><cod_munic>4314902</cod_munic><cep>90010000</cep><endereco>Rua A</endereco><uf>RS</uf>"
      "<nome_munic>Porto Alegre</nome_munic><bairro>Centro</bairro></item></return></ns1:ConsultaCepResponse>"));
  CallResult call = read(QStringLiteral("ISDMCep"), QStringLiteral("ConsultaCep"), body);
  auto ceps = takeObjects<soap::WS_CEP::CepStruct>(call.result);
  ASSERT_EQ(ceps.size(), 1u);
  EXPECT_EQ(ceps[0]->nome_munic(), QStringLiteral("Porto Alegre"));
}

// Every row is a response the reader must refuse whole, naming why (and the element).
struct BadResponse {
  const char* name;
  const char* iface;
  const char* operation;
  QByteArray body;
  const char* expected;
  ParseLimits limits = {};
};

// Wraps inner in a ConsultarResult in the model namespace, which sits inside a ConsultarResponse
// in the service namespace.
QByteArray pedido(const QString& inner) {
  return envelope(QStringLiteral("<ConsultarResponse xmlns=\"urn:zavik:test:service\">"
                                 "<ConsultarResult xmlns=\"urn:zavik:test:model\">%1</ConsultarResult>"
                                 "</ConsultarResponse>")
                      .arg(inner));
}

// Fills the two required fields, Numero and Emissao, so a row fails only for the field it appends.
QByteArray pedidoWith(const QString& field) {
  return pedido(QStringLiteral("<Numero>1</Numero><Emissao>2024-01-02T03:04:05</Emissao>") + field);
}

// A trip request answer around the SMP element's content (the model namespace is m:).
QByteArray smpWith(const QString& inner) {
  // The answer around the SMP element's content, with TransacaoOk already in place before it.
  return envelope(QStringLiteral("<BuscaSMPResponse xmlns=\"http://tempuri.org/\"><BuscaSMPResult xmlns=\"%1\" "
                                 "xmlns:m=\"%2\" xmlns:r=\"%3\"><r:TransacaoOk>true</r:TransacaoOk><SMP>%4</SMP>"
                                 "</BuscaSMPResult></BuscaSMPResponse>")
                      .arg(QLatin1String(retorno), QLatin1String(modelo), QLatin1String(mensagens), inner));
}

TEST_F(SoapResponse, RefusesBadInputNamingTheReason) {
  // The envelope's own declaration, <?xml version="1.0" encoding="utf-8"?>, is 38 bytes long, so
  // .mid(38) drops it and the DOCTYPE follows this shorter header.
  const QByteArray dtdHeader = "<?xml version=\"1.0\"?>";
  // 5000 characters of description exceed the 4096-byte limit that this row sets.
  const QByteArray bigBody = pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>%1</Descricao></Principal>")
                                            .arg(QString(5000, QLatin1Char('x'))));
  QString deep;
  // 300 opened Itens/Item levels that are never closed. The default depth limit of 200 refuses the
  // body before the missing closing tags are reached.
  for (int i = 0; i < 300; ++i) deep += QStringLiteral("<Itens><Item><Codigo>1</Codigo>");
  const BadResponse rows[] = {
      {"internal entity declaration", "ITestDoc", "Consultar",
       dtdHeader + "<!DOCTYPE s:Envelope [<!ENTITY a \"aaaaaaaa\">]>" + pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>&a;</Descricao></Principal>")).mid(38),
       "a document type declaration is refused"},
      {"external entity", "ITestDoc", "Consultar",
       dtdHeader + "<!DOCTYPE s:Envelope [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>&e;</Descricao></Principal>")).mid(38),
       "a document type declaration is refused"},
      {"entity expansion", "ITestDoc", "Consultar",
       dtdHeader + "<!DOCTYPE s [<!ENTITY a \"xxxxxxxxxx\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><s>&c;</s>",
       "a document type declaration is refused"},
      {"undeclared entity", "ITestDoc", "Consultar",
       pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>&nada;</Descricao></Principal>")),
       "not acceptable XML"},
      {"over the size limit", "ITestDoc", "Consultar", bigBody, "more than the limit of 4096", ParseLimits{4096, 200}},
      {"nested too deep", "ITestDoc", "Consultar", pedidoWith(deep), "nested deeper than 200"},
      {"not SOAP 1.1", "ITestDoc", "Consultar",
       "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body/></e:Envelope>", "not a SOAP 1.1 envelope"},
      {"required element missing", "ITestDoc", "Consultar", pedido(QStringLiteral("<Emissao>2024-01-02T03:04:05</Emissao>")),
       "ConsultarResponse/ConsultarResult/Numero: is required but missing"},
      {"required element missing deeper", "ITestDoc", "Consultar",
       pedidoWith(QStringLiteral("<Itens><Item><Codigo>1</Codigo></Item><Item><Descricao>sem código</Descricao></Item></Itens>")),
       "ConsultarResult/Itens/Item[1]/Codigo: is required but missing"},
      {"unknown enumeration value", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Situacao>Perdida</Situacao>")),
       "ConsultarResult/Situacao: \"Perdida\" is not a value of Situacao"},
      {"malformed long", "ITestDoc", "Consultar", pedido(QStringLiteral("<Numero>12a</Numero><Emissao>2024-01-02T03:04:05</Emissao>")),
       "ConsultarResult/Numero: \"12a\" is not a valid long"},
      {"int out of range", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Principal><Codigo>2147483648</Codigo></Principal>")),
       "ConsultarResult/Principal/Codigo: \"2147483648\" is out of range for int"},
      {"decimal comma", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Peso>1,5</Peso>")),
       "ConsultarResult/Peso: \"1,5\" is not a valid double"},
      {"malformed decimal", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Valor>1.2.3</Valor></Principal>")),
       "ConsultarResult/Principal/Valor: \"1.2.3\" is not a valid decimal"},
      {"impossible date", "ITestDoc", "Consultar", pedido(QStringLiteral("<Numero>1</Numero><Emissao>2024-02-30T10:00:00</Emissao>")),
       "ConsultarResult/Emissao: \"2024-02-30T10:00:00\" is not a valid dateTime"},
      {"date without time", "ITestDoc", "Consultar", pedido(QStringLiteral("<Numero>1</Numero><Emissao>2024-02-03</Emissao>")),
       "ConsultarResult/Emissao: \"2024-02-03\" is not a valid dateTime"},
      {"boolean word", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Urgente>sim</Urgente>")),
       "ConsultarResult/Urgente: \"sim\" is not a valid boolean"},
      {"byte out of range", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Prioridade>256</Prioridade>")),
       "ConsultarResult/Prioridade: \"256\" is out of range for unsignedByte"},
      {"bad base64", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Anexo>@@@@</Anexo>")),
       "ConsultarResult/Anexo: the content is not valid base64"},
      {"nil where not nillable", "ITestDoc", "Consultar",
       pedido(QStringLiteral("<Numero i:nil=\"true\"/><Emissao>2024-01-02T03:04:05</Emissao>")),
       "ConsultarResult/Numero: is nil but may not be"},
      {"repeated element", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Peso>1</Peso><Peso>2</Peso>")),
       "ConsultarResult/Peso: appears more than once"},
      {"wrong item name", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Itens><Outro><Codigo>1</Codigo></Outro></Itens>")),
       "ConsultarResult/Itens/Outro[0]: an item named Item was expected"},
      {"elements where text belongs", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Peso><x/></Peso>")),
       "ConsultarResult/Peso: a simple value was expected"},
      {"return element missing", "ITestDoc", "Consultar", envelope(QStringLiteral("<ConsultarResponse xmlns=\"urn:zavik:test:service\"/>")),
       "ConsultarResponse/ConsultarResult: missing from the response"},
      {"empty body", "ITestDoc", "Consultar", envelope(QString()), "the response has no ConsultarResponse element"},
      {"broken reference", "ITestRpc", "Listar",
       envelope(QStringLiteral("<n:ListarResponse xmlns:n=\"urn:zavik:test:service\"><return href=\"#9\"/><filtro/><total>1</total></n:ListarResponse>")),
       "reference #9 leads nowhere"},
      {"reference cycle", "ITestRpc", "Listar",
       envelope(QStringLiteral("<n:ListarResponse xmlns:n=\"urn:zavik:test:service\"><return/><filtro href=\"#1\"/><total>1</total></n:ListarResponse>"
                               "<v id=\"1\" i:type=\"e:Array\" xmlns:e=\"http://schemas.xmlsoap.org/soap/encoding/\"><item href=\"#1\"/></v>")),
       "nested deeper than"},
      {"reference cycle in an untyped value", "ITestRpc", "Listar",
       envelope(QStringLiteral("<n:ListarResponse xmlns:n=\"urn:zavik:test:service\"><return/><filtro href=\"#1\"/><total>1</total></n:ListarResponse>"
                               "<v id=\"1\"><item href=\"#1\"/></v>")),
       "nested deeper than"},
      {"output parameter missing", "ITestRpc", "Listar",
       envelope(QStringLiteral("<n:ListarResponse xmlns:n=\"urn:zavik:test:service\"><return/><filtro/></n:ListarResponse>")),
       "ListarResponse/total: missing from the response"},
      {"unpublished payload", "ICTe", "BuscarCTePorChave",
       envelope(QStringLiteral("<BuscarCTePorChaveResponse xmlns=\"http://tempuri.org/\"><BuscarCTePorChaveResult "
                               "xmlns=\"http://schemas.datacontract.org/2004/07/SGT.WebService\"><Objeto><Numero>1</Numero></Objeto>"
                               "<Status>true</Status></BuscarCTePorChaveResult></BuscarCTePorChaveResponse>")),
       "does not publish its elements, so it cannot be read"},
      {"elements out of order", "ISMP", "BuscaSMP", smpWith(QStringLiteral("<m:NumeroSMP>5</m:NumeroSMP><m:AnoSMP>2026</m:AnoSMP>")),
       "BuscaSMPResult/SMP/AnoSMP: is out of order: the schema puts it before NumeroSMP"},
      {"inherited element after the class's own", "ISMP", "BuscaSMP",
       envelope(QStringLiteral("<BuscaSMPResponse xmlns=\"http://tempuri.org/\"><BuscaSMPResult xmlns=\"%1\" xmlns:r=\"%2\">"
                               "<SMP i:nil=\"true\"/><r:TransacaoOk>true</r:TransacaoOk></BuscaSMPResult></BuscaSMPResponse>")
                    .arg(QLatin1String(retorno), QLatin1String(mensagens))),
       "BuscaSMPResult/TransacaoOk: is out of order: the schema puts it before SMP"},
      {"element in another namespace", "ISMP", "BuscaSMP", smpWith(QStringLiteral("<r:AnoSMP>2026</r:AnoSMP>")),
       "BuscaSMPResult/SMP/AnoSMP: is in namespace \"http://schemas.datacontract.org/2004/07/ApisulLog.Modelo.Retorno\" "
       "where \"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\" was expected"},
      {"inherited element in the class's namespace", "ISMP", "BuscaSMP",
       envelope(QStringLiteral("<BuscaSMPResponse xmlns=\"http://tempuri.org/\"><BuscaSMPResult xmlns=\"%1\">"
                               "<TransacaoOk>true</TransacaoOk></BuscaSMPResult></BuscaSMPResponse>").arg(QLatin1String(retorno))),
       "BuscaSMPResult/TransacaoOk: is in namespace"},
      {"point array with another item name", "ISMP", "BuscaSMP",
       smpWith(QStringLiteral("<m:Pontos><m:Ponto><m:Apelido>A</m:Apelido></m:Ponto></m:Pontos>")),
       "SMP/Pontos/Ponto[0]: an item named SMPPontoModeloIntegracao was expected"},
      {"short out of range", "ISMP", "BuscaSMP", smpWith(QStringLiteral("<m:AnoSMP>32768</m:AnoSMP>")),
       "SMP/AnoSMP: \"32768\" is out of range for short"},
      {"int out of range below", "ISMP", "BuscaSMP", smpWith(QStringLiteral("<m:NumeroSMP>-2147483649</m:NumeroSMP>")),
       "SMP/NumeroSMP: \"-2147483649\" is out of range for int"},
      {"long past its range", "ISMP", "BuscaSMP", smpWith(QStringLiteral("<m:IdSMP>9223372036854775808</m:IdSMP>")),
       "SMP/IdSMP: \"9223372036854775808\" is not a valid long"},
      {"reference in a literal answer", "ISMP", "BuscaSMP", smpWith(QStringLiteral("<m:AnoSMP href=\"#1\"/>")),
       "SMP/AnoSMP: a reference in a document/literal answer is not read"},
      {"namespace declared twice on an element", "ISMP", "BuscaSMP",
       smpWith(QStringLiteral("<m:AnoSMP xmlns:q=\"urn:a\" xmlns:q=\"urn:a\">1</m:AnoSMP>")), "not acceptable XML"},
      {"undeclared prefix", "ISMP", "BuscaSMP", smpWith(QStringLiteral("<q:AnoSMP>1</q:AnoSMP>")), "not acceptable XML"},
      {"malformed UTF-8", "ITestDoc", "Consultar", pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>@</Descricao></Principal>")).replace('@', '\xff'),
       "not acceptable XML"},
      {"malformed UTF-8 past the parser's first piece", "ITestDoc", "Consultar",
       pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>%1@</Descricao></Principal>").arg(QString(100000, QLatin1Char('x'))))
           .replace('@', '\xff'),
       "not acceptable XML", ParseLimits{1 << 20, 200}},
      // Each piece is decoded as it comes: a byte its declared encoding cannot carry, far in.
      {"undecodable byte past the parser's first piece", "ITestDoc", "Consultar",
       pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>%1@</Descricao></Principal>").arg(QString(100000, QLatin1Char('x'))))
           .replace('@', '\xff')
           .replace("encoding=\"utf-8\"", "encoding=\"US-ASCII\""),
       "not acceptable XML", ParseLimits{1 << 20, 200}},
      {"four-byte encoding its decoder cannot read", "ITestDoc", "Consultar", QByteArray("\0\0\0<Iem>", 8), "not acceptable XML"},
      {"digits of another script", "ITestDoc", "Consultar",
       pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Valor>\u0661\u0662</Valor></Principal>")),
       "is not a valid decimal"},
      {"fault deep in a point", "ISMP", "BuscaSMP",
       smpWith(QStringLiteral("<m:Pontos><m:SMPPontoModeloIntegracao><m:Coordenadas><m:Coordenada><m:Latitude>-29,5</m:Latitude>"
                              "</m:Coordenada></m:Coordenadas></m:SMPPontoModeloIntegracao></m:Pontos>")),
       "SMP/Pontos/SMPPontoModeloIntegracao[0]/Coordenadas/Coordenada[0]/Latitude: \"-29,5\" is not a valid double"},
  };
  // Each row reads its body through the fixture, expecting a Response error. Rows with no module
  // pass an empty one.
  for (const BadResponse& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      read(QLatin1String(row.iface), QLatin1String(row.operation), row.body, {}, row.limits);
      ADD_FAILURE() << "accepted";
    } catch (const SoapError& error) {
      // Every refusal in these rows is a Response error, whether the XML itself, the schema or a
      // limit refused it.
      EXPECT_EQ(error.kind(), SoapError::Kind::Response);
      EXPECT_TRUE(error.faultString().contains(QLatin1String(row.expected))) << error.faultString().toStdString();
    }
    // The count is checked after each row, so a leak is tied to the row that caused it.
    EXPECT_EQ(Remotable::liveCount(), live_) << "a refused response leaves no object behind";
  }
}

// The parser hands text over in pieces (and reads the message in 64 KiB windows): a long text,
// characters split between pieces, CDATA and references must come back whole.
TEST_F(SoapResponse, TextComesBackWholeAcrossThePiecesTheParserReads) {
  // 70000 ASCII characters, then an emoji written as a surrogate pair, then 70000 three-byte euro
  // signs (210000 bytes). This crosses the 64 KiB windows and splits multibyte characters between
  // pieces.
  const QString longText = QString(70000, QLatin1Char('x')) + QStringLiteral("\U0001F600ção") + QString(70000, QChar(0x20AC));
  // The pairs cover CDATA, a character reference and predefined entities, which must give
  // "a<bé&<x". Leading and trailing whitespace must be kept, since the value is a string.
  for (const auto& [raw, expected] : std::initializer_list<std::pair<QString, QString>>{
           {longText, longText},
           {QStringLiteral("<![CDATA[a<b]]>&#233;&amp;&lt;x"), QStringLiteral("a<bé&<x")},
           {QStringLiteral(" \n espaços \n "), QStringLiteral(" \n espaços \n ")}}) {
    CallResult call = read(QStringLiteral("ITestDoc"), QStringLiteral("Consultar"),
                           pedidoWith(QStringLiteral("<Principal><Codigo>1</Codigo><Descricao>%1</Descricao></Principal>").arg(raw)));
    auto result = takeObject<T::Pedido2>(call.result);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->Principal(), nullptr);
    EXPECT_EQ(result->Principal()->Descricao(), expected);
  }
}

TEST_F(SoapResponse, AcceptsWhatTheSchemaAllows) {
  // Numeric whitespace around 42, 24:00:00Z, "1" for true, an exponent, base64, a nil object and
  // an empty list are all values the schema allows.
  CallResult call = read(QStringLiteral("ITestDoc"), QStringLiteral("Consultar"),
                         pedido(QStringLiteral("<Numero> 42 </Numero><Emissao>2024-12-31T24:00:00Z</Emissao>"
                                               "<Situacao>Cancelada</Situacao><Urgente>1</Urgente><Peso>-1.5E3</Peso>"
                                               "<Anexo>AAEC</Anexo><Principal i:nil=\"true\"/><Itens/>")));
  auto result = takeObject<T::Pedido2>(call.result);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Numero(), 42);
  // 24:00:00 on 2024-12-31 is read as midnight starting 2025-01-01.
  EXPECT_EQ(result->Emissao()->toDateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
  EXPECT_EQ(result->Situacao(), T::Situacao::Cancelada);
  EXPECT_DOUBLE_EQ(result->Peso(), -1500.0);
  EXPECT_TRUE(result->Urgente());
  // The base64 text AAEC decodes to the three bytes 00 01 02.
  EXPECT_EQ(result->Anexo(), QByteArray("\x00\x01\x02", 3));
  EXPECT_TRUE(result->Principal_Specified());
  // A nil object is specified but has no object behind it.
  EXPECT_EQ(result->Principal(), nullptr);
  EXPECT_TRUE(result->Itens_Specified());
  EXPECT_EQ(result->Itens().size(), 0u);
  // An empty Itens element gives an empty list that is not null, which tells it apart from an
  // absent element.
  EXPECT_FALSE(result->Itens().isNull());
}

}  // namespace
}  // namespace zavik::test
