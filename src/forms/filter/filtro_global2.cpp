/*
 * A modal dialog in which the user edits a list of filter criteria and, on OK, has them tested and
 * applied to a main query. The criteria live in Q_Criterio, and each record is shown as one panel
 * of drop-down lists and value boxes. Every user edit is written straight back to its record and
 * posted. Panels are found by row index, which is the record number minus one, so they are rebuilt
 * after each insert or delete. Filtro reads the main query's fields and parameters, then reruns
 * the dialog until a filter passes a test on QryTeste or the user cancels.
 */
#include "forms/filter/filtro_global2.h"

#include "session/own_query.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "forms/filter/criteria_memory.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zavik::forms {

namespace {

// Shown when a criterion's date throws InvalidFilterDate; the dialog then opens again.
QString invalidDateMessage() {
  // A line feed and a carriage return between the two lines, as the box has always shown it.
  return QCoreApplication::translate("TF_FiltroGlobal2", "Data Inválida!") + QStringLiteral("\n\r") +
         QCoreApplication::translate("TF_FiltroGlobal2", "Formato válido : DD/MM/AAAA");
}
QString invalidCriteriaMessage() {
  return QCoreApplication::translate("TF_FiltroGlobal2", "Erro no Critério de Seleção!");
}

// The words of the drop-down lists as the user reads them; the rows keep the Portuguese
// words, which the statement is built from.
QString shownWord(const QString& word) {
  // Maps each Portuguese word to its translatable source; a word not in the table, such as a field
  // name, comes back unchanged.
  static const QHash<QString, const char*> words = {
      {QStringLiteral("E"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "E")},
      {QStringLiteral("OU"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "OU")},
      {QStringLiteral("CONTENDO"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "CONTENDO")},
      {QStringLiteral("DENTRO"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "DENTRO")},
      {QStringLiteral("DIFERENTE"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "DIFERENTE")},
      {QStringLiteral("ENTRE"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "ENTRE")},
      {QStringLiteral("FINALIZADO"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "FINALIZADO")},
      {QStringLiteral("IGUAL"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "IGUAL")},
      {QStringLiteral("INICIADO"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "INICIADO")},
      {QStringLiteral("MAIOR"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "MAIOR")},
      {QStringLiteral("MAIOR IGUAL"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "MAIOR IGUAL")},
      {QStringLiteral("MENOR"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "MENOR")},
      {QStringLiteral("MENOR IGUAL"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "MENOR IGUAL")},
      {QStringLiteral("NULO"), QT_TRANSLATE_NOOP("TF_FiltroGlobal2", "NULO")},
  };
  const char* source = words.value(word);
  return source ? QCoreApplication::translate("TF_FiltroGlobal2", source) : word;
}

// The background of the criteria row the navigator's "−" deletes.
const QColor kCurrentRow(204, 228, 247);

QLabel* headingLabel(QWidget* parent, const char* name, const QString& text, int width = -1) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  if (width > 0) label->setFixedWidth(width);
  return label;
}

// Items shown translated (`translated`) or as they are, each keeping its own word as data.
QComboBox* dropDownList(QWidget* parent, const char* name, const QStringList& items, int width, bool translated) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setEditable(false);
  // The item data is always the untranslated word, which wordOf reads and the record stores.
  for (const QString& item : items) box->addItem(translated ? shownWord(item) : item, item);
  box->setFixedWidth(width);
  return box;
}

// The word a drop-down list holds (its Portuguese word, whatever the screen language).
QString wordOf(const QComboBox* box) { return box->currentData().toString(); }

QLineEdit* valueBox(QWidget* parent, const char* name, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setMaxLength(40);
  box->setFixedWidth(width);
  return box;
}

// Shows a field's text in a drop-down list: its item, or no selection.
void select(QComboBox* box, const QString& text) {
  // Signals are blocked so that changes of index made here emit none. A text matching no item,
  // such as a blank field, gives index -1 and no selection.
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(box->findData(text.trimmed()));
}

void setEditable(QLineEdit* box, bool editable) {
  box->setReadOnly(!editable);
  box->setCursor(editable ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

}  // namespace

// Q_Criterio is set up as an empty, editable criteria table with cached updates, and its
// AfterInsert hook gives each new record default words. QryTeste shares the database alias and
// only serves to test a built statement.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("F_FiltroGlobal2"));
  setWindowTitle(QCoreApplication::translate("TF_FiltroGlobal2", "Filtro"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);

  Q_Criterio = new db::Query(this);
  Q_Criterio->SetName(QStringLiteral("Q_Criterio"));
  Upd_Criterio = new db::UpdateSql(this);
  Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
  setUpCriteriaQuery(*Q_Criterio, *Upd_Criterio);
  Q_Criterio->AfterInsert = [this](db::Query& query) { Q_CriterioAfterInsert(query); };
  DS_Criterio = new db::DataSource(this);
  DS_Criterio->SetDataSet(Q_Criterio);
  QryTeste = new db::Query(this);
  QryTeste->SetName(QStringLiteral("QryTeste"));
  QryTeste->SetDatabaseName(session::kDatabaseAlias);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buildToolBar();
  layout->addWidget(toolBar.Panel_ToolBar);
  buildCriteriaPanel();
  layout->addWidget(Panel1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::buildToolBar() {
  toolBar = buildToolBarFrame(this);
  B_OK = addToolButton(toolBar, QStringLiteral("B_OK"), ui::ToolIcon::Ok,
                       QCoreApplication::translate("TF_FiltroGlobal2", "&OK"), QString(),
                       ui::SpeedButton::Layout::PictureBeside, 76);
  B_Cancela = addToolButton(toolBar, QStringLiteral("B_Cancela"), ui::ToolIcon::Cancel,
                            QCoreApplication::translate("TF_FiltroGlobal2", "&Cancela"), QString(),
                            ui::SpeedButton::Layout::PictureBeside, 76);
  B_OK->setFixedHeight(25);
  B_Cancela->setFixedHeight(25);
  finishToolBar(toolBar);
  connect(B_OK, &QToolButton::clicked, this, ui::guarded(this, &TF_FiltroGlobal2::B_OK1Click));
  connect(B_Cancela, &QToolButton::clicked, this, ui::guarded(this, &TF_FiltroGlobal2::B_Cancela1Click));
}

void TF_FiltroGlobal2::buildCriteriaPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* column = new QVBoxLayout(Panel1);

  Panel2 = new QWidget(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* heading = new QVBoxLayout(Panel2);
  heading->setContentsMargins(4, 2, 4, 2);
  Label5 = headingLabel(Panel2, "Label5", QCoreApplication::translate("TF_FiltroGlobal2", "Critério de Seleção"));
  QFont bold = Label5->font();
  bold.setBold(true);
  Label5->setFont(bold);
  heading->addWidget(Label5);
  auto* titles = new QHBoxLayout;
  titles->addSpacing(56);
  Label1 = headingLabel(Panel2, "Label1", QCoreApplication::translate("TF_FiltroGlobal2", "Campo"), 176);
  Label2 = headingLabel(Panel2, "Label2", QCoreApplication::translate("TF_FiltroGlobal2", "Operador"), 126);
  Label3 = headingLabel(Panel2, "Label3", QCoreApplication::translate("TF_FiltroGlobal2", "Valor"));
  titles->addWidget(Label1);
  titles->addWidget(Label2);
  titles->addWidget(Label3, 1);
  DBNavigator1 = new QWidget(Panel2);
  DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
  auto* navigator = new QHBoxLayout(DBNavigator1);
  navigator->setContentsMargins(0, 0, 0, 0);
  navigator->setSpacing(0);
  NavInsert = new QToolButton(DBNavigator1);
  NavInsert->setObjectName(QStringLiteral("NavInsert"));
  NavInsert->setIcon(ui::toolIcon(ui::ToolIcon::Add));
  NavInsert->setText(QStringLiteral("+"));
  NavInsert->setToolTip(QCoreApplication::translate("TF_FiltroGlobal2", "Acrescenta um critério"));
  NavInsert->setAutoRaise(true);
  NavInsert->setFocusPolicy(Qt::NoFocus);
  NavDelete = new QToolButton(DBNavigator1);
  NavDelete->setObjectName(QStringLiteral("NavDelete"));
  NavDelete->setIcon(ui::toolIcon(ui::ToolIcon::Remove));
  NavDelete->setText(QStringLiteral("-"));
  NavDelete->setToolTip(QCoreApplication::translate("TF_FiltroGlobal2", "Exclui o critério marcado"));
  NavDelete->setAutoRaise(true);
  NavDelete->setFocusPolicy(Qt::NoFocus);
  navigator->addWidget(NavInsert);
  navigator->addWidget(NavDelete);
  titles->addWidget(DBNavigator1);
  heading->addLayout(titles);
  column->addWidget(Panel2);
  connect(NavInsert, &QToolButton::clicked, this, ui::guarded(this, &TF_FiltroGlobal2::InsertCriterion));
  connect(NavDelete, &QToolButton::clicked, this, ui::guarded(this, &TF_FiltroGlobal2::DeleteCriterion));

  DBCtrlGrid1 = new QScrollArea(Panel1);
  DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
  DBCtrlGrid1->setWidgetResizable(true);
  DBCtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowsHost_ = new QWidget;
  rowsLayout_ = new QVBoxLayout(rowsHost_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  rowsLayout_->addStretch(1);
  DBCtrlGrid1->setWidget(rowsHost_);
  // The height fits exactly kVisibleRows rows of kRowHeight plus the frame; further rows are
  // reached with the vertical scroll bar.
  DBCtrlGrid1->setFixedSize(720, kVisibleRows * kRowHeight + 2 * DBCtrlGrid1->frameWidth());
  column->addWidget(DBCtrlGrid1);
}

// --- the criteria grid ---------------------------------------------------------------------

TF_FiltroGlobal2::CriteriaRow TF_FiltroGlobal2::makeRow(int row) {
  // Builds the panel of one criteria row. Every handler captures `row`, which stays correct only
  // until the next rebuildRows replaces all panels.
  CriteriaRow parts;
  parts.panel = new QFrame(rowsHost_);
  parts.panel->setFixedHeight(kRowHeight);
  auto* line = new QHBoxLayout(parts.panel);
  line->setContentsMargins(2, 2, 2, 2);
  parts.panel->setAutoFillBackground(true);
  parts.DBComboBox3 = dropDownList(parts.panel, "DBComboBox3", filterConnectors(), 50, true);
  parts.DBComboBox1 = dropDownList(parts.panel, "DBComboBox1", fieldNames_, 170, false);
  parts.DBComboBox2 = dropDownList(parts.panel, "DBComboBox2", filterOperators(), 120, true);
  parts.DBEdit1 = valueBox(parts.panel, "DBEdit1", 170);
  parts.DBEdit2 = valueBox(parts.panel, "DBEdit2", 170);
  // DBEdit2 starts with the forbidden cursor; DBEdit2Click sets its read-only state when the user
  // reaches the box.
  parts.DBEdit2->setCursor(Qt::ForbiddenCursor);
  for (QWidget* control : {static_cast<QWidget*>(parts.DBComboBox3), static_cast<QWidget*>(parts.DBComboBox1),
                           static_cast<QWidget*>(parts.DBComboBox2), static_cast<QWidget*>(parts.DBEdit1),
                           static_cast<QWidget*>(parts.DBEdit2)})
    line->addWidget(control);

  // activated and textEdited fire only on the user's own changes, not when showRecord fills the
  // controls, so showing a record never writes it back.
  connect(parts.DBComboBox3, &QComboBox::activated, this,
          ui::guarded([this, row] { writeField(row, "CONECTOR", wordOf(rows_.at(row).DBComboBox3)); }));
  connect(parts.DBComboBox1, &QComboBox::activated, this,
          ui::guarded([this, row] { writeField(row, "CAMPO", wordOf(rows_.at(row).DBComboBox1)); }));
  connect(parts.DBComboBox2, &QComboBox::activated, this, ui::guarded([this, row] {
            writeField(row, "OPERADOR", wordOf(rows_.at(row).DBComboBox2));
            DBComboBox2Change(row);
          }));
  connect(parts.DBEdit1, &QLineEdit::textEdited, this,
          ui::guarded([this, row](const QString& text) { writeField(row, "VALOR1", text); }));
  connect(parts.DBEdit2, &QLineEdit::textEdited, this,
          ui::guarded([this, row](const QString& text) { writeField(row, "VALOR2", text); }));
  return parts;
}

// Each filter returns false, so the event still reaches the control after the handler has run.
void TF_FiltroGlobal2::watchValueBoxes(int row) {
  const CriteriaRow& parts = rows_.at(row);
  ui::installGuardedEventFilter(parts.DBEdit1, [this, row](QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) DBEdit1Click(row);
    return false;
  });
  ui::installGuardedEventFilter(parts.DBEdit2, [this, row](QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::FocusIn)
      DBEdit2Click(row);
    return false;
  });
  // Any control of the panel that gains focus makes its record current, so "−" removes the row the
  // user is working in.
  for (QWidget* control : parts.panel->findChildren<QWidget*>())
    ui::installGuardedEventFilter(control, [this, row](QObject*, QEvent* event) {
      if (event->type() == QEvent::FocusIn) makeCurrent(row);
      return false;
    });
}

void TF_FiltroGlobal2::rebuildRows() {
  for (const CriteriaRow& parts : rows_) delete parts.panel;
  rows_.clear();
  if (!Q_Criterio->Active()) return;
  // showRecord moves the cursor through every record, so the current record number is kept and put
  // back afterwards; only a positive number is restored.
  const int current = Q_Criterio->RecNo();
  for (int row = 0; row < Q_Criterio->RecordCount(); ++row) {
    rows_ << makeRow(row);
    rowsLayout_->insertWidget(row, rows_.last().panel);
    rows_.last().panel->show();  // now, not when the layout gets round to it
    watchValueBoxes(row);
    showRecord(row);
  }
  if (current > 0) Q_Criterio->SetRecNo(current);
  showCurrentRow();
}

// RecNo counts from 1, so record 3 is row 2; the result is -1 when the query is closed or empty.
int TF_FiltroGlobal2::currentCriteriaRow() const {
  return Q_Criterio->Active() && !Q_Criterio->IsEmpty() ? Q_Criterio->RecNo() - 1 : -1;
}

bool TF_FiltroGlobal2::isMarkedCurrent(int row) const { return rows_.at(row).panel->property("current").toBool(); }

// The row "−" deletes is the one the user sees marked.
void TF_FiltroGlobal2::showCurrentRow() {
  const int current = currentCriteriaRow();
  for (int row = 0; row < rows_.size(); ++row) {
    QFrame* panel = rows_.at(row).panel;
    const bool marked = row == current;
    panel->setProperty("current", marked);
    // Every panel gets the dialog's palette again, so a row marked before loses its colour.
    QPalette colours = palette();
    if (marked) colours.setColor(QPalette::Window, kCurrentRow);
    panel->setPalette(colours);
  }
}

void TF_FiltroGlobal2::showRecord(int row) {
  // Moves the cursor to the row's record; callers that need the earlier position restore it.
  Q_Criterio->SetRecNo(row + 1);
  const CriteriaRow& parts = rows_.at(row);
  auto text = [this](const char* name) { return Q_Criterio->FieldByName(QLatin1String(name))->AsString(); };
  select(parts.DBComboBox3, text("CONECTOR"));
  select(parts.DBComboBox1, text("CAMPO"));
  select(parts.DBComboBox2, text("OPERADOR"));
  parts.DBEdit1->setText(text("VALOR1").trimmed());
  parts.DBEdit2->setText(text("VALOR2").trimmed());
}

void TF_FiltroGlobal2::makeCurrent(int row) {
  if (Q_Criterio->Active() && row < Q_Criterio->RecordCount()) Q_Criterio->SetRecNo(row + 1);
  showCurrentRow();
}

void TF_FiltroGlobal2::writeField(int row, const char* fieldName, const QString& value) {
  // The record is made current first, since Edit and Post act on the current record.
  makeCurrent(row);
  Q_Criterio->Edit();
  db::Field* field = Q_Criterio->FieldByName(QLatin1String(fieldName));
  // An empty value clears the field to null rather than storing an empty string.
  if (value.isEmpty())
    field->Clear();
  else
    field->SetAsString(value);
  Q_Criterio->Post();
}

void TF_FiltroGlobal2::InsertCriterion() {
  // The Append below runs Q_CriterioAfterInsert, which fills in the defaults before the Post.
  if (!Q_Criterio->Active()) Q_Criterio->Open();
  Q_Criterio->Append();  // criteria read top to bottom: a new one goes last
  Q_Criterio->Post();
  // The new record's number is kept and set again after the rebuild. For example, with two rows
  // the new record is number 3, row 2, and its field box gets the focus.
  const int inserted = Q_Criterio->RecNo();
  rebuildRows();
  Q_Criterio->SetRecNo(inserted);
  showCurrentRow();
  rows_.at(inserted - 1).DBComboBox1->setFocus(Qt::OtherFocusReason);
}

void TF_FiltroGlobal2::DeleteCriterion() {
  // There is nothing to delete on a closed or empty query; otherwise the current record, the one
  // shown marked, is deleted.
  if (!Q_Criterio->Active() || Q_Criterio->IsEmpty()) return;
  Q_Criterio->Delete();
  rebuildRows();
}

// Summarises the criteria in the screen language. The first row has no connector, NULO has no
// value, and ENTRE joins its two values with the translated E. For example, (IDADE, ENTRE, 18, 30)
// then (OU, NOME, IGUAL, ANA) gives "IDADE ENTRE 18 E 30 OU NOME IGUAL ANA".
QString TF_FiltroGlobal2::Describe(const QList<FilterCriterion>& criteria) {
  QStringList parts;
  for (const FilterCriterion& row : criteria) {
    QString part;
    if (!parts.isEmpty()) part = shownWord(row.connector.trimmed()) + u' ';
    part += row.field.trimmed() + u' ' + shownWord(row.op.trimmed());
    const QString op = row.op.trimmed();
    if (op != QLatin1String("NULO")) part += u' ' + row.value1.trimmed();
    if (op == QLatin1String("ENTRE")) part += u' ' + shownWord(QStringLiteral("E")) + u' ' + row.value2.trimmed();
    parts << part;
  }
  return parts.join(u' ');
}

// --- handlers ------------------------------------------------------------------------------

void TF_FiltroGlobal2::B_OK1Click() { done(QDialog::Accepted); }

void TF_FiltroGlobal2::B_Cancela1Click() { done(QDialog::Rejected); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::Query& query) {
  query.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
  query.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
  // The new row's field box has no selection until a known field is chosen.
  db::Field* campo = query.FieldByName(QStringLiteral("CAMPO"));
  // CampoDefault is the main query's first field, or an empty text when that query has no fields.
  if (!fieldNames_.contains(campo->AsString().trimmed())) campo->SetAsString(CampoDefault);
}

// ENTRE keeps both values, NULO clears both, and any other operator clears only VALOR2. Each clear
// is posted, and its box is emptied too.
void TF_FiltroGlobal2::DBComboBox2Change(int row) {
  const QString op = wordOf(rows_.at(row).DBComboBox2);
  if (op == QLatin1String("ENTRE")) return;
  if (op == QLatin1String("NULO")) {
    writeField(row, "VALOR1", QString());
    rows_.at(row).DBEdit1->clear();
  }
  writeField(row, "VALOR2", QString());
  rows_.at(row).DBEdit2->clear();
}

void TF_FiltroGlobal2::DBEdit1Click(int row) {
  const CriteriaRow& parts = rows_.at(row);
  // Only NULO makes VALOR1 read-only, since it takes no value.
  setEditable(parts.DBEdit1, wordOf(parts.DBComboBox2) != QLatin1String("NULO"));
}

void TF_FiltroGlobal2::DBEdit2Click(int row) {
  const CriteriaRow& parts = rows_.at(row);
  // VALOR2 is editable only for ENTRE, the one operator with a second value.
  setEditable(parts.DBEdit2, wordOf(parts.DBComboBox2) == QLatin1String("ENTRE"));
}

// --- the filter ----------------------------------------------------------------------------

void TF_FiltroGlobal2::Filtro(db::Query& mainTable) {
  // Field names and the default field come from the main query on every call, so the rows' field
  // lists match it.
  fieldNames_.clear();
  for (int i = 0; i < mainTable.FieldCount(); ++i) fieldNames_ << mainTable.Fields(i)->FieldName();
  CampoDefault = fieldNames_.value(0);

  // Parameter types and values are saved so they can be given to the test query and to the main
  // query once its statement is replaced. The scope guard drops them on any way out.
  ParametersValues.clear();
  for (int i = 0; i < mainTable.ParamCount(); ++i)
    ParametersValues << SavedParam{mainTable.Params(i)->GetDataType(), mainTable.Params(i)->Value()};
  const auto forgetParams = qScopeGuard([this] { ParametersValues.clear(); });

  // Q_Criterio is opened only once, so criteria from an earlier call on this dialog are shown
  // again.
  if (!Q_Criterio->Active()) Q_Criterio->Open();
  rebuildRows();
  Q_Criterio->First();
  showCurrentRow();
  // OK becomes true only in applyFilter; cancelling leaves it false and the main query untouched.
  OK = false;
  // A refused criterion sends the user back to his rows, to correct them or to cancel.
  while (exec() == QDialog::Accepted) {
    // Posts any record still being edited before the rows are read.
    Q_Criterio->CheckBrowseMode();
    // The statement is split afresh each round, so the main query's old WHERE part, between the
    // markers, is dropped and its ordering kept.
    const SplitStatement statement = splitAtMarkers(mainTable.SQL().Lines());
    std::optional<QStringList> filter;
    try {
      filter = builtFilter(mainTable);
    } catch (const InvalidFilterDate&) {
      ui::messages().error(invalidDateMessage());
      continue;
    }
    QStringList working = statement.body;
    bool accepted = false;
    if (filter) {  // a row that is not valid is never sent
      working << *filter;
      // The test statement has no ordering; it is the body plus the filter lines.
      QryTeste->SQL().Assign(working);
      accepted = TestaCriterio(*QryTeste);
    }
    if (accepted) {
      applyFilter(mainTable, working + statement.ordering);
      return;
    }
    // Both an invalid row and a statement the server refused end here, and the dialog is shown
    // again.
    ui::messages().error(invalidCriteriaMessage());
  }
}

std::optional<QStringList> TF_FiltroGlobal2::builtFilter(db::Query& mainTable) {
  // The lookup gives the field's data type. An empty name, or a name the main query lacks, gives
  // nullopt, which makes the row invalid.
  const FieldTypeLookup typeOf = [&mainTable](const QString& name) -> std::optional<db::DataType> {
    const db::Field* field = mainTable.FindField(name);
    if (!field || name.isEmpty()) return std::nullopt;
    return field->GetDataType();
  };
  return filterLines(criteriaRows(*Q_Criterio), typeOf);
}

void TF_FiltroGlobal2::applyFilter(db::Query& mainTable, const QStringList& statement) {
  // The query is closed before its statement is replaced. The saved parameters are given after the
  // new statement is assigned, and the query is then reopened with the filter.
  mainTable.Close();
  mainTable.SQL().Assign(statement);
  restoreParams(mainTable);
  mainTable.Open();
  OK = true;
}

bool TF_FiltroGlobal2::TestaCriterio(db::Query& query) {
  // With criteria rows, the test statement already has a WHERE, so the always-false condition is
  // joined with AND; with none, it starts the WHERE. Either way, opening returns no rows.
  const bool hasCriteria = Q_Criterio->Active() && Q_Criterio->RecordCount() > 0;
  query.SQL().Add(hasCriteria ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
  restoreParams(query);
  try {
    // Any std::exception from the open counts as a refusal; whether the query ended up active is
    // the answer.
    query.Open();
  } catch (const std::exception&) {
    // The server's refusal is the answer; the caller reports it.
  }
  const bool accepted = query.Active();
  query.Close();
  return accepted;
}

void TF_FiltroGlobal2::restoreParams(db::Query& query) const {
  // Parameters are paired by position, up to the smaller of the two counts; for example, two saved
  // and three declared pairs the first two.
  const int count = std::min<int>(query.ParamCount(), static_cast<int>(ParametersValues.size()));
  for (int i = 0; i < count; ++i) {
    db::Param* param = query.Params(i);
    const SavedParam& saved = ParametersValues.at(i);
    if (saved.value.isValid()) {
      // The type is set after the value, so the saved type is the one that stays.
      param->SetValue(saved.value);
      param->SetDataType(saved.type);
    } else {
      // A saved value that is not valid, as a null one is, leaves the parameter with the saved
      // type and cleared.
      param->SetDataType(saved.type);
      param->Clear();
    }
  }
}

}  // namespace zavik::forms
