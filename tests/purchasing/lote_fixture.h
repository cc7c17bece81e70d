#pragma once
// The batch list on this program's copy of the demo database, as the host hands it over
// (the forms fixture: "Data_Base" attached to a connection of a demo user, the scripted
// message service, the error presenter replaced by a recorder), with the rows of the cases
// written and removed by the deployment (the cluster's superuser).
#include "forms/forms_fixture.h"

#include "purchasing/solicitacao_compra_lote.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zavik::purchasing::testing {

class LoteListTest : public forms::testing::FormsTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // Creates the list and shows it (modeless), active: its show handler has run.
  TF_SolicitacaoCompraLote& showList();

  // The rows of the list in their order, each "lote N" (a batch) or "sc N" (a loose
  // request, by its number).
  static QStringList rowKeys(TF_SolicitacaoCompraLote& list);
  // Makes the row of that key the current one; false when the list has no such row.
  static bool goToRow(TF_SolicitacaoCompraLote& list, const QString& key);
  // The grid row showing that key; -1 when none.
  static int gridRow(TF_SolicitacaoCompraLote& list, const QString& key);
  // A field of the list's current row.
  static QVariant value(TF_SolicitacaoCompraLote& list, const char* field);

  // The first column of the first row on the attached connection (the host's session).
  QString hostValue(const QString& sql);

  // Sets the write-off setting of the configuration; TearDown puts back 1.
  static void setUtilizaBaixa(int value);
  // Removes what the cases wrote: requests of year 2099, batches from 9900, companies 0
  // and 6.
  static void removeCaseRows();

  std::unique_ptr<TF_SolicitacaoCompraLote> list_;
};

// SQL that writes one request (loose when `lote` is 0) of company `empresa`, numbered
// `numero` in the cases' year 2099, dated `data` (an SQL expression), in the situation the
// remaining arguments give ("I": no approval state yet).
QString insertRequest(int numero, int lote, int empresa, const QString& data, const QString& origem,
                      const QString& aprovado, const QString& numeroProcesso = QStringLiteral("null"),
                      int ordemCompra = 0, bool baixada = false);
// SQL that writes one batch of company `empresa` dated `data`.
QString insertBatch(int lote, int empresa, const QString& data, const QString& descricao);

}  // namespace zavik::purchasing::testing
