#pragma once
// Display formats of numbers and dates under the Brazilian conventions (thousands ".",
// decimal ",", dates dd/mm/yyyy).
//
// Number patterns follow the classic format-float rules:
//   - up to three sections separated by ";": positive;negative;zero. An empty or missing
//     negative section uses the positive one with a "-" in front; an empty or missing zero
//     section uses the positive one. A value that rounds to zero counts as zero (no "-").
//   - "0" is a digit that is always shown, "#" a digit shown only when significant; the
//     first "." places the decimal separator, which is left out when no decimal follows.
//   - a "," anywhere in the section groups the integer digits by thousands.
//   - any other character, and text in '...' or "...", is copied as it stands.
//   - rounding is half away from zero, on the value's decimal digits (15 significant).
//   - an empty pattern gives the general format (shortest text, decimal ",").
// Examples: "###,##0.00" 1234.5 -> "1.234,50"; "#,0.00;-#,0.00" -2 -> "-2,00";
// "Total:,0" 1234 -> "Total:1.234"; " ,0.00;- ,0.00" -1.5 -> "- 1,50".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace zavik::ui {

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandSeparator = u'.';

QString formatFloat(const QString& pattern, double value);

// The same for an exact decimal written as "-1234.565" (point, no grouping), as a
// numeric column arrives from the server; no binary rounding gets in the way.
QString formatDecimalText(const QString& pattern, const QString& decimalText);

// A field value: numbers by the pattern, dates and date-times by the date formats below,
// null as empty text, anything else as its text.
QString formatValue(const QString& pattern, const QVariant& value);

// dd/mm/yyyy; empty for a null date.
QString formatDate(const QDate& date);
// dd/mm/yyyy hh:nn:ss; empty for a null date-time.
QString formatDateTime(const QDateTime& dateTime);

// Date-time patterns: d dd m mm yy yyyy h hh n nn s ss zzz; "m" or "mm" right after an
// hour means minutes; '...' and "..." are literal. E.g. "dd/mm/yyyy hh:nn".
QString formatDateTime(const QString& pattern, const QDateTime& dateTime);

// Reads d/m/yyyy or d/m/yy (years 00-49 are 20xx, 50-99 19xx). Blank text (or a blank
// mask "  /  /    ") is a valid empty date: ok true, null date. Anything else that is
// not a date: ok false.
QDate parseDate(const QString& text, bool* ok);

// Reads a number typed with the decimal ","; "." groups are accepted only in their
// places (1.234,5). Blank text: ok true and a null QVariant. Returns a double.
QVariant parseNumber(const QString& text, bool* ok);

}  // namespace zavik::ui
