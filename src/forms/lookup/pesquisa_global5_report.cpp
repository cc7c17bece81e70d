/*
 * Runs the multi-select lookup on the shared dialog base. Open takes parametrosPesquisa and binds
 * the statement's fields to a fixed eleven-column grid. It runs a first search, filtered to active
 * rows, before the dialog appears; after a confirmed exec it collects either the current row or
 * the marked rows' result values, then resets the parameters and closes the query. Each search
 * rebuilds the statement through beforeSearch and afterSearchLines. The marks sit in SEL in the
 * query's cache; they are saved by row values in marked_ before a search and put back after it,
 * and paintCell colours rows from the same state.
 */
#include "forms/lookup/pesquisa_global5_report.h"

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace zavik::forms {

namespace {

const QString kSelectionField = QStringLiteral("SEL");

SearchPanelKind multiSelectPanel() {
  return {QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"),
          QStringLiteral("&Localizar"), operatorsIniciadoFirst(), true};
}

// Mark buttons never take the keyboard focus, so clicking one leaves the focus where it was.
QToolButton* markButton(QWidget* parent, const QString& name, ui::ToolIcon icon, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(ui::toolIcon(icon));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(hint);
  return button;
}

// A marked row, painted so that the marks can be told at a glance from the current row.
const QColor kMarkedBackground(214, 230, 250);

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : PesquisaDialogBase(owner, QStringLiteral("F_PesquisaGlobal5Report"), multiSelectPanel()) {
  resize(526, 380);
  // The grid under a second name; both pointers name the same widget.
  cxGrid1DBTableView1 = DBGrid1;
  cxGrid1DBTableView1->setKind(ui::GridKind::TableView);
  cxGrid1DBTableView1->setDrawCellHook([this](const ui::GridCell& cell, ui::CellStyle& style) { paintCell(cell, style); });
  // Marks live in the cache only: the update object has no statements.
  Upd_Query = new db::UpdateSql(this);
  Upd_Query->setObjectName(QStringLiteral("Upd_Query"));
  Query->SetCachedUpdates(true);
  Query->SetUpdateObject(Upd_Query);
  // Both panels must exist before retranslateUi, which sets the texts of the check boxes and the
  // mark buttons alike.
  buildActivePanel();
  buildMultiSelectPanel();
  retranslateUi();
}

void TF_PesquisaGlobal5Report::retranslateUi() {
  PesquisaDialogBase::retranslateUi();
  if (!chkAtivos) return;  // the base's constructor: the panels come later
  chkAtivos->setText(QCoreApplication::translate("TF_PesquisaGlobal5Report", "Ativos"));
  chkInativos->setText(QCoreApplication::translate("TF_PesquisaGlobal5Report", "Inativos"));
  b_SelecionarTodos->setText(QCoreApplication::translate("TF_PesquisaGlobal5Report", "Todos"));
  b_DesmarcarTodos->setText(QCoreApplication::translate("TF_PesquisaGlobal5Report", "Nenhum"));
  b_InverterSelecao->setText(QCoreApplication::translate("TF_PesquisaGlobal5Report", "Inverter"));
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::buildMultiSelectPanel() {
  pnlMultiplasSelecao = new QWidget(this);
  pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
  auto* row = new QHBoxLayout(pnlMultiplasSelecao);
  b_SelecionarTodos = markButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"), ui::ToolIcon::SelectAll,
                                 QStringLiteral("Selecionar Todos"));
  b_DesmarcarTodos = markButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"), ui::ToolIcon::SelectNone,
                                QStringLiteral("Desmarcar Todos"));
  b_InverterSelecao = markButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                 ui::ToolIcon::InvertSelection, QStringLiteral("Inverter Seleção"));
  row->addWidget(b_SelecionarTodos);
  row->addWidget(b_DesmarcarTodos);
  row->addWidget(b_InverterSelecao);
  row->addStretch();
  // Shown or hidden on each Open by prepare, from utilizaMultiplasSelecao.
  clientLayout_->addWidget(pnlMultiplasSelecao);
  connect(b_SelecionarTodos, &QToolButton::clicked, this,
          ui::guarded(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick));
  connect(b_DesmarcarTodos, &QToolButton::clicked, this,
          ui::guarded(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick));
  connect(b_InverterSelecao, &QToolButton::clicked, this,
          ui::guarded(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick));
}

void TF_PesquisaGlobal5Report::buildActivePanel() {
  pnlAtivo = new QWidget(Panel1);
  pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
  auto* row = new QHBoxLayout(pnlAtivo);
  row->setContentsMargins(0, 0, 0, 0);
  chkAtivos = new QCheckBox(pnlAtivo);
  chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
  chkAtivos->setChecked(true);
  chkInativos = new QCheckBox(pnlAtivo);
  chkInativos->setObjectName(QStringLiteral("chkInativos"));
  row->addWidget(chkAtivos);
  row->addWidget(chkInativos);
  row->addStretch();
  // Panel1's layout must be a QVBoxLayout, since the cast is not checked.
  static_cast<QVBoxLayout*>(Panel1->layout())->addWidget(pnlAtivo);
  // Each click on either box runs the search again at once, with the new filter.
  connect(chkAtivos, &QCheckBox::clicked, this, ui::guarded([this] { Search(); }));
  connect(chkInativos, &QCheckBox::clicked, this, ui::guarded([this] { Search(); }));
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<QStringList> chosen;
  try {
    prepare();
    searchAtShow();
    // A confirmed dialog always yields a list, empty when the query is no longer active.
    if (exec() == QDialog::Accepted) chosen = std::make_unique<QStringList>(chosenValues());
  } catch (...) {
    // The caller gets no list; nothing is shown.
    chosen.reset();
  }
  // Runs after the list is built or the failure caught, so the caller must fill parametrosPesquisa
  // again before each Open.
  resetParameters();
  Query->Close();
  return chosen;
}

void TF_PesquisaGlobal5Report::prepare() {
  TParametrosPesquisa& p = parametrosPesquisa;
  multiSelect_ = p.utilizaMultiplasSelecao;
  pnlMultiplasSelecao->setVisible(multiSelect_);
  // With no active field named, a statement whose text holds ATIVO in any case gets ATIVO as its
  // active field.
  if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
    p.nomeCampoAtivo = QStringLiteral("ATIVO");
  activeField_ = p.nomeCampoAtivo;
  activePanelShown_ = !activeField_.isEmpty();
  pnlAtivo->setVisible(activePanelShown_);
  // Hiding the boxes keeps the filter: searchAtShow still checks only Ativos, so the rows stay
  // limited to the active ones.
  chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
  chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
  sql_ = p.Sql;
  sortedField_.clear();
  // Marks from an earlier Open are forgotten.
  marked_.clear();
  Query->Close();
  assignStatement();
  Query->Open();
  setSearchPanelShown(true);
  showFields();
  ComboBox1->clear();
  for (int i = 0; i < Query->FieldCount(); ++i) {
    const QString name = Query->Fields(i)->FieldName();
    // Names compare without case; the active field is always left out, SEL only in multi-select
    // mode.
    if (name.toUpper() != activeField_.toUpper() && !(multiSelect_ && name.toUpper() == kSelectionField))
      ComboBox1->addItem(name);
  }
  // DefaultField counts from 1 in this list, after the active field and SEL are left out: the
  // default 2 picks the second listed name.
  ComboBox1->setCurrentIndex(p.DefaultField - 1);
  ComboBox2->setCurrentIndex(p.DefaultOperator - 1);
  setProperty("tag", 1);
}

void TF_PesquisaGlobal5Report::assignStatement() {
  // Each search starts again from this bare statement, so filters added by earlier searches never
  // pile up.
  Query->SQL().Assign(wrapped(sql_, QStringLiteral("SELECT T.*  FROM ("), QStringLiteral(") T ")));
}

// Field i goes to column i in multi-select mode (SEL on the selection column), to column
// i + 1 otherwise; the columns past the fields are hidden, and so is the active one.
void TF_PesquisaGlobal5Report::showFields() {
  const int firstColumn = multiSelect_ ? 0 : 1;
  const int fieldCount = Query->FieldCount();
  // Eleven columns hold at most eleven fields with SEL, ten without.
  if (fieldCount > kGridColumns - firstColumn)
    throw std::runtime_error("the lookup statement has more fields than the grid has columns");
  int remaining = fieldCount;
  if (!activeField_.isEmpty() && Query->FindField(activeField_)) --remaining;
  // In multi-select mode with SEL, CODIGO, NOME and ATIVO, fieldCount is 4, remaining 3 and
  // firstHidden 3: columns 0 to 2 show, and column 3, bound to ATIVO, is hidden like column 10.
  const int firstHidden = remaining + firstColumn;
  DBGrid1->clearColumns();
  for (int column = 0; column < kGridColumns; ++column) {
    const int field = column - firstColumn;
    ui::GridColumn c;
    if (column == kActiveColumn) {
      c.fieldName = activeField_;
      c.visible = false;
    } else {
      c.fieldName = field >= 0 && field < fieldCount ? Query->Fields(field)->FieldName() : QString();
      c.caption = column == 0 ? QString() : c.fieldName;
      c.visible = column == 0 ? multiSelect_ : column < firstHidden;
      c.checkBox = column == 0 && multiSelect_;
    }
    c.width = column == 0 ? 26 : 120;
    DBGrid1->addColumn(c);
  }
  // Few columns share the grid's width, many keep their widths sized to their contents: the
  // grid fits its columns so (each gets what its texts need, the rest is shared).
}

void TF_PesquisaGlobal5Report::DBGrid1TitleClick(int) {}

bool TF_PesquisaGlobal5Report::readyToSearch() {
  // Refuses only when the active filter applies and neither box is checked.
  if (!activePanelShown_ || chkAtivos->isChecked() || chkInativos->isChecked()) return true;
  ui::messages().information(
      QCoreApplication::translate("TF_PesquisaGlobal5Report", "Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
  return false;
}

void TF_PesquisaGlobal5Report::beforeSearch() {
  // The marks must be read before Close, while the shown rows are still there.
  rememberMarks();
  Query->Close();
  assignStatement();
}

QString TF_PesquisaGlobal5Report::rowKey() const {
  QStringList values;
  for (int i = 0; i < Query->FieldCount(); ++i)
    if (Query->Fields(i)->FieldName().toUpper() != kSelectionField) values << Query->Fields(i)->AsString();
  // Values are joined with the ASCII unit separator, so "A","BC" and "AB","C" give different keys;
  // rows with equal values share one key and so one mark.
  return values.join(QChar(0x1f));
}

// The marks of the rows shown: a marked row is remembered, a row shown unmarked forgotten;
// rows the search does not show keep what was remembered of them.
void TF_PesquisaGlobal5Report::rememberMarks() {
  if (!multiSelect_ || !Query->Active() || Query->IsEmpty() || !Query->FindField(kSelectionField)) return;
  const db::Bookmark current = Query->GetBookmark();
  Query->DisableControls();
  // The cursor goes back and the controls are enabled again even if a read throws.
  const auto restore = qScopeGuard([this, current] {
    Query->GotoBookmark(current);
    Query->EnableControls();
  });
  for (Query->First(); !Query->Eof(); Query->Next()) {
    if (Query->FieldByName(kSelectionField)->AsInteger() == 1)
      marked_.insert(rowKey());
    else
      marked_.remove(rowKey());
  }
}

// A new search shows the rows again from the statement: the rows remembered as marked are
// marked again, so switching "Ativos" and "Inativos" loses no mark.
void TF_PesquisaGlobal5Report::restoreMarks() {
  if (!multiSelect_ || marked_.isEmpty() || !Query->Active() || Query->IsEmpty() ||
      !Query->FindField(kSelectionField))
    return;
  Query->DisableControls();
  // Afterwards the cursor is left on the first row.
  const auto restore = qScopeGuard([this] {
    Query->First();
    Query->EnableControls();
  });
  for (Query->First(); !Query->Eof(); Query->Next()) {
    if (!marked_.contains(rowKey())) continue;
    Query->Edit();
    Query->FieldByName(kSelectionField)->SetValue(1);
    Query->Post();
  }
}

void TF_PesquisaGlobal5Report::afterSearchLines() {
  if (!activePanelShown_) return;
  const bool active = chkAtivos->isChecked();
  const bool inactive = chkInativos->isChecked();
  QString line;
  // Exactly one box checked adds a condition, for example only Ativos gives " AND ATIVO = 1 ";
  // both checked add an empty line and so no filter.
  if (active != inactive) line = QStringLiteral(" AND ") + activeField_ + (active ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
  Query->SQL().Add(line);
}

void TF_PesquisaGlobal5Report::afterSearch() {
  restoreMarks();
  // A single row found by the opening search is not confirmed at once; only the searches the user
  // runs do that.
  if (!searchAtShow_) confirmSingleRow();
}

// The dialog opens filtered to the active rows. This first search runs as part of Open,
// before the dialog appears: a failure ends Open without a list and without a message,
// instead of leaving the user before an empty grid.
void TF_PesquisaGlobal5Report::searchAtShow() {
  chkAtivos->setChecked(true);
  chkInativos->setChecked(false);
  searchAtShow_ = true;
  // The flag drops even when Search throws, so later searches confirm single rows again.
  const auto done = qScopeGuard([this] { searchAtShow_ = false; });
  Search();
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
  PesquisaDialogBase::showEvent(event);
  focusSearchOrGrid();
}

QStringList TF_PesquisaGlobal5Report::chosenValues() {
  QStringList values;
  auto wholeRow = [&] {
    for (int i = 0; i < Query->FieldCount(); ++i) values << Query->Fields(i)->AsString();
  };
  if (!Query->Active()) return values;
  if (!multiSelect_) {
    wholeRow();
    return values;
  }
  Query->First();
  // Exactly one row in all is taken whole, marked or not, SEL included.
  if (Query->RecordCount() == 1) {
    wholeRow();
    return values;
  }
  // ResultField counts from 0 over all fields, SEL included: with marks on 2 of 5 rows and
  // ResultField 1, the list holds the two values of the field after SEL.
  const int resultField = parametrosPesquisa.ResultField;
  for (; !Query->Eof(); Query->Next())
    if (Query->FieldByName(kSelectionField)->AsInteger() == 1) values << Query->Fields(resultField)->AsString();
  return values;
}

// Gives each row's SEL the value newMark returns for its current one, so inverting turns 0 into 1
// and 1 into 0; the cursor returns to the bookmarked row.
void TF_PesquisaGlobal5Report::markRows(int (*newMark)(int)) {
  if (!Query->Active() || Query->IsEmpty()) return;
  const db::Bookmark current = Query->GetBookmark();
  Query->DisableControls();
  const auto restore = qScopeGuard([this, current] {
    Query->GotoBookmark(current);
    Query->EnableControls();
  });
  for (Query->First(); !Query->Eof(); Query->Next()) {
    db::Field* mark = Query->FieldByName(kSelectionField);
    Query->Edit();
    mark->SetValue(newMark(static_cast<int>(mark->AsInteger())));
    Query->Post();
  }
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
  markRows([](int) { return 1; });
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
  markRows([](int) { return 0; });
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
  markRows([](int mark) { return 1 - mark; });
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick() {
  if (!Query->Active() || Query->IsEmpty()) return;
  if (multiSelect_) {
    // In multi-select mode the double-clicked row is marked as well, joining any other marks in
    // the result.
    Query->Edit();
    Query->FieldByName(kSelectionField)->SetValue(1);
    Query->Post();
  }
  B_OKClick();
}

void TF_PesquisaGlobal5Report::paintCell(const ui::GridCell& cell, ui::CellStyle& style) const {
  // The selected cell takes only the selection colours, neither red text nor the mark background.
  if (cell.isSelected()) {
    style.text = Qt::white;
    style.background = kSelectedBackground;
    return;
  }
  style.text = Qt::black;
  // Rows whose active value is not shown as 1, inactive or empty ones, get red text.
  if (activePanelShown_ && cell.displayText(activeField_) != QLatin1String("1")) style.text = Qt::red;
  if (multiSelect_ && cell.value(kSelectionField).toInt() == 1) style.background = kMarkedBackground;
}

}  // namespace zavik::forms
