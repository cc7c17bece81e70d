// JSON in and out of the runtime's values, driven by the type descriptions alone, so every
// registered operation can be called the same way. Numbers are checked against the element's
// range here: a JSON number silently narrowed to a short would send another value.
#include "platform/soap/json_values.h"

#include "platform/soap/message.h"
#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace zavik::soap_runtime {

namespace {

// Every JSON problem is a usage error whose text starts with the path, for example
// busca/Codigo[2].
[[noreturn]] void bad(const QString& path, const QString& text) {
  SoapError::fail(SoapError::Kind::Usage, QStringLiteral("%1: %2").arg(path, text));
}

const char* jsonTypeName(const QJsonValue& json) {
  switch (json.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "a boolean";
    case QJsonValue::Double: return "a number";
    case QJsonValue::String: return "a string";
    case QJsonValue::Array: return "an array";
    case QJsonValue::Object: return "an object";
    // Covers Undefined, the value of a missing key.
    default: return "nothing";
  }
}

[[noreturn]] void wrongType(const QString& path, const QJsonValue& json, const char* wanted) {
  bad(path, QStringLiteral("%1 was expected, not %2").arg(QLatin1String(wanted), QLatin1String(jsonTypeName(json))));
}

// A whole number within [low, high]; a long may also come as a string (JSON numbers lose
// digits past 2^53).
qint64 integer(const QJsonValue& json, const QString& path, qint64 low, qint64 high, const char* what) {
  // A JSON number has to be whole and within ±2^53, where doubles are still exact; after that the
  // value is checked against [low, high]. For example, 3.5 fails as an int, and 40000 passes the
  // first check but is then out of range for a short.
  qint64 value = 0;
  if (json.isDouble()) {
    const double number = json.toDouble();
    if (std::trunc(number) != number || std::abs(number) > 9007199254740992.0)
      bad(path, QStringLiteral("%1 is not a valid %2").arg(QString::number(number, 'g', 17), QLatin1String(what)));
    value = qint64(number);
  } else if (json.isString() && high == std::numeric_limits<qint64>::max()) {
    bool ok = false;
    value = json.toString().toLongLong(&ok);
    if (!ok) bad(path, QStringLiteral("\"%1\" is not a valid %2").arg(json.toString(), QLatin1String(what)));
  } else {
    wrongType(path, json, "a whole number");
  }
  if (value < low || value > high)
    bad(path, QStringLiteral("%1 is out of range for %2").arg(value).arg(QLatin1String(what)));
  return value;
}

QString text(const QJsonValue& json, const QString& path, const char* what) {
  if (!json.isString()) wrongType(path, json, what);
  return json.toString();
}

// Needs a JSON object and a type whose elements are published. Each member is matched by name to a
// field of a new instance; an unknown member is an error, and a null member sets the field to nil.
// Fields with no member are left as create() made them.
Value objectFromJson(const TypeDesc& type, const QJsonValue& json, const QString& path) {
  if (!json.isObject()) wrongType(path, json, "an object");
  if (!type.described) bad(path, QStringLiteral("the elements of %1 are not published").arg(QLatin1String(type.name)));
  // Owned by the unique_ptr until it is returned, so the instance is freed when a later member
  // fails.
  std::unique_ptr<Remotable> object(type.create());
  const QJsonObject members = json.toObject();
  for (auto it = members.begin(); it != members.end(); ++it) {
    // Builds the member's path, for example busca/Codigo.
    const QString memberPath = path + QLatin1Char('/') + it.key();
    const int index = object->fieldIndex(it.key());
    if (index < 0) bad(memberPath, QStringLiteral("%1 has no such element").arg(QLatin1String(type.name)));
    const FieldDesc& field = object->field(std::size_t(index));
    if (it.value().isNull()) {
      object->setNil(std::size_t(index));
      continue;
    }
    object->setValue(std::size_t(index), valueFromJson(*field.type, it.value(), memberPath));
  }
  return object;
}

Value arrayFromJson(const TypeDesc& type, const QJsonValue& json, const QString& path) {
  if (!json.isArray()) wrongType(path, json, "an array");
  const QJsonArray items = json.toArray();
  // The item type is resolved before its kind is checked, as valueFromJson does with a declared
  // type.
  const TypeDesc& item = resolved(*type.item);
  if (item.kind == Kind::Class) {
    ObjectList list;
    list.reserve(std::size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
      const QString itemPath = QStringLiteral("%1[%2]").arg(path).arg(i);
      // A class item may not be null; scalar items go through valueFromJson, where null fails the
      // type check for every kind except Variant.
      if (items[i].isNull()) bad(itemPath, QStringLiteral("an item may not be null"));
      Value value = objectFromJson(item, items[i], itemPath);
      // objectFromJson always returns the Remotable alternative, so std::get cannot fail here.
      list.push_back(std::move(std::get<std::unique_ptr<Remotable>>(value)));
    }
    return list;
  }
  ScalarList list;
  for (qsizetype i = 0; i < items.size(); ++i) {
    Value value = valueFromJson(item, items[i], QStringLiteral("%1[%2]").arg(path).arg(i));
    // Stores each scalar as a QVariant: plain types as they are, date-times and decimals as their
    // text, and any other alternative as an invalid QVariant.
    list.items.append(std::visit(
        [](auto& held) -> QVariant {
          using T = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<T, qint16> || std::is_same_v<T, qint32> || std::is_same_v<T, qint64> ||
                        std::is_same_v<T, quint8> || std::is_same_v<T, bool> || std::is_same_v<T, double> ||
                        std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>)
            return QVariant::fromValue(held);
          else if constexpr (std::is_same_v<T, std::unique_ptr<DateTimeHolder>> ||
                             std::is_same_v<T, std::unique_ptr<DecimalHolder>>)
            return held ? QVariant(held->text()) : QVariant();
          else
            return QVariant();
        },
        value));
  }
  return list;
}

// A null pointer becomes JSON null. Only stored fields are written, and a nil field is written as
// null, so a field that was never set is left out.
QJsonValue objectToJson(const Remotable* object) {
  if (!object) return QJsonValue(QJsonValue::Null);
  QJsonObject members;
  for (std::size_t i = 0; i < object->fieldCount(); ++i) {
    if (!object->isStored(i)) continue;
    const FieldDesc& field = object->field(i);
    members.insert(QLatin1String(field.name),
                   object->isNil(i) ? QJsonValue(QJsonValue::Null) : valueToJson(*field.type, object->value(i)));
  }
  return members;
}

}  // namespace

Value valueFromJson(const TypeDesc& declared, const QJsonValue& json, const QString& path) {
  // The declared type is resolved first, and the switch below works on the resolved kind.
  const TypeDesc& type = resolved(declared);
  switch (type.kind) {
    case Kind::String: return text(json, path, "a string");
    case Kind::Int: return qint32(integer(json, path, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "int"));
    case Kind::Long: return qint64(integer(json, path, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "long"));
    case Kind::Short: return qint16(integer(json, path, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), "short"));
    // Range check for an unsigned byte: anything from 0 to 255.
    case Kind::UnsignedByte: return quint8(integer(json, path, 0, 255, "unsignedByte"));
    case Kind::Boolean:
      if (!json.isBool()) wrongType(path, json, "a boolean");
      return json.toBool();
    case Kind::Double:
      if (!json.isDouble()) wrongType(path, json, "a number");
      return json.toDouble();
    case Kind::DateTime: {
      const QString value = text(json, path, "a dateTime string");
      // The text is only checked; the holder keeps it exactly as it was given.
      if (!DateTimeHolder::isValidText(value)) bad(path, QStringLiteral("\"%1\" is not a valid dateTime").arg(value));
      return std::make_unique<DateTimeHolder>(value);
    }
    case Kind::Decimal: {
      const QString value = text(json, path, "a decimal string");
      // The result of normalized is only tested here; the holder is built from the original text.
      if (!DecimalHolder::normalized(value)) bad(path, QStringLiteral("\"%1\" is not a valid decimal").arg(value));
      return std::make_unique<DecimalHolder>(value);
    }
    case Kind::Base64: {
      // Decoding stops at the first invalid character instead of skipping it, and the failure is
      // then reported.
      auto decoded = QByteArray::fromBase64Encoding(text(json, path, "a base64 string").toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) bad(path, QStringLiteral("the string is not valid base64"));
      return *decoded;
    }
    case Kind::Enum: {
      const QString value = text(json, path, "an enumeration string");
      for (std::size_t i = 0; i < type.identifiers.size(); ++i)
        if (value == QLatin1String(type.identifiers[i])) return qint32(i);
      bad(path, QStringLiteral("\"%1\" is not a value of %2").arg(value, QLatin1String(type.name)));
    }
    // Any JSON, including null, is taken as it is.
    case Kind::Variant: return json.toVariant();
    case Kind::Xml: return XmlText{text(json, path, "an XML string")};
    case Kind::Class: return objectFromJson(type, json, path);
    case Kind::Array: return arrayFromJson(type, json, path);
    // An Alias kind still left after resolution ends in the error below.
    case Kind::Alias: break;
  }
  bad(path, QStringLiteral("type %1 cannot be given as JSON").arg(QLatin1String(type.name)));
}

// Gives one Value for each non-Out parameter, in declaration order. A missing or null member gets
// its kind's zero value. For parameters (token string In, busca class In, ret Out), the request
// {"token":"x"} gives ["x", empty].
std::vector<Value> requestFromJson(const MethodDesc& method, const QJsonObject& request) {
  std::vector<Value> values;
  QStringList known;
  for (const ParamDesc& param : method.params) {
    // Out parameters are not added to known, so a request member named after one is rejected as
    // unknown.
    if (param.direction == Direction::Out) continue;
    const QString name = QLatin1String(param.name);
    known.append(name);
    const QJsonValue json = request.value(name);
    if (json.isUndefined() || json.isNull()) {
      const TypeDesc& type = resolved(*param.type);
      // What a proxy call with a default argument sends.
      switch (type.kind) {
        case Kind::Int: values.emplace_back(qint32(0)); break;
        case Kind::Long: values.emplace_back(qint64(0)); break;
        case Kind::Short: values.emplace_back(qint16(0)); break;
        case Kind::UnsignedByte: values.emplace_back(quint8(0)); break;
        case Kind::Boolean: values.emplace_back(false); break;
        case Kind::Double: values.emplace_back(0.0); break;
        case Kind::String: values.emplace_back(QString()); break;
        case Kind::Enum: values.emplace_back(qint32(0)); break;
        // Any other kind, such as a class, a list, a date-time or a decimal, is sent as an empty
        // value.
        default: values.emplace_back(std::monostate{}); break;
      }
      continue;
    }
    // At the top level the path is just the parameter's name.
    values.push_back(valueFromJson(*param.type, json, name));
  }
  // Unknown members are checked only after every parameter has been read.
  for (auto it = request.begin(); it != request.end(); ++it)
    if (!known.contains(it.key()))
      bad(it.key(), QStringLiteral("%1 has no such request element").arg(QLatin1String(method.name)));
  return values;
}

QJsonValue valueToJson(const TypeDesc& declared, const Value& value) {
  const TypeDesc& type = resolved(declared);
  // Picks the JSON form from the alternative that is held, and uses the resolved declared type
  // only to spell out enumerations.
  return std::visit(
      [&](const auto& held) -> QJsonValue {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return QJsonValue(QJsonValue::Null);
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint16> || std::is_same_v<T, qint32> ||
                             std::is_same_v<T, quint8>) {
          // An enumeration index becomes its identifier; an index past the list, such as 5 with
          // identifiers A and B, stays a number.
          if (type.kind == Kind::Enum) {
            const auto ordinal = std::size_t(held);
            return ordinal < type.identifiers.size() ? QJsonValue(QLatin1String(type.identifiers[ordinal]))
                                                     : QJsonValue(qint64(held));
          }
          return QJsonValue(held);
        } else if constexpr (std::is_same_v<T, qint64>) {
          // Past 2^53 a JSON number would change the value: the digits go as a string.
          if (held > 9007199254740992LL || held < -9007199254740992LL) return QString::number(held);
          return QJsonValue(held);
        } else if constexpr (std::is_same_v<T, double>) {
          // JSON has no infinities or NaN, so they are sent as the strings INF, -INF and NaN.
          if (!std::isfinite(held)) return held > 0 ? QStringLiteral("INF") : held < 0 ? QStringLiteral("-INF") : QStringLiteral("NaN");
          return QJsonValue(held);
        } else if constexpr (std::is_same_v<T, QString>) {
          return held;
        } else if constexpr (std::is_same_v<T, QByteArray>) {
          // Written as base64 text, the form valueFromJson reads back for a Base64 kind.
          return QString::fromLatin1(held.toBase64());
        } else if constexpr (std::is_same_v<T, std::unique_ptr<DateTimeHolder>> ||
                             std::is_same_v<T, std::unique_ptr<DecimalHolder>>) {
          return held ? QJsonValue(held->text()) : QJsonValue(QJsonValue::Null);
        } else if constexpr (std::is_same_v<T, std::unique_ptr<Remotable>>) {
          return objectToJson(held.get());
        } else if constexpr (std::is_same_v<T, ObjectList>) {
          QJsonArray items;
          for (const auto& object : held) items.append(objectToJson(object.get()));
          return items;
        } else if constexpr (std::is_same_v<T, ScalarList>) {
          // Each stored QVariant is converted to JSON by Qt, one item at a time.
          return QJsonArray::fromVariantList(held.items);
        } else if constexpr (std::is_same_v<T, QVariant>) {
          return QJsonValue::fromVariant(held);
        } else {
          // The only alternative left is XmlText, which is sent as its XML text.
          return held.xml;  // XmlText
        }
      },
      value);
}

QJsonObject resultToJson(const MethodRegistration& method, const CallResult& result) {
  QJsonObject object;
  const MethodDesc& desc = *method.desc;
  // The result goes under the registration's return name, or under Result when there is none.
  if (desc.result)
    object.insert(method.returnName.isEmpty() ? QStringLiteral("Result") : method.returnName,
                  valueToJson(*desc.result, result.result));
  // Each output is written with the type of the parameter that has its name; an output with no
  // matching parameter is dropped.
  for (const auto& [name, value] : result.outputs) {
    for (const ParamDesc& param : desc.params)
      if (name == QLatin1String(param.name)) object.insert(name, valueToJson(*param.type, value));
  }
  return object;
}

}  // namespace zavik::soap_runtime
