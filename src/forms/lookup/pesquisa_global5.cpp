/*
 * Runs the generation 5 lookup on the shared dialog base. Open wraps the caller's statement as a
 * subquery, optionally ordered by one named field, and binds its fields to the grid. It shows the
 * search panel and column list only for the word-search style, then runs the dialog modally.
 */
#include "forms/lookup/pesquisa_global5.h"

#include "platform/db/query.h"

#include <QAction>
#include <QScopeGuard>

namespace zavik::forms {

namespace {

SearchPanelKind generation5Panel() {
  return {QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"),
          QStringLiteral("&Localizar"), operatorsIniciadoFirst(), true};
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : PesquisaDialogBase(owner, QStringLiteral("F_PesquisaGlobal5"), generation5Panel()) {
  setGeometry(209, 128, 540, 438);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
  Query->Close();
  const auto closeQuery = qScopeGuard([this] { Query->Close(); });
  QStringList lines = wrapped(SQL, QStringLiteral("SELECT * FROM ("), QStringLiteral(")"));
  // The trimmed name is quoted, so it must match the field's name exactly: " NOME " gives ORDER BY
  // "NOME", and sortedField_ remembers "NOME".
  if (!OrderField.trimmed().isEmpty()) lines << QStringLiteral("ORDER BY \"") + OrderField.trimmed() + u'"';
  Query->SQL().Assign(lines);
  sortedField_ = OrderField.trimmed();
  Query->Open();
  showFields();
  const bool wordSearch = Style == pgStyle::pgWordSearch;
  setSearchPanelShown(wordSearch);
  if (wordSearch) fillColumnList(DefaultField, DefaultOperator);
  setProperty("tag", wordSearch ? 1 : 0);
  // ResultField counts from 1: a ResultField of 1 reads field 0, and the guard closes the query
  // only after that value is read.
  if (exec() != QDialog::Accepted || !Query->Active() || Query->IsEmpty()) return {};
  return Query->Fields(ResultField - 1)->Value();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
  PesquisaDialogBase::showEvent(event);
  focusSearchOrGrid();
}

}  // namespace zavik::forms
