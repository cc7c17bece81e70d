#pragma once
// Number and date formatting as the users' desktop platform does it: the display formats
// the screens give fields ("###,##0.00", "#,0.00;-#,0.00", "Total:,0") and the default
// texts of values, under a settable number format (Brazilian by default). The number
// patterns are implemented in number_format.cpp.
#include <QChar>
#include <QDateTime>
#include <QString>

#include <optional>

namespace zavik::db {

struct FormatSettings {
  QChar decimalSeparator = u',';
  QChar thousandSeparator = u'.';
  QChar dateSeparator = u'/';
  QChar timeSeparator = u':';
  QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
  QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The settings every conversion of this layer uses (one set for the process, set once at
// start-up; the layer runs on one thread).
FormatSettings& formatSettings();

// Number display patterns (the rules of the users' platform), with the settings' separators:
//   - up to three sections separated by ";": positive;negative;zero. An empty or missing
//     negative section uses the positive one with a "-" at its very start; an empty or
//     missing zero section uses the positive one. A value that rounds to zero under the
//     section's decimals counts as zero: it takes the zero section and never shows "-".
//   - "0" is a digit that is always shown, "#" a digit shown only when significant; the
//     first "." places the decimal separator, which is left out when no decimal follows.
//   - a "," anywhere in the section groups the integer digits by thousands.
//   - any other character, and text in '...' or "...", is copied as it stands.
//   - rounding is half away from zero, on the value's 15 significant decimal digits (so
//     2.675 -> "2,68", 1.005 -> "1,01"), not on its binary expansion.
// Examples: "###,##0.00" 1234.5 -> "1.234,50"; "#,0.00;-#,0.00" -2 -> "-2,00";
// "Total:,0" 1234 -> "Total:1.234", -5 -> "-Total:5"; " ,0.00;- ,0.00" -1.5 -> "- 1,50".
// An empty pattern gives floatToText; NaN and infinities give "NAN", "INF", "-INF".
QString formatFloat(const QString& format, double value,
                    const FormatSettings& settings = formatSettings());

// The same for an exact decimal written as "-1234.565" (point, no grouping, optional
// exponent), as a numeric column arrives from the server: rounding works on its own digits.
// An empty pattern gives all its digits with the decimal separator; text that is not a
// number comes back unchanged.
QString formatDecimalText(const QString& format, const QString& decimalText,
                          const FormatSettings& settings = formatSettings());

// Delphi-style date pattern: d dd yy yyyy m mm (months, or minutes after an hour) h hh
// n nn s ss z zzz, '/' and ':' as the settings' separators, quoted literals.
QString formatDateTime(const QString& format, const QDateTime& value,
                       const FormatSettings& settings = formatSettings());

// Default texts: 15 significant digits, no exponent below 1e15; date, and the time when it
// is not midnight.
QString floatToText(double value, const FormatSettings& settings = formatSettings());
QString dateTimeToText(const QDateTime& value, const FormatSettings& settings = formatSettings());

// Reading typed text back. Numbers take the settings' decimal separator (a '.' is accepted
// when the text has no decimal separator of the settings); dates the short date format,
// optionally followed by a time, or ISO 8601. nullopt when the text is not a value.
std::optional<double> textToFloat(const QString& text,
                                  const FormatSettings& settings = formatSettings());
std::optional<QDateTime> textToDateTime(const QString& text,
                                        const FormatSettings& settings = formatSettings());

// Shortest text that reads back as the same double, with '.' (for the server).
QString exactDecimal(double value);

}  // namespace zavik::db
