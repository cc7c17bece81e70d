// Requests as the registrations describe them: presence of optional elements, required
// elements, namespaces, array item names, element order, SOAP actions and encodings.
#include "soap_test_support.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"
#include "soap/ApisulLog.h"
#include "soap/ApisulLogProd.h"
#include "soap/SoapTestService.h"
#include "soap/U_AverbacaoSeguroATM.h"
#include "soap/WSCTe.h"
#include "soap/WSCargas.h"
#include "soap/WSIntegracaoRavex.h"
#include "soap/WS_PamCard.h"

#include <gtest/gtest.h>

#include <functional>

namespace zavik::test {
namespace {

using namespace soap_runtime;
namespace A = soap::ApisulLog;

const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
const QString modelo = dc + QStringLiteral("ApisulLog.Integracao.Modelo");
const QString arrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

class SoapRequest : public ::testing::Test {
 protected:
  void SetUp() override { registerAll(); }
};

TEST_F(SoapRequest, CancelWithYearZeroWritesExactlyTheTwoAssignedElements) {
  A::CancelaSMPModeloIntegracao2 cancela;
  cancela.setAnoSMP(0);
  cancela.setNumeroSMP(4711);
  // Arguments are matched to parameters by position: the int32 fills the token and the Remotable
  // pointer the request object; the array only points at cancela, which must stay alive until
  // requestFor returns.
  const ValueView arguments[] = {qint32(99), static_cast<const Remotable*>(&cancela)};
  // The last argument chooses which module's registration of the interface to use; the same
  // interface name is registered in more than one module, as the SOAP action table below shows.
  const auto parsed = parseMessage(requestFor(QStringLiteral("ISMP"), QStringLiteral("CancelaSMP"), arguments, QStringLiteral("ApisulLog")));
  // ASSERT rather than EXPECT, because every later line dereferences the operation element.
  ASSERT_NE(parsed.operation, nullptr);
  EXPECT_EQ(parsed.operation->name, QStringLiteral("CancelaSMP"));
  EXPECT_EQ(parsed.operation->ns, QStringLiteral("http://tempuri.org/"));
  EXPECT_EQ(childNames(*parsed.operation), (QStringList{QStringLiteral("token"), QStringLiteral("cancelaSMPModeloIntegracao")}));
  EXPECT_EQ(parsed.operation->child(QStringLiteral("token"))->ns, QStringLiteral("http://tempuri.org/"));
  const XmlElement* request = parsed.operation->child(QStringLiteral("cancelaSMPModeloIntegracao"));
  // The request element takes the call namespace of its type, not the operation's namespace that
  // the token shares.
  EXPECT_EQ(request->ns, dc + QStringLiteral("ApisulLog.Integracao.Modelo.Chamada"));
  EXPECT_EQ(childNames(*request), (QStringList{QStringLiteral("AnoSMP"), QStringLiteral("NumeroSMP")}));
  EXPECT_EQ(request->child(QStringLiteral("AnoSMP"))->text, QStringLiteral("0"));
  // A child element takes the namespace of the type that owns it, so AnoSMP matches its parent
  // rather than the operation.
  EXPECT_EQ(request->child(QStringLiteral("AnoSMP"))->ns, request->ns);
  EXPECT_EQ(request->child(QStringLiteral("NumeroSMP"))->text, QStringLiteral("4711"));
}

TEST_F(SoapRequest, SearchByIdAloneLeavesYearAndNumberOut) {
  A::BuscaSMPModeloIntegracao2 busca;
  // 123456789012 is above the int32 maximum of 2147483647, so this checks that the long id keeps
  // all twelve digits in the text.
  busca.setIdSMP(123456789012LL);
  // Calling a setter marks the field as specified; a field that was never set stays unspecified,
  // and the child list below expects such fields to be left out.
  EXPECT_TRUE(busca.IdSMP_Specified());
  EXPECT_FALSE(busca.AnoSMP_Specified());
  const ValueView arguments[] = {qint32(1), static_cast<const Remotable*>(&busca)};
  const auto parsed = parseMessage(requestFor(QStringLiteral("ISMP"), QStringLiteral("BuscaSMP"), arguments, QStringLiteral("ApisulLog")));
  // at walks from the operation element along a child path and can give null, hence the ASSERT
  // before the pointer is used.
  const XmlElement* request = at(*parsed.operation, QStringLiteral("buscaSMPModeloIntegracao"));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(childNames(*request), QStringList{QStringLiteral("IdSMP")});
  EXPECT_EQ(request->child(QStringLiteral("IdSMP"))->text, QStringLiteral("123456789012"));
}

// Each row assigns one optional field of a vehicle its type's zero or empty value: the element
// is then present with that value, and every other element stays out.
struct PresenceCase {
  // Label passed to SCOPED_TRACE, so a failure names its row.
  const char* name;
  // Calls one setter on a freshly made vehicle.
  std::function<void(A::VeiculoModeloIntegracao2&)> assign;
  // Local name of the only element expected inside the vehicle element.
  const char* element;
  // Expected text of that element, compared as Latin-1, so rows keep to ASCII.
  const char* text;
};

TEST_F(SoapRequest, AnOptionalFieldAssignedZeroFalseOrEmptyIsPresentAndNothingElse) {
  // The rows cover boolean, int, short, unsignedByte and string fields, plus a row labelled as the
  // last field and given -1, so more than one field position is exercised.
  const PresenceCase cases[] = {
      {"boolean false", [](auto& v) { v.setAutonomo(false); }, "Autonomo", "false"},
      {"int zero", [](auto& v) { v.setAltura(0); }, "Altura", "0"},
      {"short zero", [](auto& v) { v.setAnoModelo(0); }, "AnoModelo", "0"},
      {"unsignedByte zero", [](auto& v) { v.setIdTipoFaturamento(0); }, "IdTipoFaturamento", "0"},
      {"empty string", [](auto& v) { v.setPlaca(QString()); }, "Placa", ""},
      {"last field", [](auto& v) { v.setVelocidadeMedia(-1); }, "VelocidadeMedia", "-1"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Vehicles are owned through unique_ptr and moved into the SMP, so each row builds a new
    // vector.
    std::vector<std::unique_ptr<A::VeiculoModeloIntegracao2>> veiculos;
    veiculos.push_back(std::make_unique<A::VeiculoModeloIntegracao2>());
    row.assign(*veiculos.front());
    A::SMPModeloIntegracao2 smp;
    // After the move the vector is empty and smp owns the vehicle until the end of the iteration.
    smp.setVeiculos(std::move(veiculos));
    const ValueView arguments[] = {qint32(1), static_cast<const Remotable*>(&smp)};
    const auto parsed = parseMessage(requestFor(QStringLiteral("ISMP"), QStringLiteral("InsereSMP"), arguments, QStringLiteral("ApisulLog")));
    const XmlElement* smpElement = at(*parsed.operation, QStringLiteral("smp"));
    ASSERT_NE(smpElement, nullptr);
    // Only Veiculos was set on the SMP, so all of its other optional fields must be absent as
    // well.
    EXPECT_EQ(childNames(*smpElement), QStringList{QStringLiteral("Veiculos")}) << "never-assigned fields are left out";
    // List items are named VeiculoModeloIntegracao, without the trailing 2 of the C++ class name.
    const XmlElement* veiculo = at(*smpElement, QStringLiteral("Veiculos/VeiculoModeloIntegracao"));
    ASSERT_NE(veiculo, nullptr);
    EXPECT_EQ(childNames(*veiculo), QStringList{QLatin1String(row.element)});
    EXPECT_EQ(veiculo->child(QLatin1String(row.element))->text, QLatin1String(row.text));
    // A zero or empty value must not be confused with nil: the element carries text and no nil
    // marker.
    EXPECT_FALSE(veiculo->child(QLatin1String(row.element))->isNil());
  }
}

TEST_F(SoapRequest, AStoredNullOfANillableFieldIsSentAsNil) {
  A::SMPModeloIntegracao2 smp;
  // Assigning an empty vector still marks Veiculos as specified, so the list is written as an
  // empty element rather than being omitted.
  smp.setVeiculos({});
  const ValueView arguments[] = {qint32(1), static_cast<const Remotable*>(&smp)};
  const auto parsed = parseMessage(requestFor(QStringLiteral("ISMP"), QStringLiteral("InsereSMP"), arguments, QStringLiteral("ApisulLog")));
  const XmlElement* list = at(*parsed.operation, QStringLiteral("smp/Veiculos"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->children.empty()) << "an empty array is present and empty, not nil";
  EXPECT_FALSE(list->isNil());

  // A vehicle whose plate was set to null, inside a loading update.
  A::PreSMPCarregamentoModeloIntegracao2 carga;
  std::vector<std::unique_ptr<A::VeiculoModeloIntegracao2>> one;
  one.push_back(std::make_unique<A::VeiculoModeloIntegracao2>());
  // setNil takes a field index, found here by element name, so only the plate is stored as null
  // while the vehicle's other fields stay unassigned.
  one.front()->setNil(one.front()->fieldIndex(QStringLiteral("Placa")));
  carga.setVeiculos(std::move(one));
  const ValueView cargaArguments[] = {qint32(1), static_cast<const Remotable*>(&carga)};
  const auto parsedCarga = parseMessage(
      requestFor(QStringLiteral("ISMP"), QStringLiteral("AtualizaPreSMPCarregamento"), cargaArguments, QStringLiteral("ApisulLog")));
  // The path runs from the parameter element down to the plate of the single vehicle item.
  const XmlElement* placa = at(*parsedCarga.operation, QStringLiteral("preSMPModeloIntegracao/Veiculos/VeiculoModeloIntegracao/Placa"));
  ASSERT_NE(placa, nullptr);
  EXPECT_TRUE(placa->isNil());
}

TEST_F(SoapRequest, RequiredFieldsAreWrittenEvenWhenNeverAssigned) {
  soap::SoapTestService::Pedido2 pedido;  // Numero and Emissao required, the rest optional
  auto principal = std::make_unique<soap::SoapTestService::Item2>();
  principal->setDescricao(QStringLiteral("caixa"));
  pedido.setPrincipal(std::move(principal));
  const QString senha = QStringLiteral("segredo");
  // The string goes in by pointer, so senha must outlive the requestFor call.
  const ValueView realArguments[] = {&senha, static_cast<const Remotable*>(&pedido)};
  // No module argument is given, so the interface is looked up outside any module.
  const auto parsed = parseMessage(requestFor(QStringLiteral("ITestDoc"), QStringLiteral("Consultar"), realArguments));
  const XmlElement* written = at(*parsed.operation, QStringLiteral("pedido"));
  ASSERT_NE(written, nullptr);
  // Numero and Emissao appear with no setter call because they are required; Principal appears
  // because it was set; every other optional field stays out.
  EXPECT_EQ(childNames(*written), (QStringList{QStringLiteral("Numero"), QStringLiteral("Emissao"), QStringLiteral("Principal")}));
  // A required int that was never assigned is written as its default, 0.
  EXPECT_EQ(written->child(QStringLiteral("Numero"))->text, QStringLiteral("0"));
  const XmlElement* item = written->child(QStringLiteral("Principal"));
  // Codigo is required inside the item too, so it comes out before the assigned Descricao.
  EXPECT_EQ(childNames(*item), (QStringList{QStringLiteral("Codigo"), QStringLiteral("Descricao")}));
  EXPECT_EQ(item->child(QStringLiteral("Codigo"))->text, QStringLiteral("0"));
}

TEST_F(SoapRequest, PointListIsWrittenInTheModelNamespaceFollowedByTheLongId) {
  std::vector<std::unique_ptr<A::SMPPontoModeloIntegracao2>> pontos;
  // Two points are built, so the list must hold two items in the order they were added.
  for (const char* apelido : {"Origem", "Destino"}) {
    auto ponto = std::make_unique<A::SMPPontoModeloIntegracao2>();
    ponto->setApelido(QLatin1String(apelido));
    std::vector<std::unique_ptr<A::Coordenada2>> coordenadas;
    coordenadas.push_back(std::make_unique<A::Coordenada2>());
    // Only the latitude is set; the coordinate's other fields stay out.
    coordenadas.back()->setLatitude(-29.5);
    ponto->setCoordenadas(std::move(coordenadas));
    pontos.push_back(std::move(ponto));
  }
  // borrowed turns the owning vector into plain pointers; pontos keeps ownership and must outlive
  // items.
  const std::vector<const Remotable*> items = borrowed(pontos);
  // The three arguments are the token, the point list as a span of Remotable pointers, and the id
  // as int64; 9000000001 is beyond the 32-bit range.
  const ValueView arguments[] = {qint32(7), std::span<const Remotable* const>(items), qint64(9000000001LL)};
  const auto parsed = parseMessage(requestFor(QStringLiteral("ISMP"), QStringLiteral("InserePontoSMP"), arguments, QStringLiteral("ApisulLog")));
  EXPECT_EQ(childNames(*parsed.operation),
            (QStringList{QStringLiteral("token"), QStringLiteral("listPontoSMP"), QStringLiteral("idSMP")}));
  const XmlElement* list = parsed.operation->child(QStringLiteral("listPontoSMP"));
  // The list element takes the model namespace even though its sibling parameters use the
  // operation's namespace.
  EXPECT_EQ(list->ns, modelo);
  EXPECT_EQ(childNames(*list), (QStringList{QStringLiteral("SMPPontoModeloIntegracao"), QStringLiteral("SMPPontoModeloIntegracao")}));
  // children[1] is the second point, so finding Destino there shows that insertion order is kept.
  EXPECT_EQ(list->children[1]->child(QStringLiteral("Apelido"))->text, QStringLiteral("Destino"));
  EXPECT_EQ(at(*list->children[0], QStringLiteral("Coordenadas/Coordenada/Latitude"))->text, QStringLiteral("-29.5"));
  const XmlElement* id = parsed.operation->child(QStringLiteral("idSMP"));
  // The trailing id is back in the operation's namespace, unlike the list written just before it.
  EXPECT_EQ(id->ns, QStringLiteral("http://tempuri.org/"));
  EXPECT_EQ(id->text, QStringLiteral("9000000001"));
}

TEST_F(SoapRequest, ARescheduledPointWritesItsBaseElementsFirstAndStatusLast) {
  std::vector<std::unique_ptr<A::SMPPontoReprogramacaoModeloIntegracao2>> pontos;
  pontos.push_back(std::make_unique<A::SMPPontoReprogramacaoModeloIntegracao2>());
  // The setters are called in the reverse of the expected output order, so the check shows that
  // order comes from the registration, not from the order of assignment.
  pontos.back()->setStatusPonto(2);
  pontos.back()->setTempoPermanencia(30);
  pontos.back()->setApelido(QStringLiteral("Cliente"));
  A::ReprogramaSMPModeloIntegracao2 reprogramacao;
  reprogramacao.setPontos(std::move(pontos));
  const ValueView arguments[] = {qint32(1), static_cast<const Remotable*>(&reprogramacao)};
  const auto parsed = parseMessage(requestFor(QStringLiteral("ISMP"), QStringLiteral("ReprogramaSMP"), arguments, QStringLiteral("ApisulLog")));
  const XmlElement* ponto = at(*parsed.operation, QStringLiteral("reprogramacaoModeloIntegracao/Pontos/SMPPontoReprogramacaoModeloIntegracao"));
  ASSERT_NE(ponto, nullptr);
  // Apelido and TempoPermanencia belong to the base point type and StatusPonto to the derived one,
  // so the base type's elements come first.
  EXPECT_EQ(childNames(*ponto), (QStringList{QStringLiteral("Apelido"), QStringLiteral("TempoPermanencia"), QStringLiteral("StatusPonto")}));
}

TEST_F(SoapRequest, ArrayItemsAreNamedByTheirRegisteredItemName) {
  // ARR strings and ints, and a class array inside a class.
  const ScalarList chaves{{QStringLiteral("35240100000000000000570010000000011000000010"), QStringLiteral("x")}};
  const ValueView cteArguments[] = {&chaves};
  const auto cte = parseMessage(requestFor(QStringLiteral("ICTe"), QStringLiteral("VerificarSituacaoCTe"), cteArguments));
  const XmlElement* list = at(*cte.operation, QStringLiteral("chavesCTe"));
  ASSERT_NE(list, nullptr);
  // The list and each of its items carry the arrays namespace.
  EXPECT_EQ(list->ns, arrays);
  EXPECT_EQ(childNames(*list), (QStringList{QStringLiteral("string"), QStringLiteral("string")}));
  EXPECT_EQ(list->children[0]->ns, arrays);

  // Three ints give three items named int; the third item's text is checked to be 3.
  const ScalarList protocolos{{1, 2, 3}};
  const ValueView cargasArguments[] = {&protocolos};
  const auto cargas = parseMessage(requestFor(QStringLiteral("ICargas"), QStringLiteral("AgruparCargas"), cargasArguments));
  const XmlElement* ints = at(*cargas.operation, QStringLiteral("ProtocoloCargas"));
  ASSERT_NE(ints, nullptr);
  EXPECT_EQ(childNames(*ints), (QStringList{QStringLiteral("int"), QStringLiteral("int"), QStringLiteral("int")}));
  EXPECT_EQ(ints->children[2]->text, QStringLiteral("3"));

  A::SMPModeloIntegracao2 smp;
  std::vector<std::unique_ptr<A::MotoristaModeloIntegracao2>> motoristas;
  motoristas.push_back(std::make_unique<A::MotoristaModeloIntegracao2>());
  motoristas.back()->setNome(QStringLiteral("José"));
  // The inclusion time is a UTC QDateTime, so it is expected back in text with a Z suffix.
  motoristas.back()->setDataInclusao(DateTimeHolder::fromDateTime(QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC)));
  smp.setMotoristas(std::move(motoristas));
  const ValueView smpArguments[] = {qint32(1), static_cast<const Remotable*>(&smp)};
  const auto insere = parseMessage(requestFor(QStringLiteral("ISMP"), QStringLiteral("InsereSMP"), smpArguments, QStringLiteral("ApisulLog")));
  const XmlElement* motorista = at(*insere.operation, QStringLiteral("smp/Motoristas/MotoristaModeloIntegracao"));
  ASSERT_NE(motorista, nullptr);
  EXPECT_EQ(motorista->ns, modelo);
  // DataInclusao comes before Nome even though Nome was set first, so order again follows the
  // registration.
  EXPECT_EQ(childNames(*motorista), (QStringList{QStringLiteral("DataInclusao"), QStringLiteral("Nome")}));
  EXPECT_EQ(motorista->child(QStringLiteral("DataInclusao"))->text, QStringLiteral("2024-05-01T08:00:00Z"));
  // A non-ASCII name must come back unchanged after writing and parsing.
  EXPECT_EQ(motorista->child(QStringLiteral("Nome"))->text, QStringLiteral("José"));
}

TEST_F(SoapRequest, UnqualifiedAndUnboundedElementsRepeatWithoutAWrapper) {
  namespace P = soap::WS_PamCard;
  P::requestTO request;
  request.setContext(QStringLiteral("CONSULTA"));
  std::vector<std::unique_ptr<P::fieldTO>> fields;
  // The two field objects share the element name fields and sit directly inside arg0, next to
  // context, with no list element around them.
  for (const char* key : {"viagem.id", "viagem.cnpj"}) {
    fields.push_back(std::make_unique<P::fieldTO>());
    fields.back()->setKey(QLatin1String(key));
    fields.back()->setValue(QStringLiteral("1"));
  }
  request.setFields(std::move(fields));
  const ValueView arguments[] = {static_cast<const Remotable*>(&request)};
  const auto parsed = parseMessage(requestFor(QStringLiteral("WSTransacional"), QStringLiteral("execute"), arguments));
  // The operation element is qualified, while its parameter and everything below it are
  // unqualified.
  EXPECT_EQ(parsed.operation->ns, QStringLiteral("http://pamcard.example"));
  const XmlElement* arg = at(*parsed.operation, QStringLiteral("arg0"));
  ASSERT_NE(arg, nullptr);
  // An empty namespace means arg0 is written without any namespace.
  EXPECT_EQ(arg->ns, QString());
  EXPECT_EQ(childNames(*arg), (QStringList{QStringLiteral("context"), QStringLiteral("fields"), QStringLiteral("fields")}));
  // Streaming the child's name makes a failure point at the element concerned.
  for (const auto& child : arg->children) EXPECT_EQ(child->ns, QString()) << child->name.toStdString();
  // children[2] is the second fields element, so it holds the second key.
  EXPECT_EQ(arg->children[2]->child(QStringLiteral("key"))->text, QStringLiteral("viagem.cnpj"));
}

TEST_F(SoapRequest, SoapActionFollowsEachInterfacesPattern) {
  struct Row {
    const char* iface;
    const char* module;
    const char* operation;
    const char* action;
  };
  // Each row gives an interface, an optional module, an operation and the expected action; an
  // empty action means no action is produced. The forms differ per interface: namespace, interface
  // and operation; namespace and operation; a urn with a hash before the operation; and a service
  // path.
  const Row rows[] = {
      {"ISMP", "ApisulLog", "InsereSMP", "http://tempuri.org/ISMP/InsereSMP"},
      {"ISMP", "ApisulLogProd", "BuscaListaSMP", "http://tempuri.org/ISMP/BuscaListaSMP"},
      {"ICargas", "", "AgruparCargas", "http://tempuri.org/ICargas/AgruparCargas"},
      {"InvoiceCareServicesSoap", "", "ObterDadosNFe", "http://tempuri.org/ObterDadosNFe"},
      {"ISDMCep", "", "ConsultaCep", "urn:U_SDM-ISDMCep#ConsultaCep"},
      {"ATMWebSvrPortType", "", "averbaCTe", "urn:ATMWebSvr#averbaCTe"},
      {"SiviraFullWebServiceSoap", "", "Autenticar", "http://ravex.example/sivirafull/Service.asmx/Autenticar"},
      {"SiviraFullWebServiceHttpGet", "", "Autenticar", ""},
      {"WSTransacional", "", "execute", ""},
      {"LeitorCarnesWS", "", "xml", ""},
  };
  for (const Row& row : rows) {
    // An empty module name selects the interface registered outside any module.
    const auto& iface = interfaceOf(QLatin1String(row.iface), QLatin1String(row.module));
    // The namespace settings come from testNamespaces, so actions built from a setting use the
    // test values.
    EXPECT_EQ(soapActionFor(iface, methodOf(iface, QLatin1String(row.operation)), testNamespaces()), QLatin1String(row.action))
        << row.iface << "." << row.operation;
  }
}

// Builds the same InsereSMP request from either of two class families that share setter names, so
// that two modules' messages can be compared byte for byte.
template <typename Smp, typename Veiculo, typename Ponto, typename Carga>
QByteArray richInsert(const QString& module) {
  Smp smp;
  smp.setAnoSMP(2024);
  smp.setCNPJEmbarcador(QStringLiteral("12345678000199"));
  // The -03:00 offset is given in text, and the caller checks that it appears unchanged in the
  // message.
  smp.setDataInicioViagem(std::make_unique<DateTimeHolder>(QStringLiteral("2024-05-01T08:00:00-03:00")));
  std::vector<std::unique_ptr<Veiculo>> veiculos;
  veiculos.push_back(std::make_unique<Veiculo>());
  veiculos.back()->setPlaca(QStringLiteral("ABC1D23"));
  smp.setVeiculos(std::move(veiculos));
  std::vector<std::unique_ptr<Ponto>> pontos;
  pontos.push_back(std::make_unique<Ponto>());
  std::vector<std::unique_ptr<Carga>> cargas;
  cargas.push_back(std::make_unique<Carga>());
  // The value is held as text, so the caller can check that the trailing zero of 1500.50 survives
  // into the message.
  cargas.back()->setValorCarga(std::make_unique<DecimalHolder>(QStringLiteral("1500.50")));
  pontos.back()->setCargas(std::move(cargas));
  smp.setPontos(std::move(pontos));
  const ValueView arguments[] = {qint32(3), static_cast<const Remotable*>(&smp)};
  // The raw message bytes are returned rather than a parsed tree, so any difference in
  // serialisation shows up.
  return requestFor(QStringLiteral("ISMP"), QStringLiteral("InsereSMP"), arguments, module);
}

TEST_F(SoapRequest, BothTripServiceModulesWriteTheSameMessages) {
  namespace P = soap::ApisulLogProd;
  const QByteArray prod = richInsert<P::SMPModeloIntegracao2, P::VeiculoModeloIntegracao2, P::SMPPontoModeloIntegracao2,
                                     P::SMPPontoCargaModeloIntegracao2>(QStringLiteral("ApisulLogProd"));
  const QByteArray main = richInsert<A::SMPModeloIntegracao2, A::VeiculoModeloIntegracao2, A::SMPPontoModeloIntegracao2,
                                     A::SMPPontoCargaModeloIntegracao2>(QStringLiteral("ApisulLog"));
  // Equality covers the whole message, so namespaces, prefixes and element order must match as
  // well.
  EXPECT_EQ(prod, main);
  // The decimal is written exactly as given, with its trailing zero and no prefix on the element.
  EXPECT_TRUE(main.contains("<ValorCarga>1500.50</ValorCarga>")) << main.toStdString();
  EXPECT_TRUE(main.contains("2024-05-01T08:00:00-03:00"));
}

TEST_F(SoapRequest, RpcMessagesAreEncodedAndLatin1ServicesGetLatin1) {
  const QString usuario = QStringLiteral("João"), senha = QStringLiteral("s3nha"), codatm = QStringLiteral("77"),
                xml = QStringLiteral("<CTe>preço € 10</CTe>");
  const ValueView arguments[] = {&usuario, &senha, &codatm, &xml};
  const QByteArray message = requestFor(QStringLiteral("ATMWebSvrPortType"), QStringLiteral("averbaCTe"), arguments);
  // This interface's message declares ISO-8859-1 in its XML declaration.
  EXPECT_TRUE(message.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << message.toStdString();
  // \xe3 is the Latin-1 byte for ã, so the name is written one byte per character and not as
  // UTF-8.
  EXPECT_TRUE(message.contains("Jo\xe3o"));
  // The euro sign is U+20AC, 8364 in decimal, which Latin-1 cannot hold, so it becomes a numeric
  // character reference.
  EXPECT_TRUE(message.contains("&#8364;")) << "a character outside Latin-1 travels as a reference";
  const auto parsed = parseMessage(message);
  EXPECT_EQ(parsed.operation->ns, QStringLiteral("urn:ATMWebSvr"));
  EXPECT_EQ(childNames(*parsed.operation),
            (QStringList{QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("codatm"), QStringLiteral("xmlCTe")}));
  const XmlElement* text = parsed.operation->child(QStringLiteral("xmlCTe"));
  EXPECT_EQ(text->ns, QString()) << "RPC accessors are unqualified";
  EXPECT_EQ(text->text, xml);
  // Each accessor carries an xsi:type; resolving its prefix gives the XML Schema namespace with
  // the local name string.
  EXPECT_EQ(text->resolveQName(*text->attribute(QLatin1String(ns::xsi), QStringLiteral("type"))),
            (std::pair<QString, QString>{QLatin1String(ns::xsd), QStringLiteral("string")}));
  // encodingStyle sits on the Body and names SOAP encoding.
  EXPECT_EQ(*parsed.root->child(QStringLiteral("Body"))->attribute(QLatin1String(ns::soapEnvelope), QStringLiteral("encodingStyle")),
            QLatin1String(ns::soapEncoding));
}

// The writer encodes text in blocks; a character outside the basic plane at a block's edge,
// markup characters and characters XML cannot carry must all come out right in both encodings.
TEST_F(SoapRequest, TextIsEscapedAndEncodedWholeInBothEncodings) {
  // U+1F600 is outside the basic plane, so QString holds it as two UTF-16 units.
  const QString emoji = QStringLiteral("\U0001F600");
  // With 1023 leading letters, the emoji's two units sit at indexes 1023 and 1024; the 3000 euro
  // signs each need three bytes in UTF-8 and a reference in Latin-1.
  const QString text = QString(1023, QLatin1Char('a')) + emoji + QStringLiteral("<&>\"'\t\r\n") + QChar(0x1) +
                       QString(3000, QChar(0x20AC)) + QStringLiteral("ção");
  // The expected text drops U+0001, which the writer leaves out.
  const QString carried = QString(text).remove(QChar(0x1));  // a control character XML 1.0 cannot carry
  {
    const ValueView arguments[] = {&text};
    const QByteArray message = requestFor(QStringLiteral("ITestDoc"), QStringLiteral("Registrar"), arguments);
    // Markup characters, including the double quote, are escaped, while the apostrophe, tab, CR
    // and LF are written as they are.
    EXPECT_TRUE(message.contains("&lt;&amp;&gt;&quot;'\t\r\n")) << "markup escaped, white space as it is in text";
    const auto parsed = parseMessage(message);
    ASSERT_NE(parsed.operation, nullptr);
    // The reader normalises a carriage return as XML says; everything else comes back as sent.
    EXPECT_EQ(parsed.operation->child(QStringLiteral("Texto"))->text, QString(carried).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
  {
    // senha begins with a lone high surrogate, 0xD800; codatm and xml are empty strings.
    const QString usuario = emoji + QStringLiteral("João"), senha = QString(QChar(0xD800)) + QStringLiteral("z"), codatm, xml;
    const ValueView arguments[] = {&usuario, &senha, &codatm, &xml};
    const QByteArray message = requestFor(QStringLiteral("ATMWebSvrPortType"), QStringLiteral("averbaCTe"), arguments);
    // The emoji must come out as one reference, 128512 being 0x1F600, not as two references to its
    // surrogate halves.
    EXPECT_TRUE(message.contains("<usuario xsi:type=\"xsd:string\">&#128512;Jo\xe3o</usuario>")) << message.toStdString();
    // 55296 is 0xD800; the z that follows the lone surrogate must also be kept.
    EXPECT_TRUE(message.contains("&#55296;z</senha>")) << "a lone surrogate is kept as a reference, the next character too";
  }
}

TEST_F(SoapRequest, RefusesWhatCannotBeSentFaithfully) {
  // Runs the call and fails if it returns; a SoapError must be of Usage kind and its fault string
  // must contain the expected fragment. Any other exception type is not caught here.
  const auto usageError = [](const std::function<void()>& call, const char* expected) {
    try {
      call();
      ADD_FAILURE() << "no error, expected: " << expected;
    } catch (const SoapError& error) {
      EXPECT_EQ(error.kind(), SoapError::Kind::Usage);
      EXPECT_TRUE(error.faultString().contains(QLatin1String(expected))) << error.faultString().toStdString();
    }
  };
  usageError(
      [] {
        const auto& iface = interfaceOf(QStringLiteral("ISMP"), QStringLiteral("ApisulLog"));
        // Empty namespace settings are passed, and this operation in this module needs the setting
        // that the expected error names.
        writeRequest(iface, methodOf(iface, QStringLiteral("BuscaListaSMP")), std::span<const ValueView>{}, {});
      },
      "the namespace setting SVC has no value");
  usageError(
      [] {
        soap::WSCTe::CamposCCe2 campos;  // its elements are not published
        // The CCe fields object is passed first and an int32 second.
        const ValueView arguments[] = {static_cast<const Remotable*>(&campos), qint32(1)};
        requestFor(QStringLiteral("ICTe"), QStringLiteral("GerarCCe"), arguments);
      },
      "does not publish its elements");
  // An empty argument list is given, so the refusal comes from the operation itself and not from
  // its arguments.
  usageError([] { requestFor(QStringLiteral("ICargas"), QStringLiteral("FecharCarga"), {}); },
             "does not publish this operation's messages");
  usageError(
      [] {
        // Only the token is given, so the error must name the missing second parameter.
        const ValueView arguments[] = {qint32(1)};
        requestFor(QStringLiteral("ISMP"), QStringLiteral("CancelaSMP"), arguments, QStringLiteral("ApisulLog"));
      },
      "missing the value of parameter cancelaSMPModeloIntegracao");
  usageError(
      [] {
        // The second value, 99, is checked against the allowed values of its parameter and
        // refused.
        const ValueView arguments[] = {qint32(5), qint32(99), qint32(0), qint32(10)};
        requestFor(QStringLiteral("ICTe"), QStringLiteral("BuscarCTesPorCarga"), arguments);
      },
      "TipoDocumentoRetorno: 99 is not one of its values");
}

TEST_F(SoapRequest, CredentialsAreMaskedInWhatALogSees) {
  const QString login = QStringLiteral("usuario"), senha = QStringLiteral("Tr0ub4dor&3");
  const ValueView arguments[] = {&login, &senha};
  const QByteArray message = requestFor(QStringLiteral("SiviraFullWebServiceSoap"), QStringLiteral("Autenticar"), arguments);
  // The ampersand is escaped in the raw message, so the masking checks below look for the
  // password's leading letters and not the raw string.
  ASSERT_TRUE(message.contains("Tr0ub4dor&amp;3"));
  const QString masked = maskCredentials(message);
  EXPECT_FALSE(masked.contains(QStringLiteral("Tr0ub4dor"))) << masked.toStdString();
  // The login stays readable; only the password is replaced by asterisks.
  EXPECT_TRUE(masked.contains(QStringLiteral("usuario")));
  EXPECT_TRUE(masked.contains(QStringLiteral("***")));
  // Mismatched tags make the input unparseable, and then nothing of it is shown, not even the x.
  EXPECT_FALSE(maskCredentials("<a><Senha>x</b>").contains(QLatin1Char('x'))) << "a broken message is not shown at all";
}

// The one number grammar behind xs:decimal (held and read) and xs:double (read).
TEST(NumberText, DecimalAndDoubleFormsAsTheSchemaWritesThem) {
  // Each row gives a text, whether it is a valid decimal, and whether it is a valid double.
  struct Case {
    const char* text;
    bool decimal;
    bool double_;
  };
  // A decimal is an optional sign followed by digits with at most one point and at least one digit
  // in all; a double also allows an exponent, which needs at least one digit after e and its sign.
  // An empty text, a lone point or sign, two points, a comma, a hex prefix and an inner blank are
  // refused by both.
  const Case cases[] = {
      {"12.50", true, true}, {"-0.10", true, true}, {"+7", true, true},  {"5.", true, true},
      {".5", true, true},    {"1e5", false, true},  {"-2.5E-3", false, true}, {"1e", false, false},
      {"1e+", false, false}, {".", false, false},   {"-", false, false},  {"", false, false},
      {"1.2.3", false, false}, {"1,5", false, false}, {"0x1A", false, false}, {"1 5", false, false},
  };
  for (const Case& c : cases) {
    // The second argument selects the double grammar, which also accepts an exponent.
    EXPECT_EQ(isDecimalText(c.text, false), c.decimal) << c.text;
    EXPECT_EQ(isDecimalText(c.text, true), c.double_) << c.text;
    // normalized must accept exactly the texts that the decimal grammar accepts.
    EXPECT_EQ(DecimalHolder::normalized(QString::fromLatin1(c.text)).has_value(), c.decimal) << c.text;
  }
  // Blanks around the number are trimmed first, so " 3.25 " normalises to 3.25.
  EXPECT_EQ(DecimalHolder::normalized(QStringLiteral(" 3.25 ")), QStringLiteral("3.25")) << "blanks around are dropped";
  // Digits from another Unicode script are refused, since only ASCII digits count.
  EXPECT_FALSE(DecimalHolder::normalized(QStringLiteral("\u0661\u0662"))) << "digits outside ASCII are not digits";
}

}  // namespace
}  // namespace zavik::test
