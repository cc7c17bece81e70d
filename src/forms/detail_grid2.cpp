/*
 * Implements the generation-2 detail form's own steps on top of DetailGridBase: button and menu
 * captions under the TF_DetailGrid2 translation context, a delete that needs a Yes to its question
 * before handing the record to deleteRecord, and Novo, Grava and ExecutaOnExit forwarding to the
 * base's insert, save and exit validation.
 */
#include "forms/detail_grid2.h"

#include <QCoreApplication>

namespace zavik::forms {

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : DetailGridBase(Generation::Two, parent) { retranslateUi(); }

void TF_DetailGrid2::retranslateUi() {
  setButtonTexts(QCoreApplication::translate("TF_DetailGrid2", "&Novo"),
                 QCoreApplication::translate("TF_DetailGrid2", "&Grava"),
                 QCoreApplication::translate("TF_DetailGrid2", "&Sair"),
                 QCoreApplication::translate("TF_DetailGrid2", "&Adiciona"),
                 QCoreApplication::translate("TF_DetailGrid2", "&Modifica"),
                 QCoreApplication::translate("TF_DetailGrid2", "&Exclui"));
}

void TF_DetailGrid2::ExcluiRegistro(db::Query* table) {
  if (!ui::messages().confirm(QCoreApplication::translate("TF_DetailGrid2", "Deseja excluir registro?"))) return;
  deleteRecord(table);
}

void TF_DetailGrid2::Novo() { insertRecord(); }

void TF_DetailGrid2::Grava() {
  // The focused edit box's exit runs before the post, so a value still being typed reaches its
  // field and is validated before saveRecord posts it.
  ExecutaOnExit();
  saveRecord();
}

void TF_DetailGrid2::ExecutaOnExit() { runFocusedExit(true); }

}  // namespace zavik::forms
