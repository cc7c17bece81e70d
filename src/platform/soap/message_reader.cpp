// Responses read into new objects through the field setters, so that every element received
// is stored. A response that does not fit the registrations (a required element missing, a
// number, date or enumeration value that is not one) fails whole, naming the element: the
// caller never gets a half-filled object that looks valid.
#include "platform/soap/message.h"

#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_namespaces.h"

#include <QRegularExpression>

#include <limits>

namespace zavik::soap_runtime {

namespace {

// Where the reader is, kept as a chain on the stack: the text of the path is only built for an
// error, not for each of the tens of thousands of elements a large answer has.
struct Path {
  const Path* parent = nullptr;
  const QString* name = nullptr;  // the element's name; none for an untyped array's item
  int index = -1;                 // position among array items, -1 for a field

  QString toString() const {
    QString text = parent ? parent->toString() : QString();
    if (name) {
      if (parent) text += QLatin1Char('/');
      text += *name;
    }
    if (index >= 0) text += QStringLiteral("[%1]").arg(index);
    return text;
  }
  QString last() const { return name ? *name : QString(); }
};

[[noreturn]] void bad(const Path& path, const QString& text) {
  SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1: %2").arg(path.toString(), text));
}

// [+-]?digits, as xs:integer's lexical space (QString::toLongLong alone takes more).
bool isInteger(QStringView text) {
  if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) text = text.mid(1);
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString shown(const Path& path, const QString& text) {
  const QString last = path.last();
  if (isCredentialName(last)) return QStringLiteral("***");
  return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + QLatin1Char('"');
}

class ResponseReader {
 public:
  ResponseReader(Style style, const XmlElement& body, int maxDepth, const NamespaceSettings& settings)
      : style_(style), body_(body), maxDepth_(maxDepth), settings_(settings) {}

  // The element a multi-reference accessor points at (RPC/encoded answers), else itself.
  const XmlElement& target(const XmlElement& element, const Path& path) {
    const QString* href = element.attribute(QString(), QStringLiteral("href"));
    if (!href) return element;
    if (!href->startsWith(QLatin1Char('#'))) bad(path, QStringLiteral("only references inside the message are read"));
    const QString id = href->mid(1);
    for (const auto& candidate : body_.children) {
      const QString* candidateId = candidate->attribute(QString(), QStringLiteral("id"));
      if (candidateId && *candidateId == id) return *candidate;
    }
    bad(path, QStringLiteral("reference %1 leads nowhere").arg(*href));
  }

  Value read(const TypeDesc& declared, const XmlElement& given, const Path& path, const QString& itemName,
             int depth = 0) {
    if (depth > maxDepth_) bad(path, QStringLiteral("references nested deeper than %1").arg(maxDepth_));
    const XmlElement& element = target(given, path);
    const TypeDesc& type = resolved(declared);
    if (element.isNil()) return std::monostate{};
    switch (type.kind) {
      case Kind::Class: return readObject(type, element, path, depth);
      case Kind::Array: return readArray(type, element, path, itemName, depth);
      case Kind::Variant: return readVariant(element, path, depth);
      case Kind::Xml: {
        if (element.children.empty()) return XmlText{};
        return XmlText{element.children.front()->toXml()};
      }
      default:
        if (!element.children.empty()) bad(path, QStringLiteral("a simple value was expected, not elements"));
        return readScalar(type, element.text, path);
    }
  }

  Value readScalar(const TypeDesc& type, const QString& raw, const Path& path) {
    const QString text = raw.trimmed();
    bool ok = false;
    const auto number = [&](const char* what) -> qlonglong {
      const qlonglong value = isInteger(text) ? text.toLongLong(&ok) : (ok = false, 0);
      if (!ok) bad(path, QStringLiteral("%1 is not a valid %2").arg(shown(path, text), QLatin1String(what)));
      return value;
    };
    const auto inRange = [&](qlonglong value, qlonglong low, qlonglong high, const char* what) {
      if (value < low || value > high) bad(path, QStringLiteral("%1 is out of range for %2").arg(shown(path, text), QLatin1String(what)));
    };
    switch (type.kind) {
      case Kind::String: return raw;
      case Kind::Int: {
        const qlonglong value = number("int");
        inRange(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "int");
        return qint32(value);
      }
      case Kind::Long: return qint64(number("long"));
      case Kind::Short: {
        const qlonglong value = number("short");
        inRange(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), "short");
        return qint16(value);
      }
      case Kind::UnsignedByte: {
        const qlonglong value = number("unsignedByte");
        inRange(value, 0, 255, "unsignedByte");
        return quint8(value);
      }
      case Kind::Boolean:
        if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
        if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
        bad(path, QStringLiteral("%1 is not a valid boolean").arg(shown(path, text)));
      case Kind::Double: {
        if (text == QLatin1String("INF")) return std::numeric_limits<double>::infinity();
        if (text == QLatin1String("-INF")) return -std::numeric_limits<double>::infinity();
        if (text == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
        static const QRegularExpression real(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
        const double value = real.match(text).hasMatch() ? text.toDouble(&ok) : 0;
        if (!ok) bad(path, QStringLiteral("%1 is not a valid double").arg(shown(path, text)));
        return value;
      }
      case Kind::Decimal:
        if (!DecimalHolder::normalized(text)) bad(path, QStringLiteral("%1 is not a valid decimal").arg(shown(path, text)));
        return std::make_unique<DecimalHolder>(text);
      case Kind::DateTime:
        if (!DateTimeHolder::isValidText(text))
          bad(path, QStringLiteral("%1 is not a valid dateTime").arg(shown(path, text)));
        return std::make_unique<DateTimeHolder>(text);
      case Kind::Base64: {
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) bad(path, QStringLiteral("the content is not valid base64"));
        return *decoded;
      }
      case Kind::Enum:
        for (std::size_t i = 0; i < type.identifiers.size(); ++i)
          if (text == QLatin1String(type.identifiers[i])) return qint32(i);
        bad(path, QStringLiteral("%1 is not a value of %2").arg(shown(path, text), QLatin1String(type.name)));
      default:
        bad(path, QStringLiteral("type %1 cannot be read here").arg(QLatin1String(type.name)));
    }
  }

  Value readObject(const TypeDesc& type, const XmlElement& element, const Path& path, int depth) {
    if (!type.create) bad(path, QStringLiteral("class %1 cannot be created").arg(QLatin1String(type.name)));
    for (const TypeDesc* level = &type; level; level = level->base)
      if (!level->described)
        bad(path, QStringLiteral("class %1: the service's description does not publish its elements, so it cannot be read")
                      .arg(QLatin1String(level->name)));
    std::unique_ptr<Remotable> object(type.create());
    std::vector<bool> seen(object->fieldCount(), false);
    int last = -1;
    for (const auto& child : element.children) {
      const int index = object->fieldIndex(child->name);
      if (index < 0) continue;  // an element added by a newer service version
      const FieldDesc& field = object->field(index);
      const Path childPath{&path, &child->name};
      if (style_ == Style::DocumentLiteral) {
        // A literal answer follows its schema: an element in another namespace is not this
        // field, and one out of sequence means the peer is not speaking this schema (taking
        // either by name alone could fill the object with what the service did not mean).
        const QString expected = fieldNamespace(*object, std::size_t(index));
        if (child->ns != expected)
          bad(childPath, QStringLiteral("is in namespace \"%1\" where \"%2\" was expected").arg(child->ns, expected));
        if (index < last)
          bad(childPath, QStringLiteral("is out of order: the schema puts it before %1")
                             .arg(QLatin1String(object->field(std::size_t(last)).name)));
        last = index;
      }
      if (field.flags & Unbounded) {
        const TypeDesc& itemType = resolved(*resolved(*field.type).item);
        Value item = child->isNil() ? Value(std::monostate{}) : read(itemType, *child, childPath, {}, depth + 1);
        if (!seen[index]) object->setValue(index, emptyList(itemType));
        append(object->value(index), std::move(item));
        seen[index] = true;
        continue;
      }
      if (seen[index]) bad(childPath, QStringLiteral("appears more than once"));
      seen[index] = true;
      if (child->isNil()) {
        if (!(field.flags & Nillable) && style_ == Style::DocumentLiteral)
          bad(childPath, QStringLiteral("is nil but may not be"));
        object->setNil(index);
        continue;
      }
      object->setValue(index, read(*field.type, *child, childPath, itemNameOf(*object, std::size_t(index)), depth + 1));
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const FieldDesc& field = object->field(i);
      if (!seen[i] && !(field.flags & Optional)) {
        const QString name = QLatin1String(field.name);
        bad(Path{&path, &name}, QStringLiteral("is required but missing"));
      }
    }
    return std::unique_ptr<Remotable>(std::move(object));
  }

  // The namespace of a field's element: its declaring class's, none when unqualified.
  QString fieldNamespace(const Remotable& object, std::size_t index) {
    if (object.field(index).flags & Unqualified) return {};
    const TypeDesc& declaring = owner(object, index);
    const auto cached = namespaces_.constFind(&declaring);
    if (cached != namespaces_.constEnd()) return *cached;
    const TypeRegistration* reg = Registry::instance().findType(declaring);
    const QString ns = reg ? resolveNamespace(reg->ns, settings_) : QString();
    namespaces_.insert(&declaring, ns);
    return ns;
  }

  // A field's array item name as registered (looked up once per class and message).
  const QString& itemNameOf(const Remotable& object, std::size_t index) {
    const TypeDesc& declaring = owner(object, index);
    auto found = itemNames_.find(&declaring);
    if (found == itemNames_.end()) {
      const TypeRegistration* reg = Registry::instance().findType(declaring);
      QStringList names;
      for (const FieldDesc& field : declaring.fields)
        names.append(reg ? reg->fieldItemNames.value(QLatin1String(field.name), QLatin1String(field.arrayItemName))
                         : QLatin1String(field.arrayItemName));
      found = itemNames_.insert(&declaring, names);
    }
    return (*found)[qsizetype(index - firstOwnField(declaring))];
  }

  static const TypeDesc& owner(const Remotable& object, std::size_t index) {
    const TypeDesc* level = &object.typeDesc();
    while (level->base && index < firstOwnField(*level)) level = level->base;
    return *level;
  }

  static Value emptyList(const TypeDesc& itemType) {
    if (itemType.kind == Kind::Class) return ObjectList{};
    return ScalarList{};
  }

  static void append(Value& list, Value item) {
    if (auto* objects = std::get_if<ObjectList>(&list)) {
      if (auto* object = std::get_if<std::unique_ptr<Remotable>>(&item))
        objects->push_back(std::move(*object));
      else
        objects->push_back(nullptr);
    } else if (auto* scalars = std::get_if<ScalarList>(&list)) {
      scalars->items.append(toVariant(item));
    }
  }

  static QVariant toVariant(const Value& value) {
    return std::visit(
        [](const auto& held) -> QVariant {
          using T = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<T, std::monostate>) return QVariant();
          else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint32> || std::is_same_v<T, qint64> ||
                             std::is_same_v<T, double> || std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>)
            return QVariant::fromValue(held);
          else if constexpr (std::is_same_v<T, qint16>) return QVariant(int(held));
          else if constexpr (std::is_same_v<T, quint8>) return QVariant(int(held));
          else if constexpr (std::is_same_v<T, std::unique_ptr<DateTimeHolder>>) return held ? QVariant(held->toDateTime()) : QVariant();
          else if constexpr (std::is_same_v<T, std::unique_ptr<DecimalHolder>>) return held ? QVariant(held->text()) : QVariant();
          else if constexpr (std::is_same_v<T, QVariant>) return held;
          else return QVariant();
        },
        value);
  }

  Value readArray(const TypeDesc& type, const XmlElement& element, const Path& path, const QString& itemName,
                  int depth) {
    const TypeDesc& itemType = resolved(*type.item);
    Value list = emptyList(itemType);
    int position = 0;
    for (const auto& child : element.children) {
      // Items are taken by position; a wrong item name is a peer speaking another schema.
      const Path childPath{&path, &child->name, position++};
      if (style_ == Style::DocumentLiteral && !itemName.isEmpty() && child->name != itemName)
        bad(childPath, QStringLiteral("an item named %1 was expected").arg(itemName));
      Value item = child->isNil() ? Value(std::monostate{}) : read(itemType, *child, childPath, {}, depth + 1);
      append(list, std::move(item));
    }
    return list;
  }

  Value readVariant(const XmlElement& given, const Path& path, int depth) {
    // References may form a cycle: the depth bounds every path through them.
    if (depth > maxDepth_) bad(path, QStringLiteral("values nested deeper than %1").arg(maxDepth_));
    const XmlElement& element = target(given, path);
    if (element.isNil()) return QVariant();
    const QString* xsiType = element.attribute(QLatin1String(ns::xsi), QStringLiteral("type"));
    if (!xsiType) {
      if (element.children.empty()) return QVariant(element.text);
      QVariantList items;
      for (const auto& child : element.children)
        items.append(std::get<QVariant>(readVariant(*child, Path{&path, &child->name}, depth + 1)));
      return QVariant(items);
    }
    const auto [typeNs, local] = element.resolveQName(*xsiType);
    if (typeNs == QLatin1String(ns::soapEncoding) && local == QLatin1String("Array")) {
      QVariantList items;
      int position = 0;
      for (const auto& child : element.children) {
        items.append(std::get<QVariant>(readVariant(*child, Path{&path, nullptr, position++}, depth + 1)));
      }
      return QVariant(items);
    }
    const TypeDesc* simple = nullptr;
    if (typeNs == QLatin1String(ns::xsd) || typeNs == QLatin1String(ns::soapEncoding)) {
      static const std::pair<const char*, const TypeDesc*> known[] = {
          {"string", &xs::string}, {"int", &xs::int_}, {"long", &xs::long_}, {"short", &xs::short_},
          {"unsignedByte", &xs::unsignedByte}, {"boolean", &xs::boolean}, {"double", &xs::double_},
          {"float", &xs::double_}, {"dateTime", &xs::dateTime}, {"decimal", &xs::decimal},
          {"base64Binary", &xs::base64Binary}, {"integer", &xs::long_}, {"byte", &xs::short_}};
      for (const auto& [name, desc] : known)
        if (local == QLatin1String(name)) simple = desc;
    }
    if (!simple) return QVariant(element.text);  // a type we do not know travels as its text
    if (!element.children.empty()) bad(path, QStringLiteral("a simple value was expected, not elements"));
    return toVariant(readScalar(*simple, element.text, path));
  }

 private:
  Style style_;
  const XmlElement& body_;
  int maxDepth_;
  const NamespaceSettings& settings_;
  QHash<const TypeDesc*, QString> namespaces_;
  QHash<const TypeDesc*, QStringList> itemNames_;
};

const XmlElement& bodyOf(const XmlElement& envelope) {
  if (envelope.name != QLatin1String("Envelope") || envelope.ns != QLatin1String(ns::soapEnvelope))
    SoapError::fail(SoapError::Kind::Response,
                    QStringLiteral("the response is not a SOAP 1.1 envelope (root element %1)").arg(envelope.name));
  for (const auto& child : envelope.children)
    if (child->name == QLatin1String("Body") && child->ns == QLatin1String(ns::soapEnvelope)) return *child;
  SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response envelope has no Body"));
}

void throwFault(const XmlElement& body, int httpStatus) {
  for (const auto& child : body.children) {
    if (child->name != QLatin1String("Fault") || child->ns != QLatin1String(ns::soapEnvelope)) continue;
    const XmlElement* code = child->child(QStringLiteral("faultcode"));
    const XmlElement* text = child->child(QStringLiteral("faultstring"));
    const XmlElement* detail = child->child(QStringLiteral("detail"));
    QString detailText;
    if (detail) {
      for (const auto& part : detail->children) detailText += part->toXml();
      if (detailText.isEmpty()) detailText = detail->text.trimmed();
    }
    throw SoapError(SoapError::Kind::Fault, code ? code->text.trimmed() : QStringLiteral("Server"),
                    text ? text->text.trimmed() : QString(), detailText, httpStatus);
  }
}

}  // namespace

Value& CallResult::output(const QString& name) {
  for (auto& [outputName, value] : outputs)
    if (outputName == name) return value;
  SoapError::fail(SoapError::Kind::Usage, QStringLiteral("the call has no output parameter %1").arg(name));
}

void throwFaultIfAny(const QByteArray& body, const ParseLimits& limits, int httpStatus) {
  std::unique_ptr<XmlElement> root;
  try {
    root = parseXml(body, limits);
    throwFault(bodyOf(*root), httpStatus);
  } catch (const SoapError& error) {
    if (error.kind() == SoapError::Kind::Fault) throw;
  }
}

CallResult readResponse(const InterfaceRegistration& iface, const MethodRegistration& method, const QByteArray& body,
                        const NamespaceSettings& settings, const ParseLimits& limits) {
  const std::unique_ptr<XmlElement> root = parseXml(body, limits);
  const XmlElement& soapBody = bodyOf(*root);
  throwFault(soapBody, 0);
  const MethodDesc& desc = *method.desc;
  const XmlElement* wrapper = soapBody.children.empty() ? nullptr : soapBody.children.front().get();
  const QString wrapperName = QLatin1String(desc.name) + QStringLiteral("Response");
  if (!wrapper)
    SoapError::fail(SoapError::Kind::Response, QStringLiteral("the response has no %1 element").arg(wrapperName));
  ResponseReader reader(iface.style, soapBody, limits.maxDepth, settings);
  const Path wrapperPath{nullptr, &wrapperName};
  const XmlElement& response = reader.target(*wrapper, wrapperPath);

  CallResult result;
  QStringList outputNames;
  for (const ParamDesc& param : desc.params)
    if (param.direction != Direction::In) outputNames.append(QLatin1String(param.name));

  if (desc.result) {
    const XmlElement* returned = nullptr;
    QString returnName = method.returnName;
    if (!returnName.isEmpty()) {
      returned = response.child(returnName);
    } else {
      // No return element registered: the first accessor that is not an output parameter.
      for (const auto& child : response.children)
        if (!outputNames.contains(child->name)) {
          returned = child.get();
          break;
        }
      returnName = QStringLiteral("return");
    }
    const Path top{nullptr, &wrapperName};
    const Path path{&top, &returnName};
    if (!returned) bad(path, QStringLiteral("missing from the response"));
    const ParameterRegistration reg = method.parameters.value(returnName);
    result.result = reader.read(*desc.result, *returned, path, reg.arrayItemName);
  }
  for (const ParamDesc& param : desc.params) {
    if (param.direction == Direction::In) continue;
    const QString name = QLatin1String(param.name);
    const Path top{nullptr, &wrapperName};
    const Path path{&top, &name};
    const XmlElement* element = response.child(name);
    if (!element) bad(path, QStringLiteral("missing from the response"));
    result.outputs.emplace_back(name, reader.read(*param.type, *element, path, method.parameters.value(name).arrayItemName));
  }
  return result;
}

}  // namespace zavik::soap_runtime
