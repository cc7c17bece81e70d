/*
 * Implements the shared lookup dialog. The constructor builds the tool bar, the search panel, the
 * grid and the shortcut menu in that order, because the menu attaches its OK shortcut to the grid
 * and retranslateUi writes into every widget. Search goes through readyToSearch, beforeSearch,
 * placeWhereLine, afterSearchLines, the reopen, showFields and finally afterSearch. A title click
 * cuts the statement from the last ORDER BY marker, appends a new order and remembers the field in
 * sortedField_, so showFields can mark that column.
 */
#include "forms/lookup/pesquisa_base.h"

#include "session/own_query.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/cursor_guard.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

#include <tuple>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zavik::forms {

// Operator words in the order the combo box lists them; fillColumnList's defaultOperator is a
// 1-based index into this order, so 1 picks Contendo here.
QStringList operatorsContendoFirst() {
  return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
          QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
          QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

// The same nine words with Iniciado first; a defaultOperator of 1 picks Iniciado here.
QStringList operatorsIniciadoFirst() {
  return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
          QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
          QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

namespace {

// The operator words as the user reads them; the list keeps the Portuguese word, which the
// predicate is built from.
QString shownOperator(const QString& word) {
  // Only the three LIKE words get a translated caption; comparison signs fall through and show as
  // they are.
  static const QHash<QString, const char*> words = {
      {QStringLiteral("Contendo"), QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Contendo")},
      {QStringLiteral("Iniciado"), QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Iniciado")},
      {QStringLiteral("Finalizado"), QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Finalizado")},
  };
  const char* source = words.value(word);
  return source ? QCoreApplication::translate("TF_PesquisaGlobal5", source) : word;
}

// Searches from the end so the last marker wins when the statement holds that marker line more
// than once; returns -1 when it is absent.
qsizetype lastMarkerLine(const QStringList& lines, const char* marker) {
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (isMarkerLine(lines[i], marker)) return i;
  return -1;
}

}  // namespace

// Example: operador Iniciado with valor " ab " gives LIKE, the literal of ab%, and a blank;
// operador >= with 10 gives >=, the literal of 10, and a blank. Any operator other than the three
// LIKE words is copied into the statement as it stands, so only words from the operator lists
// belong here.
QString Predicado(const QString& operador, const QString& valor) {
  const QString word = valor.trimmed();
  if (operador == QLatin1String("Contendo")) return QStringLiteral("LIKE ") + sqlStringLiteral(u'%' + word + u'%') + u' ';
  if (operador == QLatin1String("Iniciado")) return QStringLiteral("LIKE ") + sqlStringLiteral(word + u'%') + u' ';
  if (operador == QLatin1String("Finalizado")) return QStringLiteral("LIKE ") + sqlStringLiteral(u'%' + word) + u' ';
  return operador + u' ' + sqlStringLiteral(word) + u' ';
}

PesquisaDialogBase::PesquisaDialogBase(QWidget* owner, const QString& name, const SearchPanelKind& kind)
    : QDialog(owner) {
  setObjectName(name);
  // Kept for retranslateUi, which picks the search button's caption from the button's name.
  kind_ = kind;
  setModal(true);
  // The query and data source belong to the dialog and exist before buildGrid, which binds the
  // grid to DataSource1.
  Query = new db::Query(this);
  Query->SetName(QStringLiteral("Query"));
  Query->SetDatabaseName(session::kDatabaseAlias);
  DataSource1 = new db::DataSource(this);
  DataSource1->SetDataSet(Query);

  clientLayout_ = new QVBoxLayout(this);
  clientLayout_->setContentsMargins(0, 0, 0, 0);
  clientLayout_->setSpacing(0);
  buildToolBar();
  buildSearchPanel(kind);
  buildGrid();
  buildMenu(kind);
  // Runs last because it writes into every widget and action the build steps created, and
  // ComboBox2 must already hold its items.
  retranslateUi();
}

void PesquisaDialogBase::retranslateUi() {
  setWindowTitle(QCoreApplication::translate("TF_PesquisaGlobal5", "Pesquisa "));
  B_OK->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "&OK"));
  B_Cancela->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "&Cancela"));
  // The caption follows the button's name, not kind.buttonCaption: after a language change
  // B_Localiza shows Localizar, and any other name shows Pesquisar.
  const bool localizar = kind_.buttonName == QLatin1String("B_Localiza");
  searchButton->setText(localizar ? QCoreApplication::translate("TF_PesquisaGlobal5", "&Localizar")
                                  : QCoreApplication::translate("TF_PesquisaGlobal5", "&Pesquisar"));
  searchMenuItem->setText(searchButton->text());
  okMenuItem->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "OK"));
  cancelMenuItem->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "Cancela"));
  RadioMaiuscula->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "&Maiúsculas"));
  RadioMinuscula->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "Mi&núsculas"));
  RadioIdentico->setText(QCoreApplication::translate("TF_PesquisaGlobal5", "&Idêntico"));
  // The item data keeps the untranslated word that whereLine hands to Predicado; only the shown
  // text changes.
  for (int i = 0; i < ComboBox2->count(); ++i) ComboBox2->setItemText(i, shownOperator(ComboBox2->itemData(i).toString()));
}

void PesquisaDialogBase::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QDialog::changeEvent(event);
}

PesquisaDialogBase::~PesquisaDialogBase() = default;

void PesquisaDialogBase::buildToolBar() {
  toolBar = buildToolBarFrame(this);
  std::tie(B_OK, B_Cancela) = addOkCancelButtons(toolBar);
  clientLayout_->addWidget(toolBar.Panel_ToolBar);
  connect(B_OK, &QToolButton::clicked, this, ui::guarded(this, &PesquisaDialogBase::B_OKClick));
  connect(B_Cancela, &QToolButton::clicked, this, ui::guarded(this, &PesquisaDialogBase::B_CancelaClick));
}

void PesquisaDialogBase::buildSearchPanel(const SearchPanelKind& kind) {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* rows = new QVBoxLayout(Panel1);
  auto* first = new QHBoxLayout;
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox2 = new QComboBox(Panel1);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  // Text and data both start as the Portuguese word; retranslateUi later replaces the text only.
  for (const QString& word : kind.operators) ComboBox2->addItem(word, word);
  Word_Search = new QLineEdit(Panel1);
  Word_Search->setObjectName(QStringLiteral("Word_Search"));
  first->addWidget(ComboBox1, 2);
  first->addWidget(ComboBox2, 1);
  first->addWidget(Word_Search, 3);
  searchButton = new ui::SpeedButton(ui::ToolIcon::Find, kind.buttonCaption, kind.buttonHint, Panel1,
                                     ui::SpeedButton::Layout::PictureBeside, 90);
  searchButton->setObjectName(kind.buttonName);
  first->addWidget(searchButton);
  rows->addLayout(first);
  auto* cases = new QHBoxLayout;
  RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
  RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
  // Upper case is the starting case rule; whereLine reads whichever radio is checked at search
  // time.
  RadioMaiuscula->setChecked(true);
  RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
  RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
  RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
  RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
  cases->addWidget(RadioMaiuscula);
  cases->addWidget(RadioMinuscula);
  cases->addWidget(RadioIdentico);
  cases->addStretch();
  rows->addLayout(cases);
  clientLayout_->addWidget(Panel1);

  // With buttonFollowsWord the button starts disabled and follows whether the box has text, so the
  // button cannot start a search with an empty word. Enter in the box and F3 still reach Search.
  if (kind.buttonFollowsWord) {
    searchButton->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, searchButton,
            [this](const QString& text) { searchButton->setEnabled(!text.isEmpty()); });
  }
  connect(searchButton, &QToolButton::clicked, this, ui::guarded(this, &PesquisaDialogBase::Search));
  connect(Word_Search, &QLineEdit::returnPressed, this, ui::guarded([this] {
            Search();
            // Search may already have closed the dialog, for instance when afterSearch confirms it
            // through confirmSingleRow, and a hidden dialog's grid does not take the focus.
            if (isVisible()) DBGrid1->view()->setFocus(Qt::OtherFocusReason);
          }));
}

void PesquisaDialogBase::buildGrid() {
  DBGrid1 = new ui::DataGrid(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setDataSource(DataSource1);
  clientLayout_->addWidget(DBGrid1, 1);
  connect(DBGrid1, &ui::DataGrid::titleClicked, this, ui::guarded(this, &PesquisaDialogBase::DBGrid1TitleClick));
  // Routed through the virtual DBGrid1DblClick so a subclass decides what a double click does; by
  // default it confirms.
  connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, ui::guarded([this](int, int) { DBGrid1DblClick(); }));
}

void PesquisaDialogBase::buildMenu(const SearchPanelKind& kind) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  searchMenuItem = addMenuItem(menu, QStringLiteral("Localizar1"), kind.menuCaption, {QKeySequence(Qt::Key_F3)});
  cancelMenuItem = addMenuItem(menu, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                               {QKeySequence(Qt::Key_Escape)});
  // Added to the dialog itself, so F3 and Esc work without the menu being open.
  addActions({searchMenuItem, cancelMenuItem});
  connect(searchMenuItem, &QAction::triggered, this, ui::guarded([this] { Search(); }));
  connect(cancelMenuItem, &QAction::triggered, this, ui::guarded(this, &PesquisaDialogBase::B_CancelaClick));
  // Enter confirms only inside the grid: in the search box it searches.
  okMenuItem = addMenuItem(menu, QStringLiteral("OK1"), QStringLiteral("OK"), enterShortcut());
  okMenuItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  DBGrid1->addAction(okMenuItem);
  connect(okMenuItem, &QAction::triggered, this, ui::guarded(this, &PesquisaDialogBase::B_OKClick));
}

void PesquisaDialogBase::B_OKClick() { done(QDialog::Accepted); }
void PesquisaDialogBase::B_CancelaClick() { done(QDialog::Rejected); }

// Five lines in this order: head, the caller's statement, tail, the WHERE marker and the ORDER BY
// marker. Each marker starts an empty block that placeWhereLine and DBGrid1TitleClick fill later.
QStringList PesquisaDialogBase::wrapped(const QString& sql, const QString& head, const QString& tail) {
  return {head, sql, tail, QString::fromLatin1(kWhereMarker), QString::fromLatin1(kOrderByMarker)};
}

QString PesquisaDialogBase::whereLine() const {
  // The chosen column is quoted as an identifier, while the word reaches the statement only
  // through Predicado as a literal.
  const QString column = sqlQuotedName(ComboBox1->currentText());
  QString word = Word_Search->text();
  QString expression = column;
  // Upper and Lower read any column as text, as the database this library was first
  // written for does implicitly: a code column can be searched with the default case.
  const QString asText = QStringLiteral("CAST(%1 AS VARCHAR2(4000))").arg(column);
  // With Idêntico checked neither branch runs, and column and word are compared as they are.
  // Example: Maiúsculas, column NOME, word ana and Contendo give WHERE Upper(CAST(quoted NOME AS
  // VARCHAR2(4000))) LIKE, followed by the literal of %ANA%.
  if (RadioMaiuscula->isChecked()) {
    expression = QStringLiteral("Upper(%1)").arg(asText);
    word = word.toUpper();
  } else if (RadioMinuscula->isChecked()) {
    expression = QStringLiteral("Lower(%1)").arg(asText);
    word = word.toLower();
  }
  return QStringLiteral("WHERE ") + expression + u' ' + Predicado(ComboBox2->currentData().toString(), word);
}

void PesquisaDialogBase::placeWhereLine(const QString& line) {
  db::StringList& sql = Query->SQL();
  const qsizetype where = lastMarkerLine(sql.Lines(), kWhereMarker);
  const qsizetype orderBy = lastMarkerLine(sql.Lines(), kOrderByMarker);
  // Nothing changes when the WHERE marker is missing, or when the last ORDER BY marker is missing
  // (-1) or comes before it. The query then reopens with its old filter.
  if (where < 0 || orderBy < where) return;
  for (qsizetype i = where; i < orderBy; ++i) sql.Delete(where);
  sql.Insert(where, QString::fromLatin1(kWhereMarker));
  sql.Insert(where + 1, line);
}

void PesquisaDialogBase::Search() {
  if (!readyToSearch()) return;
  {
    // The hourglass ends with this block, so afterSearch runs with the normal cursor.
    ui::CursorGuard wait(ui::CursorKind::Hourglass);
    beforeSearch();
    // The query is closed before its lines are rewritten and opened only after every rewrite step,
    // the subclass hooks included.
    Query->Close();
    placeWhereLine(whereLine());
    afterSearchLines();
    Query->Open();
    showFields();
  }
  afterSearch();
}

// Steps to the second row to learn whether there is more than one, then returns to the first, so
// the grid ends on the first row either way. Exactly one row confirms the dialog; no rows leave it
// open.
void PesquisaDialogBase::confirmSingleRow() {
  if (Query->IsEmpty()) return;
  Query->First();
  Query->Next();
  const bool second = !Query->Eof();
  Query->First();
  if (!second) B_OKClick();
}

void PesquisaDialogBase::DBGrid1TitleClick(int column) {
  // Ignores a click whose index is outside the grid's columns.
  if (column < 0 || column >= DBGrid1->columnCount()) return;
  ui::CursorGuard wait(ui::CursorKind::Hourglass);
  const QString field = DBGrid1->column(column).fieldName;
  db::StringList& sql = Query->SQL();
  const qsizetype orderBy = lastMarkerLine(sql.Lines(), kOrderByMarker);
  Query->Close();
  // Everything from the last ORDER BY marker to the end is dropped, so a repeated click replaces
  // the order rather than adding a second one. With no marker, the marker and the order are
  // appended at the end.
  if (orderBy >= 0)
    while (sql.Count() > orderBy) sql.Delete(orderBy);
  sql.Add(QString::fromLatin1(kOrderByMarker));
  // Always ascending; a second click on the same title orders the same way again.
  sql.Add(QStringLiteral("ORDER BY ") + sqlQuotedName(field));
  sortedField_ = field;
  reopenOnSameRecord(*Query, [this] { Query->Open(); });
  // The columns are rebuilt after the reopen, so the sort indicator lands on the field just
  // ordered by.
  showFields();
}

void PesquisaDialogBase::showFields() {
  DBGrid1->clearColumns();
  for (int i = 0; i < Query->FieldCount(); ++i) {
    const QString name = Query->Fields(i)->FieldName();
    ui::GridColumn column;
    column.caption = name;
    column.fieldName = name;
    column.width = 120;
    // ROWID is matched ignoring case and made invisible only when hidesRowId says so; the column
    // is still added to the grid.
    column.visible = name.toUpper() != QLatin1String("ROWID") || !hidesRowId();
    DBGrid1->addColumn(column);
  }
  // No title click yet means no sort indicator, and a field absent from the new result gets none
  // either.
  if (sortedField_.isEmpty()) return;
  const int sorted = DBGrid1->columnOfField(sortedField_);
  if (sorted >= 0) DBGrid1->setSortIndicator(sorted, Qt::AscendingOrder);
}

void PesquisaDialogBase::fillColumnList(int defaultField, int defaultOperator) {
  ComboBox1->clear();
  for (int i = 0; i < Query->FieldCount(); ++i) ComboBox1->addItem(Query->Fields(i)->FieldName());
  // defaultField is 1-based, so 1 selects the first field. It indexes the full field list, ROWID
  // included, because ROWID is removed only afterwards.
  ComboBox1->setCurrentIndex(defaultField - 1);
  if (hidesRowId()) {
    const int rowId = ComboBox1->findText(QStringLiteral("ROWID"), Qt::MatchFixedString);
    if (rowId >= 0) ComboBox1->removeItem(rowId);
  }
  // Also 1-based, into the operator order that the kind supplied.
  ComboBox2->setCurrentIndex(defaultOperator - 1);
}

void PesquisaDialogBase::setSearchPanelShown(bool shown) {
  // The menu item is disabled together with the panel, so F3 cannot search while the panel is
  // hidden.
  searchButton->setVisible(shown);
  Panel1->setVisible(shown);
  searchMenuItem->setEnabled(shown);
}

void PesquisaDialogBase::focusSearchOrGrid() {
  // The search box gets the focus only when the panel shows and the box is enabled. Its text is
  // selected so that typing replaces the word the reused dialog kept.
  if (Panel1->isVisible() && Word_Search->isEnabled()) {
    Word_Search->setFocus(Qt::OtherFocusReason);
    Word_Search->selectAll();
  } else {
    DBGrid1->view()->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace zavik::forms
