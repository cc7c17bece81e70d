// The WSDL of a registered interface, written from the registrations and type descriptions
// alone: what another SOAP stack needs to build the same messages we build. The output also
// carries the registration attributes, so the generator can read it back.
#include "platform/soap/wsdl_writer.h"

#include "platform/soap/message.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"

#include <QMap>
#include <QSet>
#include <QXmlStreamWriter>

#include <map>

namespace zavik::soap_runtime {

namespace {

// Namespace of the "zr" extension elements and attributes that carry registration details which
// the WSDL vocabulary itself has no place for.
constexpr const char* registrationNs = "urn:zavik:soap-registration";

// Declared noreturn, so callers such as registration() can dereference what they looked up once
// this check has passed.
[[noreturn]] void usage(const QString& text) { SoapError::fail(SoapError::Kind::Usage, text); }

// A global element declaration to write into one schema namespace, collected for document-style
// parameters and results that are registered with a namespace of their own.
struct GlobalElement {
  QString name;
  // Compared by pointer in addGlobal, so two declarations match only if they name the same
  // TypeDesc object.
  const TypeDesc* type;
  bool nillable;
};

class WsdlWriter {
 public:
  // The two references are kept, not copied, so the registration and settings must outlive the
  // writer; writeWsdl keeps both alive for the whole call.
  WsdlWriter(const InterfaceRegistration& iface, const NamespaceSettings& settings)
      : iface_(iface), settings_(settings), tns_(resolveNamespace(iface.ns, settings)) {}

  // Collection must come first: it fills byNamespace_ and globals_, and the prefixes built from
  // them here are what qname() reads while the types and messages are written.
  QByteArray write(const QString& address) {
    collectInterface();
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeNamespace(QLatin1String(ns::wsdl), QStringLiteral("wsdl"));
    w.writeNamespace(QLatin1String(ns::wsdlSoap), QStringLiteral("soap"));
    w.writeNamespace(QLatin1String(ns::xsd), QStringLiteral("xs"));
    w.writeNamespace(QLatin1String(ns::soapEncoding), QStringLiteral("soapenc"));
    w.writeNamespace(QLatin1String(registrationNs), QStringLiteral("zr"));
    w.writeNamespace(tns_, QStringLiteral("tns"));
    // Each namespace other than the target gets "q" plus a running number, in the order
    // namespaces() lists them: for example, with urn:a and urn:b beside the target urn:t, urn:a
    // becomes q1 and urn:b becomes q2.
    int next = 0;
    for (const QString& schemaNs : namespaces())
      if (schemaNs != tns_) prefixes_.insert(schemaNs, QStringLiteral("q%1").arg(++next));
    // The target namespace was declared as "tns" just above, so the loop below skips it to avoid
    // declaring it twice.
    prefixes_.insert(tns_, QStringLiteral("tns"));
    for (auto it = prefixes_.cbegin(); it != prefixes_.cend(); ++it)
      if (it.value() != QLatin1String("tns")) w.writeNamespace(it.key(), it.value());
    w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("definitions"));
    w.writeAttribute(QStringLiteral("name"), iface_.module);
    w.writeAttribute(QStringLiteral("targetNamespace"), tns_);

    w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("types"));
    for (const QString& schemaNs : namespaces()) writeSchema(w, schemaNs);
    w.writeEndElement();

    writeMessages(w);
    writePortType(w);
    writeBinding(w);
    w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("service"));
    w.writeAttribute(QStringLiteral("name"), iface_.name() + QStringLiteral("Service"));
    w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("port"));
    w.writeAttribute(QStringLiteral("name"), iface_.name() + QStringLiteral("Port"));
    w.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:") + iface_.name() + QStringLiteral("Binding"));
    w.writeEmptyElement(QLatin1String(ns::wsdlSoap), QStringLiteral("address"));
    w.writeAttribute(QStringLiteral("location"), address);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
  }

 private:
  // Chooses between document/literal output (wrapper elements, literal bodies) and rpc/encoded
  // output (typed parts, SOAP encoding).
  bool document() const { return iface_.style == Style::DocumentLiteral; }

  // Fails with a usage error when the type has no registration, so every schema name and namespace
  // used below comes from a registration.
  const TypeRegistration& registration(const TypeDesc& type) const {
    const TypeRegistration* reg = Registry::instance().findType(type);
    if (!reg) usage(QStringLiteral("type %1 is not registered").arg(QLatin1String(type.name)));
    return *reg;
  }
  QString typeNs(const TypeDesc& type) const { return resolveNamespace(registration(type).ns, settings_); }

  // An element class stands for a global element of its base's type: no fields, and
  // registered under the name its base is known by.
  bool isElementClass(const TypeDesc& type) const {
    if (type.kind != Kind::Class || !type.base || !type.fields.empty()) return false;
    const TypeRegistration* own = Registry::instance().findType(type);
    const TypeRegistration* base = Registry::instance().findType(*type.base);
    return own && base && !base->externalName.isEmpty() && base->externalName == own->xmlName &&
           own->ns == base->ns;
  }
  const TypeDesc& schemaType(const TypeDesc& type) const { return isElementClass(type) ? *type.base : type; }

  // Walks the type graph from one parameter or result type and files each type that needs a schema
  // definition under its resolved namespace; simple kinds and XML content need none.
  void collect(const TypeDesc& given) {
    const TypeDesc& type = schemaType(given);
    if (type.kind != Kind::Class && type.kind != Kind::Array && type.kind != Kind::Enum && type.kind != Kind::Alias)
      return;
    // Marking a type as seen before recursing keeps types that refer back to themselves, directly
    // or through fields, from being walked forever.
    if (seen_.contains(&type)) return;
    seen_.insert(&type);
    // An array with no registration has no named schema type of its own: it is written inline as a
    // repeated element, so only its item type is collected.
    if (type.kind == Kind::Array && !Registry::instance().findType(type)) {
      collect(*type.item);  // an inline (unbounded) element's items
      return;
    }
    // Types are filed in the order they are found, a derived class ahead of its base; XML Schema
    // lets a type refer to one defined later.
    byNamespace_[typeNs(type)].push_back(&type);
    if (type.base) collect(*type.base);
    if (type.item) collect(*type.item);
    for (const FieldDesc& field : type.fields) collect(*field.type);
  }

  // Repeating an element with the same name and type is ignored, since several methods may share a
  // parameter; the same name with another type in one namespace is a usage error.
  void addGlobal(const QString& elementNs, const GlobalElement& element) {
    auto& list = globals_[elementNs];
    for (const auto& existing : list) {
      if (existing.name != element.name) continue;
      if (existing.type != element.type)
        usage(QStringLiteral("element %1 of %2 is declared with two types").arg(element.name, elementNs));
      return;
    }
    list.push_back(element);
  }

  // Methods that are not described are left out of the schema here, as they are of the messages,
  // port type and binding below.
  void collectInterface() {
    for (const MethodRegistration& method : iface_.methods) {
      if (!method.desc->described) continue;
      for (const ParamDesc& param : method.desc->params) {
        collect(*param.type);
        const QString paramNs = method.parameters.value(QLatin1String(param.name)).ns;
        // Only document style needs global elements: there a parameter registered with a namespace
        // is referred to from the wrapper, while rpc style describes parameters as typed parts.
        if (document() && !paramNs.isEmpty())
          addGlobal(resolveNamespace(paramNs, settings_),
                    {QLatin1String(param.name), param.type, bool(param.flags & Nillable)});
      }
      if (method.desc->result) {
        collect(*method.desc->result);
        const QString name = returnName(method);
        const QString resultNs = method.parameters.value(name).ns;
        if (document() && !resultNs.isEmpty())
          addGlobal(resolveNamespace(resultNs, settings_),
                    {name, method.desc->result, bool(method.desc->resultFlags & Nillable)});
      }
    }
    // Creates the target namespace's entry even when no type lives there, so its schema is still
    // written and can hold the wrapper elements.
    byNamespace_[tns_];
  }

  // An explicit return name wins; otherwise a method "GetUser" returns "GetUserResult" in document
  // style and "return" in rpc style.
  QString returnName(const MethodRegistration& method) const {
    if (!method.returnName.isEmpty()) return method.returnName;
    return document() ? QLatin1String(method.desc->name) + QStringLiteral("Result") : QStringLiteral("return");
  }

  // Type namespaces come in sorted order from the std::map, followed by any namespace that only
  // holds global elements; the result depends only on what collection filled in.
  QStringList namespaces() const {
    QStringList all;
    for (const auto& [schemaNs, types] : byNamespace_) all.append(schemaNs);
    for (auto it = globals_.cbegin(); it != globals_.cend(); ++it)
      if (!all.contains(it.key())) all.append(it.key());
    return all;
  }

  // Registered kinds are written as prefix:schemaName in their own namespace; XML content becomes
  // xs:anyType and the remaining kinds take an xs: built-in name from schemaTypeName.
  QString qname(const TypeDesc& given) const {
    const TypeDesc& type = schemaType(given);
    switch (type.kind) {
      case Kind::Class:
      case Kind::Enum:
      case Kind::Alias:
        return prefixes_.value(typeNs(type)) + QLatin1Char(':') + registration(type).schemaName();
      case Kind::Array:
        // An array with no registration stands for its repeated items, so the items' type is named
        // instead.
        if (!Registry::instance().findType(type)) return qname(*type.item);
        return prefixes_.value(typeNs(type)) + QLatin1Char(':') + registration(type).schemaName();
      case Kind::Xml:
        return QStringLiteral("xs:anyType");
      default:
        return QStringLiteral("xs:") + QLatin1String(schemaTypeName(type.kind));
    }
  }

  // A non-empty itemName given with the array wins; otherwise a class or enum item is named after
  // its registered schema name and anything else after its XSD type name.
  QString itemName(const TypeDesc& array) const {
    if (*array.itemName) return QLatin1String(array.itemName);
    const TypeDesc& item = resolved(*array.item);
    if (item.kind == Kind::Class || item.kind == Kind::Enum) return registration(schemaType(item)).schemaName();
    return QLatin1String(schemaTypeName(item.kind));
  }

  // Each schema imports every other collected namespace so that references across namespaces
  // resolve; rpc style also imports the SOAP encoding namespace for soapenc:Array.
  void writeSchema(QXmlStreamWriter& w, const QString& schemaNs) {
    w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("schema"));
    w.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
    w.writeAttribute(QStringLiteral("targetNamespace"), schemaNs);
    for (const QString& other : namespaces()) {
      if (other == schemaNs) continue;
      w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("import"));
      w.writeAttribute(QStringLiteral("namespace"), other);
    }
    if (!document()) {
      w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("import"));
      w.writeAttribute(QStringLiteral("namespace"), QLatin1String(ns::soapEncoding));
    }
    auto found = byNamespace_.find(schemaNs);
    if (found != byNamespace_.end())
      for (const TypeDesc* type : found->second) writeType(w, *type);
    for (const GlobalElement& element : globals_.value(schemaNs)) {
      w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("element"));
      w.writeAttribute(QStringLiteral("name"), element.name);
      if (element.nillable) w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
      w.writeAttribute(QStringLiteral("type"), qname(*element.type));
    }
    // The operation wrappers belong to the target namespace, because the message parts below refer
    // to them as tns:op and tns:opResponse.
    if (schemaNs == tns_ && document()) writeWrappers(w);
    w.writeEndElement();
  }

  void writeType(QXmlStreamWriter& w, const TypeDesc& type) {
    const TypeRegistration& reg = registration(type);
    const QString name = reg.schemaName();
    switch (type.kind) {
      case Kind::Enum:
      case Kind::Alias: {
        w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("simpleType"));
        w.writeAttribute(QStringLiteral("name"), name);
        // An enum with no identifiers gets a zr:unpublished marker, so that a reader of the WSDL
        // can tell it apart from a published enum.
        if (type.kind == Kind::Enum && type.identifiers.empty())
          w.writeAttribute(QLatin1String(registrationNs), QStringLiteral("unpublished"), QStringLiteral("true"));
        w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("restriction"));
        // An enum is a restriction of xs:string listing its identifiers; an alias restricts the
        // type of its item.
        w.writeAttribute(QStringLiteral("base"), type.kind == Kind::Enum ? QStringLiteral("xs:string") : qname(*type.item));
        for (const char* identifier : type.identifiers) {
          w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("enumeration"));
          w.writeAttribute(QStringLiteral("value"), QLatin1String(identifier));
        }
        w.writeEndElement();
        w.writeEndElement();
        break;
      }
      case Kind::Array:
        w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("complexType"));
        w.writeAttribute(QStringLiteral("name"), name);
        // In document style an array is a sequence of zero or more item elements; class items are
        // nillable, so null entries can be written.
        if (document()) {
          w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("sequence"));
          w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("element"));
          w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
          w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
          w.writeAttribute(QStringLiteral("name"), itemName(type));
          if (resolved(*type.item).kind == Kind::Class) w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
          w.writeAttribute(QStringLiteral("type"), qname(*type.item));
          w.writeEndElement();
        } else {
          w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("complexContent"));
          w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("restriction"));
          w.writeAttribute(QStringLiteral("base"), QStringLiteral("soapenc:Array"));
          w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("attribute"));
          w.writeAttribute(QStringLiteral("ref"), QStringLiteral("soapenc:arrayType"));
          // In rpc style the element type is given through wsdl:arrayType, for example "q1:Item[]"
          // for items of a type named Item in the q1 namespace.
          w.writeAttribute(QLatin1String(ns::wsdl), QStringLiteral("arrayType"), qname(*type.item) + QStringLiteral("[]"));
          w.writeEndElement();
          w.writeEndElement();
        }
        w.writeEndElement();
        break;
      case Kind::Class:
        writeClass(w, type, reg);
        break;
      default:
        break;
    }
  }

  void writeClass(QXmlStreamWriter& w, const TypeDesc& type, const TypeRegistration& reg) {
    const QString name = reg.schemaName();
    w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("complexType"));
    w.writeAttribute(QStringLiteral("name"), name);
    // zr:class records the class's own name when it differs from the registered XML name or an
    // external name is set, except where the class name is the schema name with a "2" appended
    // (class Foo2 with schema name Foo gets no attribute).
    if (QLatin1String(type.name) != reg.xmlName || !reg.externalName.isEmpty())
      if (QLatin1String(type.name) != name + QLatin1Char('2'))
        w.writeAttribute(QLatin1String(registrationNs), QStringLiteral("class"), QLatin1String(type.name));
    if (!type.described)
      w.writeAttribute(QLatin1String(registrationNs), QStringLiteral("unpublished"), QStringLiteral("true"));
    // A base class turns the sequence into an extension of the base's complex type, which needs
    // two extra elements opened here and closed after the fields.
    if (type.base) {
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("complexContent"));
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("extension"));
      w.writeAttribute(QStringLiteral("base"), qname(*type.base));
    }
    w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("sequence"));
    const TypeRegistration* own = &reg;
    for (const FieldDesc& field : type.fields) {
      // An XML content field is written as a reference to xs:schema followed by xs:any, instead of
      // a typed element.
      if (resolved(*field.type).kind == Kind::Xml) {
        w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("element"));
        w.writeAttribute(QStringLiteral("ref"), QStringLiteral("xs:schema"));
        w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("any"));
        continue;
      }
      writeElementDecl(w, QLatin1String(field.name), *field.type, field.flags);
    }
    Q_UNUSED(own);
    w.writeEndElement();
    if (type.base) {
      w.writeEndElement();
      w.writeEndElement();
    }
    w.writeEndElement();
    // A type with an external name also gets a global, nillable element of the same name and type;
    // this is the element an element class is mapped back onto.
    if (!reg.externalName.isEmpty()) {
      // The type and element pair: the global element the element class stands for.
      w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("element"));
      w.writeAttribute(QStringLiteral("name"), name);
      w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
      w.writeAttribute(QStringLiteral("type"), qname(type));
    }
  }

  // Each field flag maps to one schema attribute: Optional to minOccurs 0, Unbounded to maxOccurs
  // unbounded, Nillable to nillable, Unqualified to form unqualified.
  void writeElementDecl(QXmlStreamWriter& w, const QString& name, const TypeDesc& type, FieldFlags flags) {
    w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("element"));
    if (flags & Optional) w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    if (flags & Unbounded) w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    w.writeAttribute(QStringLiteral("name"), name);
    if (flags & Nillable) w.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
    if (flags & Unqualified) w.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
    w.writeAttribute(QStringLiteral("type"), qname(type));
  }

  // The request wrapper lists the parameters that are not Out; the response lists the result first
  // and then the parameters that are not In, so an in-out parameter appears in both.
  void writeWrappers(QXmlStreamWriter& w) {
    for (const MethodRegistration& method : iface_.methods) {
      if (!method.desc->described) continue;
      const QString op = QLatin1String(method.desc->name);
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("element"));
      w.writeAttribute(QStringLiteral("name"), op);
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("complexType"));
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("sequence"));
      for (const ParamDesc& param : method.desc->params)
        if (param.direction != Direction::Out)
          writeWrapperChild(w, method, QLatin1String(param.name), *param.type, param.flags);
      w.writeEndElement();
      w.writeEndElement();
      w.writeEndElement();
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("element"));
      w.writeAttribute(QStringLiteral("name"), op + QStringLiteral("Response"));
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("complexType"));
      w.writeStartElement(QLatin1String(ns::xsd), QStringLiteral("sequence"));
      if (method.desc->result)
        writeWrapperChild(w, method, returnName(method), *method.desc->result, method.desc->resultFlags);
      for (const ParamDesc& param : method.desc->params)
        if (param.direction != Direction::In)
          writeWrapperChild(w, method, QLatin1String(param.name), *param.type, param.flags);
      w.writeEndElement();
      w.writeEndElement();
      w.writeEndElement();
    }
  }

  // A child registered with a namespace refers to the global element that collectInterface
  // declared under that same resolved namespace; only the Optional flag carries over to a
  // reference, because the referenced element declares the rest.
  void writeWrapperChild(QXmlStreamWriter& w, const MethodRegistration& method, const QString& name,
                         const TypeDesc& type, FieldFlags flags) {
    const QString registeredNs = method.parameters.value(name).ns;
    if (registeredNs.isEmpty()) {
      writeElementDecl(w, name, type, flags);
      return;
    }
    w.writeEmptyElement(QLatin1String(ns::xsd), QStringLiteral("element"));
    if (flags & Optional) w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("ref"),
                     prefixes_.value(resolveNamespace(registeredNs, settings_)) + QLatin1Char(':') + name);
  }

  // Each described method gets an "op_In" and an "op_Out" message, the names the port type refers
  // to.
  void writeMessages(QXmlStreamWriter& w) {
    for (const MethodRegistration& method : iface_.methods) {
      if (!method.desc->described) continue;
      const QString op = QLatin1String(method.desc->name);
      for (const bool input : {true, false}) {
        w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("message"));
        w.writeAttribute(QStringLiteral("name"), op + (input ? QStringLiteral("_In") : QStringLiteral("_Out")));
        // Document style has one part, "parameters", that refers to the request or response
        // wrapper element; rpc style has one typed part per value sent or received, with the
        // result first on output.
        if (document()) {
          w.writeEmptyElement(QLatin1String(ns::wsdl), QStringLiteral("part"));
          w.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
          w.writeAttribute(QStringLiteral("element"), QStringLiteral("tns:") + op + (input ? QString() : QStringLiteral("Response")));
        } else {
          if (!input && method.desc->result) writePart(w, returnName(method), *method.desc->result);
          for (const ParamDesc& param : method.desc->params) {
            const bool sent = param.direction != Direction::Out;
            const bool received = param.direction != Direction::In;
            if ((input && sent) || (!input && received)) writePart(w, QLatin1String(param.name), *param.type);
          }
        }
        w.writeEndElement();
      }
    }
  }

  void writePart(QXmlStreamWriter& w, const QString& name, const TypeDesc& type) {
    w.writeEmptyElement(QLatin1String(ns::wsdl), QStringLiteral("part"));
    w.writeAttribute(QStringLiteral("name"), name);
    w.writeAttribute(QStringLiteral("type"), qname(type));
  }

  // The zr:interface element carries the interface identity, its encoding if one is set, and the
  // resolved SOAP action, so the generator can rebuild the registration from the WSDL.
  void writePortType(QXmlStreamWriter& w) {
    w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("portType"));
    w.writeAttribute(QStringLiteral("name"), iface_.name());
    w.writeEmptyElement(QLatin1String(registrationNs), QStringLiteral("interface"));
    w.writeAttribute(QStringLiteral("identity"), iface_.identity);
    if (!iface_.encoding.isEmpty()) w.writeAttribute(QStringLiteral("encoding"), iface_.encoding);
    w.writeAttribute(QStringLiteral("soapAction"), resolveNamespace(iface_.soapAction, settings_));
    QStringList unpublished;
    for (const MethodRegistration& method : iface_.methods) {
      const QString op = QLatin1String(method.desc->name);
      // A method without a description gets no operation; its name goes instead into a
      // space-separated zr:unpublished list.
      if (!method.desc->described) {
        unpublished.append(op);
        continue;
      }
      w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("operation"));
      w.writeAttribute(QStringLiteral("name"), op);
      // Only a return name that was set explicitly is recorded, so that a reader can tell it apart
      // from the derived default.
      if (!method.returnName.isEmpty())
        w.writeAttribute(QLatin1String(registrationNs), QStringLiteral("returnName"), method.returnName);
      w.writeEmptyElement(QLatin1String(ns::wsdl), QStringLiteral("input"));
      w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op + QStringLiteral("_In"));
      w.writeEmptyElement(QLatin1String(ns::wsdl), QStringLiteral("output"));
      w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op + QStringLiteral("_Out"));
      w.writeEndElement();
    }
    if (!unpublished.isEmpty()) {
      w.writeEmptyElement(QLatin1String(registrationNs), QStringLiteral("unpublished"));
      w.writeAttribute(QStringLiteral("operations"), unpublished.join(QLatin1Char(' ')));
    }
    w.writeEndElement();
  }

  // The binding uses SOAP over HTTP; rpc bodies are encoded with the SOAP encoding and qualified
  // by the target namespace, while document bodies are literal.
  void writeBinding(QXmlStreamWriter& w) {
    w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("binding"));
    w.writeAttribute(QStringLiteral("name"), iface_.name() + QStringLiteral("Binding"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + iface_.name());
    w.writeEmptyElement(QLatin1String(ns::wsdlSoap), QStringLiteral("binding"));
    w.writeAttribute(QStringLiteral("transport"), QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
    w.writeAttribute(QStringLiteral("style"), document() ? QStringLiteral("document") : QStringLiteral("rpc"));
    for (const MethodRegistration& method : iface_.methods) {
      if (!method.desc->described) continue;
      w.writeStartElement(QLatin1String(ns::wsdl), QStringLiteral("operation"));
      w.writeAttribute(QStringLiteral("name"), QLatin1String(method.desc->name));
      w.writeEmptyElement(QLatin1String(ns::wsdlSoap), QStringLiteral("operation"));
      w.writeAttribute(QStringLiteral("soapAction"), soapActionFor(iface_, method, settings_));
      w.writeAttribute(QStringLiteral("style"), document() ? QStringLiteral("document") : QStringLiteral("rpc"));
      for (const char* direction : {"input", "output"}) {
        w.writeStartElement(QLatin1String(ns::wsdl), QLatin1String(direction));
        w.writeEmptyElement(QLatin1String(ns::wsdlSoap), QStringLiteral("body"));
        if (document()) {
          w.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
        } else {
          w.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
          w.writeAttribute(QStringLiteral("encodingStyle"), QLatin1String(ns::soapEncoding));
          w.writeAttribute(QStringLiteral("namespace"), tns_);
        }
        w.writeEndElement();
      }
      w.writeEndElement();
    }
    w.writeEndElement();
  }

  // Every container below is filled by collectInterface or write and read by the methods that
  // write the sections, so one writer serves one interface.
  const InterfaceRegistration& iface_;
  const NamespaceSettings& settings_;
  QString tns_;
  // Types are identified by the address of their TypeDesc, not by name.
  QSet<const TypeDesc*> seen_;
  // Keyed by resolved namespace, kept sorted so that prefixes and schemas come out in a stable
  // order.
  std::map<QString, std::vector<const TypeDesc*>> byNamespace_;
  QMap<QString, std::vector<GlobalElement>> globals_;
  // Maps a resolved namespace to its prefix; filled in write() before any qualified name is built.
  QMap<QString, QString> prefixes_;
};

}  // namespace

// Builds a fresh writer for each call, so state collected for one interface never carries over
// into another.
QByteArray writeWsdl(const InterfaceRegistration& iface, const NamespaceSettings& settings, const QString& address) {
  return WsdlWriter(iface, settings).write(address);
}

}  // namespace zavik::soap_runtime
