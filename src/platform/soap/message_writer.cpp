// Requests in the two styles the services use. Document/literal: the operation element in
// the target namespace, one child per parameter qualified by the parameter's registered
// namespace, objects field by field in the namespace of the class declaring each field.
// RPC/encoded: unqualified accessors typed with xsi:type, arrays as SOAP-encoded arrays.
#include "platform/soap/message.h"

#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace zavik::soap_runtime {

namespace {

[[noreturn]] void usage(const QString& text) { SoapError::fail(SoapError::Kind::Usage, text); }

QString doubleText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  return QString::number(value, 'g', 17);
}

class RequestWriter {
 public:
  RequestWriter(QXmlStreamWriter& writer, Style style, const NamespaceSettings& settings)
      : w_(writer), style_(style), settings_(settings) {}

  void write(const InterfaceRegistration& iface, const MethodRegistration& method, Arguments arguments) {
    const QString tns = resolveNamespace(iface.ns, settings_);
    w_.writeNamespace(QLatin1String(ns::soapEnvelope), QStringLiteral("soap"));
    w_.writeNamespace(QLatin1String(ns::xsi), QStringLiteral("xsi"));
    w_.writeNamespace(QLatin1String(ns::xsd), QStringLiteral("xsd"));
    if (style_ == Style::RpcEncoded)
      w_.writeNamespace(QLatin1String(ns::soapEncoding), QStringLiteral("soapenc"));
    w_.writeStartElement(QLatin1String(ns::soapEnvelope), QStringLiteral("Envelope"));
    w_.writeStartElement(QLatin1String(ns::soapEnvelope), QStringLiteral("Body"));
    if (style_ == Style::RpcEncoded)
      w_.writeAttribute(QLatin1String(ns::soapEnvelope), QStringLiteral("encodingStyle"),
                        QLatin1String(ns::soapEncoding));

    const MethodDesc& desc = *method.desc;
    if (style_ == Style::DocumentLiteral) {
      start(tns, QLatin1String(desc.name));
    } else {
      // The operation element is qualified by the target namespace; its accessors are not.
      w_.writeNamespace(tns, QStringLiteral("ns1"));
      w_.writeStartElement(tns, QLatin1String(desc.name));
    }
    std::size_t next = 0;
    for (const ParamDesc& param : desc.params) {
      if (param.direction == Direction::Out) continue;
      if (next >= arguments.size())
        usage(QStringLiteral("%1: missing the value of parameter %2").arg(QLatin1String(desc.name), QLatin1String(param.name)));
      const ValueView& argument = arguments[next++];
      const ParameterRegistration reg = method.parameters.value(QLatin1String(param.name));
      const QString paramNs = reg.ns.isEmpty() ? tns : resolveNamespace(reg.ns, settings_);
      writeElement(QLatin1String(param.name), paramNs, *param.type, param.flags, argument, isNull(argument),
                   reg.arrayItemName);
    }
    if (next != arguments.size())
      usage(QStringLiteral("%1: %2 values given for %3 parameters").arg(QLatin1String(desc.name)).arg(arguments.size()).arg(next));
    if (style_ == Style::DocumentLiteral)
      end();
    else
      w_.writeEndElement();
    w_.writeEndElement();  // Body
    w_.writeEndElement();  // Envelope
  }

 private:
  // Elements of document/literal messages carry their namespace as the default one, declared
  // only where it changes.
  void start(const QString& elementNs, const QString& name) {
    w_.writeStartElement(name);
    if (style_ == Style::DocumentLiteral) {
      const QString current = defaults_.isEmpty() ? QString() : defaults_.last();
      if (elementNs != current) w_.writeAttribute(QStringLiteral("xmlns"), elementNs);
      defaults_.append(elementNs);
    }
  }
  void end() {
    w_.writeEndElement();
    if (style_ == Style::DocumentLiteral) defaults_.removeLast();
  }

  const TypeRegistration& registration(const TypeDesc& type) {
    const TypeRegistration* reg = Registry::instance().findType(type);
    if (!reg) usage(QStringLiteral("type %1 is not registered").arg(QLatin1String(type.name)));
    return *reg;
  }

  QString typeQName(const QString& typeNs, const QString& local) {
    if (typeNs == QLatin1String(ns::xsd)) return QStringLiteral("xsd:") + local;
    if (typeNs == QLatin1String(ns::soapEncoding)) return QStringLiteral("soapenc:") + local;
    const QString prefix = QStringLiteral("t%1").arg(++prefixes_);
    w_.writeNamespace(typeNs, prefix);
    return prefix + QLatin1Char(':') + local;
  }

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
    w_.writeAttribute(QLatin1String(ns::xsi), QStringLiteral("type"), qname);
  }

  void writeNil() { w_.writeAttribute(QLatin1String(ns::xsi), QStringLiteral("nil"), QStringLiteral("true")); }

  // One element: its name, namespace, type, flags and value; a stored null is xsi:nil.
  void writeElement(const QString& name, const QString& elementNs, const TypeDesc& type, FieldFlags flags,
                    const ValueView& value, bool nil, const QString& itemName) {
    const QString qualifiedNs = (flags & Unqualified) ? QString() : elementNs;
    const TypeDesc& actual = resolved(type);
    if (flags & Unbounded) {
      // The element repeats itself, one per item, without a wrapper.
      if (nil) return;
      writeItems(actual, value, [&](const TypeDesc& itemType, const ValueView& item) {
        writeElement(name, elementNs, itemType, flags & ~Unbounded, item, isNull(item), {});
      });
      return;
    }
    start(qualifiedNs, name);
    if (nil && (actual.kind == Kind::Class || actual.kind == Kind::Array || actual.kind == Kind::Variant ||
                actual.kind == Kind::Xml || actual.kind == Kind::DateTime || actual.kind == Kind::Decimal ||
                (flags & Nillable))) {
      if (style_ == Style::RpcEncoded || (flags & Nillable)) writeNil();
      end();
      return;
    }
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
        w_.writeCharacters(scalarText(type, value));
        return;
    }
  }

  // The text of a simple value; a required field never assigned writes its type's zero.
  QString scalarText(const TypeDesc& type, const ValueView& value) {
    if (const auto* variant = std::get_if<const QVariant*>(&value)) return variantScalarText(type, **variant);
    switch (type.kind) {
      case Kind::String:
        if (const auto* text = std::get_if<const QString*>(&value)) return **text;
        return {};
      case Kind::Int:
      case Kind::Enum: {
        const qint32 number = std::holds_alternative<qint32>(value) ? std::get<qint32>(value) : 0;
        if (type.kind == Kind::Int) return QString::number(number);
        if (number < 0 || std::size_t(number) >= type.identifiers.size())
          usage(QStringLiteral("%1: %2 is not one of its values").arg(QLatin1String(type.name)).arg(number));
        return QLatin1String(type.identifiers[number]);
      }
      case Kind::Long:
        return QString::number(std::holds_alternative<qint64>(value) ? std::get<qint64>(value) : 0);
      case Kind::Short:
        return QString::number(std::holds_alternative<qint16>(value) ? std::get<qint16>(value) : 0);
      case Kind::UnsignedByte:
        return QString::number(std::holds_alternative<quint8>(value) ? std::get<quint8>(value) : 0);
      case Kind::Boolean:
        return std::holds_alternative<bool>(value) && std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
      case Kind::Double:
        return doubleText(std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0);
      case Kind::DateTime:
        if (const auto* holder = std::get_if<const DateTimeHolder*>(&value); holder && *holder) return (*holder)->text();
        return QStringLiteral("0001-01-01T00:00:00");
      case Kind::Decimal:
        if (const auto* holder = std::get_if<const DecimalHolder*>(&value); holder && *holder) return (*holder)->text();
        return QStringLiteral("0");
      case Kind::Base64:
        if (const auto* bytes = std::get_if<const QByteArray*>(&value)) return QString::fromLatin1((*bytes)->toBase64());
        return {};
      default:
        return {};
    }
  }

  // Items of simple arrays are held as QVariant.
  QString variantScalarText(const TypeDesc& type, const QVariant& value) {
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

  void writeObject(const Remotable& object) {
    // Bases first: a derived class writes its base class's elements before its own.
    std::vector<const TypeDesc*> levels;
    for (const TypeDesc* level = &object.typeDesc(); level; level = level->base) {
      if (!level->described)
        usage(QStringLiteral("class %1: the service's description does not publish its elements").arg(QLatin1String(level->name)));
      levels.insert(levels.begin(), level);
    }
    for (const TypeDesc* level : levels) {
      const ClassNames& names = classNames(*level);
      const std::size_t first = firstOwnField(*level);
      for (std::size_t i = 0; i < level->fields.size(); ++i) {
        const std::size_t index = first + i;
        if (!object.isStored(index)) continue;
        const FieldDesc& field = level->fields[i];
        writeElement(names.fields[i], names.ns, *field.type, field.flags, view(object.value(index)), object.isNil(index),
                     names.itemNames[i]);
      }
    }
  }

  // A class's namespace and its element and item names, worked out once per message: a large
  // request repeats the same few classes thousands of times.
  struct ClassNames {
    QString ns;
    QStringList fields, itemNames;
  };
  const ClassNames& classNames(const TypeDesc& level) {
    auto found = classNames_.find(&level);
    if (found != classNames_.end()) return *found;
    const TypeRegistration& reg = registration(level);
    ClassNames names;
    names.ns = style_ == Style::DocumentLiteral ? resolveNamespace(reg.ns, settings_) : QString();
    for (const FieldDesc& field : level.fields) {
      names.fields.append(QLatin1String(field.name));
      names.itemNames.append(reg.fieldItemNames.value(QLatin1String(field.name), QLatin1String(field.arrayItemName)));
    }
    return *classNames_.insert(&level, names);
  }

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
      w_.writeAttribute(QLatin1String(ns::soapEncoding), QStringLiteral("arrayType"),
                        itemQName + QStringLiteral("[%1]").arg(count));
      itemName = QStringLiteral("item");
    }
    writeItems(arrayType, value, [&](const TypeDesc&, const ValueView& item) {
      writeElement(itemName, itemNs, itemType, Nillable, item, isNull(item), {});
    });
  }

  void writeVariantContent(const QVariant& value) {
    if (value.isNull()) {
      writeNil();
      return;
    }
    const auto typed = [&](const char* name, const QString& text) {
      w_.writeAttribute(QLatin1String(ns::xsi), QStringLiteral("type"), QStringLiteral("xsd:") + QLatin1String(name));
      w_.writeCharacters(text);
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
        w_.writeAttribute(QLatin1String(ns::xsi), QStringLiteral("type"), QStringLiteral("soapenc:Array"));
        w_.writeAttribute(QLatin1String(ns::soapEncoding), QStringLiteral("arrayType"),
                          QStringLiteral("xsd:anyType[%1]").arg(items.size()));
        for (const QVariant& item : items) {
          w_.writeStartElement(QStringLiteral("item"));
          writeVariantContent(item);
          w_.writeEndElement();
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
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
      reader.readNext();
      if (reader.tokenType() == QXmlStreamReader::DTD) usage(QStringLiteral("an XML value may not carry a DTD"));
      if (reader.tokenType() == QXmlStreamReader::StartDocument || reader.tokenType() == QXmlStreamReader::EndDocument)
        continue;
      if (reader.hasError()) break;
      w_.writeCurrentToken(reader);
    }
    if (reader.hasError()) usage(QStringLiteral("an XML value is not well-formed: %1").arg(reader.errorString()));
  }

  QXmlStreamWriter& w_;
  Style style_;
  const NamespaceSettings& settings_;
  QStringList defaults_;
  int prefixes_ = 0;
  QHash<const TypeDesc*, ClassNames> classNames_;
};

}  // namespace

QByteArray writeRequest(const InterfaceRegistration& iface, const MethodRegistration& method, Arguments arguments,
                        const NamespaceSettings& settings) {
  if (!method.desc->described)
    usage(QStringLiteral("%1.%2: the service's description does not publish this operation's messages")
              .arg(iface.name(), QLatin1String(method.desc->name)));
  QString text;
  QXmlStreamWriter writer(&text);
  RequestWriter(writer, iface.style, settings).write(iface, method, arguments);
  const bool latin1 = iface.encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
  if (!latin1) return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + text.toUtf8();
  // Qt writes UTF-8 only; a Latin-1 service gets its declaration and characters outside
  // Latin-1 as character references (names are ASCII, so only text and attributes carry them).
  QString escaped = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
  escaped.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.unicode() < 0x100) {
      escaped += c;
    } else if (c.isHighSurrogate() && i + 1 < text.size()) {
      escaped += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
      ++i;
    } else {
      escaped += QStringLiteral("&#%1;").arg(c.unicode());
    }
  }
  return escaped.toLatin1();
}

QString soapActionFor(const InterfaceRegistration& iface, const MethodRegistration& method,
                      const NamespaceSettings& settings) {
  QString action = resolveNamespace(iface.soapAction, settings);
  return action.replace(QStringLiteral("%operationName%"), QLatin1String(method.desc->name));
}

}  // namespace zavik::soap_runtime
