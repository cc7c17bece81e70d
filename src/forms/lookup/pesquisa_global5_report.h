#pragma once
// The multi-select lookup dialog (F_PesquisaGlobal5Report). The caller fills
// parametrosPesquisa before every call; Open returns the chosen values as a new list, or
// nothing when the user cancelled (or the statement could not be shown):
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "SELECT 0 SEL, CODIGO \"Código\", ... ATIVO FROM ...";
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   if (auto codes = F_PesquisaGlobal5Report->Open()) ...
//
// In multi-select mode the statement's first field is SEL (0 or 1); the user marks rows
// and the marks stay in the query's cache, never reaching the database. A field that flags
// rows as active (ATIVO unless named otherwise) filters the rows through "Ativos" and
// "Inativos" and must come last among the fields.
#include "forms/lookup/pesquisa_base.h"

#include <QColor>
#include <QSet>

#include <memory>

class QCheckBox;
class QToolButton;

namespace zavik::db {
class UpdateSql;
}
namespace zavik::ui {
class GridCell;
struct CellStyle;
}  // namespace zavik::ui

namespace zavik::forms {

struct TParametrosPesquisa {
  QString Sql;
  int ResultField = 1;      // from 0 over all fields: 1 is the first field after SEL
  int DefaultField = 2;     // from 1, in the column list
  int DefaultOperator = 3;  // from 1
  QString nomeCampoAtivo;
  pgStyle Style = pgStyle::pgWordSearch;
  bool utilizaMultiplasSelecao = false;
  bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public PesquisaDialogBase {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);
  ~TF_PesquisaGlobal5Report() override;

  std::unique_ptr<QStringList> Open();

  void b_SelecionarTodosClick();
  void b_DesmarcarTodosClick();
  void b_InverterSelecaoClick();
  void DBGrid1TitleClick(int column) override;  // the order stays as the statement gives it

  TParametrosPesquisa parametrosPesquisa;

  static constexpr int kGridColumns = 11;  // selection, nine data columns, active
  static constexpr int kActiveColumn = 10;
  static inline const QColor kSelectedBackground{10, 36, 106};

  ui::DataGrid* cxGrid1DBTableView1 = nullptr;  // the grid of this dialog
  QWidget* pnlMultiplasSelecao = nullptr;
  QToolButton* b_SelecionarTodos = nullptr;
  QToolButton* b_DesmarcarTodos = nullptr;
  QToolButton* b_InverterSelecao = nullptr;
  QWidget* pnlAtivo = nullptr;
  QCheckBox* chkAtivos = nullptr;
  QCheckBox* chkInativos = nullptr;
  db::UpdateSql* Upd_Query = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void showFields() override;
  bool readyToSearch() override;
  void beforeSearch() override;
  void afterSearchLines() override;
  void afterSearch() override;
  void DBGrid1DblClick() override;
  void retranslateUi() override;

 private:
  void buildMultiSelectPanel();
  void buildActivePanel();
  void paintCell(const ui::GridCell& cell, ui::CellStyle& style) const;
  void prepare();
  void assignStatement();
  QStringList chosenValues();
  void markRows(int (*newMark)(int));
  void resetParameters() { parametrosPesquisa = TParametrosPesquisa(); }
  void searchAtShow();
  QString rowKey() const;
  void rememberMarks();
  void restoreMarks();

  // What Open took from the parameters, for the searches and the painting while shown.
  QString sql_;
  QString activeField_;
  bool multiSelect_ = false;
  bool activePanelShown_ = false;
  bool searchAtShow_ = false;
  QSet<QString> marked_;  // the rows marked during this Open, by their values
};

}  // namespace zavik::forms
