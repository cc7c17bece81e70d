/*
 * Turns numbers and date-times into text and back under a FormatSettings of separators and date
 * and time patterns. formatDateTime walks a pattern of letter runs and literals and underlies
 * dateTimeToText. textToFloat and textToDateTime parse user text with the same separators and the
 * short date order, and dates fall back to ISO form. floatToText gives 15 significant digits for
 * display, while exactDecimal gives the shortest text that reads back to the same double.
 */
#include "platform/db/format_settings.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace zavik::db {

// Created on first use and shared by every caller, so a change to it affects all later formatting
// that uses it.
FormatSettings& formatSettings() {
  static FormatSettings settings;
  return settings;
}

namespace {

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

// Index just past the quoted literal that starts at `start`.
qsizetype skipQuoted(const QString& text, qsizetype start) {
  // For "'at' hh" starting at 0 the result is 4, just past the closing quote; a quote with no
  // partner runs to the end of the text.
  const QChar quote = text.at(start);
  qsizetype i = start + 1;
  while (i < text.size() && text.at(i) != quote) ++i;
  return i < text.size() ? i + 1 : i;
}

// Zero-padded on the left, so padded(5, 2) gives "05"; wider numbers are left as they are.
QString padded(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

qsizetype runLength(const QString& text, qsizetype start) {
  // The run is case-insensitive, so "Dd" is a run of 2.
  const QChar c = text.at(start).toLower();
  qsizetype end = start;
  while (end < text.size() && text.at(end).toLower() == c) ++end;
  return end - start;
}

}  // namespace

QString formatDateTime(const QString& format, const QDateTime& value, const FormatSettings& settings) {
  if (!value.isValid()) return {};
  const QDate date = value.date();
  const QTime time = value.time();
  QString out;
  // Tracks whether the last letter run was hours. An 'm' run right after one means minutes, so
  // "hh:mm" shows minutes while "dd/mm" shows the month; non-letters leave the flag unchanged.
  bool afterHour = false;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format.at(i);
    const QChar lower = c.toLower();
    if (isQuote(c)) {
      const qsizetype end = skipQuoted(format, i);
      // The quotes are dropped and the text between them is copied as written, so "'at'" adds
      // "at".
      out += format.mid(i + 1, std::max<qsizetype>(0, end - i - 2));
      i = end;
      continue;
    }
    const qsizetype run = lower.isLetter() ? runLength(format, i) : 1;
    if (lower == u'd') {
      out += run == 1 ? QString::number(date.day()) : padded(date.day(), 2);
    } else if (lower == u'm' && afterHour) {
      out += run == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
    } else if (lower == u'm') {
      out += run == 1 ? QString::number(date.month()) : padded(date.month(), 2);
    } else if (lower == u'y') {
      // One or two letters give the last two digits (year 2007 as "07"), and three or more give
      // four digits.
      out += run <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
    } else if (lower == u'h') {
      out += run == 1 ? QString::number(time.hour()) : padded(time.hour(), 2);
    } else if (lower == u'n') {
      out += run == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
    } else if (lower == u's') {
      out += run == 1 ? QString::number(time.second()) : padded(time.second(), 2);
    } else if (lower == u'z') {
      // Fewer than three letters give unpadded milliseconds and three or more pad to three digits,
      // so 7 ms is "7" or "007".
      out += run < 3 ? QString::number(time.msec()) : padded(time.msec(), 3);
    } else if (c == u'/') {
      // A '/' or ':' in a pattern stands for the configured separator, not for itself.
      out += settings.dateSeparator;
    } else if (c == u':') {
      out += settings.timeSeparator;
    } else {
      out += format.mid(i, run);  // not a date letter: copied as written
    }
    if (lower.isLetter()) afterHour = (lower == u'h');
    i += run;
  }
  return out;
}

QString floatToText(double value, const FormatSettings& settings) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3", or "0,3" with a comma
  // separator.
  QString text = QString::number(value, 'g', 15);
  text.replace(u'.', settings.decimalSeparator);
  return text;
}

QString dateTimeToText(const QDateTime& value, const FormatSettings& settings) {
  if (!value.isValid()) return {};
  QString text = formatDateTime(settings.shortDateFormat, value, settings);
  // Midnight shows only the date; any other time appends the long time after a space.
  if (value.time() != QTime(0, 0)) text += u' ' + formatDateTime(settings.longTimeFormat, value, settings);
  return text;
}

std::optional<double> textToFloat(const QString& text, const FormatSettings& settings) {
  QString plain = text.trimmed();
  if (plain.isEmpty()) return std::nullopt;
  // Group separators are removed only when the decimal separator occurs: with ',' as decimal and
  // '.' as group, "1.234,5" becomes "1234.5".
  if (plain.contains(settings.decimalSeparator)) {
    if (settings.thousandSeparator != settings.decimalSeparator) plain.remove(settings.thousandSeparator);
    plain.replace(settings.decimalSeparator, u'.');
  }
  // std::from_chars does not accept a leading '+', so it is dropped first.
  if (plain.startsWith(u'+')) plain.remove(0, 1);
  const std::string bytes = plain.toStdString();
  double value = 0;
  const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
  // The whole text must be consumed, so "12abc" gives no value.
  if (error != std::errc() || end != bytes.data() + bytes.size()) return std::nullopt;
  return value;
}

namespace {

// Positions of day, month and year in the short date format ("dd/mm/yyyy" -> 0, 1, 2).
struct DateOrder {
  // These defaults stand for a format that names none of the three.
  int day = 0, month = 1, year = 2;
};

DateOrder dateOrder(const QString& shortDateFormat) {
  DateOrder order;
  int position = 0;
  QChar last;
  for (QChar c : shortDateFormat.toLower()) {
    // A run of the same letter counts once, so "yyyy-mm-dd" gives year 0, month 1 and day 2.
    if ((c == u'd' || c == u'm' || c == u'y') && c != last) {
      if (c == u'd') order.day = position;
      if (c == u'm') order.month = position;
      if (c == u'y') order.year = position;
      ++position;
    }
    last = c;
  }
  return order;
}

}  // namespace

std::optional<QDateTime> textToDateTime(const QString& text, const FormatSettings& settings) {
  const QString plain = text.trimmed();
  if (plain.isEmpty()) return std::nullopt;
  // The local pattern is built on each call because the separator can change; the time part and
  // the ISO pattern never do.
  const QString separator = QRegularExpression::escape(QString(settings.dateSeparator));
  // An optional time follows spaces or a 'T', with hours and minutes and optional seconds. Missing
  // groups read as 0, so a bare date is midnight.
  static const QString timePart = QStringLiteral(R"((?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?)");
  const QRegularExpression local(QStringLiteral(R"(^(\d{1,4})%1(\d{1,2})%1(\d{1,4}))").arg(separator) +
                                 timePart + u'$');
  const QRegularExpressionMatch match = local.match(plain);
  if (match.hasMatch()) {
    const DateOrder order = dateOrder(settings.shortDateFormat);
    const int parts[3] = {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
    int year = parts[order.year];
    // A year of one or two digits is put in a century: below 50 in the 2000s, otherwise in the
    // 1900s, so 07 gives 2007 and 85 gives 1985.
    if (match.captured(order.year + 1).size() <= 2) year += year < 50 ? 2000 : 1900;
    const QDate date(year, parts[order.month], parts[order.day]);
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // Out-of-range parts such as month 13 or hour 25 give no value rather than a corrected date.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
  }
  // The ISO form is tried only when the local form does not match; a fractional second is accepted
  // but dropped.
  static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}))") + timePart +
                                      QStringLiteral(R"((?:\.\d+)?$)"));
  const QRegularExpressionMatch isoMatch = iso.match(plain);
  if (!isoMatch.hasMatch()) return std::nullopt;
  const QDate date(isoMatch.captured(1).toInt(), isoMatch.captured(2).toInt(), isoMatch.captured(3).toInt());
  const QTime time(isoMatch.captured(4).toInt(), isoMatch.captured(5).toInt(), isoMatch.captured(6).toInt());
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time);
}

// std::to_chars without a format writes the shortest text that reads back as the same double, so
// 0.1 + 0.2 gives "0.30000000000000004". The point is always '.', whatever the settings.
QString exactDecimal(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  return QString::fromLatin1(buffer, end - buffer);
}

}  // namespace zavik::db
