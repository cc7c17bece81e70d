// The catalogue: registration at load in module order, each module once, the records in the
// order each routine hands them over, and reading them back with zavik-soap.
#include "soap_test_support.h"

#include "soap/registration.h"

#include <gtest/gtest.h>

#include <map>

namespace zavik::test {
namespace {

using namespace soap_runtime;

// The order in which the product modules register. SoapTestService is not in it; the tests add
// that module themselves through registerAll.
const QStringList moduleOrder = {
    QStringLiteral("WS_CEP"),       QStringLiteral("WSIntegracaoRavex"),    QStringLiteral("WSIntegracaoSafeTrace"),
    QStringLiteral("WS_PamCard"),   QStringLiteral("InvoiceCareServices1"), QStringLiteral("WSCargas"),
    QStringLiteral("WSNFe"),        QStringLiteral("WSCTe"),                QStringLiteral("WSMDFe"),
    QStringLiteral("U_RoterizacaoVisilogWS"), QStringLiteral("ApisulLogProd"), QStringLiteral("U_AverbacaoSeguroATM"),
    QStringLiteral("WS_MDE"),       QStringLiteral("ApisulLog")};

TEST(SoapCatalog, ModulesRegisteredAtLoadInModuleOrderAndOnlyOnce) {
  // Registered at load by the static registration (or by an earlier test): in module order either way.
  QStringList registered = Registry::instance().modules();
  // Whether the test service is registered yet depends on which tests ran before, so it is removed
  // before comparing.
  registered.removeAll(QStringLiteral("SoapTestService"));
  EXPECT_EQ(registered, moduleOrder);
  // The list soap::moduleNames() returns must be in the same order as the one the registry saw.
  EXPECT_EQ(soap::moduleNames(), moduleOrder);
  // Two more calls to registerProxies must not add a single record, so each module registers at
  // most once.
  const std::size_t before = Registry::instance().records().size();
  soap::registerProxies();
  soap::registerProxies();
  EXPECT_EQ(Registry::instance().records().size(), before);
}

// Compares every product interface's module, name, identity, namespace, action template, style,
// encoding and method count with a table, in registry order.
TEST(SoapCatalog, ServiceCatalogue) {
  registerAll();
  struct Row {
    const char* module;
    const char* iface;
    const char* identity;
    const char* ns;
    const char* action;
    Style style;
    const char* encoding;
    int operations;
  };
  const Style doc = Style::DocumentLiteral, rpc = Style::RpcEncoded;
  // Namespaces and actions are compared with their {NAME} placeholders still in place, as the
  // registry stores them; empty action and encoding strings are compared as they are. Both ISMP
  // rows carry one identity.
  const Row rows[] = {
      {"WS_CEP", "ISDMCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", "urn:U_SDM-ISDMCep", "urn:U_SDM-ISDMCep#%operationName%", rpc, "utf-8", 9},
      {"WSIntegracaoRavex", "SiviraFullWebServiceSoap", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", "{RAVEX}/sivirafull/Service.asmx",
       "{RAVEX}/sivirafull/Service.asmx/%operationName%", doc, "utf-8", 27},
      {"WSIntegracaoRavex", "SiviraFullWebServiceHttpGet", "{B967EE7D-5068-8102-A688-E873E4CF59D9}", "{RAVEX}/sivirafull/Service.asmx", "", rpc, "utf-8", 11},
      {"WSIntegracaoRavex", "SiviraFullWebServiceHttpPost", "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", "{RAVEX}/sivirafull/Service.asmx", "", rpc, "utf-8", 11},
      {"WSIntegracaoSafeTrace", "LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", "{SAFETRACE}/", "", doc, "UTF-8", 1},
      {"WS_PamCard", "WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}", "{PAMCARD}", "", doc, "", 1},
      {"InvoiceCareServices1", "InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", "{SVC}", "{SVC}%operationName%", doc, "utf-8", 2},
      {"WSCargas", "ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", "{SVC}", "{SVC}ICargas/%operationName%", doc, "utf-8", 101},
      {"WSNFe", "INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", "{SVC}", "{SVC}INFe/%operationName%", doc, "utf-8", 34},
      {"WSCTe", "ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", "{SVC}", "{SVC}ICTe/%operationName%", doc, "utf-8", 42},
      {"WSMDFe", "IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", "{SVC}", "{SVC}IMDFe/%operationName%", doc, "utf-8", 11},
      {"U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}", "{SVC}", "{SVC}%operationName%", doc, "utf-8", 3},
      {"ApisulLogProd", "ISMP", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", "{SVC}", "{SVC}ISMP/%operationName%", doc, "utf-8", 12},
      {"U_AverbacaoSeguroATM", "ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", "urn:ATMWebSvr", "urn:ATMWebSvr#%operationName%", rpc, "ISO-8859-1", 7},
      {"WS_MDE", "ISDM", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", "urn:U_SDM-ISDM", "urn:U_SDM-ISDM#%operationName%", rpc, "utf-8", 9},
      {"ApisulLog", "ISMP", "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", "{SVC}", "{SVC}ISMP/%operationName%", doc, "utf-8", 12},
  };
  std::vector<const InterfaceRegistration*> product;
  // Only product interfaces are kept, in registry order, so product[i] pairs with rows[i].
  for (const auto* iface : Registry::instance().interfaces())
    if (iface->module != QLatin1String("SoapTestService")) product.push_back(iface);
  // Fatal, so the loop never indexes rows past its end when an interface has been added or lost.
  ASSERT_EQ(product.size(), std::size(rows));
  for (std::size_t i = 0; i < product.size(); ++i) {
    const Row& row = rows[i];
    const InterfaceRegistration& iface = *product[i];
    // Every mismatch reported inside the loop names the interface it belongs to.
    SCOPED_TRACE(row.iface);
    EXPECT_EQ(iface.module, QLatin1String(row.module));
    EXPECT_EQ(iface.name(), QLatin1String(row.iface));
    EXPECT_EQ(iface.identity, QLatin1String(row.identity));
    EXPECT_EQ(iface.ns, QLatin1String(row.ns));
    EXPECT_EQ(iface.soapAction, QLatin1String(row.action));
    EXPECT_EQ(iface.style, row.style);
    EXPECT_EQ(iface.encoding, QLatin1String(row.encoding));
    EXPECT_EQ(int(iface.methods.size()), row.operations);
  }
}

// Record counts of one module by kind; array, enum and alias type records are counted together as
// otherTypes.
struct Counts {
  int classes = 0, otherTypes = 0, fieldItemNames = 0;
  bool operator==(const Counts&) const = default;
};

// Records of any other kind, such as interface, method or parameter records, are not counted.
Counts countsOf(const QString& module) {
  Counts counts;
  for (const Record& record : Registry::instance().records(module)) {
    if (record.kind == RecordKind::Class) ++counts.classes;
    if (record.kind == RecordKind::ArrayType || record.kind == RecordKind::EnumType || record.kind == RecordKind::AliasType)
      ++counts.otherTypes;
    if (record.kind == RecordKind::Field) ++counts.fieldItemNames;
  }
  return counts;
}

TEST(SoapCatalog, ModuleSizesOfTheFullyDescribedModules) {
  registerAll();
  // Modules left out of this map are not checked at all; the two ISMP modules must have the same
  // counts, 88 classes, 19 other types and 29 field records.
  const std::map<QString, Counts> sizes = {
      {QStringLiteral("WS_CEP"), {1, 1, 0}},         {QStringLiteral("WSIntegracaoSafeTrace"), {0, 0, 0}},
      {QStringLiteral("WS_PamCard"), {2, 1, 1}},     {QStringLiteral("InvoiceCareServices1"), {0, 2, 0}},
      {QStringLiteral("U_RoterizacaoVisilogWS"), {0, 0, 0}}, {QStringLiteral("ApisulLogProd"), {88, 19, 29}},
      {QStringLiteral("U_AverbacaoSeguroATM"), {0, 0, 0}},   {QStringLiteral("WS_MDE"), {1, 1, 0}},
      {QStringLiteral("ApisulLog"), {88, 19, 29}},
  };
  // Each count is checked on its own and tagged with the module, so a failure shows which number
  // differs and where.
  for (const auto& [module, expected] : sizes) {
    const Counts counts = countsOf(module);
    EXPECT_EQ(counts.classes, expected.classes) << module.toStdString();
    EXPECT_EQ(counts.otherTypes, expected.otherTypes) << module.toStdString();
    EXPECT_EQ(counts.fieldItemNames, expected.fieldItemNames) << module.toStdString();
  }
}

// Checks the first eight ApisulLog records word for word, then two ordering rules across all
// records, then that a few particular records appear somewhere.
TEST(SoapCatalog, RecordsComeInTheRoutinesOrder) {
  registerAll();
  const std::vector<Record> records = Registry::instance().records(QStringLiteral("ApisulLog"));
  // Fatal, so records[0] to records[7] are never read out of range.
  ASSERT_GT(records.size(), 10u);
  QStringList head;
  for (std::size_t i = 0; i < 8; ++i) head.append(records[i].toText());
  const QString retorno = QStringLiteral("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno");
  EXPECT_EQ(head, (QStringList{
                      QStringLiteral("interface ISMP {5B2B023F-CFF0-626F-907F-6461A5C8AB92} namespace \"{SVC}\" encoding \"utf-8\""),
                      QStringLiteral("soap-action ISMP \"{SVC}ISMP/%operationName%\""),
                      QStringLiteral("invoke-style ISMP document/literal"),
                      QStringLiteral("method ISMP.InsereSMP [ReturnName=\"InsereSMPResult\"]"),
                      QStringLiteral("parameter ISMP.InsereSMP smp [Namespace=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\"]"),
                      QStringLiteral("parameter ISMP.InsereSMP InsereSMPResult [Namespace=\"%1\"]").arg(retorno),
                      QStringLiteral("method ISMP.BuscaSMP [ReturnName=\"BuscaSMPResult\"]"),
                      QStringLiteral("parameter ISMP.BuscaSMP buscaSMPModeloIntegracao [Namespace=\"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada\"]"),
                  }));
  // All interface records before the first type record, and each field record right after
  // its class's record (or another field record of the same class).
  bool inTypes = false;
  QString lastClass;
  for (const Record& record : records) {
    // Relies on ArrayType and every kind after it in RecordKind being type kinds, with all
    // interface kinds before it, so >= tells type records from interface records.
    const bool typeRecord = record.kind >= RecordKind::ArrayType;
    // Once a type record has been seen, every later record must be one too.
    if (inTypes) {
      EXPECT_TRUE(typeRecord) << record.toText().toStdString();
    }
    inTypes = inTypes || typeRecord;
    // lastClass follows the most recent class record; each field record must name it as owner, so
    // a class whose fields are interrupted by another class fails here.
    if (record.kind == RecordKind::Class) lastClass = record.owner;
    if (record.kind == RecordKind::Field) {
      EXPECT_EQ(record.owner, lastClass) << record.toText().toStdString();
    }
  }
  // True when the text of any record equals the given line exactly.
  const auto has = [&](const QString& text) {
    return std::any_of(records.begin(), records.end(), [&](const Record& r) { return r.toText() == text; });
  };
  // SMPModeloIntegracao2 is registered with an external name of SMPModeloIntegracao, and a
  // separate class of that name must be registered as well.
  EXPECT_TRUE(has(QStringLiteral("class SMPModeloIntegracao2 namespace \"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\" "
                                 "name \"SMPModeloIntegracao2\" external \"SMPModeloIntegracao\"")));
  EXPECT_TRUE(has(QStringLiteral("class SMPModeloIntegracao namespace \"http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo\" "
                                 "name \"SMPModeloIntegracao\"")));
  EXPECT_TRUE(has(QStringLiteral("field SMPModeloIntegracao2.Motoristas [ArrayItemName=\"MotoristaModeloIntegracao\"]")));
  // An array parameter carries its item element name as an attribute after its namespace.
  EXPECT_TRUE(has(QStringLiteral("parameter ISMP.InserePontoSMP listPontoSMP [Namespace=\"http://schemas.datacontract.org/2004/07/"
                                 "ApisulLog.Integracao.Modelo\"] [ArrayItemName=\"SMPPontoModeloIntegracao\"]")));
}

// ApisulLogProd and ApisulLog must register identical record text, in the same order.
TEST(SoapCatalog, BothTripServiceModulesRegisterTheSameRecords) {
  registerAll();
  QStringList prod, main;
  for (const Record& record : Registry::instance().records(QStringLiteral("ApisulLogProd"))) prod.append(record.toText());
  for (const Record& record : Registry::instance().records(QStringLiteral("ApisulLog"))) main.append(record.toText());
  EXPECT_EQ(prod, main);
  EXPECT_EQ(interfaceOf(QStringLiteral("ISMP"), QStringLiteral("ApisulLogProd")).identity,
            interfaceOf(QStringLiteral("ISMP"), QStringLiteral("ApisulLog")).identity);
  // ApisulLogProd comes before ApisulLog in moduleOrder, so a look-up without a module must find
  // it.
  EXPECT_EQ(Registry::instance().findInterface(QStringLiteral("ISMP"))->module, QStringLiteral("ApisulLogProd"))
      << "the first registered answers an unqualified look-up";
}

TEST(SoapCatalog, TheToolReadsTheCatalogueBack) {
  registerAll();
  // ZAVIK_SOAP_TOOL is the path of the built tool; its catalogue for one module must be a module
  // line followed by each record, indented by two spaces, in registry order.
  const QString tool = QStringLiteral(ZAVIK_SOAP_TOOL);
  const QStringList lines = QString::fromUtf8(runProgram(tool, {QStringLiteral("catalog"), QStringLiteral("WS_PamCard")}))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList expected = {QStringLiteral("module WS_PamCard")};
  for (const Record& record : Registry::instance().records(QStringLiteral("WS_PamCard"))) expected.append(QStringLiteral("  ") + record.toText());
  EXPECT_EQ(lines, expected);

  // Without a module the tool lists every product module; the headers must equal moduleOrder
  // exactly, so no SoapTestService line may appear.
  const QStringList all = QString::fromUtf8(runProgram(tool, {QStringLiteral("catalog")})).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList modules;
  for (const QString& line : all)
    if (line.startsWith(QStringLiteral("module "))) modules.append(line.mid(7));
  EXPECT_EQ(modules, moduleOrder);

  // runProgram is not used here because this call has to fail: with SVC unset the tool exits with
  // 1 and names the missing setting.
  QProcess process;
  process.start(tool, {QStringLiteral("wsdl"), QStringLiteral("ISMP")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(process.readAllStandardError().contains("the namespace setting SVC has no value"));

  const QByteArray wsdl = runProgram(tool, {QStringLiteral("wsdl"), QStringLiteral("ISMP"), QStringLiteral("--module"),
                                            QStringLiteral("ApisulLog"), QStringLiteral("--set"), QStringLiteral("SVC=http://tempuri.org/")});
  EXPECT_TRUE(wsdl.contains("targetNamespace=\"http://tempuri.org/\""));
  EXPECT_TRUE(wsdl.contains("soapAction=\"http://tempuri.org/ISMP/InserePreSMP\""));
}

}  // namespace
}  // namespace zavik::test
