/*
 * Holds the helpers behind a filter's in-memory criteria table. They supply the statement that
 * gives the table its five padded text columns and no rows, and a setup that makes such a query
 * editable without writing anywhere. They also copy rows from one criteria query to another and
 * read the rows out as FilterCriterion values.
 */
#include "forms/filter/criteria_memory.h"

#include "session/own_query.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

namespace zavik::forms {

QStringList criteriaStatement() {
  // Each rpad of a space gives a column of that width. The false condition leaves the result
  // empty, so rows exist only once they are appended.
  return {QStringLiteral("select  rpad(' ',2) conector,"), QStringLiteral("rpad(' ',30) campo,"),
          QStringLiteral("rpad(' ',15) operador,"), QStringLiteral("rpad(' ',40) valor1,"),
          QStringLiteral("rpad(' ',40) valor2"), QStringLiteral("from dual"), QStringLiteral("where 1 = 0")};
}

void setUpCriteriaQuery(db::Query& query, db::UpdateSql& updateObject) {
  updateObject.ModifySQL().Assign({QStringLiteral("/* inserido para permitir alterar */")});
  updateObject.InsertSQL().Assign({QStringLiteral("/* inserido para permitir inserir */")});
  updateObject.DeleteSQL().Assign({QStringLiteral("/* inserido para permitir excluir */")});
  query.SetDatabaseName(session::kDatabaseAlias);
  query.SQL().Assign(criteriaStatement());
  query.SetCachedUpdates(true);
  query.SetUpdateObject(&updateObject);
}

void copyCriteria(db::Query& source, db::Query& target) {
  target.Close();
  target.Open();
  source.First();
  while (!source.Eof()) {
    target.Append();
    // Columns are matched by position, up to the smaller of the two field counts.
    for (int column = 0; column < source.FieldCount() && column < target.FieldCount(); ++column)
      target.Fields(column)->SetValue(source.Fields(column)->Value());
    target.Post();
    source.Next();
  }
}

QList<FilterCriterion> criteriaRows(db::Query& query) {
  QList<FilterCriterion> rows;
  query.First();
  while (!query.Eof()) {
    auto text = [&query](const char* name) { return query.FieldByName(QLatin1String(name))->AsString(); };
    rows << FilterCriterion{text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"), text("VALOR2")};
    query.Next();
  }
  return rows;
}

}  // namespace zavik::forms
