#pragma once
// The statements of the batch list (TF_SolicitacaoCompraLote), one string per line.
#include <QStringList>

namespace zavik::purchasing::sql {

// The two forms of the list's statement.
enum class Summary {
  // What the screen sends: the batch counters computed only for the batches that the
  // period and company pick, and batches only of companies the user may see.
  PickedBatches,
  // The statement as the list was first written: the counters of every batch computed
  // first, the batches picked afterwards, batches of every company. The same rows for a
  // user who sees every company; kept as the reference the screen's statement is checked
  // and measured against.
  EveryBatch,
};

QStringList mainTable(Summary summary);
QStringList empresa();
QStringList solicitacaoRelacionada();
QStringList propagaCabecalho();

// UPD_MainTable (ZAVIK_MAT.SOLICITACAO_LOTE).
QStringList loteInsert();
QStringList loteModify();
QStringList loteDelete();

}  // namespace zavik::purchasing::sql
