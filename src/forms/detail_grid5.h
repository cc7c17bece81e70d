#pragma once
// TF_DetailGrid5: the detail form of generation 5, the base of the batch detail window.
// Saving and deleting run inside a transaction (see DetailGridBase). In this generation
// Novo and Grava are plain methods, the exit validation of the focused edit box runs in
// B_NovoClick, B_GravaClick and the closing question (not inside Grava), and the delete
// question and closing question are translated.
#include "forms/detail_grid.h"

namespace zavik::forms {

class TF_DetailGrid5 : public DetailGridBase {
  Q_OBJECT

 public:
  explicit TF_DetailGrid5(QWidget* parent = nullptr);

  // Deletes the current record without showing the form. When `Pergunta` is set the user
  // is asked first and his answer replaces `Retorno`; only Yes deletes.
  void ExcluiRegistro(db::Query* table, bool Pergunta, ui::MessageButton Retorno);

  void Novo();   // MainTable into insert state
  void Grava();  // the save, without the exit validation
  // Runs the focused control's exit now: its value reaches the field and its validation
  // runs exactly once. A refusal goes on to the caller.
  void ExecutaOnExit();

  // Orders the query of a plain grid by the field of the clicked column (ascending).
  void CliqueTitulo(ui::DataGrid& grid, int column);

 protected:
  void retranslateUi() override;

 private:
  void callNovo() final { TF_DetailGrid5::Novo(); }
  void callGrava() final { TF_DetailGrid5::Grava(); }
  void callExecutaOnExit() final { TF_DetailGrid5::ExecutaOnExit(); }
};

}  // namespace zavik::forms
