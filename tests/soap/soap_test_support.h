#pragma once
// What the proxy tests share: the registrations, reading our own messages back as element
// trees, and the independent peers (zeep, the loopback server) run as real programs.
#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "platform/soap/xml_tree.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zavik::test {

// Registers the product's proxies and the test service (both idempotent).
void registerAll();

// The service namespace every test binds with (SVC and the service hosts).
soap_runtime::NamespaceSettings testNamespaces();

const soap_runtime::InterfaceRegistration& interfaceOf(const QString& name, const QString& module = {});
const soap_runtime::MethodRegistration& methodOf(const soap_runtime::InterfaceRegistration& iface,
                                                 const QString& operation);

// The request the runtime writes for these arguments.
QByteArray requestFor(const QString& interfaceName, const QString& operation, soap_runtime::Arguments arguments,
                      const QString& module = {});

// The operation element inside the envelope's Body, read back as a tree.
struct ParsedMessage {
  std::unique_ptr<soap_runtime::XmlElement> root;
  const soap_runtime::XmlElement* operation = nullptr;
};
ParsedMessage parseMessage(const QByteArray& message);

// Local names of an element's children, in order.
QStringList childNames(const soap_runtime::XmlElement& element);
// The child at the path of local names ("smp/Veiculos/VeiculoModeloIntegracao"); fails the test
// and returns nullptr when missing.
const soap_runtime::XmlElement* at(const soap_runtime::XmlElement& element, const QString& path);

// A response envelope around a body fragment (default namespace declarations are the
// fragment's own).
QByteArray envelope(const QString& bodyContent);

// Where the test's own files are (the peer script, the test WSDL).
QString testSourceDir();

// A peer program started by the test and stopped by it.
class LoopbackServer {
 public:
  // Serves the interface's WSDL (written by the runtime) from a folder of canned responses.
  // With certificate and key the server speaks TLS.
  LoopbackServer(const QString& interfaceName, const QString& module, const QString& certificate = {},
                 const QString& key = {});
  ~LoopbackServer();
  QString url(const QString& path) const;
  // Puts a response the server can answer with at /reply/NAME or /fault/NAME.
  void setResponse(const QString& name, const QByteArray& body);
  QByteArray lastRequest() const;
  QString wsdlPath() const { return dir_.filePath(QStringLiteral("service.wsdl")); }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  bool tls_ = false;
};

// A certificate authority and a server certificate for 127.0.0.1 made with openssl.
struct TestCertificates {
  explicit TestCertificates(const QString& folder);
  QString caFile, serverCertificate, serverKey, otherCaFile;
};

// Runs a program that must succeed; returns its standard output.
QByteArray runProgram(const QString& program, const QStringList& arguments);

}  // namespace zavik::test
