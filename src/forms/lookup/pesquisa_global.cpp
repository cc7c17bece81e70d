/*
 * Implements a stand-alone word search over a statement that carries a WordSearch parameter. The
 * dialog builds a LIKE pattern from the search box and the mode radios, puts it in that parameter
 * and reopens the query; the query's AfterOpen hook rebuilds the grid columns after every open.
 * Open shows the dialog modally, copies each field of the current row into Results and returns the
 * field numbered ResultField, and it closes the query on every way out. A title click rewrites the
 * statement text so the rows are ordered by that column. The parameter values are kept across the
 * rewrite, and an order that fails to open is undone.
 */
#include "forms/lookup/pesquisa_global.h"

#include "session/own_query.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/cursor_guard.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"

#include <tuple>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

namespace zavik::forms {

namespace {

// A parameter's name, type and value, saved so they can be put back after the statement text is
// replaced.
struct SavedParam {
  QString name;
  db::DataType type;
  QVariant value;
};

std::vector<SavedParam> saveParams(db::Query& query) {
  std::vector<SavedParam> saved;
  for (int i = 0; i < query.ParamCount(); ++i) {
    db::Param* p = query.Params(i);
    saved.push_back({p->Name(), p->GetDataType(), p->Value()});
  }
  return saved;
}

// Matches by name, so a saved parameter missing from the new text is skipped, and a parameter with
// no saved entry keeps whatever value it has.
void restoreParams(db::Query& query, const std::vector<SavedParam>& saved) {
  for (const SavedParam& s : saved) {
    if (db::Param* p = query.FindParam(s.name)) {
      p->SetDataType(s.type);
      p->SetValue(s.value);
    }
  }
}

// Builds an unchecked radio button with its tool tip; retranslateUi later replaces the text but
// not the tip.
QRadioButton* modeButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  return button;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("F_PesquisaGlobal"));
  setModal(true);
  resize(426, 336);
  Query = new db::Query(this);
  Query->SetName(QStringLiteral("Query"));
  Query->SetDatabaseName(session::kDatabaseAlias);
  DataSource1 = new db::DataSource(this);
  DataSource1->SetDataSet(Query);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  toolBar = buildToolBarFrame(this);
  std::tie(B_OK, B_Cancela) = addOkCancelButtons(toolBar);
  layout->addWidget(toolBar.Panel_ToolBar);
  connect(B_OK, &QToolButton::clicked, this, ui::guarded(this, &TF_PesquisaGlobal::B_OKClick));
  connect(B_Cancela, &QToolButton::clicked, this, ui::guarded(this, &TF_PesquisaGlobal::B_CancelaClick));
  buildSearchPanel();
  layout->addWidget(Panel1);
  DBGrid1 = new ui::DataGrid(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setDataSource(DataSource1);
  layout->addWidget(DBGrid1, 1);
  connect(DBGrid1, &ui::DataGrid::titleClicked, this, ui::guarded(this, &TF_PesquisaGlobal::DBGrid1TitleClick));
  connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, ui::guarded([this](int, int) { B_OKClick(); }));
  // Every open, whether from a search, a show or a title click, rebuilds the columns from the
  // result's fields.
  Query->AfterOpen = [this](db::Query&) { showFields(); };
  buildMenu();
  retranslateUi();
}

// The dialog lives as long as the library: its captions follow every language change.
void TF_PesquisaGlobal::retranslateUi() {
  setWindowTitle(QCoreApplication::translate("TF_PesquisaGlobal", "Pesquisa "));
  B_OK->setText(QCoreApplication::translate("TF_PesquisaGlobal", "&OK"));
  B_Cancela->setText(QCoreApplication::translate("TF_PesquisaGlobal", "&Cancela"));
  B_Pesquisa->setText(QCoreApplication::translate("TF_PesquisaGlobal", "&Pesquisar"));
  searchMenuItem->setText(B_Pesquisa->text());
  okMenuItem->setText(QCoreApplication::translate("TF_PesquisaGlobal", "OK"));
  cancelMenuItem->setText(QCoreApplication::translate("TF_PesquisaGlobal", "Cancela"));
  modeLabel_->setText(QCoreApplication::translate("TF_PesquisaGlobal", "Modo de Pesquisa:"));
  RadioConteudo->setText(QCoreApplication::translate("TF_PesquisaGlobal", "Conteúdo"));
  RadioIniciado->setText(QCoreApplication::translate("TF_PesquisaGlobal", "Iniciado por"));
  RadioFinalizado->setText(QCoreApplication::translate("TF_PesquisaGlobal", "Finalizado por"));
}

void TF_PesquisaGlobal::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QDialog::changeEvent(event);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::buildSearchPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* rows = new QVBoxLayout(Panel1);
  auto* first = new QHBoxLayout;
  Word_Search = new QLineEdit(Panel1);
  Word_Search->setObjectName(QStringLiteral("Word_Search"));
  B_Pesquisa = new ui::SpeedButton(ui::ToolIcon::Find, QStringLiteral("&Pesquisar"), QString(), Panel1,
                                   ui::SpeedButton::Layout::PictureBeside, 90);
  B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
  first->addWidget(Word_Search, 1);
  first->addWidget(B_Pesquisa);
  rows->addLayout(first);
  auto* modes = new QHBoxLayout;
  modeLabel_ = new QLabel(Panel1);
  modes->addWidget(modeLabel_);
  RadioConteudo = modeButton(Panel1, QStringLiteral("RadioConteudo"), QStringLiteral("Conteúdo"),
                             QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
  RadioConteudo->setChecked(true);
  RadioIniciado = modeButton(Panel1, QStringLiteral("RadioIniciado"), QStringLiteral("Iniciado por"),
                             QStringLiteral("Considera o início do campo para executar a pesquisa"));
  RadioFinalizado = modeButton(Panel1, QStringLiteral("RadioFinalizado"), QStringLiteral("Finalizado por"),
                               QStringLiteral("Considera o final do campo para executar a pesquisa"));
  modes->addWidget(RadioConteudo);
  modes->addWidget(RadioIniciado);
  modes->addWidget(RadioFinalizado);
  modes->addStretch();
  rows->addLayout(modes);
  connect(B_Pesquisa, &QToolButton::clicked, this, ui::guarded(this, &TF_PesquisaGlobal::B_PesquisaClick));
  connect(Word_Search, &QLineEdit::returnPressed, this, ui::guarded([this] {
            B_PesquisaClick();
            // Enter in the search box searches and then hands the focus to the grid, where Enter
            // confirms.
            DBGrid1->view()->setFocus(Qt::OtherFocusReason);
          }));
}

// F3 and Esc act while the grid has the focus; Enter there confirms.
void TF_PesquisaGlobal::buildMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  searchMenuItem = addMenuItem(menu, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"),
                               {QKeySequence(Qt::Key_F3)});
  okMenuItem = addMenuItem(menu, QStringLiteral("OK1"), QStringLiteral("OK"), enterShortcut());
  cancelMenuItem = addMenuItem(menu, QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                               {QKeySequence(Qt::Key_Escape)});
  for (QAction* item : {searchMenuItem, okMenuItem, cancelMenuItem}) {
    // The widget-with-children context ties all three shortcuts to the grid, which leaves Enter in
    // the search box to returnPressed.
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGrid1->addAction(item);
  }
  connect(searchMenuItem, &QAction::triggered, this, ui::guarded(this, &TF_PesquisaGlobal::B_PesquisaClick));
  connect(okMenuItem, &QAction::triggered, this, ui::guarded(this, &TF_PesquisaGlobal::B_OKClick));
  connect(cancelMenuItem, &QAction::triggered, this, ui::guarded(this, &TF_PesquisaGlobal::B_CancelaClick));
}

QVariant TF_PesquisaGlobal::Open() {
  // The guard closes the query whether the dialog was confirmed or cancelled, or the copy below
  // threw, so the next show starts from a closed query.
  const auto closeQuery = qScopeGuard([this] { Query->Close(); });
  // Returns an empty QVariant on cancel, on an inactive query or on an empty result. In those
  // cases Results keeps its earlier values, because it is cleared only after these checks.
  if (exec() != QDialog::Accepted || !Query->Active() || Query->IsEmpty()) return {};
  Results.clear();
  for (int i = 0; i < Query->FieldCount(); ++i) Results << Query->Fields(i)->Value();
  // ResultField is 1-based: 1 returns the first field's value, the same value that GetResults(1)
  // reads.
  return Query->Fields(ResultField - 1)->Value();
}

// 1-based as well: index 1 reads the first saved field.
QVariant TF_PesquisaGlobal::GetResults(int index) const { return Results.value(index - 1); }

void TF_PesquisaGlobal::B_OKClick() { done(QDialog::Accepted); }
void TF_PesquisaGlobal::B_CancelaClick() { done(QDialog::Rejected); }

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui::guarded([this] {
    searchMenuItem->setEnabled(WordSearch);
    // The box is cleared on every show, so the first open uses the pattern of an empty word in the
    // last chosen mode: %% with Conteúdo, % with the others.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
      Word_Search->setFocus(Qt::OtherFocusReason);
      // The parameter is set here only in word-search mode; otherwise the query opens with
      // whatever parameter values it already holds.
      setWordParameter();
    } else {
      DBGrid1->view()->setFocus(Qt::OtherFocusReason);
    }
    Query->Close();
    Query->Open();
  })();
}

void TF_PesquisaGlobal::setWordParameter() {
  // Upper-cased and trimmed, and passed as a parameter value rather than written into the
  // statement. Example: " ab " with Finalizado por gives %AB.
  const QString word = Word_Search->text().toUpper().trimmed();
  QString pattern = word + u'%';
  // Iniciado por is the fall-through case, so word% is also the pattern if no radio is checked.
  if (RadioConteudo->isChecked())
    pattern = u'%' + word + u'%';
  else if (RadioFinalizado->isChecked())
    pattern = u'%' + word;
  // Needs the statement to hold a parameter named WordSearch.
  Query->ParamByName(QStringLiteral("WordSearch"))->SetAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
  ui::CursorGuard wait(ui::CursorKind::Hourglass);
  setWordParameter();
  Query->Close();
  Query->Open();
}

void TF_PesquisaGlobal::showFields() {
  DBGrid1->clearColumns();
  for (int i = 0; i < Query->FieldCount(); ++i) {
    ui::GridColumn column;
    column.caption = column.fieldName = Query->Fields(i)->FieldName();
    column.width = 120;
    DBGrid1->addColumn(column);
  }
}

QString TF_PesquisaGlobal::orderedText(const QString& text, const QString& quotedField) const {
  // Takes the first where and the first order by anywhere in the text, ignoring case. The head
  // kept is the text before where, or before order by when there is no where, or the whole text.
  const qsizetype where = text.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
  const qsizetype orderBy = text.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
  const qsizetype headEnd = where >= 0 ? where : (orderBy >= 0 ? orderBy : text.size());
  QString ordered = text.left(headEnd);
  if (where >= 0) {
    const qsizetype conditionEnd = orderBy > where ? orderBy : text.size();
    // The condition runs from after the five letters of where up to order by, or to the end; it is
    // trimmed and put back with blanks around where.
    ordered += QStringLiteral(" where ") + text.mid(where + 5, conditionEnd - where - 5).trimmed();
  }
  // The old order is everything after the eight letters of order by, minus a trailing newline.
  QString oldOrder = orderBy >= 0 ? text.mid(orderBy + 8) : QString();
  if (oldOrder.endsWith(u'\n')) oldOrder.chop(1);
  // When that old order is exactly the quoted field, the statement is returned with no order at
  // all.
  if (oldOrder == quotedField) return ordered;
  // Example: a text ending in order by NOME ASC with its ORDER ASC comment becomes DESC when NOME
  // is clicked again. The next click finds no ASC form and goes back to ASC, and a click on
  // another column always starts with ASC.
  const bool ascendingNow = text.contains(QStringLiteral(" order by ") + quotedField + QStringLiteral(" ASC /* ORDER ASC */"));
  return ordered + QStringLiteral(" order by ") + quotedField +
         (ascendingNow ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
  if (column < 0 || column >= DBGrid1->columnCount()) return;
  const QString quoted = sqlQuotedName(DBGrid1->column(column).fieldName);
  // The old text and parameters are taken before Close, so both the reordered statement and the
  // restored one can get the parameter values back.
  const QString previous = Query->SQL().Text();
  const auto params = saveParams(*Query);
  Query->Close();
  Query->SQL().SetText(orderedText(previous, quoted));
  restoreParams(*Query, params);
  try {
    Query->Open();
  } catch (const ui::SilentAbort&) {
    throw;
  } catch (...) {
    ui::messages().error(QCoreApplication::translate("TF_PesquisaGlobal", "Erro no filtro!"));
    Query->Close();
    Query->SQL().SetText(previous);
    restoreParams(*Query, params);
    Query->Open();
    ui::abortSilently();
  }
}

}  // namespace zavik::forms
