#pragma once
// The guarded XML reader of responses, on libxml2's SAX2 parser: no document type declaration
// (so no entity can be declared, expanded or fetched), a size limit checked before reading and
// a nesting limit while reading. It hands the elements over as they are read (readXml), so a
// large answer goes straight into objects without a copy of it in memory; where a part of the
// message is needed whole (a fault, an open XML value, the multi-reference links of RPC/encoded
// answers) it gives that part as a small element tree.
#include <QByteArray>
#include <QByteArrayView>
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
  // Declared on this element; an element handed over alone (XmlEvents::subtree) also carries
  // every declaration in scope there, innermost first, so that its QName values still resolve.
  std::vector<XmlNamespaceDecl> namespaces;
  QString text;  // character data directly inside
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

// An element as it opens. Names and namespaces are UTF-8 and stay valid until the read ends.
struct XmlStart {
  QByteArrayView ns;    // empty when the element has none
  QByteArrayView name;  // the local name
  bool nil = false;     // xsi:nil="true" (or "1")
  bool reference = false;  // an href attribute: a multi-reference accessor
};

// What a streaming read calls, in document order.
class XmlEvents {
 public:
  enum class Content {
    Events,   // the element's text and children come as events, then end()
    Subtree,  // the element comes whole through subtree() instead (no text() or end() for it)
  };
  virtual ~XmlEvents() = default;
  virtual Content start(const XmlStart& element) = 0;
  virtual void text(QByteArrayView utf8) = 0;  // character data, possibly in several pieces
  virtual void end() = 0;
  virtual void subtree(const XmlElement& element) = 0;
};

// Reads the message through the guards, calling `events` as it goes. Throws SoapError
// (response) with the reason and the position; an exception thrown by `events` stops the read
// and reaches the caller as it was.
void readXml(const QByteArray& data, const ParseLimits& limits, XmlEvents& events);

// The whole message as a tree (small messages: faults under an error status, RPC/encoded
// answers, tests). Same guards and errors as readXml.
std::unique_ptr<XmlElement> parseXml(const QByteArray& data, const ParseLimits& limits);

}  // namespace zavik::soap_runtime
