#include "platform/soap/xml_tree.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zavik::soap_runtime {

const QString* XmlElement::attribute(const QString& attributeNs, const QString& attributeName) const {
  for (const auto& candidate : attributes)
    if (candidate.name == attributeName && candidate.ns == attributeNs) return &candidate.value;
  return nullptr;
}

const XmlElement* XmlElement::child(const QString& localName) const {
  for (const auto& candidate : children)
    if (candidate->name == localName) return candidate.get();
  return nullptr;
}

std::pair<QString, QString> XmlElement::resolveQName(const QString& qname) const {
  const qsizetype colon = qname.indexOf(QLatin1Char(':'));
  const QString prefix = colon < 0 ? QString() : qname.left(colon);
  const QString local = colon < 0 ? qname : qname.mid(colon + 1);
  for (const XmlElement* scope = this; scope; scope = scope->parent)
    for (const auto& decl : scope->namespaces)
      if (decl.prefix == prefix) return {decl.uri, local};
  return {QString(), local};
}

bool XmlElement::isNil() const {
  const QString* nil = attribute(QLatin1String(ns::xsi), QStringLiteral("nil"));
  return nil && (nil->trimmed() == QLatin1String("true") || nil->trimmed() == QLatin1String("1"));
}

namespace {
void writeElement(QXmlStreamWriter& writer, const XmlElement& element) {
  writer.writeStartElement(element.ns, element.name);
  for (const auto& attribute : element.attributes) {
    if (attribute.ns.isEmpty())
      writer.writeAttribute(attribute.name, attribute.value);
    else
      writer.writeAttribute(attribute.ns, attribute.name, attribute.value);
  }
  if (!element.text.trimmed().isEmpty() || element.children.empty()) writer.writeCharacters(element.text);
  for (const auto& child : element.children) writeElement(writer, *child);
  writer.writeEndElement();
}

[[noreturn]] void refuse(const QXmlStreamReader& reader, const QString& reason) {
  SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response is not acceptable XML: %1 (line %2, column %3)")
                                                 .arg(reason)
                                                 .arg(reader.lineNumber())
                                                 .arg(reader.columnNumber()));
}
}  // namespace

QString XmlElement::toXml() const {
  QString text;
  QXmlStreamWriter writer(&text);
  writeElement(writer, *this);
  return text;
}

namespace {

// A message repeats a few dozen names and namespaces thousands of times: each distinct text is
// kept once and shared (QString is implicitly shared), instead of one copy per element.
class Names {
 public:
  QString operator()(QStringView text) {
    const size_t key = qHash(text);
    for (auto it = names_.constFind(key); it != names_.constEnd() && it.key() == key; ++it)
      if (*it == text) return *it;
    return *names_.insert(key, text.toString());
  }

 private:
  QMultiHash<size_t, QString> names_;
};

}  // namespace

std::unique_ptr<XmlElement> parseXml(const QByteArray& data, const ParseLimits& limits) {
  if (data.size() > limits.maxBytes)
    SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response has %1 bytes, more than the limit of %2")
                                                   .arg(data.size())
                                                   .arg(limits.maxBytes));
  if (data.trimmed().isEmpty()) SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response is empty"));
  QXmlStreamReader reader(data);
  reader.setNamespaceProcessing(true);
  std::unique_ptr<XmlElement> root;
  XmlElement* current = nullptr;
  int depth = 0;
  Names names;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
        refuse(reader, QStringLiteral("a document type declaration is refused"));
      case QXmlStreamReader::EntityReference:
        refuse(reader, QStringLiteral("entity references are refused"));
      case QXmlStreamReader::StartElement: {
        if (++depth > limits.maxDepth)
          refuse(reader, QStringLiteral("elements nested deeper than %1").arg(limits.maxDepth));
        auto element = std::make_unique<XmlElement>();
        element->ns = names(reader.namespaceUri());
        element->name = names(reader.name());
        for (const auto& attribute : reader.attributes())
          element->attributes.push_back(
              {names(attribute.namespaceUri()), names(attribute.name()), attribute.value().toString()});
        for (const auto& decl : reader.namespaceDeclarations())
          element->namespaces.push_back({decl.prefix().toString(), decl.namespaceUri().toString()});
        XmlElement* raw = element.get();
        if (!current) {
          if (root) refuse(reader, QStringLiteral("more than one root element"));
          root = std::move(element);
        } else {
          raw->parent = current;
          current->children.push_back(std::move(element));
        }
        current = raw;
        break;
      }
      case QXmlStreamReader::EndElement:
        --depth;
        current = current->parent;
        break;
      case QXmlStreamReader::Characters:
        if (current) current->text += reader.text();
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) refuse(reader, reader.errorString());
  if (!root) SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response is empty"));
  return root;
}

}  // namespace zavik::soap_runtime
