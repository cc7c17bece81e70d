/*
 * Implements the generation-5 detail form: translated captions, a delete whose question can be
 * skipped by passing the answer in, Novo and Grava forwarding to the base's insert and save, and
 * ordering a plain grid's query by a clicked column title. The exit validation runs for any
 * focused control, not only an edit box.
 */
#include "forms/detail_grid5.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/cursor_guard.h"
#include "platform/ui/data_grid.h"

#include <QCoreApplication>

namespace zavik::forms {

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : DetailGridBase(Generation::Five, parent) { retranslateUi(); }

void TF_DetailGrid5::retranslateUi() {
  setButtonTexts(QCoreApplication::translate("TF_DetailGrid5", "&Novo"),
                 QCoreApplication::translate("TF_DetailGrid5", "&Grava"),
                 QCoreApplication::translate("TF_DetailGrid5", "&Sair"),
                 QCoreApplication::translate("TF_DetailGrid5", "&Adiciona"),
                 QCoreApplication::translate("TF_DetailGrid5", "&Modifica"),
                 QCoreApplication::translate("TF_DetailGrid5", "&Exclui"));
}

void TF_DetailGrid5::ExcluiRegistro(db::Query* table, bool Pergunta, ui::MessageButton Retorno) {
  if (Pergunta)
    Retorno = ui::messages().ask(QCoreApplication::translate("TF_DetailGrid5", "Deseja excluir registro?"),
                                 ui::MessageButton::Yes | ui::MessageButton::No);
  // Without the question, the caller's Retorno decides alone: passing MessageButton::Yes deletes
  // at once, any other value returns without deleting.
  if (Retorno != ui::MessageButton::Yes) return;
  deleteRecord(table);
}

void TF_DetailGrid5::Novo() { insertRecord(); }

void TF_DetailGrid5::Grava() { saveRecord(); }

void TF_DetailGrid5::ExecutaOnExit() { runFocusedExit(false); }

void TF_DetailGrid5::CliqueTitulo(ui::DataGrid& grid, int column) {
  db::Query* query = grid.dataSource() ? grid.dataSource()->DataSet() : nullptr;
  // A grid with no data source or data set, or a column outside 0 to columnCount-1, leaves the
  // order as it is.
  if (!query || column < 0 || column >= grid.columnCount()) return;
  ui::CursorGuard wait(ui::CursorKind::DatabaseWait);
  reopenOnSameRecord(*query, [&] {
    // This passes WhenNoOrderByLine to orderStatement, where TF_EntryGrid5::CliqueTitulo passes
    // WhenStatementHasNone.
    orderStatement(query->SQL(), orderByClause(grid.column(column).fieldName), WhereMarkerRule::WhenNoOrderByLine);
    query->Open();
  });
  // The indicator is always set ascending, so a second click on the same title does not turn the
  // order.
  grid.setSortIndicator(column, Qt::AscendingOrder);
}

}  // namespace zavik::forms
