#pragma once
// The criteria rows of a filter, kept in memory: a query whose statement always yields no
// row but five text columns (CONECTOR 2, CAMPO 30, OPERADOR 15, VALOR1 40, VALOR2 40), made
// editable by an update object whose statements are comments and send nothing. The list
// screen keeps one between filter runs; the filter dialog has its own and the two are
// copied into each other.
#include "forms/filter/filter_statement.h"

#include <QList>
#include <QStringList>

namespace zavik::db {
class Query;
class UpdateSql;
}  // namespace zavik::db

namespace zavik::forms {

QStringList criteriaStatement();

// Points the query at "Data_Base" with the criteria statement, cached updates on and
// `updateObject` (given the three comment-only statements) as its update object.
void setUpCriteriaQuery(db::Query& query, db::UpdateSql& updateObject);

// Closes and reopens `target` (so it starts empty), then appends and posts one row per
// row of `source`, field by field in column order.
void copyCriteria(db::Query& source, db::Query& target);

// The rows of an open criteria query, in order (the query ends on its last row).
QList<FilterCriterion> criteriaRows(db::Query& query);

}  // namespace zavik::forms
