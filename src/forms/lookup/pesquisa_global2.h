#pragma once
// The lookup dialog of generation 2 (F_PesquisaGlobal2): as generation 5 without the
// initial ordering, the single-row confirmation and the ROWID handling; its operator list
// starts with "Contendo" and its search button ("&Pesquisar") is always enabled.
#include "forms/lookup/pesquisa_base.h"

namespace zavik::forms {

class TF_PesquisaGlobal2 : public PesquisaDialogBase {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

  // The value of field `ResultField` (from 1) of the chosen row; null when cancelled.
  QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace zavik::forms
