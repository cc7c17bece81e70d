#include "platform/soap/xml_tree.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"

#include <QXmlStreamWriter>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <exception>
#include <mutex>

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
}  // namespace

QString XmlElement::toXml() const {
  QString text;
  QXmlStreamWriter writer(&text);
  writeElement(writer, *this);
  return text;
}

namespace {

[[noreturn]] void refuse(const QString& reason, long line, long column) {
  SoapError::fail(SoapError::Kind::Response,
                  QStringLiteral("the response is not acceptable XML: %1 (line %2, column %3)").arg(reason).arg(line).arg(column));
}

QByteArrayView view(const xmlChar* text) {
  return text ? QByteArrayView(reinterpret_cast<const char*>(text)) : QByteArrayView();
}

QString string(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

QString string(const xmlChar* begin, const xmlChar* end) {
  return QString::fromUtf8(reinterpret_cast<const char*>(begin), end - begin);
}

bool isTrue(QByteArrayView value) {
  const QByteArrayView text = value.trimmed();
  return text == "true" || text == "1";
}

void silent(void*, const char*, ...) {}

// Sends the calling thread's libxml2 error reports to a handler while it lives.
class ThreadErrors {
 public:
  ThreadErrors(void* context, xmlStructuredErrorFunc handler)
      : generic_(xmlGenericError),
        genericContext_(xmlGenericErrorContext),
        structured_(xmlStructuredError),
        structuredContext_(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(nullptr, &silent);
    xmlSetStructuredErrorFunc(context, handler);
  }
  ~ThreadErrors() {
    xmlSetGenericErrorFunc(genericContext_, generic_);
    xmlSetStructuredErrorFunc(structuredContext_, structured_);
  }
  ThreadErrors(const ThreadErrors&) = delete;
  ThreadErrors& operator=(const ThreadErrors&) = delete;

 private:
  xmlGenericErrorFunc generic_;
  void* genericContext_;
  xmlStructuredErrorFunc structured_;
  void* structuredContext_;
};

// One read: libxml2 calls back into this; an exception thrown in a callback is kept and the
// parser stopped, then the exception goes on from readXml (it must not cross libxml2's frames).
class SaxReader {
 public:
  SaxReader(const ParseLimits& limits, XmlEvents* events) : limits_(limits), events_(events) {}

  void run(const QByteArray& data) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });

    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &SaxReader::onStart;
    handler.endElementNs = &SaxReader::onEnd;
    handler.characters = &SaxReader::onText;
    handler.ignorableWhitespace = &SaxReader::onText;
    handler.internalSubset = &SaxReader::onDoctype;
    handler.serror = &SaxReader::onError;

    // libxml2 reports what its decoders and input layer meet outside the parser's context, to
    // the thread's handlers (by default, to stderr): they come here for this read instead.
    const ThreadErrors quiet(this, &SaxReader::onError);
    // The first bytes let the parser see a byte order mark before the declaration.
    const int head = int(std::min<qsizetype>(data.size(), 4));
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> owner(
        xmlCreatePushParserCtxt(&handler, this, data.constData(), head, nullptr), &xmlFreeParserCtxt);
    ctxt_ = owner.get();
    if (!ctxt_) SoapError::fail(SoapError::Kind::Response, QStringLiteral("the XML parser could not start"));
    // No network, predefined entities replaced (a DTD is refused, so no other can exist), CDATA
    // as text; no libxml2 size caps of its own: ours are checked before and while reading.
    xmlCtxtUseOptions(ctxt_, XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOCDATA | XML_PARSE_HUGE);
    // Fed in pieces: the parser then keeps only a window of the message, not a second copy.
    constexpr qsizetype piece = 64 * 1024;
    for (qsizetype at = head; !stopped_;) {
      const qsizetype size = std::min(piece, data.size() - at);
      const bool last = at + size >= data.size();
      xmlParseChunk(ctxt_, data.constData() + at, int(size), last ? 1 : 0);
      at += size;
      if (last) break;
    }
    if (thrown_) std::rethrow_exception(thrown_);
    if (!error_.isEmpty()) refuse(error_, errorLine_, errorColumn_);
    if (!rootSeen_) SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response is empty"));
    // The parser may also halt without a word (input it could not decode): what did not reach
    // the end of the root element is not a whole message.
    if (!rootClosed_) refuseHere(QStringLiteral("the message ends before its root element does"));
  }

  std::unique_ptr<XmlElement> keptTree() { return std::move(kept_); }
  void keepTree() { keep_ = true; }

 private:
  static SaxReader& self(void* context) { return *static_cast<SaxReader*>(context); }

  template <typename F>
  void guarded(F&& f) {
    if (stopped_) return;
    try {
      f();
    } catch (...) {
      thrown_ = std::current_exception();
      stop();
    }
  }

  void stop() {
    stopped_ = true;
    xmlStopParser(ctxt_);
  }

  [[noreturn]] void refuseHere(const QString& reason) {
    refuse(reason, xmlSAX2GetLineNumber(ctxt_), xmlSAX2GetColumnNumber(ctxt_));
  }

  static void onDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    SaxReader& reader = self(context);
    reader.guarded([&] { reader.refuseHere(QStringLiteral("a document type declaration is refused")); });
  }

  static void onError(void* context, xmlErrorPtr error) {
    SaxReader& reader = self(context);
    if (!error || error->level < XML_ERR_ERROR || !reader.error_.isEmpty() || reader.thrown_) return;
    // A namespace name that is not a well-formed URI reference still names a namespace: it is
    // compared as text, as every SOAP stack does.
    if (error->code == XML_WAR_NS_URI || error->code == XML_WAR_NS_URI_RELATIVE) return;
    // A decoder's own text quotes the bytes it met: the message's content stays out of errors.
    const bool decoding = error->domain == XML_FROM_I18N || error->domain == XML_FROM_IO;
    reader.error_ = decoding ? QStringLiteral("the text is not valid in the message's encoding")
                             : QString::fromUtf8(error->message).trimmed();
    reader.errorLine_ = error->line ? error->line : xmlSAX2GetLineNumber(reader.ctxt_);
    reader.errorColumn_ = error->line ? error->int2 : xmlSAX2GetColumnNumber(reader.ctxt_);
    // Not xmlStopParser: an error may come from inside the input layer, where halting the
    // parser pulls its buffer away under it. The rest of the piece at hand is parsed unheard.
    reader.stopped_ = true;
  }

  static void onStart(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri, int namespaceCount,
                      const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes) {
    SaxReader& reader = self(context);
    reader.guarded([&] { reader.start(localName, uri, namespaceCount, namespaces, attributeCount, attributes); });
  }

  static void onEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    SaxReader& reader = self(context);
    reader.guarded([&] { reader.end(); });
  }

  static void onText(void* context, const xmlChar* text, int size) {
    SaxReader& reader = self(context);
    reader.guarded([&] {
      if (reader.current_)
        reader.current_->text += QString::fromUtf8(reinterpret_cast<const char*>(text), size);
      else if (reader.events_)
        reader.events_->text(QByteArrayView(reinterpret_cast<const char*>(text), size));
    });
  }

  void start(const xmlChar* localName, const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
             int attributeCount, const xmlChar** attributes) {
    if (++depth_ > limits_.maxDepth) refuseHere(QStringLiteral("elements nested deeper than %1").arg(limits_.maxDepth));
    rootSeen_ = true;
    scopeMarks_.push_back(scope_.size());
    for (int i = 0; i < namespaceCount; ++i) scope_.push_back({namespaces[2 * i], namespaces[2 * i + 1]});

    if (!current_) {
      XmlStart element{view(uri), view(localName)};
      for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* attribute = attributes + 5 * i;
        const QByteArrayView name = view(attribute[0]);
        const QByteArrayView value(reinterpret_cast<const char*>(attribute[3]), attribute[4] - attribute[3]);
        if (!attribute[2]) {
          if (name == "href") element.reference = true;
        } else if (name == "nil" && view(attribute[2]) == ns::xsi) {
          element.nil = isTrue(value);
        }
      }
      if (events_ && events_->start(element) == XmlEvents::Content::Events) return;
    }

    auto built = std::make_unique<XmlElement>();
    XmlElement& element = *built;
    element.ns = string(uri);
    element.name = string(localName);
    element.attributes.reserve(std::size_t(attributeCount));
    for (int i = 0; i < attributeCount; ++i) {
      const xmlChar* const* attribute = attributes + 5 * i;
      element.attributes.push_back({string(attribute[2]), string(attribute[0]), string(attribute[3], attribute[4])});
    }
    if (current_) {
      for (int i = 0; i < namespaceCount; ++i)
        element.namespaces.push_back({string(namespaces[2 * i]), string(namespaces[2 * i + 1])});
      element.parent = current_;
      current_->children.push_back(std::move(built));
    } else {
      // The part handed over alone keeps every declaration in scope, innermost first.
      for (auto decl = scope_.rbegin(); decl != scope_.rend(); ++decl)
        element.namespaces.push_back({string(decl->first), string(decl->second)});
      captured_ = std::move(built);
      capturedDepth_ = depth_;
    }
    current_ = &element;
  }

  void end() {
    scope_.resize(scopeMarks_.back());
    scopeMarks_.pop_back();
    const int closing = depth_--;
    if (depth_ == 0) rootClosed_ = true;
    if (!current_) {
      if (events_) events_->end();
      return;
    }
    current_ = current_->parent;
    if (closing != capturedDepth_) return;
    std::unique_ptr<XmlElement> whole = std::move(captured_);
    capturedDepth_ = -1;
    if (events_) events_->subtree(*whole);
    if (keep_) kept_ = std::move(whole);
  }

  const ParseLimits& limits_;
  XmlEvents* events_;
  xmlParserCtxtPtr ctxt_ = nullptr;
  bool stopped_ = false;
  std::exception_ptr thrown_;
  QString error_;
  long errorLine_ = 0, errorColumn_ = 0;
  int depth_ = 0;
  bool rootSeen_ = false, rootClosed_ = false;
  // Namespace declarations in scope (prefix, URI; a null prefix is the default namespace).
  std::vector<std::pair<const xmlChar*, const xmlChar*>> scope_;
  std::vector<std::size_t> scopeMarks_;
  // The part being built as a tree, and the element that receives text now.
  std::unique_ptr<XmlElement> captured_;
  XmlElement* current_ = nullptr;
  int capturedDepth_ = -1;
  bool keep_ = false;
  std::unique_ptr<XmlElement> kept_;
};

void checkSize(const QByteArray& data, const ParseLimits& limits) {
  if (data.size() > limits.maxBytes)
    SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response has %1 bytes, more than the limit of %2")
                                                   .arg(data.size())
                                                   .arg(limits.maxBytes));
  if (QByteArrayView(data).trimmed().isEmpty()) SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response is empty"));
  if (data.size() > std::numeric_limits<int>::max())
    SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response is too large to read"));
}

// Takes the root whole.
class WholeTree : public XmlEvents {
 public:
  Content start(const XmlStart&) override { return Content::Subtree; }
  void text(QByteArrayView) override {}
  void end() override {}
  void subtree(const XmlElement&) override {}
};

}  // namespace

void readXml(const QByteArray& data, const ParseLimits& limits, XmlEvents& events) {
  checkSize(data, limits);
  SaxReader reader(limits, &events);
  reader.run(data);
}

std::unique_ptr<XmlElement> parseXml(const QByteArray& data, const ParseLimits& limits) {
  checkSize(data, limits);
  WholeTree whole;
  SaxReader reader(limits, &whole);
  reader.keepTree();
  reader.run(data);
  return reader.keptTree();
}

}  // namespace zavik::soap_runtime
