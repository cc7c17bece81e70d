/*
 * Turns criteria rows into the lines of a WHERE part, and splits a list screen's statement at its
 * marker lines. filterLines finds each row's field kind through the caller's lookup and maps the
 * operator and connector words to SQL. It converts the typed value by kind: text into a string
 * literal, dates through dateLiteral, and numbers only when isPlainNumber accepts them. Any row
 * that fails makes the whole result nullopt, while a bad date throws InvalidFilterDate.
 */
#include "forms/filter/filter_statement.h"

#include "forms/form_parts.h"
#include "platform/ui/display_format.h"

#include <QRegularExpression>

namespace zavik::forms {

namespace {

enum class ValueKind { Text, Date, Number };

// Only String counts as text and DateTime as a date; every other type is checked as a number.
ValueKind kindOf(db::DataType type) {
  switch (type) {
    case db::DataType::String:
      return ValueKind::Text;
    case db::DataType::DateTime:
      return ValueKind::Date;
    default:
      return ValueKind::Number;
  }
}

// The three LIKE operators share one SQL word; withWildcards adds the wildcards that tell them
// apart.
std::optional<QString> operatorWord(const QString& op) {
  static const QList<std::pair<QString, QString>> words{
      {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},
      {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
      {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},
      {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
      {QStringLiteral("IGUAL"), QStringLiteral("=")},
      {QStringLiteral("MAIOR"), QStringLiteral(">")},
      {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
      {QStringLiteral("MENOR"), QStringLiteral("<")},
      {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
      {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
      {QStringLiteral("NULO"), QStringLiteral("IS NULL")},
      {QStringLiteral("DENTRO"), QStringLiteral("IN")},
  };
  const QString key = op.trimmed();
  for (const auto& [name, word] : words)
    if (name == key) return word;
  return std::nullopt;
}

// The value as it enters the statement; nullopt when it is not acceptable for the field.
std::optional<QString> converted(const QString& text, ValueKind kind) {
  switch (kind) {
    case ValueKind::Text:
      return sqlStringLiteral(text);
    case ValueKind::Date:
      return dateLiteral(text);
    case ValueKind::Number:
      // The typed text enters the statement only after it passes the number pattern: "12.5" goes
      // in as is, while "12,5" makes the row invalid.
      if (!isPlainNumber(text)) return std::nullopt;
      return text;
  }
  return std::nullopt;
}

// The pattern of the LIKE operators around the typed text.
QString withWildcards(const QString& op, const QString& text) {
  if (op == QLatin1String("INICIADO")) return text + QLatin1Char('%');
  if (op == QLatin1String("FINALIZADO")) return QLatin1Char('%') + text;
  if (op == QLatin1String("CONTENDO")) return QLatin1Char('%') + text + QLatin1Char('%');
  return text;
}

// A list element typed as 'X' counts as X.
QString withoutQuotePair(const QString& element) {
  if (element.size() >= 2 && element.startsWith(QLatin1Char('\'')) && element.endsWith(QLatin1Char('\'')))
    return element.mid(1, element.size() - 2);
  return element;
}

// Splits at commas, so "1, 2,'3'" on a number field gives "(1,2,3)". One element that fails fails
// the whole list, such as the empty element after a trailing comma on a number field.
std::optional<QString> inList(const QString& text, ValueKind kind) {
  QStringList elements;
  for (const QString& element : text.trimmed().split(QLatin1Char(','))) {
    const auto value = converted(withoutQuotePair(element.trimmed()), kind);
    if (!value) return std::nullopt;
    elements << *value;
  }
  return QLatin1Char('(') + elements.join(QLatin1Char(',')) + QLatin1Char(')');
}

std::optional<QString> valueOf(const FilterCriterion& row, ValueKind kind) {
  const QString op = row.op.trimmed();
  if (op == QLatin1String("NULO")) return QString();
  if (op == QLatin1String("DENTRO")) return inList(row.value1, kind);
  // Wildcards are added before conversion, so on a number field CONTENDO with "5" becomes "%5%"
  // and fails the number check.
  const auto first = converted(withWildcards(op, row.value1.trimmed()), kind);
  // Only ENTRE uses VALOR2, giving "first AND second", for example "10 AND 20".
  if (!first || op != QLatin1String("ENTRE")) return first;
  const auto second = converted(row.value2.trimmed(), kind);
  if (!second) return std::nullopt;
  return *first + QStringLiteral(" AND ") + *second;
}

std::optional<QString> connectorWord(const QString& connector) {
  const QString key = connector.trimmed();
  if (key == QLatin1String("E")) return QStringLiteral("AND");
  if (key == QLatin1String("OU")) return QStringLiteral("OR");
  return std::nullopt;
}

QString quotedName(const QString& name) { return sqlQuotedName(name.trimmed()); }

// The last line containing the marker, -1 when none or only the first line has it.
qsizetype lastMarkerLine(const QStringList& lines, const char* marker) {
  for (qsizetype i = lines.size() - 1; i > 0; --i)
    if (isMarkerLine(lines.at(i), marker)) return i;
  return -1;
}

}  // namespace

QStringList filterOperators() {
  return {QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
          QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
          QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
          QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

QStringList filterConnectors() { return {QStringLiteral("E"), QStringLiteral("OU")}; }

SplitStatement splitAtMarkers(const QStringList& lines) {
  SplitStatement split{lines, {}};
  // ORDER BY is cut first, and WHERE is then looked for only above it, so a WHERE marker inside
  // the ordering is ignored. For example, [select, from t, WHERE marker, WHERE a = 1, ORDER BY
  // marker, order by b] gives body [select, from t] and ordering the last two lines.
  const qsizetype orderBy = lastMarkerLine(split.body, kOrderByMarker);
  if (orderBy >= 0) {
    split.ordering = split.body.mid(orderBy);
    split.body = split.body.first(orderBy);
  }
  const qsizetype where = lastMarkerLine(split.body, kWhereMarker);
  if (where >= 0) split.body = split.body.first(where);
  return split;
}


QString dateLiteral(const QString& text) {
  bool ok = false;
  const QDate date = ui::parseDate(text, &ok);
  if (!ok || date.isNull()) throw InvalidFilterDate();
  // The date is written back with two-digit day and month, so a day or month typed with one digit
  // is padded.
  return QStringLiteral("TO_DATE('") + date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("', 'DD-MM-YYYY')");
}

bool isPlainNumber(const QString& text) {
  // Accepts "-3", "3.", ".5" and "3.25"; rejects an empty string, "+3", "1e5" and "1,5".
  static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
  return number.match(text).hasMatch();
}

std::optional<QStringList> filterLines(const QList<FilterCriterion>& criteria, const FieldTypeLookup& typeOf) {
  QStringList lines;
  bool valid = true;  // every row is still converted: a later bad date must still be reported
  for (qsizetype i = 0; i < criteria.size(); ++i) {
    const FilterCriterion& row = criteria.at(i);
    const auto connector = i == 0 ? std::optional<QString>(QString()) : connectorWord(row.connector);
    const auto op = operatorWord(row.op);
    const auto type = typeOf(row.field.trimmed());
    const auto value = type ? valueOf(row, kindOf(*type)) : std::nullopt;
    if (!connector || !op || !value) {
      valid = false;
      continue;
    }
    // The marker and the WHERE keyword come only before the first row's condition; if the first
    // row fails, the result is nullopt anyway.
    if (i == 0) lines << QLatin1String(kWhereMarker) << QStringLiteral("WHERE ");
    // For example, rows (IDADE, MAIOR, 30) then (OU, NOME, IGUAL, ANA) give "  " + quoted IDADE +
    // " > 30" and "OR  " + quoted NOME + " = " + the literal of ANA.
    lines << *connector + QStringLiteral("  ") + quotedName(row.field) + QLatin1Char(' ') + *op + QLatin1Char(' ') + *value;
  }
  if (!valid) return std::nullopt;
  return lines;
}

}  // namespace zavik::forms
