/*
 * GoogleTest picks up these PrintTo overloads when it prints Qt values in failure messages:
 * strings quoted, lists in braces, dates as ISO text, variants as type(text).
 */
#pragma once
// Readable test failure output for Qt values.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '{';
  // Only the first item has i equal to zero, so every later item is preceded by a comma.
  for (qsizetype i = 0; i < texts.size(); ++i) *out << (i ? ", \"" : "\"") << texts[i].toStdString() << '"';
  *out << '}';
}
inline void PrintTo(const QDate& date, std::ostream* out) { *out << date.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QVariant& value, std::ostream* out) {
  *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}
