#pragma once
// The filter dialog of the list screens. The user fills a table of criteria (connector,
// field, operator, one or two values); on OK the rows become the WHERE part of the main
// query's statement, the new statement is test-run on the server, and only when the server
// accepts it does it replace the main query's statement and reopen it.
//
//   auto* dialog = new TF_FiltroGlobal2(this);      // one use
//   copyCriteria(Q_Criterio_Filtro2, *dialog->Q_Criterio);
//   dialog->Filtro(MainTable);
//   if (dialog->OK) copyCriteria(*dialog->Q_Criterio, Q_Criterio_Filtro2);
//   delete dialog;
#include "platform/db/data_type.h"
#include "forms/filter/filter_statement.h"
#include "forms/form_parts.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zavik::db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace zavik::db

namespace zavik::forms {

class TF_FiltroGlobal2 : public QDialog {
  Q_OBJECT

 public:
  explicit TF_FiltroGlobal2(QWidget* owner = nullptr);
  ~TF_FiltroGlobal2() override;

  // Runs the dialog modally and, when the user confirms and the server accepts the built
  // statement, replaces the statement of `mainTable` and reopens it (OK is then set). A
  // refused criterion (a date that is not a date, a statement the server rejects) shows its
  // box and brings the dialog back with the user's rows, to correct or to cancel.
  void Filtro(db::Query& mainTable);
  // True when the statement (already carrying the filter, if any) opens with an always-false
  // condition appended and the saved parameter values.
  bool TestaCriterio(db::Query& query);

  // The criteria as the user reads them, in the screen language: "DESCRICAO CONTENDO LOTE
  // E PRIORIDADE MAIOR 0" (a list screen shows it while its filter is active).
  static QString Describe(const QList<FilterCriterion>& criteria);

  void B_OK1Click();
  void B_Cancela1Click();
  void Q_CriterioAfterInsert(db::Query& query);
  // Handlers of the row `row` of the criteria grid.
  void DBComboBox2Change(int row);
  void DBEdit1Click(int row);
  void DBEdit2Click(int row);

  // The navigator's two buttons: a new row after the last one, and deleting the current
  // one without confirmation.
  void InsertCriterion();
  void DeleteCriterion();

  // One panel of the criteria grid, showing one row of Q_Criterio.
  struct CriteriaRow {
    QFrame* panel = nullptr;
    QComboBox* DBComboBox3 = nullptr;  // CONECTOR
    QComboBox* DBComboBox1 = nullptr;  // CAMPO
    QComboBox* DBComboBox2 = nullptr;  // OPERADOR
    QLineEdit* DBEdit1 = nullptr;      // VALOR1
    QLineEdit* DBEdit2 = nullptr;      // VALOR2
  };
  int criteriaRowCount() const { return static_cast<int>(rows_.size()); }
  // The row of Q_Criterio that is current (-1 for none), and whether the grid shows a row
  // marked as that one.
  int currentCriteriaRow() const;
  bool isMarkedCurrent(int row) const;
  const CriteriaRow& criteriaRow(int row) const { return rows_.at(row); }

  // Set only when a filter was applied.
  bool OK = false;

  ToolBarFrame toolBar;
  ui::SpeedButton* B_OK = nullptr;
  ui::SpeedButton* B_Cancela = nullptr;
  QFrame* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QWidget* DBNavigator1 = nullptr;
  QToolButton* NavInsert = nullptr;
  QToolButton* NavDelete = nullptr;
  QScrollArea* DBCtrlGrid1 = nullptr;

  db::Query* Q_Criterio = nullptr;
  db::UpdateSql* Upd_Criterio = nullptr;
  db::DataSource* DS_Criterio = nullptr;
  db::Query* QryTeste = nullptr;

  static constexpr int kVisibleRows = 8;
  static constexpr int kRowHeight = 29;

 private:
  struct SavedParam {
    db::DataType type;
    QVariant value;
  };

  void buildToolBar();
  void buildCriteriaPanel();
  void rebuildRows();
  CriteriaRow makeRow(int row);
  void showRecord(int row);
  void watchValueBoxes(int row);
  void writeField(int row, const char* fieldName, const QString& value);
  void makeCurrent(int row);
  void showCurrentRow();
  void applyFilter(db::Query& mainTable, const QStringList& statement);
  std::optional<QStringList> builtFilter(db::Query& mainTable);
  void restoreParams(db::Query& query) const;

  QStringList fieldNames_;
  QString CampoDefault;
  QList<SavedParam> ParametersValues;
  QList<CriteriaRow> rows_;
  QWidget* rowsHost_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
};

}  // namespace zavik::forms
