/*
 * Validates and converts the text forms of xs:decimal and xs:dateTime, and maps owning Values to
 * borrowed views. A hand-written parser splits date-time text into parts, and isValidText checks
 * their ranges. The holders' constructors refuse invalid text by throwing a Usage SoapError, and
 * toDateTime reparses the stored text, relying on that check. view turns each owning alternative
 * into a copy or pointer, and isNull decides nil on that view.
 */
#include "platform/soap/value.h"

#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

namespace zavik::soap_runtime {

namespace {
// ASCII digits only, unlike QChar::isDigit, which also accepts digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits from `at` on, at least `least` of them (at most `most`); -1 when fewer.
qsizetype digitsAt(QStringView text, qsizetype at, qsizetype least, qsizetype most = -1) {
  qsizetype end = at;
  while (end < text.size() && isDigit(text[end]) && (most < 0 || end - at < most)) ++end;
  // For "2024-05" at 0 with least 4, the scan stops at the dash and returns 4; with most 2, "123"
  // returns 2, leaving the third digit for the next field.
  return end - at >= least ? end : -1;
}

int number(QStringView digits) {
  int value = 0;
  for (QChar c : digits) {
    if (value > 100000000) return 0;  // no calendar year; refused as year 0
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

// The parts of an xs:dateTime's text: [-]YYYY-MM-DDThh:mm:ss[.fff][Z|+hh:mm|-hh:mm].
struct DateTimeParts {
  int year, month, day, hour, minute, second;
  QStringView fraction;  // with its dot; empty when none
  QStringView zone;      // "Z", "+hh:mm", "-hh:mm" or empty
};

std::optional<DateTimeParts> dateTimeParts(QStringView text) {
  // Only the shape is checked here; month, day, hour and zone ranges are left to isValidText.
  DateTimeParts parts{};
  qsizetype at = 0;
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative) ++at;
  const auto expect = [&](char c) {
    if (at >= text.size() || text[at] != QLatin1Char(c)) return false;
    ++at;
    return true;
  };
  const auto field = [&](qsizetype least, qsizetype most, int& value) {
    const qsizetype end = digitsAt(text, at, least, most);
    if (end < 0) return false;
    value = number(text.sliced(at, end - at));
    at = end;
    return true;
  };
  // The year needs four digits and has no upper digit count, so "12024" is read as year 12024.
  if (!field(4, -1, parts.year)) return std::nullopt;
  if (negative) parts.year = -parts.year;
  if (!expect('-') || !field(2, 2, parts.month) || !expect('-') || !field(2, 2, parts.day) || !expect('T') ||
      !field(2, 2, parts.hour) || !expect(':') || !field(2, 2, parts.minute) || !expect(':') ||
      !field(2, 2, parts.second))
    return std::nullopt;
  if (at < text.size() && text[at] == QLatin1Char('.')) {
    // A dot must be followed by at least one digit, so "10:00:00." fails.
    const qsizetype end = digitsAt(text, at + 1, 1);
    if (end < 0) return std::nullopt;
    parts.fraction = text.sliced(at, end - at);
    at = end;
  }
  if (at < text.size()) {
    const QStringView zone = text.sliced(at);
    const bool offset = zone.size() == 6 && (zone[0] == QLatin1Char('+') || zone[0] == QLatin1Char('-')) &&
                        isDigit(zone[1]) && isDigit(zone[2]) && zone[3] == QLatin1Char(':') && isDigit(zone[4]) &&
                        isDigit(zone[5]);
    // Whatever follows the seconds or fraction must be exactly "Z" or six characters like
    // "+05:30"; a trailing space or "+0530" fails.
    if (zone != QLatin1String("Z") && !offset) return std::nullopt;
    parts.zone = zone;
  }
  return parts;
}
}  // namespace

bool isDecimalText(QByteArrayView text, bool exponent) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  qsizetype digits = 0;
  while (i < n && isDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  // Without exponent an 'e' stays unconsumed and the final check fails; with it, "1e" fails for
  // lack of exponent digits.
  if (exponent && i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const qsizetype start = i;
    while (i < n && isDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == n;
}

std::optional<QString> DecimalHolder::normalized(const QString& text) {
  const QString trimmed = text.trimmed();
  // A character past Latin-1 becomes '?', which no number holds.
  if (!isDecimalText(trimmed.toLatin1(), false)) return std::nullopt;
  // The trimmed text is returned as written, so "+012.50" stays "+012.50".
  return trimmed;
}

DecimalHolder::DecimalHolder(const QString& text) {
  const auto valid = normalized(text);
  // The message quotes at most 40 characters of the input.
  if (!valid) SoapError::fail(SoapError::Kind::Usage, QStringLiteral("\"%1\" is not a decimal number").arg(text.left(40)));
  text_ = *valid;
}

std::unique_ptr<DecimalHolder> DecimalHolder::fromText(const QString& text) {
  // Invalid text throws through the constructor, so the result is never null.
  return std::make_unique<DecimalHolder>(text);
}

bool DateTimeHolder::isValidText(const QString& text) {
  const auto parts = dateTimeParts(QStringView(text).trimmed());
  if (!parts) return false;
  const auto& [year, month, day, hour, minute, second, fraction, zone] = *parts;
  // Year 0 is refused, and QDate::isValid covers month lengths and leap years, so 2023-02-29
  // fails.
  if (year == 0 || !QDate::isValid(year, month, day)) return false;
  // 24:00:00 is the end of the day; any other hour 24 is not a time.
  if (hour == 24) {
    // A fraction of only zeros, as in 24:00:00.000, still counts as the end of the day.
    for (QChar c : fraction.size() > 1 ? fraction.sliced(1) : QStringView())
      if (c != QLatin1Char('0')) return false;
    return minute == 0 && second == 0;
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  if (zone.size() == 6) {
    const int zoneHours = number(zone.sliced(1, 2));
    const int zoneMinutes = number(zone.sliced(4, 2));
    // Offsets reach at most 14:00: "+14:00" passes, while "+14:01" and "+05:60" fail.
    if (zoneMinutes > 59 || zoneHours * 60 + zoneMinutes > 14 * 60) return false;
  }
  return true;
}

DateTimeHolder::DateTimeHolder(const QString& text) {
  if (!isValidText(text))
    SoapError::fail(SoapError::Kind::Usage, QStringLiteral("\"%1\" is not a date and time").arg(text.left(40)));
  // Keeping the trimmed text matters: toDateTime parses text_ untrimmed and would find no parts if
  // spaces surrounded it.
  text_ = text.trimmed();
}

std::unique_ptr<DateTimeHolder> DateTimeHolder::fromDateTime(const QDateTime& value) {
  if (!value.isValid()) SoapError::fail(SoapError::Kind::Usage, QStringLiteral("invalid date and time"));
  // Milliseconds appear only when non-zero: 10:00:00.500 is written with ".500", and 10:00:00.000
  // with no fraction.
  QString text = value.toString(value.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                    : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  switch (value.timeSpec()) {
    case Qt::UTC:
      text += QLatin1Char('Z');
      break;
    case Qt::OffsetFromUTC:
    case Qt::TimeZone: {
      const int offset = value.offsetFromUtc();
      // Seconds beyond whole minutes are dropped; an offset of -10800 s gives 180 minutes and the
      // suffix "-03:00".
      const int minutes = std::abs(offset) / 60;
      text += QStringLiteral("%1%2:%3")
                  .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                  .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                  .arg(minutes % 60, 2, 10, QLatin1Char('0'));
      break;
    }
    case Qt::LocalTime:
      break;  // a wall-clock time: sent without a zone, as the peer's own local time
  }
  // The built text goes through the same validating constructor as received text.
  return std::make_unique<DateTimeHolder>(text);
}

QDateTime DateTimeHolder::toDateTime() const {
  const DateTimeParts parts = *dateTimeParts(text_);  // the text was checked when held
  QDate day(parts.year, parts.month, parts.day);
  int hour = parts.hour;
  if (hour == 24) {
    hour = 0;
    // 24:00:00 on the 5th becomes 00:00:00 on the 6th.
    day = day.addDays(1);
  }
  const QStringView fraction = parts.fraction;
  // Padding and then cutting to three digits: ".5" gives 500 ms, and ".123456" gives 123,
  // truncating rather than rounding.
  const int msec = fraction.isEmpty() ? 0 : QString(fraction.sliced(1) + QStringLiteral("00")).left(3).toInt();
  const QTime time(hour, parts.minute, parts.second, msec);
  const QStringView zone = parts.zone;
  if (zone.isEmpty()) return QDateTime(day, time, Qt::LocalTime);
  if (zone == QLatin1String("Z")) return QDateTime(day, time, Qt::UTC);
  const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
  // "+05:30" gives 5 * 3600 + 30 * 60 = 19800 seconds, and "-05:30" gives -19800.
  const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60);
  return QDateTime(day, time, Qt::OffsetFromUTC, offset);
}

ValueView view(const Value& value) {
  return std::visit(
      [](const auto& held) -> ValueView {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, qint16> || std::is_same_v<T, qint32> ||
                      std::is_same_v<T, qint64> || std::is_same_v<T, quint8> ||
                      std::is_same_v<T, double>) {
          return held;
        } else if constexpr (std::is_same_v<T, std::unique_ptr<DateTimeHolder>> ||
                             std::is_same_v<T, std::unique_ptr<DecimalHolder>> ||
                             std::is_same_v<T, std::unique_ptr<Remotable>>) {
          using Pointee = const typename T::element_type*;
          // An empty owning pointer is viewed as monostate, so isNull treats it like an unassigned
          // value.
          if (!held) return std::monostate{};
          return static_cast<Pointee>(held.get());
        } else {
          // QString, QByteArray, both lists, QVariant and XmlText are viewed by address, so the
          // view lasts only while the Value lives and is not reassigned; view never produces the
          // span alternative.
          return &held;
        }
      },
      value);
}

bool isNull(const ValueView& value) {
  if (std::holds_alternative<std::monostate>(value)) return true;
  if (const auto* pointer = std::get_if<const Remotable*>(&value)) return *pointer == nullptr;
  if (const auto* pointer = std::get_if<const DateTimeHolder*>(&value)) return *pointer == nullptr;
  if (const auto* pointer = std::get_if<const DecimalHolder*>(&value)) return *pointer == nullptr;
  if (const auto* pointer = std::get_if<const ObjectList*>(&value)) return *pointer == nullptr;
  if (const auto* pointer = std::get_if<const QVariant*>(&value)) return !*pointer || (*pointer)->isNull();
  // false, 0, empty strings and empty lists are not null.
  return false;
}

}  // namespace zavik::soap_runtime
