#pragma once
// TF_EntryGrid5: the base of every list screen. It shows the rows of one main query,
// MainTable, and lets the user create, change, delete, find, filter and print them. The
// base owns MainTable (cached updates through UPD_MainTable), the tool bar and its pop-up
// menu, the session's permission flags, the enabling of the buttons, the memory of the last
// filter criteria and ordering by a clicked title.
//
// An heir supplies: the caption; the statement, parameters and update statements of
// MainTable; a grid on DS_MainTable (and sets one of Grid, cxGridTV, cxGridBandTV to it);
// B_NovoClick, B_AlteraClick and B_ExcluiClick, normally the NovoRegistro, AlteraRegistro
// and ExcluiRegistro of a detail form on MainTable; a B_LocalizaClick that calls the base's
// and then sets the parameters of MainTable and reopens it. Every heir handler calls the
// base's first. Create the form with createForm<T>() (form_parts.h); an heir that replaces
// FormDestroy calls BeforeDestruction() first thing in its destructor.
#include "forms/form_parts.h"

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace zavik::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zavik::db
namespace zavik::ui {
class DataGrid;
class SpeedButton;
}  // namespace zavik::ui

namespace zavik::forms {

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public QDialog {
  Q_OBJECT

 public:
  explicit TF_EntryGrid5(QWidget* parent = nullptr);
  ~TF_EntryGrid5() override;

  // Runs FormCreate on the complete form (createForm does it).
  void AfterConstruction();
  // Runs FormDestroy once, while the whole form still exists.
  void BeforeDestruction();

  // --- tool bar ------------------------------------------------------------------------
  QWidget* Template_Panel1;
  QWidget* Panel_ToolBar;
  QFrame* Bevel_Panel;
  QWidget* Panel_TopToolBar;
  QWidget* ToolBar1;
  QWidget* Template_Separator1;
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Altera;
  ui::SpeedButton* B_Exclui;
  QFrame* Template_Separator2;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* B_Pesquisa_Principal;  // hidden; no handler in the base
  ui::SpeedButton* B_Filtro;
  ui::SpeedButton* B_Print;
  QFrame* Template_Separator3;
  ui::SpeedButton* B_Sair;

  // --- the form's pop-up menu; its shortcuts work anywhere in the form -----------------
  QMenu* PopupMenu1;
  QAction* Novo1;     // Ins
  QAction* Altera1;   // Alt+Enter
  QAction* Exclui1;   // Ctrl+Del
  QAction* N1;
  QAction* Filtro1;   // Ctrl+F
  QAction* Imprime1;  // Ctrl+P
  QAction* N2;
  QAction* Sair1;     // Alt+F4

  // --- data ----------------------------------------------------------------------------
  db::Query* MainTable;           // cached updates through UPD_MainTable
  db::DataSource* DS_MainTable;
  db::UpdateSql* UPD_MainTable;
  db::Query* Q_Criterio_Filtro2;  // the criteria of the last filter, in memory only
  TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;  // the filter dialog while it runs
  db::UpdateSql* Upd_Criterio;

  // The grid that shows MainTable, set by the heir in whichever of the three it uses.
  ui::DataGrid* Grid = nullptr;
  ui::DataGrid* cxGridTV = nullptr;
  ui::DataGrid* cxGridBandTV = nullptr;

  // The strip under the tool bar that says which filter narrows the list, shown while one
  // does ("&Filtro" then stands pressed).
  QLabel* Label_FiltroAtivo = nullptr;

  // The work area under the tool bar, where an heir lays out its controls.
  QVBoxLayout* ClientLayout() const { return clientLayout_; }

  // Enables the buttons and menu items by the permission flags and the rows of MainTable.
  void Ativa_Desativa_Botoes();

  // Orders the query of a plain grid by the field of the clicked column (ascending).
  void CliqueTitulo(ui::DataGrid& grid, int column);
  // Ordering for the toolkit's grid views: by the view's focused column (the clicked one is
  // not consulted), descending when that column is shown ascending, ascending otherwise.
  // The view's query is the one of the grid found on this form under the view's name.
  void CliqueTituloCxGrid(ui::DataGrid& view, int column);

  // The title of the listing printed by "&Imprime": "Listagem " and the caption, in the
  // screen language.
  QString TituloListagem() const;

 protected:
  // Handlers; an heir that replaces one calls the base's first.
  virtual void FormCreate();
  virtual void FormShow();
  virtual void FormClose();
  virtual void FormDestroy();
  // Enter: in a grid selects its next column; elsewhere moves to the next control.
  virtual void FormKeyPress(QKeyEvent& event);

  virtual void B_NovoClick() {}
  virtual void B_AlteraClick() {}
  virtual void B_ExcluiClick() {}
  virtual void B_LocalizaClick();
  // Runs the filter dialog on MainTable, starting from the criteria of the last filter and
  // keeping the new ones when the user confirms.
  virtual void B_FiltroClick();
  // Prints the first of Grid, cxGridTV and cxGridBandTV that is set, in the preview.
  virtual void B_PrintClick();
  virtual void B_SairClick();

  void Novo1Click();
  void Altera1Click();
  void Exclui1Click();
  void Filtro1Click();
  void Imprime1Click();
  void Sair1Click();

  virtual void MainTableAfterOpen();
  virtual void MainTableAfterPost();
  virtual void MainTableAfterDelete();

  // Sets the translated captions; runs at creation and on every language change.
  virtual void retranslateUi();

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void buildToolBar();
  void buildMenu();
  void buildData();
  void orderBy(db::Query& query, const QString& orderBy, WhereMarkerRule rule);
  void showFilterState();

  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  QVBoxLayout* clientLayout_ = nullptr;
  bool destroyed_ = false;
};

}  // namespace zavik::forms
