/*
 * Turns field values into display text and reads typed numbers and dates back. Output goes to the
 * db layer's formatters and format settings, and formatValue picks the formatter by the variant's
 * type. Integers are passed as their exact decimal text, not as a double. The two parsers read the
 * Brazilian layout themselves with fixed regular expressions, and they report blank input through
 * ok as a valid null value.
 */
#include "platform/ui/display_format.h"

#include "platform/db/format_settings.h"

#include <QRegularExpression>

namespace zavik::ui {

QString formatFloat(const QString& pattern, double value) { return db::formatFloat(pattern, value); }

QString formatDecimalText(const QString& pattern, const QString& decimalText) {
  return db::formatDecimalText(pattern, decimalText);
}

QString formatValue(const QString& pattern, const QVariant& value) {
  // A null variant of any type shows as empty text, not as a zero or a default date.
  if (value.isNull() || !value.isValid()) return {};
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return formatFloat(pattern, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    // Integers go to the decimal-text formatter as their digits, e.g. 1234 as "1234", so a 64-bit
    // value above 2^53 keeps digits that a double would lose.
    case QMetaType::Short: return formatDecimalText(pattern, value.toString());
    case QMetaType::QDate: return formatDate(value.toDate());
    case QMetaType::QDateTime: return formatDateTime(value.toDateTime());
    // Strings, booleans and every other type show as QVariant's own text conversion.
    default: return value.toString();
  }
}

QString formatDate(const QDate& date) {
  if (!date.isValid()) return {};
  // UTC: a local midnight can fall in a daylight-saving gap and make the moment invalid.
  return db::formatDateTime(db::formatSettings().shortDateFormat, date.startOfDay(Qt::UTC));
}

QString formatDateTime(const QDateTime& dateTime) {
  const db::FormatSettings& settings = db::formatSettings();
  // The date part uses the short date format and the time the long one, joined by one space.
  return db::formatDateTime(settings.shortDateFormat + u' ' + settings.longTimeFormat, dateTime);
}

QString formatDateTime(const QString& pattern, const QDateTime& dateTime) {
  return db::formatDateTime(pattern, dateTime);
}

QDate parseDate(const QString& text, bool* ok) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d{1,2})\s*/\s*(\d{1,2})\s*/\s*(\d{2}|\d{4})\s*$)"));
  static const QRegularExpression blankMask(QStringLiteral(R"(^[\s/]*$)"));
  // A blank field, or a mask with only slashes and spaces such as "  /  /    ", is an accepted
  // empty date, so ok is true and the QDate is null.
  if (blankMask.match(text).hasMatch()) {
    if (ok) *ok = true;
    return {};
  }
  const auto match = pattern.match(text);
  QDate date;
  if (match.hasMatch()) {
    int year = match.captured(3).toInt();
    // A two-digit year is windowed: "49" becomes 2049 and "50" becomes 1950.
    if (match.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
    // QDate takes year, month and day, so captures 1 and 2 are swapped into place; an impossible
    // day such as 31/02/2024 gives an invalid date and ok turns false.
    date = QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
  }
  if (ok) *ok = date.isValid();
  return date;
}

QVariant parseNumber(const QString& text, bool* ok) {
  // Group 2 is either digits grouped in threes by "." (1.234.567) or plain digits with no dot;
  // group 3 is the fraction after the ",".
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?)(\d{1,3}(?:\.\d{3})+|\d*)(?:,(\d*))?\s*$)"));
  if (text.trimmed().isEmpty()) {
    if (ok) *ok = true;
    return {};
  }
  const auto match = pattern.match(text);
  // A lone sign or a lone "," matches the pattern with both groups empty, and it is rejected.
  if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())) {
    if (ok) *ok = false;
    return {};
  }
  QString plain = match.captured(1) + QString(match.captured(2)).remove(kThousandSeparator);
  if (!match.captured(3).isEmpty()) plain += u'.' + match.captured(3);
  bool converted = false;
  const double value = plain.toDouble(&converted);
  if (ok) *ok = converted;
  return converted ? QVariant(value) : QVariant();
}

}  // namespace zavik::ui
