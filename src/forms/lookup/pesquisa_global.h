#pragma once
// The lookup dialog of generation 1 (F_PesquisaGlobal). The caller puts its own statement
// into Query, comparing an upper-cased column with LIKE against the parameter WordSearch,
// sets ResultField and WordSearch, and calls Open:
//
//   F_PesquisaGlobal->Query->SQL().SetText("SELECT CODIGO, NOME FROM ... WHERE UPPER(NOME) LIKE :WordSearch");
//   F_PesquisaGlobal->ResultField = 1;
//   F_PesquisaGlobal->WordSearch = true;
//   const QVariant code = F_PesquisaGlobal->Open();   // null when cancelled
//   const QVariant name = F_PesquisaGlobal->GetResults(2);
//
// A title click orders by that column, alternating ascending and descending on repeated
// clicks; a reordering the server rejects says "Erro no filtro!" and keeps the old order.
#include "forms/form_parts.h"

#include <QDialog>
#include <QVariant>
#include <QVariantList>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zavik::db {
class DataSource;
class Query;
}  // namespace zavik::db
namespace zavik::ui {
class DataGrid;
}

namespace zavik::forms {

class TF_PesquisaGlobal : public QDialog {
  Q_OBJECT

 public:
  explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
  ~TF_PesquisaGlobal() override;

  QVariant Open();
  // The value of field `index` (from 1) of the row chosen by the last confirmed Open.
  QVariant GetResults(int index) const;

  void B_PesquisaClick();
  void B_OKClick();
  void B_CancelaClick();
  void DBGrid1TitleClick(int column);

  int ResultField = 1;
  bool WordSearch = false;
  QVariantList Results;

  ToolBarFrame toolBar;
  ui::SpeedButton* B_OK = nullptr;
  ui::SpeedButton* B_Cancela = nullptr;
  QFrame* Panel1 = nullptr;
  QLineEdit* Word_Search = nullptr;
  ui::SpeedButton* B_Pesquisa = nullptr;
  QRadioButton* RadioConteudo = nullptr;
  QRadioButton* RadioIniciado = nullptr;
  QRadioButton* RadioFinalizado = nullptr;
  QAction* searchMenuItem = nullptr;
  QAction* okMenuItem = nullptr;
  QAction* cancelMenuItem = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  db::Query* Query = nullptr;
  db::DataSource* DataSource1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslateUi();
  QLabel* modeLabel_ = nullptr;
  void buildSearchPanel();
  void buildMenu();
  void setWordParameter();
  void showFields();
  // The statement ordered by `quotedField`, from the current one.
  QString orderedText(const QString& text, const QString& quotedField) const;
};

}  // namespace zavik::forms
