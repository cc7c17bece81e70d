#pragma once
// The WHERE part a filter adds to a list screen's statement, built from criteria rows.
//
// The statement of a list screen carries two marker lines: "/* Clausula WHERE */" where the
// filter starts and "/* Clausula ORDER BY */" where the ordering starts. A filter replaces
// everything from the WHERE marker to the ORDER BY marker and keeps the ordering.
//
// What the user typed never reaches the statement as typed: a text value becomes a quoted
// literal with its quotes doubled, a number must pass the number check and a date the
// date check. The field name must be one of the main query's fields.
#include "platform/db/data_type.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zavik::forms {

// One row of the criteria table: the columns CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2.
struct FilterCriterion {
  QString connector;  // "E" or "OU"; ignored on the first row
  QString field;
  QString op;  // "IGUAL", "ENTRE", "CONTENDO" ...
  QString value1;
  QString value2;
  bool operator==(const FilterCriterion&) const = default;
};

// The operators of the drop-down list, in its (sorted) order.
QStringList filterOperators();
// The connectors of the drop-down list.
QStringList filterConnectors();

// The statement split at the markers: `body` is everything before the WHERE marker (or the
// whole text before the ORDER BY marker when there is no WHERE marker); `ordering` is the
// ORDER BY marker line and everything after it. A marker on the very first line counts as
// absent.
struct SplitStatement {
  QStringList body;
  QStringList ordering;
};
SplitStatement splitAtMarkers(const QStringList& lines);

// A date value that is not dd/mm/yyyy: the filter is abandoned after the box.
class InvalidFilterDate : public std::exception {
 public:
  const char* what() const noexcept override { return "invalid date in a filter"; }
};

// How the kind of a field is found: nullopt when the main query has no such field.
using FieldTypeLookup = std::function<std::optional<db::DataType>(const QString& fieldName)>;

// The lines the criteria add to the body: "/* Clausula WHERE */", "WHERE " and one condition
// line per row. nullopt when a row is not valid (a value that is not a number for a
// numeric field, an unknown field, operator or connector); throws InvalidFilterDate for a
// value of a date field that is not a date. No rows: no lines.
std::optional<QStringList> filterLines(const QList<FilterCriterion>& criteria, const FieldTypeLookup& typeOf);

// Value conversions, exposed for the checks of each rule.
QString quotedText(const QString& text);
// dd/mm/yyyy (day and month of one or two digits) -> TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY');
// throws InvalidFilterDate.
QString dateLiteral(const QString& text);
// Digits with an optional leading minus sign and an optional decimal point.
bool isPlainNumber(const QString& text);

}  // namespace zavik::forms
