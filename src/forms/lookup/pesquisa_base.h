#pragma once
// What the lookup dialogs of generations 2 and 5 and the multi-select dialog share: the
// tool bar (OK, Cancela), the search panel (column, operator, search word, letter case and
// the search button), the read-only grid showing every field of the result, and the
// statement kept as lines with the WHERE and ORDER BY marker lines, which the search and the
// title click rewrite in place.
//
// The dialogs live once per library and are reused: what the user typed in the search box
// and the case choice stay for the next use.
#include "forms/form_parts.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace zavik::db {
class DataSource;
class Query;
}  // namespace zavik::db
namespace zavik::ui {
class DataGrid;
}

namespace zavik::forms {

enum class pgStyle { pgSingle, pgWordSearch };

// The search button of a generation and the order of its operator list.
struct SearchPanelKind {
  QString buttonName;      // "B_Pesquisa" / "B_Localiza"
  QString buttonCaption;   // "&Pesquisar" / "&Localizar"
  QString buttonHint;
  QString menuCaption;
  QStringList operators;
  bool buttonFollowsWord;  // enabled only while the search box is not empty
};

QStringList operatorsContendoFirst();  // generation 2
QStringList operatorsIniciadoFirst();  // generation 5 and multi-select

// The predicate of the WHERE line: the word trimmed and written as an SQL literal (single
// quotes doubled, so the word never changes the statement's shape), a LIKE pattern for
// "Contendo", "Iniciado", "Finalizado", the comparison otherwise; ends with a blank.
QString Predicado(const QString& operador, const QString& valor);

class PesquisaDialogBase : public QDialog {
  Q_OBJECT

 public:
  ~PesquisaDialogBase() override;

  // The search (B_PesquisaClick / B_LocalizaClick): rewrites the WHERE line and reopens.
  void Search();
  // A click on the title of `column`: orders by its field, ascending, keeping the WHERE line.
  virtual void DBGrid1TitleClick(int column);
  void B_OKClick();
  void B_CancelaClick();

  ToolBarFrame toolBar;
  ui::SpeedButton* B_OK = nullptr;
  ui::SpeedButton* B_Cancela = nullptr;
  ui::SpeedButton* searchButton = nullptr;  // B_Pesquisa or B_Localiza
  QFrame* Panel1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // column
  QComboBox* ComboBox2 = nullptr;  // operator
  QLineEdit* Word_Search = nullptr;
  QRadioButton* RadioMaiuscula = nullptr;
  QRadioButton* RadioMinuscula = nullptr;
  QRadioButton* RadioIdentico = nullptr;
  QAction* searchMenuItem = nullptr;
  QAction* okMenuItem = nullptr;
  QAction* cancelMenuItem = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  db::Query* Query = nullptr;
  db::DataSource* DataSource1 = nullptr;

 protected:
  PesquisaDialogBase(QWidget* owner, const QString& name, const SearchPanelKind& kind);

  // The statement lines around the caller's statement.
  static QStringList wrapped(const QString& sql, const QString& head, const QString& tail);
  // "WHERE " + column expression + " " + predicate, from the panel.
  QString whereLine() const;
  // Puts `line` right after the last WHERE marker, dropping what stood between it and
  // the last ORDER BY marker.
  void placeWhereLine(const QString& line);
  // The grid's columns: every field of the result, titled with its name, except `hidden`.
  virtual void showFields();
  void fillColumnList(int defaultField, int defaultOperator);
  void setSearchPanelShown(bool shown);
  void focusSearchOrGrid();
  // Generation 5 hides a field named ROWID from the grid and the column list.
  virtual bool hidesRowId() const { return false; }
  // Whether a search may run now (the multi-select dialog asks for a situation first).
  virtual bool readyToSearch() { return true; }
  // A double click on a row.
  virtual void DBGrid1DblClick() { B_OKClick(); }
  // Runs after the query reopened with the new WHERE line.
  virtual void afterSearch() {}
  // The statement, rebuilt before every search by the multi-select dialog.
  virtual void beforeSearch() {}
  virtual void afterSearchLines() {}
  // The single-row rule: one row confirms the dialog.
  void confirmSingleRow();
  // Captions in the screen language; the dialogs live as long as the library, so they
  // follow every change of it.
  virtual void retranslateUi();
  void changeEvent(QEvent* event) override;

  // The field the grid was last ordered by with a title click; its title shows the order.
  QString sortedField_;

  QVBoxLayout* clientLayout_ = nullptr;

 private:
  SearchPanelKind kind_;
  void buildToolBar();
  void buildSearchPanel(const SearchPanelKind& kind);
  void buildGrid();
  void buildMenu(const SearchPanelKind& kind);
};

}  // namespace zavik::forms
