#pragma once
// TF_SolicitacaoCompraLoteDetalhe: the window of one batch of purchase requests. The batch
// list opens it on its own MainTable (the header edited here is the list's current record,
// so saving it runs the list's MainTableBeforePost and UPD_MainTable). Three zones: the
// batch header, the grid of the batch's requests with the buttons that add, change and
// delete one through the user purchase request form, and the legend of the row colours.
//
// "Fechar" stamps the batch (user and server time), prints its closing report to
// Relatorio.pdf in the user's private temporary folder and stores the file in the batch
// row; the stamp, the report and the stored file are one transaction, so a batch is never
// left closed without its report. "Reabrir" clears the stamp and the report, again in one
// transaction, while every request still awaits approval.
//
// Create with forms::createForm<TF_SolicitacaoCompraLoteDetalhe>(parent).
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "forms/detail_grid5.h"
#include "platform/ui/data_grid.h"
#include "session/database_routines.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zavik::db {
class Database;
class DataSource;
class Query;
}  // namespace zavik::db
namespace zavik::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class SpeedButton;
}  // namespace zavik::ui

namespace zavik::purchasing {

class FormularioSolicitacaoUsuario;
class RelatorioFechamento;
class SolicitacaoCompraLinhas;
class TF_Detalhe_Solicitacao_Compra_Usuario;

// Stores the closing report of a batch (`Q_RelatorioAprovacao`), or clears it when `pdf` is
// null, in whatever transaction is active.
void gravaRelatorioAprovacao(qint64 idLote, const QByteArray* pdf);

class TF_SolicitacaoCompraLoteDetalhe : public forms::TF_DetailGrid5 {
  Q_OBJECT

 public:
  explicit TF_SolicitacaoCompraLoteDetalhe(QWidget* parent = nullptr);
  ~TF_SolicitacaoCompraLoteDetalhe() override;

  // --- what the list hands over ----------------------------------------------------------
  // The mode of the next showing (view only, or insert and change).
  void setModoOperacao(session::tModoOperacao pModo) { _modoOperacao = pModo; }
  session::tModoOperacao modoOperacao() const { return _modoOperacao; }
  // The write-off setting of the list (1: the company writes requests off).
  void setUtilizaBaixa(int value) { v_utiliza_baixa = value; }
  int utilizaBaixa() const { return v_utiliza_baixa; }

  // --- operations ------------------------------------------------------------------------
  // "A" while the header has neither closing user nor closing date, "F" otherwise.
  QString SituacaoFechamento() const;
  // Captions and enabled states by the batch's situation and the header's state.
  void AtualizaControles();
  // The user's own private temporary folder, with its trailing separator: the closing
  // report written there cannot be read or replaced by another user of the machine.
  // Throws ui::UserError, naming the folder, when it cannot be made or written to.
  static QString DiretorioTemporario();
  // The block status of a material, as the posting rules of the lines see it.
  void Material_Bloqueado(double codigo_material, bool& vResultado);

  // --- handlers other code may run as the user would ---------------------------------------
  void btnAdicionarSolicitacaoClick();
  void btnModificaSolicitacaoClick();
  void btnExcluiSolicitacaoClick();
  void cxGridSolicitacaoDBTableView1CellDblClick() { btnModificaSolicitacaoClick(); }
  void btnPesqAlmoxarifadoClick();
  void btnPesquisaSolicitanteClick();
  void btnPesquisaOrdemServicoClick();
  void dbedtAlmoxarifadoExit();
  void dbedtSolicitanteExit();
  void dbedtOrdemSErvicoExit();
  void btnFecharReabrirClick();
  // Prints the closing report and stores it without changing the batch (no control
  // offers it).
  void Button1Click();
  void cxGridSolicitacaoDBTableView1CustomDrawCell(const ui::GridCell& cell, ui::CellStyle& style) const;

  // The lookup statements, as they would be sent now.
  QString sqlPesqAlmoxarifado() const;
  QString sqlPesquisaSolicitante() const;
  QString sqlPesquisaOrdemServico() const;

  // --- header ----------------------------------------------------------------------------
  db::DataSource* dsMainTable;
  QLabel* lblLote;
  ui::DBText* txtLote;
  QLabel* lblEmpresa;
  ui::DBText* txtEmpresa;
  QLabel* lblData;
  ui::DBDateEdit* edtData;
  QLabel* lblDescricao;
  ui::DBEdit* edtDescricao;
  ui::DBRadioGroup* rdgTipoSolicitacao;
  QLabel* lblAlmoxarifado;
  ui::DBEdit* dbedtAlmoxarifado;
  ui::SpeedButton* btnPesqAlmoxarifado;
  ui::DBText* lblDescAlmoxarifado;
  QLabel* lblSolicitante;
  ui::DBEdit* dbedtSolicitante;
  ui::SpeedButton* btnPesquisaSolicitante;
  ui::DBText* cxdblblNome_solicitante;
  QLabel* lblOrdemServico;
  ui::DBEdit* dbedtOrdemSErvico;
  ui::SpeedButton* btnPesquisaOrdemServico;
  ui::DBCheckBox* dbchkPrioridadeCompra;
  QLabel* lblUsoInterno;
  ui::DBMemo* dbmmUsoInterno;
  QGroupBox* grpSituacao;
  ui::DBText* txtSituacao;
  QLabel* lblUsuarioFechamento;
  ui::DBText* txtUsuarioFechamento;
  QLabel* lblDataFechamento;
  ui::DBText* txtDataFechamento;
  ui::SpeedButton* btnFecharReabrir;

  // --- requests --------------------------------------------------------------------------
  ui::DataGrid* cxGridSolicitacao;
  ui::DataGrid* cxGridSolicitacaoDBTableView1;  // the grid's one view: the grid itself
  ui::GridStyle Default;                        // "Windows Standard": the grid style's defaults
  db::DataSource* DS_SolicitacaoCompra;
  QPushButton* btnAdicionarSolicitacao;
  QPushButton* btnModificaSolicitacao;
  QPushButton* btnExcluiSolicitacao;
  // The lines of the batch: Q_SolicitacaoCompra, its update object and its rules.
  SolicitacaoCompraLinhas* Linhas;
  db::Query* Q_SolicitacaoCompra;

  // --- legend ----------------------------------------------------------------------------
  QLabel* lblAguardandoAprovacao;
  QLabel* lblAprovadas;
  QLabel* lblReprovadas;
  QLabel* lblEmCompra;
  QLabel* lblCompradas;
  QLabel* lblBaixadas;

  // The request form, made when the window is shown and released when it closes.
  QPointer<TF_Detalhe_Solicitacao_Compra_Usuario> F_Detalhe_Solicitacao_Compra_Usuario;

  // "N" while a request is being added, "A" while one is being changed.
  QString situacao;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose(bool& canClose) override;
  void retranslateUi() override;

 private:
  void buildHeader();
  void buildRequests();
  void buildLegend();
  void defineColumns();
  void codeBox(ui::DBEdit* box, ui::SpeedButton* lookup);
  void bindExits(bool attached);
  void runLookup(ui::DBEdit* box, const QString& fieldName, const QString& sql);
  QVariant empresa() const;

  void criaFormularioSolicitacao();
  void liberaFormularioSolicitacao();
  // Saves a header that is being inserted or changed and puts it back into change state.
  void gravaCabecalhoPendente();
  void reabreSolicitacoes();
  void reabreLote();
  void fechaLote();
  // The closing report of the batch printed to `pasta` (the temporary folder) and stored in
  // the batch row; runs inside the caller's transaction.
  void gravaRelatorio(qint64 idLote, const QString& pasta);
  // Runs `work` in a transaction of its own unless one is active; a failure rolls back.
  static void emTransacao(db::Database& database, const std::function<void()>& work);
  // Runs `change` on the header, saves it with the list's rules and runs `alsoStore`, all
  // in one transaction. A failure rolls everything back and puts the header back as it
  // was before `change`, in change state.
  void gravaNumaTransacao(const std::function<void()>& change, const std::function<void()>& alsoStore);

  session::tModoOperacao _modoOperacao = session::tModoOperacao::tmInsertUpdate;
  int v_utiliza_baixa = 0;
  std::unique_ptr<FormularioSolicitacaoUsuario> formulario_;
  // The closing report, made at the first closing and kept with the window (its layout and
  // the company logo are read once, as the report's own logo tag says).
  std::unique_ptr<RelatorioFechamento> relatorio_;
  bool visualizacao_ = false;  // the last showing was in view mode
  // The company keeps the unified chart of accounts: the account column reads "Conta
  // Contábil" rather than "Empenho", in whatever language the screen is in.
  bool contaContabil_ = false;
};

}  // namespace zavik::purchasing
