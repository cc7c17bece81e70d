#pragma once
// A small element tree read from a response with the safety rules of the runtime: no
// document type declaration (so no entity can be declared, expanded or fetched), a size
// limit checked before reading and a nesting limit while reading. Messages are small, and a
// tree lets the reader follow multi-reference links of RPC/encoded answers.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace zavik::soap_runtime {

struct ParseLimits {
  qsizetype maxBytes = 16 * 1024 * 1024;
  int maxDepth = 200;
};

struct XmlAttribute {
  QString ns;
  QString name;
  QString value;
};

struct XmlNamespaceDecl {
  QString prefix;
  QString uri;
};

struct XmlElement {
  QString ns;
  QString name;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlNamespaceDecl> namespaces;  // declared on this element
  QString text;                              // character data directly inside
  std::vector<std::unique_ptr<XmlElement>> children;
  XmlElement* parent = nullptr;

  const QString* attribute(const QString& ns, const QString& name) const;
  const XmlElement* child(const QString& localName) const;
  // Resolves "prefix:local" against the declarations in scope: {uri, local}.
  std::pair<QString, QString> resolveQName(const QString& qname) const;
  bool isNil() const;
  // The element and its content written back as XML text.
  QString toXml() const;
};

// Throws SoapError (response) with the reason and the position.
std::unique_ptr<XmlElement> parseXml(const QByteArray& data, const ParseLimits& limits);

}  // namespace zavik::soap_runtime
