#pragma once
// The invokable-interface and remotable-type registries. Each proxy module hands its records
// over while the library loads; the runtime reads them to build and read messages, and the
// catalogue tool reads them back in the order they came.
//
// Namespaces may name a setting in braces ("{SVC}ICargas/"): the services' namespace hosts
// are configuration, resolved when an interface is bound (see NamespaceSettings).
#include "platform/soap/interface_desc.h"
#include "platform/soap/type_desc.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace zavik::soap_runtime {

enum class Style { RpcEncoded, DocumentLiteral };

enum class RecordKind {
  Interface,          // identity, target namespace, WSDL encoding
  DefaultSoapAction,  // pattern with %operationName%
  InvokeStyle,        // document/literal
  Method,             // operation name, return element name
  Parameter,          // operation, parameter name, namespace, array item name
  ArrayType,
  EnumType,
  AliasType,
  Class,              // namespace, XML name, external name
  Field,              // class, field name, array item name
};

// One registration record, as handed to the runtime.
struct Record {
  RecordKind kind;
  QString module = {};
  QString owner = {};   // interface name, or the registered type's name
  QString name = {};    // method, parameter or field name
  QString method = {};  // parameter records: the operation
  QString identity = {};
  QString ns = {};
  QString encoding = {};
  QString soapAction = {};
  QString xmlName = {};
  QString externalName = {};
  QString returnName = {};
  QString arrayItemName = {};
  const TypeDesc* type = nullptr;

  // The record as one line of text ("method ISMP.BuscaSMP [ReturnName=\"BuscaSMPResult\"]").
  QString toText() const;
};

struct ParameterRegistration {
  QString ns;             // empty: the interface's target namespace
  QString arrayItemName;  // empty: none registered
};

struct MethodRegistration {
  const MethodDesc* desc = nullptr;
  QString returnName;  // empty: none registered
  QHash<QString, ParameterRegistration> parameters;  // by parameter (or return element) name
};

struct InterfaceRegistration {
  QString module;
  const InterfaceDesc* desc = nullptr;
  QString identity;
  QString ns;
  QString encoding;  // "utf-8", "UTF-8", "ISO-8859-1", or empty for none
  QString soapAction;
  Style style = Style::RpcEncoded;
  std::vector<MethodRegistration> methods;

  QString name() const { return QString::fromLatin1(desc->name); }
  const MethodRegistration* method(const QString& name) const;
};

struct TypeRegistration {
  QString module;
  const TypeDesc* type = nullptr;
  QString ns;
  QString xmlName;
  QString externalName;  // for a T2 class: T; else empty
  QHash<QString, QString> fieldItemNames;  // field name -> array item name

  // The name the schema knows the type by: the external name when there is one.
  QString schemaName() const { return externalName.isEmpty() ? xmlName : externalName; }
};

class Registry {
 public:
  static Registry& instance();

  // Registration, in the order a module's routine runs it.
  void beginModule(const QString& module);
  void registerInterface(const InterfaceDesc& desc, const QString& identity, const QString& ns,
                         const QString& encoding);
  void registerDefaultSoapAction(const InterfaceDesc& desc, const QString& pattern);
  void registerInvokeStyle(const InterfaceDesc& desc, Style style);
  void registerMethod(const InterfaceDesc& desc, const QString& method, const QString& returnName);
  void registerParameter(const InterfaceDesc& desc, const QString& method, const QString& name,
                         const QString& ns, const QString& arrayItemName);
  void registerType(const TypeDesc& type, const QString& ns, const QString& xmlName);
  void registerClass(const TypeDesc& type, const QString& ns, const QString& xmlName,
                     const QString& externalName = {});
  void registerField(const TypeDesc& type, const QString& field, const QString& arrayItemName);

  // Reading back.
  const std::vector<Record>& records() const { return records_; }
  std::vector<Record> records(const QString& module) const;
  QStringList modules() const;  // in registration order
  // By interface name, optionally within one module; the first registered when not given.
  const InterfaceRegistration* findInterface(const QString& name, const QString& module = {}) const;
  std::vector<const InterfaceRegistration*> interfaces() const;
  const TypeRegistration* findType(const TypeDesc& type) const;
  std::vector<const TypeRegistration*> types(const QString& module) const;

 private:
  Registry() = default;
  InterfaceRegistration& interfaceFor(const InterfaceDesc& desc);
  TypeRegistration& typeFor(const TypeDesc& type);
  void append(Record record);

  QString module_;
  std::vector<Record> records_;
  // Deques keep addresses stable for the pointers handed out.
  std::deque<InterfaceRegistration> interfaces_;
  std::deque<TypeRegistration> types_;
  QHash<const TypeDesc*, TypeRegistration*> typeIndex_;
};

// The values of the namespace settings a binding supplies ("SVC" -> "http://tempuri.org/").
using NamespaceSettings = QHash<QString, QString>;

// "{SVC}ICargas/" with SVC set; throws SoapError (usage) naming a setting that has no value.
QString resolveNamespace(const QString& pattern, const NamespaceSettings& settings);

}  // namespace zavik::soap_runtime
