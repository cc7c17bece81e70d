#pragma once
// The lookup dialog of generation 5 (F_PesquisaGlobal5), used by every lookup of the
// purchase request screens:
//
//   const QVariant code = F_PesquisaGlobal5->Open(
//       "SELECT CODIGO \"Código\", NOME \"Descrição\" FROM ...", 1, 2, 3, pgStyle::pgWordSearch, "");
//   if (!code.isNull()) ...
//
// A search that finds exactly one row confirms it at once. A field named ROWID (a key the
// statement exposes under that name) is neither shown nor offered for searching, yet
// ResultField positions count it.
#include "forms/lookup/pesquisa_base.h"

namespace zavik::forms {

class TF_PesquisaGlobal5 : public PesquisaDialogBase {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

  // The value of field `ResultField` (from 1) of the chosen row; null when cancelled.
  QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                const QString& OrderField);

 protected:
  void showEvent(QShowEvent* event) override;
  bool hidesRowId() const override { return true; }
  void afterSearch() override { confirmSingleRow(); }
};

}  // namespace zavik::forms
