#pragma once
// TF_DetailGrid2: the detail form of generation 2, the base of the user purchase request
// form. Saving and deleting run inside a transaction (see DetailGridBase). In this
// generation Novo and Grava are overridable and every internal call goes through the
// override; Grava itself runs the exit validation of the focused edit box; the delete and
// closing questions are fixed Portuguese texts; a view (ConsultaRegistro) enables the
// saving controls afterwards whatever they were.
#include "forms/detail_grid.h"

namespace zavik::forms {

class TF_DetailGrid2 : public DetailGridBase {
  Q_OBJECT

 public:
  explicit TF_DetailGrid2(QWidget* parent = nullptr);

  // Asks "Deseja excluir registro?" and, on Yes, deletes the current record without
  // showing the form.
  void ExcluiRegistro(db::Query* table);

  virtual void Novo();   // MainTable into insert state
  virtual void Grava();  // exit validation of the focused edit box, then the save
  // Runs the exit of the focused control when it is a data-aware edit box; otherwise
  // does nothing.
  void ExecutaOnExit();

 protected:
  void retranslateUi() override;

 private:
  void callNovo() final { Novo(); }
  void callGrava() final { Grava(); }
  void callExecutaOnExit() final { ExecutaOnExit(); }
};

}  // namespace zavik::forms
