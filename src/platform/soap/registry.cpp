/*
 * Keeps one process-wide registry that proxy modules fill in while they load: interface and type
 * registrations the runtime looks up, plus a flat list of text-printable records kept in arrival
 * order. beginModule sets the module tag that every later registration and record carries, so a
 * module's calls must follow its own beginModule. An interface must be registered before its soap
 * action, style, methods or parameters, or those calls fail with a usage error. resolveNamespace
 * fills brace settings in a namespace pattern when an interface is bound.
 */
#include "platform/soap/registry.h"

#include "platform/soap/soap_error.h"

#include <QRegularExpression>

namespace zavik::soap_runtime {

namespace {
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
// An empty value adds nothing, so unregistered options do not appear in the text line.
QString option(const char* name, const QString& value) {
  return value.isEmpty() ? QString() : QStringLiteral(" [%1=\"%2\"]").arg(QLatin1String(name), value);
}
}  // namespace

QString Record::toText() const {
  switch (kind) {
    case RecordKind::Interface:
      return QStringLiteral("interface %1 %2 namespace %3 encoding %4")
          .arg(owner, identity, quoted(ns), encoding.isEmpty() ? QStringLiteral("none") : quoted(encoding));
    case RecordKind::DefaultSoapAction:
      return QStringLiteral("soap-action %1 %2").arg(owner, quoted(soapAction));
    case RecordKind::InvokeStyle:
      return QStringLiteral("invoke-style %1 document/literal").arg(owner);
    case RecordKind::Method:
      return QStringLiteral("method %1.%2").arg(owner, name) + option("ReturnName", returnName);
    case RecordKind::Parameter:
      return QStringLiteral("parameter %1.%2 %3").arg(owner, method, name) + option("Namespace", ns) +
             option("ArrayItemName", arrayItemName);
    case RecordKind::ArrayType:
    case RecordKind::EnumType:
    case RecordKind::AliasType: {
      // Array, enumeration and alias records share one layout and differ only in the leading word.
      const char* word = kind == RecordKind::ArrayType ? "array" : kind == RecordKind::EnumType ? "enumeration" : "alias";
      return QStringLiteral("%1 %2 namespace %3 name %4").arg(QLatin1String(word), owner, quoted(ns), quoted(xmlName));
    }
    case RecordKind::Class:
      return QStringLiteral("class %1 namespace %2 name %3").arg(owner, quoted(ns), quoted(xmlName)) +
             (externalName.isEmpty() ? QString() : QStringLiteral(" external %1").arg(quoted(externalName)));
    case RecordKind::Field:
      return QStringLiteral("field %1.%2").arg(owner, name) + option("ArrayItemName", arrayItemName);
  }
  // Only reached if kind holds a value outside the enumeration.
  return {};
}

const MethodRegistration* InterfaceRegistration::method(const QString& name) const {
  // Matches the method descriptor's name exactly and returns the first match, or nullptr when
  // there is none.
  for (const auto& candidate : methods)
    if (name == QLatin1String(candidate.desc->name)) return &candidate;
  return nullptr;
}

Registry& Registry::instance() {
  // A function-local static, built on first use and shared by every module.
  static Registry registry;
  return registry;
}

void Registry::beginModule(const QString& module) { module_ = module; }

void Registry::append(Record record) {
  // Every record is stamped with the module set by the latest beginModule, empty before the first
  // call.
  record.module = module_;
  records_.push_back(std::move(record));
}

InterfaceRegistration& Registry::interfaceFor(const InterfaceDesc& desc) {
  // Searches newest first, so when one descriptor was registered twice in the same module, the
  // later registration receives the follow-up settings.
  for (auto it = interfaces_.rbegin(); it != interfaces_.rend(); ++it)
    if (it->desc == &desc && it->module == module_) return *it;
  SoapError::fail(SoapError::Kind::Usage,
                  QStringLiteral("interface %1 is not registered in module %2").arg(QLatin1String(desc.name), module_));
}

TypeRegistration& Registry::typeFor(const TypeDesc& type) {
  // QHash::value returns nullptr for a missing key; a type already registered is reused and keeps
  // the module of its first registration.
  if (auto* found = typeIndex_.value(&type)) return *found;
  // The deque keeps this element's address stable, which the pointer stored in typeIndex_ relies
  // on.
  TypeRegistration& added = types_.emplace_back();
  added.module = module_;
  added.type = &type;
  typeIndex_.insert(&type, &added);
  return added;
}

void Registry::registerInterface(const InterfaceDesc& desc, const QString& identity, const QString& ns,
                                 const QString& encoding) {
  // A new entry is added each time, even for a descriptor already registered; lookups by name then
  // find the first one and interfaceFor the latest one in the module.
  InterfaceRegistration& added = interfaces_.emplace_back();
  added.module = module_;
  added.desc = &desc;
  added.identity = identity;
  added.ns = ns;
  added.encoding = encoding;
  // Each of the descriptor's methods starts with no return name and no parameter settings.
  for (const MethodDesc& method : desc.methods) added.methods.push_back(MethodRegistration{&method, {}, {}});
  append({.kind = RecordKind::Interface, .owner = QLatin1String(desc.name), .identity = identity, .ns = ns,
          .encoding = encoding});
}

void Registry::registerDefaultSoapAction(const InterfaceDesc& desc, const QString& pattern) {
  // interfaceFor fails before the record is appended, so an unknown interface leaves no record
  // behind.
  interfaceFor(desc).soapAction = pattern;
  append({.kind = RecordKind::DefaultSoapAction, .owner = QLatin1String(desc.name), .soapAction = pattern});
}

void Registry::registerInvokeStyle(const InterfaceDesc& desc, Style style) {
  interfaceFor(desc).style = style;
  // RpcEncoded is stored but writes no record, so only document/literal shows in the catalogue.
  if (style == Style::DocumentLiteral)
    append({.kind = RecordKind::InvokeStyle, .owner = QLatin1String(desc.name)});
}

void Registry::registerMethod(const InterfaceDesc& desc, const QString& method, const QString& returnName) {
  InterfaceRegistration& iface = interfaceFor(desc);
  // method() is const, so the cast restores write access to an element of the non-const
  // interfaces_ deque.
  auto* found = const_cast<MethodRegistration*>(iface.method(method));
  if (!found)
    SoapError::fail(SoapError::Kind::Usage,
                    QStringLiteral("interface %1 has no operation %2").arg(QLatin1String(desc.name), method));
  found->returnName = returnName;
  append({.kind = RecordKind::Method, .owner = QLatin1String(desc.name), .name = method, .returnName = returnName});
}

void Registry::registerParameter(const InterfaceDesc& desc, const QString& method, const QString& name,
                                 const QString& ns, const QString& arrayItemName) {
  InterfaceRegistration& iface = interfaceFor(desc);
  auto* found = const_cast<MethodRegistration*>(iface.method(method));
  if (!found)
    SoapError::fail(SoapError::Kind::Usage,
                    QStringLiteral("interface %1 has no operation %2").arg(QLatin1String(desc.name), method));
  // Registering the same parameter name twice replaces the earlier settings in the hash.
  found->parameters.insert(name, ParameterRegistration{ns, arrayItemName});
  append({.kind = RecordKind::Parameter, .owner = QLatin1String(desc.name), .name = name, .method = method, .ns = ns,
          .arrayItemName = arrayItemName});
}

void Registry::registerType(const TypeDesc& type, const QString& ns, const QString& xmlName) {
  TypeRegistration& added = typeFor(type);
  added.ns = ns;
  added.xmlName = xmlName;
  // Any kind other than Array or Enum is recorded as an alias.
  const RecordKind kind = type.kind == Kind::Array  ? RecordKind::ArrayType
                          : type.kind == Kind::Enum ? RecordKind::EnumType
                                                    : RecordKind::AliasType;
  append({.kind = kind, .owner = QLatin1String(type.name), .ns = ns, .xmlName = xmlName, .type = &type});
}

void Registry::registerClass(const TypeDesc& type, const QString& ns, const QString& xmlName,
                             const QString& externalName) {
  TypeRegistration& added = typeFor(type);
  added.ns = ns;
  added.xmlName = xmlName;
  added.externalName = externalName;
  append({.kind = RecordKind::Class, .owner = QLatin1String(type.name), .ns = ns, .xmlName = xmlName,
          .externalName = externalName, .type = &type});
}

void Registry::registerField(const TypeDesc& type, const QString& field, const QString& arrayItemName) {
  // Adds a type registration when none exists yet, stamped with the current module, and replaces
  // an earlier item name for the same field.
  typeFor(type).fieldItemNames.insert(field, arrayItemName);
  append({.kind = RecordKind::Field, .owner = QLatin1String(type.name), .name = field,
          .arrayItemName = arrayItemName, .type = &type});
}

std::vector<Record> Registry::records(const QString& module) const {
  std::vector<Record> selected;
  // Returns copies, so later registrations do not change a list already taken.
  for (const Record& record : records_)
    if (record.module == module) selected.push_back(record);
  return selected;
}

QStringList Registry::modules() const {
  QStringList names;
  // Names appear once each, in order of first appearance; an empty module name counts as one too.
  for (const Record& record : records_)
    if (!names.contains(record.module)) names.append(record.module);
  for (const auto& iface : interfaces_)
    if (!names.contains(iface.module)) names.append(iface.module);
  return names;
}

const InterfaceRegistration* Registry::findInterface(const QString& name, const QString& module) const {
  for (const auto& iface : interfaces_)
    if (iface.name() == name && (module.isEmpty() || iface.module == module)) return &iface;
  return nullptr;
}

std::vector<const InterfaceRegistration*> Registry::interfaces() const {
  std::vector<const InterfaceRegistration*> all;
  for (const auto& iface : interfaces_) all.push_back(&iface);
  return all;
}

// nullptr when the descriptor was never registered.
const TypeRegistration* Registry::findType(const TypeDesc& type) const { return typeIndex_.value(&type); }

std::vector<const TypeRegistration*> Registry::types(const QString& module) const {
  std::vector<const TypeRegistration*> selected;
  for (const auto& type : types_)
    if (type.module == module) selected.push_back(&type);
  return selected;
}

QString resolveNamespace(const QString& pattern, const NamespaceSettings& settings) {
  static const QRegularExpression setting(QStringLiteral(R"(\{([A-Za-z_][A-Za-z0-9_]*)\})"));
  QString resolved;
  qsizetype last = 0;
  for (auto it = setting.globalMatch(pattern); it.hasNext();) {
    const auto match = it.next();
    const QString name = match.captured(1);
    // A setting that is missing or set to an empty string is a usage error.
    if (!settings.contains(name) || settings.value(name).isEmpty())
      SoapError::fail(SoapError::Kind::Usage,
                      QStringLiteral("the namespace setting %1 has no value (it is configuration)").arg(name));
    // Copies the text between the previous match and this one, then the value; for "{SVC}ICargas/"
    // the gap is empty and last moves to 5.
    resolved += pattern.mid(last, match.capturedStart() - last) + settings.value(name);
    last = match.capturedEnd();
  }
  // Appends the text after the final match, "ICargas/" in the example, or the whole pattern when
  // there is no match.
  return resolved + pattern.mid(last);
}

}  // namespace zavik::soap_runtime
