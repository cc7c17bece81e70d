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

[[noreturn]] void bad(const QString& path, const QString& text) {
  SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1: %2").arg(path, text));
}

QString shown(const QString& path, const QString& text) {
  const QString last = path.section(QLatin1Char('/'), -1);
  if (isCredentialName(last)) return QStringLiteral("***");
  return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + QLatin1Char('"');
}

class ResponseReader {
 public:
  ResponseReader(Style style, const XmlElement& body, int maxDepth) : style_(style), body_(body), maxDepth_(maxDepth) {}

  // The element a multi-reference accessor points at (RPC/encoded answers), else itself.
  const XmlElement& target(const XmlElement& element, const QString& path) {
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

  Value read(const TypeDesc& declared, const XmlElement& given, const QString& path, const QString& itemName,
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

  Value readScalar(const TypeDesc& type, const QString& raw, const QString& path) {
    const QString text = raw.trimmed();
    bool ok = false;
    const auto number = [&](const char* what) -> qlonglong {
      static const QRegularExpression integer(QStringLiteral(R"(^[+-]?\d+$)"));
      const qlonglong value = integer.match(text).hasMatch() ? text.toLongLong(&ok) : (ok = false, 0);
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

  Value readObject(const TypeDesc& type, const XmlElement& element, const QString& path, int depth) {
    if (!type.create) bad(path, QStringLiteral("class %1 cannot be created").arg(QLatin1String(type.name)));
    for (const TypeDesc* level = &type; level; level = level->base)
      if (!level->described)
        bad(path, QStringLiteral("class %1: the service's description does not publish its elements, so it cannot be read")
                      .arg(QLatin1String(level->name)));
    std::unique_ptr<Remotable> object(type.create());
    std::vector<bool> seen(object->fieldCount(), false);
    for (const auto& child : element.children) {
      const int index = object->fieldIndex(child->name);
      if (index < 0) continue;  // an element added by a newer service version
      const FieldDesc& field = object->field(index);
      const QString childPath = path + QLatin1Char('/') + child->name;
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
      const TypeRegistration* reg = Registry::instance().findType(owner(*object, index));
      const QString itemName = reg ? reg->fieldItemNames.value(QLatin1String(field.name), QLatin1String(field.arrayItemName))
                                   : QLatin1String(field.arrayItemName);
      object->setValue(index, read(*field.type, *child, childPath, itemName, depth + 1));
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const FieldDesc& field = object->field(i);
      if (!seen[i] && !(field.flags & Optional))
        bad(path + QLatin1Char('/') + QLatin1String(field.name), QStringLiteral("is required but missing"));
    }
    return std::unique_ptr<Remotable>(std::move(object));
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

  Value readArray(const TypeDesc& type, const XmlElement& element, const QString& path, const QString& itemName,
                  int depth) {
    const TypeDesc& itemType = resolved(*type.item);
    Value list = emptyList(itemType);
    int position = 0;
    for (const auto& child : element.children) {
      // Items are taken by position; a wrong item name is a peer speaking another schema.
      const QString childPath = path + QStringLiteral("/%1[%2]").arg(child->name).arg(position++);
      if (style_ == Style::DocumentLiteral && !itemName.isEmpty() && child->name != itemName)
        bad(childPath, QStringLiteral("an item named %1 was expected").arg(itemName));
      Value item = child->isNil() ? Value(std::monostate{}) : read(itemType, *child, childPath, {}, depth + 1);
      append(list, std::move(item));
    }
    return list;
  }

  Value readVariant(const XmlElement& given, const QString& path, int depth) {
    // References may form a cycle: the depth bounds every path through them.
    if (depth > maxDepth_) bad(path, QStringLiteral("values nested deeper than %1").arg(maxDepth_));
    const XmlElement& element = target(given, path);
    if (element.isNil()) return QVariant();
    const QString* xsiType = element.attribute(QLatin1String(ns::xsi), QStringLiteral("type"));
    if (!xsiType) {
      if (element.children.empty()) return QVariant(element.text);
      QVariantList items;
      for (const auto& child : element.children)
        items.append(std::get<QVariant>(readVariant(*child, path + QLatin1Char('/') + child->name, depth + 1)));
      return QVariant(items);
    }
    const auto [typeNs, local] = element.resolveQName(*xsiType);
    if (typeNs == QLatin1String(ns::soapEncoding) && local == QLatin1String("Array")) {
      QVariantList items;
      int position = 0;
      for (const auto& child : element.children) {
        items.append(std::get<QVariant>(readVariant(*child, path + QStringLiteral("[%1]").arg(position++), depth + 1)));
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
  // Responses are matched by local names: the namespace settings are not needed to read.
  Q_UNUSED(settings);
  ResponseReader reader(iface.style, soapBody, limits.maxDepth);
  const XmlElement& response = reader.target(*wrapper, wrapperName);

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
    const QString path = wrapperName + QLatin1Char('/') + returnName;
    if (!returned) SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1: missing from the response").arg(path));
    const ParameterRegistration reg = method.parameters.value(returnName);
    result.result = reader.read(*desc.result, *returned, path, reg.arrayItemName);
  }
  for (const ParamDesc& param : desc.params) {
    if (param.direction == Direction::In) continue;
    const QString name = QLatin1String(param.name);
    const QString path = wrapperName + QLatin1Char('/') + name;
    const XmlElement* element = response.child(name);
    if (!element) SoapError::fail(SoapError::Kind::Response, QStringLiteral("element %1: missing from the response").arg(path));
    result.outputs.emplace_back(name, reader.read(*param.type, *element, path, method.parameters.value(name).arrayItemName));
  }
  return result;
}

}  // namespace zavik::soap_runtime
