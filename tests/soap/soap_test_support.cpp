/*
 * Implements the helpers the proxy tests share: looking up registrations after registering
 * everything, writing requests with the test namespace settings, parsing messages back into
 * element trees and walking them by path, and running outside programs. LoopbackServer writes the
 * interface's WSDL into its temporary folder, starts soap_peer.py serve on that file and folder,
 * and reads the port from the first line the script prints. Canned responses and the last request
 * then pass between test and server as files in that same folder. TestCertificates drives openssl
 * through runProgram, so a failing step marks the current test as failed instead of throwing.
 */
#include "soap_test_support.h"

#include "platform/soap/soap_namespaces.h"
#include "platform/soap/wsdl_writer.h"
#include "soap/SoapTestService.h"
#include "soap/registration.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zavik::test {

using namespace soap_runtime;

// Called at the start of most helpers and tests; the registrations are idempotent, so calling it
// again adds no records.
void registerAll() {
  soap::registerProxies();
  soap::SoapTestService::registerModule();
}

// The keys are the placeholder names that registered namespaces and actions use in braces, as in
// "{SVC}ISMP/%operationName%"; each maps to the URI the tests bind it to.
NamespaceSettings testNamespaces() {
  return {{QStringLiteral("SVC"), QStringLiteral("http://tempuri.org/")},
          {QStringLiteral("RAVEX"), QStringLiteral("http://ravex.example")},
          {QStringLiteral("SAFETRACE"), QStringLiteral("http://safetrace.example")},
          {QStringLiteral("PAMCARD"), QStringLiteral("http://pamcard.example")}};
}

// Registers first, so a look-up works whatever order the tests run in. An empty module is passed
// on to findInterface, which then answers with the first module registered under that name. A
// missing interface throws, so no caller can go on with a dangling reference.
const InterfaceRegistration& interfaceOf(const QString& name, const QString& module) {
  registerAll();
  const InterfaceRegistration* found = Registry::instance().findInterface(name, module);
  if (!found) throw std::runtime_error("no interface " + name.toStdString());
  return *found;
}

// Same contract as interfaceOf: throws, naming the operation, when the interface has no such
// method.
const MethodRegistration& methodOf(const InterfaceRegistration& iface, const QString& operation) {
  const MethodRegistration* found = iface.method(operation);
  if (!found) throw std::runtime_error("no operation " + operation.toStdString());
  return *found;
}

// Both look-ups throw when the name is unknown. The request is written with testNamespaces(), so
// every {NAME} placeholder resolves to a test URI.
QByteArray requestFor(const QString& interfaceName, const QString& operation, Arguments arguments,
                      const QString& module) {
  const InterfaceRegistration& iface = interfaceOf(interfaceName, module);
  return writeRequest(iface, methodOf(iface, operation), arguments, testNamespaces());
}

ParsedMessage parseMessage(const QByteArray& message) {
  // The root owns the whole tree and operation points into it, so operation is valid only while
  // this ParsedMessage lives.
  ParsedMessage parsed;
  parsed.root = parseXml(message, {});
  const XmlElement* body = parsed.root->child(QStringLiteral("Body"));
  // A missing Body is a non-fatal failure; operation stays null, as it also does when Body has no
  // children.
  EXPECT_NE(body, nullptr) << message.toStdString();
  // The first child of Body is taken as the operation element; any later children are ignored.
  if (body && !body->children.empty()) parsed.operation = body->children.front().get();
  return parsed;
}

QStringList childNames(const XmlElement& element) {
  QStringList names;
  for (const auto& child : element.children) names.append(child->name);
  return names;
}

// Walks one local name per path segment from element; the first segment that is missing records a
// failure naming the whole path and returns nullptr, so callers must check the result before using
// it.
const XmlElement* at(const XmlElement& element, const QString& path) {
  const XmlElement* current = &element;
  for (const QString& name : path.split(QLatin1Char('/'))) {
    current = current->child(name);
    if (!current) {
      ADD_FAILURE() << "no element " << path.toStdString() << " under " << element.name.toStdString();
      return nullptr;
    }
  }
  return current;
}

// Declares only the envelope prefix s and the instance prefix i; any other prefix or default
// namespace the fragment uses must be declared inside the fragment. The result is UTF-8, matching
// its XML declaration.
QByteArray envelope(const QString& bodyContent) {
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                         "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>") +
          bodyContent + QStringLiteral("</s:Body></s:Envelope>"))
      .toUtf8();
}

// ZAVIK_SOAP_TEST_DIR is a macro the build defines as the path of the test sources.
QString testSourceDir() { return QStringLiteral(ZAVIK_SOAP_TEST_DIR); }

QByteArray runProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Waits at most 120 seconds. A timeout, a crash or a non-zero exit records a non-fatal failure
  // with the program's standard error and returns an empty array, so a caller comparing the output
  // sees a mismatch rather than stopping.
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString() << " failed:\n"
                  << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput();
}

LoopbackServer::LoopbackServer(const QString& interfaceName, const QString& module, const QString& certificate,
                               const QString& key)
    : tls_(!certificate.isEmpty()) {
  const InterfaceRegistration& iface = interfaceOf(interfaceName, module);
  QFile wsdl(wsdlPath());
  if (!wsdl.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the WSDL");
  wsdl.write(writeWsdl(iface, testNamespaces(), QStringLiteral("http://127.0.0.1/")));
  wsdl.close();
  // The folder passed to serve is the temporary folder that setResponse writes into and
  // lastRequest reads from.
  QStringList arguments = {testSourceDir() + QStringLiteral("/soap_peer.py"), QStringLiteral("serve"), wsdlPath(),
                           dir_.path()};
  if (tls_) arguments << QStringLiteral("--tls") << certificate << key;
  // Standard error is kept apart so the PORT line can be read from standard output alone, and the
  // error text can be reported if start-up fails.
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QStringLiteral("/usr/bin/python3"), arguments);
  // Output is collected until a whole line has arrived or 30 seconds pass with nothing to read.
  QByteArray line;
  while (!line.contains('\n') && process_.waitForReadyRead(30000)) line += process_.readAllStandardOutput();
  // The first line must start with "PORT "; for example "PORT 40123\n" gives mid(5) = "40123\n",
  // trimmed and converted to 40123.
  if (!line.startsWith("PORT "))
    throw std::runtime_error("the loopback server did not start: " + process_.readAllStandardError().toStdString());
  port_ = line.mid(5).trimmed().toInt();
}

LoopbackServer::~LoopbackServer() {
  // Closes the server's standard input and waits five seconds for it to exit; only after that is
  // it killed, followed by a second five-second wait.
  process_.closeWriteChannel();
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

QString LoopbackServer::url(const QString& path) const {
  return QStringLiteral("%1://127.0.0.1:%2/%3").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_).arg(path);
}

void LoopbackServer::setResponse(const QString& name, const QByteArray& body) {
  // Each response is a file NAME.xml in the served folder; writing the same name again truncates
  // and replaces it.
  QFile file(dir_.filePath(name + QStringLiteral(".xml")));
  if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a response");
  file.write(body);
}

QByteArray LoopbackServer::lastRequest() const {
  // An empty array means the file cannot be opened, for example when no request has been received
  // yet.
  QFile file(dir_.filePath(QStringLiteral("last-request.xml")));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestCertificates::TestCertificates(const QString& folder) {
  const auto path = [&](const char* name) -> QString { return folder + QLatin1Char('/') + QLatin1String(name); };
  caFile = path("ca.pem");
  otherCaFile = path("other-ca.pem");
  serverCertificate = path("server.pem");
  serverKey = path("server.key");
  const QString openssl = QStringLiteral("openssl");
  // One req -x509 call per CA makes its key and certificate together; -nodes leaves every key
  // unencrypted, so no later step needs a pass phrase.
  for (const auto& [key, cert, subject] : {std::tuple{path("ca.key"), caFile, QStringLiteral("/CN=Zavik test CA")},
                                           std::tuple{path("other-ca.key"), otherCaFile, QStringLiteral("/CN=Other CA")}})
    runProgram(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), subject});
  runProgram(openssl, {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), serverKey, QStringLiteral("-out"), path("server.csr"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
  QFile ext(path("server.ext"));
  ext.open(QIODevice::WriteOnly);
  ext.write("subjectAltName=IP:127.0.0.1\n");
  ext.close();
  // -CAcreateserial lets openssl create the CA's serial file, since none exists in a fresh folder.
  runProgram(openssl, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path("server.csr"),
                       QStringLiteral("-CA"), caFile, QStringLiteral("-CAkey"), path("ca.key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), serverCertificate,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), path("server.ext")});
}

}  // namespace zavik::test
