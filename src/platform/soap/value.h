#pragma once
// Values of fields, parameters and results. A decimal or a date-time travels as the text
// the peer wrote, so that "12.50" comes back as "12.50" and a time zone is never lost; the
// holders check the text once and convert on request.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zavik::soap_runtime {

class Remotable;

// [+-]?(digits(.digits*)?|.digits), digits in ASCII, and with `exponent` an optional
// [eE][+-]?digits: the lexical form of xs:decimal, and of xs:double's finite values.
bool isDecimalText(QByteArrayView text, bool exponent);

// An xs:decimal, kept as its canonical lexical text.
class DecimalHolder {
 public:
  // Throws SoapError when the text is not an xs:decimal.
  explicit DecimalHolder(const QString& text);
  static std::unique_ptr<DecimalHolder> fromText(const QString& text);
  static std::optional<QString> normalized(const QString& text);  // nullopt when malformed

  const QString& text() const { return text_; }
  double toDouble() const { return text_.toDouble(); }

 private:
  QString text_;
};

// An xs:dateTime, kept as the text received or built, with or without a zone.
class DateTimeHolder {
 public:
  // Throws SoapError when the text is not an xs:dateTime.
  explicit DateTimeHolder(const QString& text);
  // Written with the zone the value carries (local time without a zone suffix).
  static std::unique_ptr<DateTimeHolder> fromDateTime(const QDateTime& value);
  static bool isValidText(const QString& text);

  const QString& text() const { return text_; }
  QDateTime toDateTime() const;

 private:
  QString text_;
};

// The text of an open XML element (a reference element), well-formed, without prolog.
struct XmlText {
  QString xml;
};

using ObjectList = std::vector<std::unique_ptr<Remotable>>;

// An array of simple values (ArrayOfstring, ArrayOfint): the item type says what they are.
struct ScalarList {
  QVariantList items;
};

// What a field or a result holds. The enum ordinal travels as qint32.
using Value = std::variant<std::monostate, bool, qint16, qint32, qint64, quint8, double, QString,
                           QByteArray, std::unique_ptr<DateTimeHolder>,
                           std::unique_ptr<DecimalHolder>, std::unique_ptr<Remotable>, ObjectList,
                           ScalarList, QVariant, XmlText>;

// A borrowed look at a value: request parameters stay the caller's while they are written.
using ValueView =
    std::variant<std::monostate, bool, qint16, qint32, qint64, quint8, double, const QString*,
                 const QByteArray*, const DateTimeHolder*, const DecimalHolder*, const Remotable*,
                 const ObjectList*, const ScalarList*, const QVariant*, const XmlText*,
                 std::span<const Remotable* const>>;

ValueView view(const Value& value);
bool isNull(const ValueView& value);

}  // namespace zavik::soap_runtime
