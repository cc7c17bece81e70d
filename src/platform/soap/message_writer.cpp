// Requests in the two styles the services use. Document/literal: the operation element in
// the target namespace, one child per parameter qualified by the parameter's registered
// namespace, objects field by field in the namespace of the class declaring each field.
// RPC/encoded: unqualified accessors typed with xsi:type, arrays as SOAP-encoded arrays.
#include "platform/soap/message.h"

#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"

#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace zavik::soap_runtime {

namespace {

// Declared [[noreturn]], so each guard below that calls it stops writing the request at that
// point.
[[noreturn]] void usage(const QString& text) { SoapError::fail(SoapError::Kind::Usage, text); }

// Uses the XML Schema spellings for NaN and the infinities. Other values get 17 significant
// digits, so they read back to the same double; 0.1 writes "0.10000000000000001".
QString doubleText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  return QString::number(value, 'g', 17);
}

// The envelope written straight into the bytes sent, UTF-8 or ISO-8859-1 (where characters
// outside Latin-1 become character references), byte for byte what QXmlStreamWriter writes:
// namespace declarations where they are given (or a generated "nN" prefix for one never
// declared), an element without content closed as "<x/>", '<' '>' '&' '"' escaped, tab, line
// feed and carriage return escaped in attribute values, and characters XML cannot carry left
// out. Writing through QXmlStreamWriter into a QString and converting that cost four times as
// much for a large request.
class XmlOut {
 public:
  explicit XmlOut(bool latin1) : latin1_(latin1) {}

  // Cuts the buffer to the bytes written. It squeezes only when the spare room is more than a
  // quarter of them: 5000 bytes in an 8192-byte buffer squeeze, because 8192 > 6250. After this
  // the writer's buffer is moved out.
  QByteArray take() {
    out_.resize(size_);
    if (out_.capacity() > size_ + size_ / 4) out_.squeeze();  // the buffer grew by doubling
    return std::move(out_);
  }

  // Copies the bytes unchanged, so callers pass only ASCII that needs no escaping. The buffer is
  // sized ahead of size_, so reserve comes first.
  void raw(QByteArrayView ascii) {
    reserve(ascii.size());
    std::memcpy(out_.data() + size_, ascii.data(), std::size_t(ascii.size()));
    size_ += ascii.size();
  }

  // writeNamespace: declared on the open start tag, else on the next element.
  void declareNamespace(const QString& uri, const QString& prefix) {
    // An empty prefix never becomes a default declaration here. The URI reuses the innermost
    // prefix already bound to it, else gets a generated nN prefix. That prefix is written at once
    // only while a start tag is open.
    if (prefix.isEmpty()) {
      findNamespace(uri, inStart_, false);
      return;
    }
    // Kept in scope either way. Without an open start tag, the next startElement writes it from
    // the pending range after consumed_.
    namespaces_.push_back({prefix, uri});
    if (inStart_) writeDeclaration(namespaces_.back());
  }

  // Closes any open start tag first, then resolves the prefix. A prefix generated here is only
  // recorded, and the loop below writes it with the other pending declarations.
  void startElement(const QString& uri, QByteArrayView name) {
    finishStart();
    const Declaration declaration = findNamespace(uri, false, false);
    // The name is copied, so a temporary name is allowed here, unlike in the overload without a
    // namespace.
    Tag tag{declaration.prefix.toUtf8(), QByteArray(name.data(), name.size()), consumed_};
    raw("<");
    if (!tag.prefix.isEmpty()) {
      raw(tag.prefix);
      raw(":");
    }
    raw(tag.name);
    inStart_ = true;
    // Writes every declaration made since the last start tag was closed: those queued by
    // declareNamespace between elements, and any generated just above.
    for (std::size_t i = consumed_; i < namespaces_.size(); ++i) writeDeclaration(namespaces_[i]);
    tags_.push_back(std::move(tag));
  }

  // An element without a namespace, its name ASCII and stable while it is open (the names of
  // the registrations): the path every field takes.
  void startElement(QByteArrayView name) {
    // Takes the innermost prefix bound to an empty URI, if there is one. Otherwise the name stays
    // unprefixed and falls under whatever default namespace is in scope; in document/literal,
    // start() sets that through an xmlns attribute.
    finishStart();
    QByteArray prefix;
    for (auto declaration = namespaces_.rbegin(); declaration != namespaces_.rend(); ++declaration)
      if (declaration->uri.isEmpty()) {
        prefix = declaration->prefix.toUtf8();
        break;
      }
    raw("<");
    if (!prefix.isEmpty()) {
      raw(prefix);
      raw(":");
    }
    raw(name);
    inStart_ = true;
    for (std::size_t i = consumed_; i < namespaces_.size(); ++i) writeDeclaration(namespaces_[i]);
    // fromRawData does not copy, so the name's bytes must stay alive until endElement writes the
    // closing tag.
    tags_.push_back({std::move(prefix), QByteArray::fromRawData(name.data(), name.size()), consumed_});
  }

  // Does not close the start tag, so it is valid only while a start tag is open. The name goes out
  // as raw bytes.
  void attribute(QByteArrayView name, QStringView value) {
    raw(" ");
    raw(name);
    raw("=\"");
    escaped(value, true);
    raw("\"");
  }

  void attribute(const QString& uri, QByteArrayView name, QStringView value) {
    // Attributes need a prefix, so unprefixed bindings are skipped. A prefix generated for the URI
    // is declared on the open tag just before the attribute that uses it.
    const Declaration declaration = findNamespace(uri, true, true);
    raw(" ");
    if (!declaration.prefix.isEmpty()) {
      encoded(declaration.prefix);
      raw(":");
    }
    raw(name);
    raw("=\"");
    escaped(value, true);
    raw("\"");
  }

  // Text closes an open start tag. Markup characters are escaped, but tab and line breaks are kept
  // as they are.
  void characters(QStringView text) {
    finishStart();
    escaped(text, false);
  }
  // Text known to be plain ASCII without markup characters (numbers).
  void asciiCharacters(QByteArrayView text) {
    finishStart();
    raw(text);
  }

  // A call with no open element is ignored. An element whose start tag is still open, with no
  // content, closes as "<x/>".
  void endElement() {
    if (tags_.empty()) return;
    Tag tag = std::move(tags_.back());
    tags_.pop_back();
    if (inStart_) {
      raw("/>");
      inStart_ = false;
    } else {
      raw("</");
      if (!tag.prefix.isEmpty()) {
        raw(tag.prefix);
        raw(":");
      }
      raw(tag.name);
      raw(">");
    }
    // Drops the declarations made on the closed element. With tag.consumed at 3 and two
    // declarations added on the element, namespaces_ goes from 5 back to 3.
    consumed_ = tag.consumed;
    namespaces_.resize(consumed_);
  }

  // What QXmlStreamWriter::writeCurrentToken writes for the tokens of an open XML value.
  void cdata(const QString& text) {
    finishStart();
    raw("<![CDATA[");
    // "]]>" cannot appear inside a CDATA section, so it is split across two sections. "a]]>b"
    // becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
    encoded(QString(text).replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>")));
    raw("]]>");
  }
  void comment(QStringView text) {
    finishStart();
    raw("<!--");
    encoded(text);
    raw("-->");
  }
  void processingInstruction(QStringView target, QStringView data) {
    finishStart();
    raw("<?");
    encoded(target);
    // Null data writes no separating space, while empty but non-null data writes one.
    if (!data.isNull()) {
      raw(" ");
      encoded(data);
    }
    raw("?>");
  }
  void entityReference(QStringView name) {
    finishStart();
    raw("&");
    encoded(name);
    raw(";");
  }

 private:
  struct Declaration {
    QString prefix, uri;
  };
  struct Tag {
    QByteArray prefix, name;
    // Restored into consumed_ when the element ends, so declarations stay scoped to the element.
    std::size_t consumed;  // the declarations in scope before this element's
  };

  // out_.size() is the buffer length and size_ the bytes written. The buffer at least doubles, is
  // never smaller than 4096, and always fits the request. At size_ 4000 in a 4096 buffer, asking
  // for 200 gives max(8192, 4096, 4200) = 8192.
  void reserve(qsizetype more) {
    if (size_ + more <= out_.size()) return;
    out_.resize(std::max<qsizetype>(std::max<qsizetype>(out_.size() * 2, 4096), size_ + more));
  }

  // Marks every declaration so far as written on the tag just closed, so the next start tag does
  // not repeat them.
  void finishStart() {
    if (!inStart_) return;
    raw(">");
    inStart_ = false;
    consumed_ = namespaces_.size();
  }

  void writeDeclaration(const Declaration& declaration) {
    raw(" xmlns");
    if (!declaration.prefix.isEmpty()) {
      raw(":");
      encoded(declaration.prefix);
    }
    raw("=\"");
    encoded(declaration.uri);
    raw("\"");
  }

  // Returns the innermost declaration of the URI. If there is none, an empty URI returns an empty
  // declaration, meaning no prefix. Otherwise a fresh nN is chosen, skipping names in scope: with
  // generated_ at 2 and n3 already declared, n4 is taken and generated_ becomes 3.
  Declaration findNamespace(const QString& uri, bool writeIt, bool noDefault) {
    for (auto declaration = namespaces_.rbegin(); declaration != namespaces_.rend(); ++declaration)
      if (declaration->uri == uri && (!noDefault || !declaration->prefix.isEmpty())) return *declaration;
    if (uri.isEmpty()) return {};
    QString prefix;
    for (int n = ++generated_;; ++n) {
      prefix = QStringLiteral("n%1").arg(n);
      bool used = false;
      for (const Declaration& declaration : namespaces_) used = used || declaration.prefix == prefix;
      if (!used) break;
    }
    namespaces_.push_back({prefix, uri});
    if (writeIt) writeDeclaration(namespaces_.back());
    return namespaces_.back();
  }

  // Text as the encoding carries it, nothing escaped.
  void encoded(QStringView text) { write(text, Escape::None); }
  // Attribute escaping also turns tab, line feed and carriage return into character references, so
  // parsers do not normalise them to spaces.
  void escaped(QStringView text, bool attribute) { write(text, attribute ? Escape::Attribute : Escape::Text); }

  enum class Escape { None, Text, Attribute };

  // Writes straight through a raw pointer, one block of at most 1024 UTF-16 units at a time. This
  // keeps each reserve bounded by the worst case per unit.
  void write(QStringView text, Escape escape) {
    constexpr qsizetype block = 1024;
    for (qsizetype from = 0; from < text.size(); from += block) {
      const qsizetype end = std::min(text.size(), from + block);
      // For a full block that is 1024 × 10 + 10 = 10250 bytes.
      reserve((end - from) * 10 + 10);  // the longest form of a unit: "&#1114111;"
      char* out = out_.data() + size_;
      for (qsizetype i = from; i < end; ++i) {
        const char16_t c = text[i].unicode();
        // ASCII units are written as one byte after escaping. With Escape::None nothing is escaped
        // or dropped, which suits comments, CDATA and names.
        if (c < 0x80) {
          if (escape != Escape::None) {
            const char* replacement = nullptr;
            switch (c) {
              case '<': replacement = "&lt;"; break;
              case '>': replacement = "&gt;"; break;
              case '&': replacement = "&amp;"; break;
              case '"': replacement = "&quot;"; break;
              case '\t': replacement = escape == Escape::Attribute ? "&#9;" : nullptr; break;
              case '\n': replacement = escape == Escape::Attribute ? "&#10;" : nullptr; break;
              case '\r': replacement = escape == Escape::Attribute ? "&#13;" : nullptr; break;
              default:
                // `continue` here skips to the next unit of the loop, so other control characters
                // below 0x20 are dropped from text and attribute values.
                if (c < 0x20) continue;  // not a character XML 1.0 can carry
                break;
            }
            if (replacement) {
              const std::size_t length = std::strlen(replacement);
              std::memcpy(out, replacement, length);
              out += length;
              continue;
            }
          }
          *out++ = char(c);
          continue;
        }
        // U+FFFE and U+FFFF are not XML characters, so they are dropped from escaped text.
        if (escape != Escape::None && (c == 0xFFFE || c == 0xFFFF)) continue;
        char32_t code = c;
        // The pair check looks past the block end, not the text end. A pair straddling the
        // boundary is therefore combined here, and `from` is adjusted after the block.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
          code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
          ++i;
        } else if (QChar::isSurrogate(c) && !latin1_) {
          *out++ = '?';  // a lone half of a pair has no UTF-8 form
          continue;
        }
        // Latin-1 writes a byte below 0x100 and a decimal reference above it; U+20AC gives
        // "&#8364;". The reference is built 2 bytes in, leaving room for up to 7 digits. UTF-8
        // takes 2 to 4 bytes: U+00E9 gives C3 A9.
        if (latin1_) {
          if (code < 0x100) {
            *out++ = char(code);
          } else {
            const auto [next, error] = std::to_chars(out + 2, out + 12, std::uint32_t(code));
            (void)error;
            out[0] = '&';
            out[1] = '#';
            out = next;
            *out++ = ';';
          }
        } else if (code < 0x800) {
          *out++ = char(0xC0 | (code >> 6));
          *out++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
          *out++ = char(0xE0 | (code >> 12));
          *out++ = char(0x80 | ((code >> 6) & 0x3F));
          *out++ = char(0x80 | (code & 0x3F));
        } else {
          *out++ = char(0xF0 | (code >> 18));
          *out++ = char(0x80 | ((code >> 12) & 0x3F));
          *out++ = char(0x80 | ((code >> 6) & 0x3F));
          *out++ = char(0x80 | (code & 0x3F));
        }
      }
      // Written bytes are counted once per block, from how far the pointer moved.
      size_ = out - out_.data();
      // A pair split by the block boundary was taken whole: the next block starts after it.
      if (end < text.size() && end > from && QChar::isHighSurrogate(text[end - 1].unicode()) &&
          QChar::isLowSurrogate(text[end].unicode()))
        ++from;
    }
  }

  // Set once at construction and selects how characters beyond ASCII are written.
  bool latin1_;
  QByteArray out_;
  // Bytes written, which may be fewer than out_.size().
  qsizetype size_ = 0;
  // True while the last start tag still accepts attributes and declarations.
  bool inStart_ = false;
  // Declarations in scope, innermost last, searched from the back.
  std::vector<Declaration> namespaces_;
  // How many entries of namespaces_ are already written on some start tag; later entries are
  // pending.
  std::size_t consumed_ = 0;
  std::vector<Tag> tags_;
  // Moves the start of the search for generated nN prefixes forward.
  int generated_ = 0;
};

// Turns one call into the Envelope/Body/operation tree through a single XmlOut. It keeps
// per-message caches of class namespaces and prefix counters, so one instance writes one message.
class RequestWriter {
 public:
  RequestWriter(XmlOut& writer, Style style, const NamespaceSettings& settings)
      : w_(writer), style_(style), settings_(settings) {}

  // Each parameter that is not Out takes the next argument in order. With parameters (in a, out b,
  // in c) and two arguments, a gets the first and c the second.
  void write(const InterfaceRegistration& iface, const MethodRegistration& method, Arguments arguments) {
    const QString tns = resolveNamespace(iface.ns, settings_);
    // No start tag is open yet, so these declarations wait and are written on Envelope.
    w_.declareNamespace(soapEnvelope_, QStringLiteral("soap"));
    w_.declareNamespace(xsi_, QStringLiteral("xsi"));
    w_.declareNamespace(QLatin1String(ns::xsd), QStringLiteral("xsd"));
    if (style_ == Style::RpcEncoded) w_.declareNamespace(soapEncoding_, QStringLiteral("soapenc"));
    w_.startElement(soapEnvelope_, "Envelope");
    w_.startElement(soapEnvelope_, "Body");
    if (style_ == Style::RpcEncoded) w_.attribute(soapEnvelope_, "encodingStyle", soapEncoding_);

    const MethodDesc& desc = *method.desc;
    if (style_ == Style::DocumentLiteral) {
      start(tns, desc.name);
    } else {
      // The operation element is qualified by the target namespace; its accessors are not.
      w_.declareNamespace(tns, QStringLiteral("ns1"));
      w_.startElement(tns, desc.name);
    }
    std::size_t next = 0;
    for (const ParamDesc& param : desc.params) {
      if (param.direction == Direction::Out) continue;
      // Too few arguments stops with the name of the first parameter left without one.
      if (next >= arguments.size())
        usage(QStringLiteral("%1: missing the value of parameter %2").arg(QLatin1String(desc.name), QLatin1String(param.name)));
      const ValueView& argument = arguments[next++];
      const ParameterRegistration reg = method.parameters.value(QLatin1String(param.name));
      // A parameter registered with no namespace of its own takes the target namespace.
      const QString paramNs = reg.ns.isEmpty() ? tns : resolveNamespace(reg.ns, settings_);
      writeElement(param.name, paramNs, *param.type, param.flags, argument, isNull(argument), reg.arrayItemName);
    }
    // Extra arguments are rejected too. Three values for two input parameters reports "3 values
    // given for 2 parameters".
    if (next != arguments.size())
      usage(QStringLiteral("%1: %2 values given for %3 parameters").arg(QLatin1String(desc.name)).arg(arguments.size()).arg(next));
    if (style_ == Style::DocumentLiteral)
      end();
    else
      w_.endElement();
    w_.endElement();  // Body
    w_.endElement();  // Envelope
  }

 private:
  // Elements of document/literal messages carry their namespace as the default one, declared
  // only where it changes.
  void start(const QString& elementNs, QByteArrayView name) {
    // In document/literal, elements are unprefixed, and an xmlns attribute appears only where the
    // namespace differs from the enclosing one. An Unqualified child under a qualified parent gets
    // xmlns="", which undeclares the default. In RPC no default is declared, so accessors stay
    // unqualified.
    w_.startElement(name);
    if (style_ == Style::DocumentLiteral) {
      const QString current = defaults_.empty() ? QString() : defaults_.back();
      if (elementNs != current) w_.attribute("xmlns", elementNs);
      defaults_.push_back(elementNs);
    }
  }
  // Must pair with start, because defaults_ tracks one entry per element opened through start.
  void end() {
    w_.endElement();
    if (style_ == Style::DocumentLiteral) defaults_.pop_back();
  }

  // Any type written by name or namespace must be registered; otherwise writing stops with a usage
  // error naming it.
  const TypeRegistration& registration(const TypeDesc& type) {
    const TypeRegistration* reg = Registry::instance().findType(type);
    if (!reg) usage(QStringLiteral("type %1 is not registered").arg(QLatin1String(type.name)));
    return *reg;
  }

  // xsd and soapenc reuse the prefixes declared on Envelope. Any other namespace gets a new prefix
  // (t1, t2, …) on each call, declared on the start tag still open, which is the element being
  // typed.
  QString typeQName(const QString& typeNs, const QString& local) {
    if (typeNs == QLatin1String(ns::xsd)) return QStringLiteral("xsd:") + local;
    if (typeNs == QLatin1String(ns::soapEncoding)) return QStringLiteral("soapenc:") + local;
    const QString prefix = QStringLiteral("t%1").arg(++prefixes_);
    w_.declareNamespace(typeNs, prefix);
    return prefix + QLatin1Char(':') + local;
  }

  // Scalars other than enums take their xsd name, and arrays soapenc:Array. Classes and enums take
  // their registered schema name in their registered namespace. Any other kind gets no xsi:type.
  void writeXsiType(const TypeDesc& type) {
    const TypeDesc& actual = resolved(type);
    QString qname;
    if (isScalar(actual.kind) && actual.kind != Kind::Enum) {
      qname = typeQName(QLatin1String(ns::xsd), QLatin1String(schemaTypeName(actual.kind)));
    } else if (actual.kind == Kind::Array) {
      qname = typeQName(QLatin1String(ns::soapEncoding), QStringLiteral("Array"));
    } else if (actual.kind == Kind::Class || actual.kind == Kind::Enum) {
      const TypeRegistration& reg = registration(actual);
      qname = typeQName(resolveNamespace(reg.ns, settings_), reg.schemaName());
    } else {
      return;
    }
    w_.attribute(xsi_, "type", qname);
  }

  void writeNil() { w_.attribute(xsi_, "nil", u"true"); }

  // One element: its name, namespace, type, flags and value; a stored null is xsi:nil.
  void writeElement(QByteArrayView name, const QString& elementNs, const TypeDesc& type, FieldFlags flags,
                    const ValueView& value, bool nil, const QString& itemName) {
    // Aliases are resolved once, so the nil test and content dispatch use the underlying kind.
    const TypeDesc& actual = resolved(type);
    // A null Unbounded value writes nothing. Otherwise each item becomes a sibling element with
    // the same name; the item name is dropped because there is no wrapper.
    if (flags & Unbounded) {
      // The element repeats itself, one per item, without a wrapper.
      if (nil) return;
      writeItems(actual, value, [&](const TypeDesc& itemType, const ValueView& item) {
        writeElement(name, elementNs, itemType, flags & ~Unbounded, item, isNull(item), {});
      });
      return;
    }
    // An Unqualified element is written under the empty namespace.
    start((flags & Unqualified) ? QString() : elementNs, name);
    // Null is written as an empty element only for these kinds, or when Nillable is set. A null
    // int that is not Nillable falls through and writes 0. In document/literal without Nillable, a
    // null class becomes "<x/>" with no xsi:nil.
    if (nil && (actual.kind == Kind::Class || actual.kind == Kind::Array || actual.kind == Kind::Variant ||
                actual.kind == Kind::Xml || actual.kind == Kind::DateTime || actual.kind == Kind::Decimal ||
                (flags & Nillable))) {
      if (style_ == Style::RpcEncoded || (flags & Nillable)) writeNil();
      end();
      return;
    }
    // Variants are skipped here because writeVariantContent adds its own xsi:type for each value.
    if (style_ == Style::RpcEncoded && actual.kind != Kind::Variant) writeXsiType(actual);
    writeContent(actual, value, itemName);
    end();
  }

  template <typename Each>
  void writeItems(const TypeDesc& arrayType, const ValueView& value, Each each) {
    const TypeDesc& itemType = *arrayType.item;
    if (const auto* list = std::get_if<const ObjectList*>(&value); list && *list) {
      for (const auto& item : **list) each(itemType, ValueView(static_cast<const Remotable*>(item.get())));
    } else if (const auto* borrowed = std::get_if<std::span<const Remotable* const>>(&value)) {
      for (const Remotable* item : *borrowed) each(itemType, ValueView(item));
    } else if (const auto* scalars = std::get_if<const ScalarList*>(&value); scalars && *scalars) {
      for (const QVariant& item : (*scalars)->items) each(itemType, ValueView(&item));
    }
  }

  // A null object leaves its element empty. A null variant pointer becomes xsi:nil.
  void writeContent(const TypeDesc& type, const ValueView& value, const QString& itemName) {
    switch (type.kind) {
      case Kind::Class:
        if (const auto* object = std::get_if<const Remotable*>(&value); object && *object) writeObject(**object);
        return;
      case Kind::Array:
        writeArray(type, value, itemName);
        return;
      case Kind::Variant:
        if (const auto* variant = std::get_if<const QVariant*>(&value); variant && *variant)
          writeVariantContent(**variant);
        else
          writeNil();
        return;
      case Kind::Xml:
        if (const auto* xml = std::get_if<const XmlText*>(&value); xml && *xml) replayXml((*xml)->xml);
        return;
      default:
        writeScalar(type, value);
        return;
    }
  }

  // 24 bytes covers any qint64, whose longest form "-9223372036854775808" has 20 characters.
  void writeNumber(qint64 number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    (void)error;
    w_.asciiCharacters(QByteArrayView(digits, end - digits));
  }

  // A simple value; a required field never assigned writes its type's zero.
  void writeScalar(const TypeDesc& type, const ValueView& value) {
    if (const auto* variant = std::get_if<const QVariant*>(&value)) {
      w_.characters(variantScalarText(type, **variant));
      return;
    }
    switch (type.kind) {
      case Kind::String:
        if (const auto* text = std::get_if<const QString*>(&value))
          w_.characters(**text);
        else
          w_.characters({});
        return;
      case Kind::Int:
      case Kind::Enum: {
        const qint32 number = std::holds_alternative<qint32>(value) ? std::get<qint32>(value) : 0;
        if (type.kind == Kind::Int) return writeNumber(number);
        // An enum writes the identifier at its index. With identifiers {"Red", "Green"}, 1 writes
        // "Green", while 2 or -1 stops with a usage error.
        if (number < 0 || std::size_t(number) >= type.identifiers.size())
          usage(QStringLiteral("%1: %2 is not one of its values").arg(QLatin1String(type.name)).arg(number));
        w_.characters(QString::fromLatin1(type.identifiers[number]));
        return;
      }
      case Kind::Long: return writeNumber(std::holds_alternative<qint64>(value) ? std::get<qint64>(value) : 0);
      case Kind::Short: return writeNumber(std::holds_alternative<qint16>(value) ? std::get<qint16>(value) : 0);
      case Kind::UnsignedByte: return writeNumber(std::holds_alternative<quint8>(value) ? std::get<quint8>(value) : 0);
      case Kind::Boolean:
        w_.asciiCharacters(std::holds_alternative<bool>(value) && std::get<bool>(value) ? "true" : "false");
        return;
      case Kind::Double:
        w_.characters(doubleText(std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0));
        return;
      // An unset date-time writes the earliest xsd:dateTime instead of empty text, which would not
      // parse.
      case Kind::DateTime:
        if (const auto* holder = std::get_if<const DateTimeHolder*>(&value); holder && *holder)
          w_.characters((*holder)->text());
        else
          w_.asciiCharacters("0001-01-01T00:00:00");
        return;
      case Kind::Decimal:
        if (const auto* holder = std::get_if<const DecimalHolder*>(&value); holder && *holder)
          w_.characters((*holder)->text());
        else
          w_.asciiCharacters("0");
        return;
      // Base64 output uses only ASCII letters, digits, '+', '/' and '=', so it needs no escaping.
      case Kind::Base64:
        if (const auto* bytes = std::get_if<const QByteArray*>(&value))
          w_.asciiCharacters((*bytes)->toBase64());
        else
          w_.characters({});
        return;
      default:
        w_.characters({});
        return;
    }
  }

  // Items of simple arrays are held as QVariant.
  QString variantScalarText(const TypeDesc& type, const QVariant& value) {
    // Follows writeScalar's choices for each kind: enums by identifier with the same range check,
    // base64 and date-time the same way. Any other kind uses QVariant's string form.
    switch (type.kind) {
      case Kind::Boolean: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
      case Kind::Double: return doubleText(value.toDouble());
      case Kind::Base64: return QString::fromLatin1(value.toByteArray().toBase64());
      case Kind::DateTime: return DateTimeHolder::fromDateTime(value.toDateTime())->text();
      case Kind::Enum: {
        const int number = value.toInt();
        if (number < 0 || std::size_t(number) >= type.identifiers.size())
          usage(QStringLiteral("%1: %2 is not one of its values").arg(QLatin1String(type.name)).arg(number));
        return QLatin1String(type.identifiers[number]);
      }
      default: return value.toString();
    }
  }

  // Walks base pointers from the most derived class up to the root. Up to 16 levels go in the
  // array and any deeper in the vector. The loop below then runs backwards, so a chain C→B→A
  // writes A's fields, then B's, then C's.
  void writeObject(const Remotable& object) {
    // Bases first: a derived class writes its base class's elements before its own.
    const TypeDesc* levels[16];
    std::vector<const TypeDesc*> deeper;
    std::size_t count = 0;
    for (const TypeDesc* level = &object.typeDesc(); level; level = level->base) {
      if (!level->described)
        usage(QStringLiteral("class %1: the service's description does not publish its elements").arg(QLatin1String(level->name)));
      if (count < std::size(levels))
        levels[count] = level;
      else
        deeper.push_back(level);
      ++count;
    }
    for (std::size_t i = count; i-- > 0;) {
      // Indexes past 15 come from the vector: with 18 levels, i = 17 reads deeper[1].
      const TypeDesc* level = i < std::size(levels) ? levels[i] : deeper[i - std::size(levels)];
      const ClassNames& names = classNames(*level);
      const std::size_t first = firstOwnField(*level);
      for (std::size_t f = 0; f < level->fields.size(); ++f) {
        const std::size_t index = first + f;
        // Field indexes run flat across the whole chain, starting at each level's first own field.
        // A field never stored writes no element at all, unlike a stored null.
        if (!object.isStored(index)) continue;
        const FieldDesc& field = level->fields[f];
        writeElement(field.name, names.ns, *field.type, field.flags, view(object.value(index)), object.isNil(index),
                     names.itemNames[qsizetype(f)]);
      }
    }
  }

  // A class's namespace and its array item names, worked out once per message: a large
  // request repeats the same few classes thousands of times.
  struct ClassNames {
    QString ns;
    QStringList itemNames;
  };
  // Keyed by the TypeDesc pointer, with a shortcut for the last level asked for. The returned
  // reference and lastNames_ stay valid across later inserts, because unordered_map elements do
  // not move on rehash. In RPC the namespace is empty, so fields stay unqualified.
  const ClassNames& classNames(const TypeDesc& level) {
    if (lastLevel_ == &level) return *lastNames_;
    auto found = classNames_.find(&level);
    if (found == classNames_.end()) {
      const TypeRegistration& reg = registration(level);
      ClassNames names;
      names.ns = style_ == Style::DocumentLiteral ? resolveNamespace(reg.ns, settings_) : QString();
      for (const FieldDesc& field : level.fields)
        names.itemNames.append(reg.fieldItemNames.value(QLatin1String(field.name), QLatin1String(field.arrayItemName)));
      found = classNames_.emplace(&level, std::move(names)).first;
    }
    lastLevel_ = &level;
    lastNames_ = &found->second;
    return found->second;
  }

  // The item name is the registered one, else the item type's schema name. Items take the
  // namespace registered for the array type, or none when it has no registration.
  void writeArray(const TypeDesc& arrayType, const ValueView& value, const QString& registeredItem) {
    const TypeDesc& itemType = resolved(*arrayType.item);
    QString itemName = registeredItem;
    QString itemNs;
    if (const TypeRegistration* reg = Registry::instance().findType(arrayType))
      itemNs = resolveNamespace(reg->ns, settings_);
    if (itemName.isEmpty()) {
      if (itemType.kind == Kind::Class || itemType.kind == Kind::Enum)
        itemName = registration(itemType).schemaName();
      else
        itemName = QLatin1String(schemaTypeName(itemType.kind));
    }
    if (style_ == Style::RpcEncoded) {
      // The count comes from whichever list form the value holds. Three ints give
      // soapenc:arrayType="xsd:int[3]", and RPC then names every item "item".
      std::size_t count = 0;
      if (const auto* list = std::get_if<const ObjectList*>(&value); list && *list) count = (*list)->size();
      if (const auto* scalars = std::get_if<const ScalarList*>(&value); scalars && *scalars) count = (*scalars)->items.size();
      if (const auto* borrowed = std::get_if<std::span<const Remotable* const>>(&value)) count = borrowed->size();
      QString itemQName;
      if (itemType.kind == Kind::Class || itemType.kind == Kind::Enum) {
        const TypeRegistration& reg = registration(itemType);
        itemQName = typeQName(resolveNamespace(reg.ns, settings_), reg.schemaName());
      } else {
        itemQName = typeQName(QLatin1String(ns::xsd), QLatin1String(schemaTypeName(itemType.kind)));
      }
      w_.attribute(soapEncoding_, "arrayType", QString(itemQName + QStringLiteral("[%1]").arg(count)));
      itemName = QStringLiteral("item");
    }
    // Kept in a local that outlives each item element, since startElement refers to the name's
    // bytes without copying. Items are always Nillable, so a null item is written as xsi:nil.
    const QByteArray itemElement = itemName.toUtf8();
    writeItems(arrayType, value, [&](const TypeDesc&, const ValueView& item) {
      writeElement(itemElement, itemNs, itemType, Nillable, item, isNull(item), {});
    });
  }

  // Picks the xsi:type from the held value's type. Int, Short and UChar are written as int,
  // LongLong and UInt as long, Float as double; any unlisted type is a string from toString.
  void writeVariantContent(const QVariant& value) {
    if (value.isNull()) {
      writeNil();
      return;
    }
    const auto typed = [&](const char* name, const QString& text) {
      w_.attribute(xsi_, "type", QString(QStringLiteral("xsd:") + QLatin1String(name)));
      w_.characters(text);
    };
    switch (value.typeId()) {
      case QMetaType::Bool: typed("boolean", value.toBool() ? QStringLiteral("true") : QStringLiteral("false")); return;
      case QMetaType::Int:
      case QMetaType::Short:
      case QMetaType::UChar: typed("int", QString::number(value.toInt())); return;
      case QMetaType::LongLong:
      case QMetaType::UInt: typed("long", QString::number(value.toLongLong())); return;
      case QMetaType::Double:
      case QMetaType::Float: typed("double", doubleText(value.toDouble())); return;
      case QMetaType::QDateTime: typed("dateTime", DateTimeHolder::fromDateTime(value.toDateTime())->text()); return;
      case QMetaType::QDate: typed("date", value.toDate().toString(Qt::ISODate)); return;
      case QMetaType::QByteArray: typed("base64Binary", QString::fromLatin1(value.toByteArray().toBase64())); return;
      case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        w_.attribute(xsi_, "type", u"soapenc:Array");
        // A list becomes an array of anyType with one "item" child per element, each typed
        // recursively by its own value.
        w_.attribute(soapEncoding_, "arrayType", QStringLiteral("xsd:anyType[%1]").arg(items.size()));
        for (const QVariant& item : items) {
          // A string literal has static storage, so the raw name reference stays valid.
          w_.startElement("item");
          writeVariantContent(item);
          w_.endElement();
        }
        return;
      }
      default:
        typed("string", value.toString());
        return;
    }
  }

  // An open XML element written as it was given (it must be well-formed).
  void replayXml(const QString& xml) {
    // Replays each token through XmlOut. Start and end of document are skipped, and a DTD stops
    // writing. The first parse error ends the loop and is reported after it.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
      reader.readNext();
      // Checked before the error test, so a DTD is rejected even if the reader also flagged an
      // error on it.
      if (reader.tokenType() == QXmlStreamReader::DTD) usage(QStringLiteral("an XML value may not carry a DTD"));
      if (reader.tokenType() == QXmlStreamReader::StartDocument || reader.tokenType() == QXmlStreamReader::EndDocument)
        continue;
      if (reader.hasError()) break;
      switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement: {
          const QByteArray& name = keep(reader.name().toUtf8());
          w_.startElement(reader.namespaceUri().toString(), name);
          // Declarations are applied after the start tag is opened, so they land on that tag.
          for (const auto& decl : reader.namespaceDeclarations())
            w_.declareNamespace(decl.namespaceUri().toString(), decl.prefix().toString());
          for (const auto& attribute : reader.attributes()) {
            // Attributes without a namespace keep their name as written, prefix included.
            if (attribute.namespaceUri().isEmpty())
              w_.attribute(keep(attribute.qualifiedName().toUtf8()), attribute.value());
            else
              w_.attribute(attribute.namespaceUri().toString(), keep(attribute.name().toUtf8()), attribute.value());
          }
          break;
        }
        case QXmlStreamReader::EndElement: w_.endElement(); break;
        case QXmlStreamReader::Characters:
          if (reader.isCDATA())
            w_.cdata(reader.text().toString());
          else
            w_.characters(reader.text());
          break;
        case QXmlStreamReader::Comment: w_.comment(reader.text()); break;
        case QXmlStreamReader::EntityReference: w_.entityReference(reader.name()); break;
        case QXmlStreamReader::ProcessingInstruction:
          w_.processingInstruction(reader.processingInstructionTarget(), reader.processingInstructionData());
          break;
        default: break;
      }
    }
    // An unclosed "<a>" ends the loop with the reader's premature end-of-document error, reported
    // here.
    if (reader.hasError()) usage(QStringLiteral("an XML value is not well-formed: %1").arg(reader.errorString()));
  }

  // Names of an open XML value live as long as the message is written (its tags refer to them).
  const QByteArray& keep(QByteArray name) {
    kept_.push_back(std::move(name));
    return kept_.back();
  }

  const QString soapEnvelope_ = QLatin1String(ns::soapEnvelope);
  const QString soapEncoding_ = QLatin1String(ns::soapEncoding);
  const QString xsi_ = QLatin1String(ns::xsi);
  XmlOut& w_;
  Style style_;
  const NamespaceSettings& settings_;
  // One entry per open element in document/literal: the default namespace in force inside it.
  std::vector<QString> defaults_;
  // Numbers the tN prefixes that typeQName declares.
  int prefixes_ = 0;
  std::unordered_map<const TypeDesc*, ClassNames> classNames_;
  // Last level looked up, with its cached names, in front of the map.
  const TypeDesc* lastLevel_ = nullptr;
  const ClassNames* lastNames_ = nullptr;
  std::deque<QByteArray> kept_;
};

}  // namespace

QByteArray writeRequest(const InterfaceRegistration& iface, const MethodRegistration& method, Arguments arguments,
                        const NamespaceSettings& settings) {
  // An operation whose messages the description does not publish stops writing before anything is
  // produced.
  if (!method.desc->described)
    usage(QStringLiteral("%1.%2: the service's description does not publish this operation's messages")
              .arg(iface.name(), QLatin1String(method.desc->name)));
  // A Latin-1 service gets its own declaration, and characters outside Latin-1 as character
  // references (names are ASCII, so only text and attributes carry them).
  const bool latin1 = iface.encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
  XmlOut out(latin1);
  out.raw(latin1 ? QByteArrayView("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
                 : QByteArrayView("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
  // A temporary writer per request, so its caches and kept names last only for this message.
  RequestWriter(out, iface.style, settings).write(iface, method, arguments);
  return out.take();
}

QString soapActionFor(const InterfaceRegistration& iface, const MethodRegistration& method,
                      const NamespaceSettings& settings) {
  // resolveNamespace is applied to the interface's action, then "%operationName%" is replaced by
  // the method name: "urn:svc#%operationName%" with method Get gives "urn:svc#Get".
  QString action = resolveNamespace(iface.soapAction, settings);
  return action.replace(QStringLiteral("%operationName%"), QLatin1String(method.desc->name));
}

}  // namespace zavik::soap_runtime
