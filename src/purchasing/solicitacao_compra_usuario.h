#pragma once
// TF_Detalhe_Solicitacao_Compra_Usuario: the editor of one purchase request (material,
// quantity, delivery, warehouse, requester, cost classification, remarks), with the stock
// panel of its material and its attachments. It edits the current record of the query
// the caller hands over (generation-2 detail form): the batch list passes an individual
// request (vOrigem "P"), the batch window a line of a batch (vOrigem "L").
//
// Every code box is checked when the user leaves it (the check of the focused box also
// runs before a save); a failed check shows its message, puts the focus back and ends the
// action silently. The show rules open or lock parts of the form by request type,
// origin, purchasing process, approval state and the configuration read on every show.
//
// Create with forms::createForm<TF_Detalhe_Solicitacao_Compra_Usuario>(parent).
#include "forms/detail_grid2.h"
#include "session/database_routines.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace zavik::db {
class DataSource;
class Field;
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

class AnexosPage;
class EstoquePanel;

// A method of an object that reports whether a material is blocked (the batch window's
// Material_Bloqueado has this shape).
using TEventoMaterialBloqueado = std::function<void(double codigo_material, bool& pStatus)>;

// The colours the form paints its boxes with, by what they mean.
struct Cores {
  static QColor clWindow() { return Qt::white; }
  static QColor clMenu() { return QColor(240, 240, 240); }
  static QColor clBtnFace() { return QColor(212, 208, 200); }
  static QColor clSilver() { return QColor(192, 192, 192); }
};

class TF_Detalhe_Solicitacao_Compra_Usuario : public forms::TF_DetailGrid2 {
  Q_OBJECT

 public:
  explicit TF_Detalhe_Solicitacao_Compra_Usuario(QWidget* parent = nullptr);
  ~TF_Detalhe_Solicitacao_Compra_Usuario() override;

  // --- state -------------------------------------------------------------------------
  session::tModoOperacao _modoOperacao = session::tModoOperacao::tmInsertUpdate;
  QString vOrigem = QStringLiteral("P");
  int plano_contas_unificado = 0;
  int Utiliza_Baixa_Solicit_Compra = 0;

  // Stores the mode for the next show.
  void setModoOperacao(session::tModoOperacao pModo) { _modoOperacao = pModo; }

  // Opens a new request on `MTable`, prefilled with a material, quantity, cost object and
  // requester, and shows the form modally.
  void CriaSolicitacao(db::Query*& MTable, double CodigoMaterial, double Quantidade, double CodigoObjetoCusto,
                       double CodigoSolicitante);

  // Applies what the accounting account demands of the cost object (fills and locks it,
  // opens it, or clears and locks it). Loads Q_ContaContabil for the batch line checks.
  void verifica_conta_contabil(double codigo_empenho);

  // --- the exit checks of the code boxes (run by leaving the box, or by the form) -----
  void DBEdit1Exit();    // company
  void DBEdit13Exit();   // warehouse
  void DBEdit2Exit();    // material
  void DBEdit11Exit();   // requester
  void DBEdit14Exit();   // commitment / accounting account
  void DBEdit12Exit();   // cost object
  void edtOrdemServicoExit();
  void AdrockDBRadioGroup1Click();  // request type changed

  // --- lookups -------------------------------------------------------------------------
  void b_EmpresaClick();
  void B_AlmoxarifadoClick();
  void SpeedButton6Click();  // material
  void b_usuarioClick();
  void SpeedButton5Click();  // commitment
  void SpeedButton4Click();  // cost object
  void btnOrdemServicoClick();

  // The lookup statements, as they would be sent now.
  QString sqlLookupEmpresa() const;
  QString sqlLookupAlmoxarifado() const;
  QString sqlLookupMaterial() const;
  QString sqlLookupFuncionario() const;
  QString sqlLookupEmpenho() const;
  QString sqlLookupObjetoCusto();
  QString sqlLookupOrdemServico() const;

  // Refreshes the stock panel for a material (0 or less: zeros).
  void AtualizaEstoque(double codigoMaterial);
  // The pending requests button: opens TF_SolicitacoesPendentes for the record.
  void B_SolicitacoesPendentesClick();

  // The statement blocks of the form.
  static QStringList sqlVerificaContaContabil();
  static QString filtroVerificaContaContabil() { return QStringLiteral("WHERE CÓDIGO = :CODIGO_EMPENHO"); }

  // --- controls ------------------------------------------------------------------------
  QWidget* Panel1;
  ui::DBRadioGroup* AdrockDBRadioGroup1;
  ui::DBEdit* DBEdit1;
  ui::SpeedButton* b_Empresa;
  ui::DBText* DBTxtEmpresa;
  ui::DBEdit* DBEdit8;
  ui::DBEdit* DBEdit7;
  ui::DBDateEdit* AdrockDBDateTimeEdit1;
  QTabWidget* PageControl1;
  QWidget* TabGeral;
  QWidget* TabAnexos;
  ui::DBEdit* DBEdit2;
  ui::SpeedButton* SpeedButton6;
  ui::DBText* DBTxtMaterial;
  ui::DBText* DBTxtFamilia;
  ui::DBText* DBTxtGrupo;
  ui::DBText* DBTxtUnidade;
  ui::DBEdit* DBEdit3;
  ui::DBEdit* DBEdit5;
  ui::DBDateEdit* AdrockDBDateTimeEdit2;
  ui::DBEdit* DBEdit13;
  ui::SpeedButton* B_Almoxarifado;
  ui::DBText* DBTxtAlmoxarifado;
  ui::DBEdit* DBEdit11;
  ui::SpeedButton* b_usuario;
  ui::DBText* DBTxtFuncionario;
  ui::DBEdit* edtOrdemServico;
  ui::SpeedButton* btnOrdemServico;
  QLabel* txtOrdemServico;
  ui::DBCheckBox* DBCheckBox1;
  ui::DBMemo* DBMemo1;
  ui::DBMemo* DBMemo2;
  QGroupBox* GroupBox1;
  QLabel* lblEmpenho;
  ui::DBEdit* DBEdit14;
  ui::SpeedButton* SpeedButton5;
  ui::DBText* DBTxtEmpenho;
  ui::DBEdit* DBEdit12;
  ui::SpeedButton* SpeedButton4;
  ui::DBText* DBTxtObjetoCusto;
  EstoquePanel* GrupoEstoque;
  AnexosPage* Anexos;
  QAction* VisualizaAnexo1;

  db::DataSource* dsSolicitacaoCompra;
  db::Query* q_validacao;
  db::Query* Q_Checagem;
  db::Query* Q_Checagem2;
  db::Query* Q_Checagem3;
  db::Query* Q_Lead_Time;
  db::Query* Q_Pesquisa_Material;
  db::Query* Q_ContaContabil;
  db::Query* Q_Verifica_conta_contabil;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose(bool& canClose) override;
  void B_NovoClick() override;
  void retranslateUi() override;

 private:
  void buildControls();
  void buildQueries();
  void bindExits();
  void codeBox(ui::DBEdit* box, ui::SpeedButton* lookup);

  // The record.
  db::Query& record() const;
  db::Field* field(const QString& name) const;
  db::Field* findField(const QString& name) const;
  bool isNull(const QString& name) const;
  bool editing() const;
  void ensureEditing();
  void setField(const QString& name, const QVariant& value);
  bool tipoEstoque() const;

  // Rules shared by the show and the type change.
  void aplicaAlturaEGrupo();
  void aplicaOrdemServico(bool clearWhileEditing);
  void travaCampos(bool trava);
  void runLookup(ui::DBEdit* box, const QString& fieldName, const QString& sql, int defaultField,
                 void (TF_Detalhe_Solicitacao_Compra_Usuario::*check)());
  QPair<QVariant, QVariant> preparaSolicitacaoParaAnexo();

  bool keepCostObject_ = false;
  bool travado_ = false;  // every control locked (approved request, view mode)  // verifica_conta_contabil sets the locks only
};

// Paints a box as the form does: its base colour.
void setBoxColor(QWidget* box, const QColor& color);
QColor boxColor(const QWidget* box);

}  // namespace zavik::purchasing
