#pragma once
// TF_SolicitacaoCompraLote: the batch purchase request list, the screen the host opens.
// For one company (or every company the user may see) and one period it lists the
// batches of purchase requests, each with the counters of its requests by situation, and
// the purchase requests that belong to no batch (entered through the standard or the
// console screens), coloured by their situation.
//
// From the list the user creates, changes and deletes batches (the batch window edits the
// list's own current record, so saving a batch runs MainTableBeforePost and UPD_MainTable
// here) and opens or deletes a loose request in the purchase request form, through
// Q_SolicitacaoCompraPadrao.
//
// Create with forms::createForm<TF_SolicitacaoCompraLote>(parent).
#include "forms/entry_grid5.h"
#include "platform/ui/data_grid.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QLabel;

namespace zavik::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zavik::db
namespace zavik::ui {
class DBLookupComboBox;
class DateEdit;
}  // namespace zavik::ui

namespace zavik::purchasing {

class TF_SolicitacaoCompraLoteDetalhe;

// The font colour of a row of the list by the situation of its request or batch. `aprovado`
// is "P", "S", "N" or "I" (incomplete); a written-off row counts as such only when the
// company works with written-off requests (`utilizaBaixa` 1).
struct SituacaoLinha {
  QString aprovado;
  double numeroProcesso = 0;  // 0 when empty
  double ordemCompra = 0;     // 0 when empty
  bool baixada = false;       // the write-off date is set
};
// Whether a row without approval state ("I") has a colour of its own: black in the list;
// the batch window paints it as it paints any row no other rule takes.
enum class Incompleta { Preta, SemCorPropria };
QColor corDaSituacao(const SituacaoLinha& linha, int utilizaBaixa, Incompleta incompleta = Incompleta::Preta);
// A grid row of requests painted in its situation's colour; the selected row keeps the
// grid's selection colours.
void pintaSituacao(const ui::GridCell& cell, ui::CellStyle& style, int utilizaBaixa, Incompleta incompleta);

// The write-off setting as the list's statement takes it. A missing or non-numeric value
// is refused with a message that names the setting.
int utilizaBaixaComoInteiro(const QVariant& valor);

class TF_SolicitacaoCompraLote : public forms::TF_EntryGrid5 {
  Q_OBJECT

 public:
  explicit TF_SolicitacaoCompraLote(QWidget* parent = nullptr);
  ~TF_SolicitacaoCompraLote() override;

  // --- parameters ------------------------------------------------------------------------
  QWidget* PnlParametros;
  QLabel* lblEmpresa;
  ui::DBLookupComboBox* DBComboBoxEmpresa;
  QLabel* lblDataInicial;
  ui::DateEdit* edtDataInicial;
  QLabel* lblDataFinal;
  ui::DateEdit* edtDataFinal;
  QCheckBox* chkAguardaAprovacao;
  QCheckBox* chkAprovadas;
  QCheckBox* chkNaoAprovadas;
  QCheckBox* chkEmCompras;
  QCheckBox* chkCompradas;
  QCheckBox* chkIncompletas;

  // --- the grid: one banded view, which is the grid itself --------------------------------
  ui::DataGrid* cxGridPrincipal;
  ui::DataGrid* cxGridPrincipalDBBandedTableView1;
  ui::GridStyle Default2;  // "Windows Standard": the grid style's defaults

  // --- data ------------------------------------------------------------------------------
  db::Query* Q_Empresa;
  db::DataSource* DS_Empresa;
  db::Query* Q_SolicitacaoRelacionada;
  db::Query* Q_SolicitacaoCompraPadrao;
  db::UpdateSql* UPD_SolicitacaoCompraPadrao;

  // The batch window, created with the list and released with it.
  TF_SolicitacaoCompraLoteDetalhe* F_SolicitacaoCompraLoteDetalhe = nullptr;

  // The write-off setting as read when the form was shown.
  QVariant utilizaBaixa() const { return utiliza_baixa; }

  // --- statements ------------------------------------------------------------------------
  // The list: loose requests and batches with their counters, the batch counters computed
  // only for the batches the period and company pick (sql::Summary::PickedBatches).
  static QStringList sqlMainTable();
  // The statement the list was first written with (sql::Summary::EveryBatch): the
  // reference the other is checked and measured against.
  static QStringList sqlMainTableResumoCompleto();
  static QStringList sqlEmpresa();
  static QStringList sqlSolicitacaoRelacionada();
  // Declares the list's parameters with their types, every one null.
  static void declaraParametros(db::Query& query);

  // Handlers that other code may run as the user would.
  void B_LocalizaClick() override;
  void DBComboBoxEmpresaCloseUp();
  void edtDataInicialExit();
  void edtDataFinalExit();
  void cxGridPrincipalDBBandedTableView1CustomDrawCell(const ui::GridCell& cell, ui::CellStyle& style) const;
  void cxGridPrincipalDBBandedTableView1CellDblClick();
  void DBGrid1TitleClick(int column);
  void BClick();

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormDestroy() override;
  void B_NovoClick() override;
  void B_AlteraClick() override;
  void B_ExcluiClick() override;
  void MainTableAfterOpen() override;
  void MainTableAfterInsert();
  void MainTableBeforePost();
  void retranslateUi() override;

 private:
  void buildParameters();
  void buildData();
  void buildGrid();
  void defineColumns();
  QCheckBox* situationBox(const char* name, const QColor& colour, bool checked);
  void dateExit(ui::DateEdit* edit);
  bool isBatchRow() const;
  // Loads the loose request of the current row into Q_SolicitacaoCompraPadrao unless it
  // already holds it.
  void carregaSolicitacaoPadrao(bool whenChanged);
  // Hands the batch window what the list knows and opens it on MainTable.
  void abreLote(bool novo);
  void alteraSolicitacaoPadrao();
  void excluiSolicitacaoPadrao();
  void propagaCabecalhoDoLote();

  QVariant utiliza_baixa;
  QVariant solicitacaoPadraoCarregada_;  // ID_SOLICITACAO_COMPRA loaded, null for none
  bool mostraBaixadas_ = false;
};

}  // namespace zavik::purchasing
