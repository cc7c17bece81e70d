/*
 * Runs the generation 2 lookup on the shared dialog base. Open wraps the caller's statement as a
 * subquery, binds its fields to the grid, shows the search panel only for the word-search style
 * and runs the dialog modally. showEvent puts the focus on the search text when that panel is up.
 */
#include "forms/lookup/pesquisa_global2.h"

#include "platform/db/query.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace zavik::forms {

namespace {

SearchPanelKind generation2Panel() {
  return {QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString(), QStringLiteral("&Pesquisar"),
          operatorsContendoFirst(), false};
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : PesquisaDialogBase(owner, QStringLiteral("F_PesquisaGlobal2"), generation2Panel()) {
  resize(705, 440);
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
  Query->Close();
  // Closes the query on every way out, after the returned value has been read; no ordering carries
  // over from an earlier Open.
  const auto closeQuery = qScopeGuard([this] { Query->Close(); });
  Query->SQL().Assign(wrapped(SQL, QStringLiteral("SELECT * FROM ("), QStringLiteral(")")));
  sortedField_.clear();
  Query->Open();
  showFields();
  const bool wordSearch = Style == pgStyle::pgWordSearch;
  setSearchPanelShown(wordSearch);
  if (wordSearch) fillColumnList(DefaultField, DefaultOperator);
  if (exec() != QDialog::Accepted || !Query->Active() || Query->IsEmpty()) return {};
  return Query->Fields(ResultField - 1)->Value();
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event) {
  PesquisaDialogBase::showEvent(event);
  if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus(Qt::OtherFocusReason);
}

}  // namespace zavik::forms
