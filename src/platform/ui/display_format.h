#pragma once
// Display formats of numbers and dates for the controls, the grid and the reports. Output
// goes through the dataset layer's formatting (db/format_settings.h: patterns, rounding,
// separators of the process format settings, Brazilian by default); typed input is read
// here under the Brazilian conventions (thousands ".", decimal ",", dates dd/mm/yyyy).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zavik::ui {

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandSeparator = u'.';

// Number patterns ("###,##0.00", "#,0.00;-#,0.00", "Total:,0"): db::formatFloat.
QString formatFloat(const QString& pattern, double value);

// The same for an exact decimal written as "-1234.565" (point, no grouping), as a
// numeric column arrives from the server: db::formatDecimalText.
QString formatDecimalText(const QString& pattern, const QString& decimalText);

// A field value: numbers by the pattern, dates and date-times by the date formats below,
// null as empty text, anything else as its text.
QString formatValue(const QString& pattern, const QVariant& value);

// The short date format (dd/mm/yyyy); empty for a null date.
QString formatDate(const QDate& date);
// Short date and long time (dd/mm/yyyy hh:nn:ss), midnight included; empty for a null
// date-time.
QString formatDateTime(const QDateTime& dateTime);

// Date-time patterns (db::formatDateTime): d dd m mm yy yyyy h hh n nn s ss zzz; "m" or
// "mm" right after an hour means minutes; '...' and "..." are literal. E.g.
// "dd/mm/yyyy hh:nn".
QString formatDateTime(const QString& pattern, const QDateTime& dateTime);

// Reads d/m/yyyy or d/m/yy (years 00-49 are 20xx, 50-99 19xx). Blank text (or a blank
// mask "  /  /    ") is a valid empty date: ok true, null date. Anything else that is
// not a date: ok false.
QDate parseDate(const QString& text, bool* ok);

// Reads a number typed with the decimal ","; "." groups are accepted only in their
// places (1.234,5). Blank text: ok true and a null QVariant. Returns a double.
QVariant parseNumber(const QString& text, bool* ok);

}  // namespace zavik::ui
