/*
 * A list screen for one table: a dialog with a tool bar (Novo, Altera, Exclui, Localiza, Filtro,
 * Imprime, Sair), a popup menu whose items click those buttons, and its own MainTable query with
 * cached updates, its update object and the data source the screen's grids bind to. FormShow reads
 * the session's permissions, opens the filter criteria and MainTable, and Ativa_Desativa_Botoes
 * then enables the buttons from the row count and the flags; it runs again after every open, post
 * and delete of MainTable. The filter dialog works on a copy of the remembered criteria, and a
 * yellow strip plus the pressed Filtro button show while any are in force. Clicking a grid title
 * rewrites the statement's ORDER BY and reopens the query. Qt's show, close, key and context-menu
 * events are routed to the guarded handlers an heir may replace.
 */
#include "forms/entry_grid5.h"

#include "forms/filter/criteria_memory.h"
#include "forms/filter/filtro_global2.h"
#include "forms/listing/listagem5.h"

#include "session/database_routines.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/application.h"
#include "platform/ui/control_exit.h"
#include "platform/ui/cursor_guard.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/speed_button.h"

#include <QAction>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zavik::forms {

namespace {

// A button an heir hid is withdrawn: its enabled state is left alone.
void enableUnlessHidden(QWidget* button, bool enabled) {
  // isVisibleTo the parent reads the button's own hidden flag, so the check also holds before the
  // form is shown.
  if (button->isVisibleTo(button->parentWidget())) button->setEnabled(enabled);
}

// Qt sets WA_ForceDisabled only through the widget's own setEnabled(false), so this ignores a
// disabled parent or a form not yet shown.
bool ownEnabled(const QWidget* widget) { return !widget->testAttribute(Qt::WA_ForceDisabled); }

bool isPlainEnter(const QKeyEvent& event) {
  // Only the keypad flag may accompany the key, so Alt+Enter or Ctrl+Enter is not a plain Enter.
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         !(event.modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

// retranslateUi touches every button and menu item, so it runs only after both builders.
TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_EntryGrid5"));
  setWindowTitle(QStringLiteral("EntryGrid5"));
  buildToolBar();
  buildMenu();
  buildData();
  retranslateUi();
}

TF_EntryGrid5::~TF_EntryGrid5() { BeforeDestruction(); }

void TF_EntryGrid5::AfterConstruction() { FormCreate(); }

// The flag is set before the handler runs, so FormDestroy runs once even when BeforeDestruction is
// called before the destructor.
void TF_EntryGrid5::BeforeDestruction() {
  if (destroyed_) return;
  destroyed_ = true;
  ui::runGuarded([this] { FormDestroy(); });
}

void TF_EntryGrid5::buildToolBar() {
  using ui::ToolIcon;
  // The dialog's column holds the tool bar panel, the filter strip and then the heir's work area,
  // with no margins or spacing between them.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Template_Panel1 = new QWidget(this);
  Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
  Template_Panel1->setMinimumHeight(41);  // grows with the font so captions are not cut
  Template_Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* panelLayout = new QVBoxLayout(Template_Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  // The frame's widgets are kept as members so an heir can reach them by their usual names.
  const ToolBarFrame frame = buildToolBarFrame(Template_Panel1);
  panelLayout->addWidget(frame.Panel_ToolBar);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;

  Template_Separator1 = addToolSeparator(frame, QStringLiteral("Template_Separator1"));
  B_Novo = addToolButton(frame, QStringLiteral("B_Novo"), ToolIcon::New, QStringLiteral("&Novo"),
                         QStringLiteral("Cria um novo registro"));
  B_Altera = addToolButton(frame, QStringLiteral("B_Altera"), ToolIcon::Edit, QStringLiteral("&Altera"),
                           QStringLiteral("Altera o registro corrente"));
  B_Exclui = addToolButton(frame, QStringLiteral("B_Exclui"), ToolIcon::Delete, QStringLiteral("&Exclui"),
                           QStringLiteral("Exclui o registro corrente"));
  Template_Separator2 = addToolDivider(frame, QStringLiteral("Template_Separator2"));
  B_Localiza = addToolButton(frame, QStringLiteral("B_Localiza"), ToolIcon::Find, QStringLiteral("&Localiza"),
                             QStringLiteral("Localiza um registro"));
  B_Pesquisa_Principal = addToolButton(frame, QStringLiteral("B_Pesquisa_Principal"), ToolIcon::Find,
                                       QStringLiteral("&Pesquisa"), QStringLiteral("Localiza um registro"));
  // This button starts hidden and is not connected here; Ativa_Desativa_Botoes does not touch it
  // either.
  B_Pesquisa_Principal->setVisible(false);
  B_Filtro = addToolButton(frame, QStringLiteral("B_Filtro"), ToolIcon::Filter, QStringLiteral("&Filtro"),
                           QStringLiteral("Filtra os dados"));
  B_Print = addToolButton(frame, QStringLiteral("B_Print"), ToolIcon::Print, QStringLiteral("&Imprime"),
                          QStringLiteral("Imprime relatório de conferência"));
  Template_Separator3 = addToolDivider(frame, QStringLiteral("Template_Separator3"));
  B_Sair = addToolButton(frame, QStringLiteral("B_Sair"), ToolIcon::Exit, QStringLiteral("&Sair"),
                         QStringLiteral("Fechar a janela"));
  finishToolBar(frame);

  // Virtual handlers: an heir's replacement serves the button, its menu item and shortcut.
  connect(B_Novo, &QAbstractButton::clicked, this, ui::guarded([this] { B_NovoClick(); }));
  connect(B_Altera, &QAbstractButton::clicked, this, ui::guarded([this] { B_AlteraClick(); }));
  connect(B_Exclui, &QAbstractButton::clicked, this, ui::guarded([this] { B_ExcluiClick(); }));
  connect(B_Localiza, &QAbstractButton::clicked, this, ui::guarded([this] { B_LocalizaClick(); }));
  connect(B_Filtro, &QAbstractButton::clicked, this, ui::guarded([this] { B_FiltroClick(); }));
  connect(B_Print, &QAbstractButton::clicked, this, ui::guarded([this] { B_PrintClick(); }));
  connect(B_Sair, &QAbstractButton::clicked, this, ui::guarded([this] { B_SairClick(); }));

  layout->addWidget(Template_Panel1);
  Label_FiltroAtivo = new QLabel(this);
  Label_FiltroAtivo->setObjectName(QStringLiteral("Label_FiltroAtivo"));
  Label_FiltroAtivo->setContentsMargins(8, 3, 8, 3);
  Label_FiltroAtivo->setAutoFillBackground(true);
  QPalette strip = Label_FiltroAtivo->palette();
  strip.setColor(QPalette::Window, QColor(255, 244, 200));  // a note's yellow: the list is narrowed
  Label_FiltroAtivo->setPalette(strip);
  Label_FiltroAtivo->setVisible(false);
  layout->addWidget(Label_FiltroAtivo);
  // Checkable so it can stand pressed; a click toggles the check, and showFilterState resets it
  // from the criteria once the filter dialog is done.
  B_Filtro->setCheckable(true);
  clientLayout_ = new QVBoxLayout;
  clientLayout_->setContentsMargins(0, 0, 0, 0);
  // Stretch 1: the heir's controls take all the height left under the tool bar and the strip.
  layout->addLayout(clientLayout_, 1);
}

void TF_EntryGrid5::buildMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Novo1 = addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), {QKeySequence(Qt::Key_Insert)});
  Altera1 = addMenuItem(PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"), enterShortcut(Qt::AltModifier));
  Exclui1 = addMenuItem(PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
  N1 = addMenuSeparator(PopupMenu1, QStringLiteral("N1"));
  Filtro1 = addMenuItem(PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), {QKeySequence(Qt::CTRL | Qt::Key_F)});
  Imprime1 = addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                         {QKeySequence(Qt::CTRL | Qt::Key_P)});
  N2 = addMenuSeparator(PopupMenu1, QStringLiteral("N2"));
  Sair1 = addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), {QKeySequence(Qt::ALT | Qt::Key_F4)});
  addActions(PopupMenu1->actions());  // the shortcuts work anywhere in the form

  // Each item only clicks its button, so a disabled button makes its item and shortcut do nothing,
  // and an heir's replacement handler serves both.
  connect(Novo1, &QAction::triggered, this, ui::guarded(this, &TF_EntryGrid5::Novo1Click));
  connect(Altera1, &QAction::triggered, this, ui::guarded(this, &TF_EntryGrid5::Altera1Click));
  connect(Exclui1, &QAction::triggered, this, ui::guarded(this, &TF_EntryGrid5::Exclui1Click));
  connect(Filtro1, &QAction::triggered, this, ui::guarded(this, &TF_EntryGrid5::Filtro1Click));
  connect(Imprime1, &QAction::triggered, this, ui::guarded(this, &TF_EntryGrid5::Imprime1Click));
  connect(Sair1, &QAction::triggered, this, ui::guarded(this, &TF_EntryGrid5::Sair1Click));
}

void TF_EntryGrid5::buildData() {
  MainTable = new db::Query(this);
  MainTable->SetName(QStringLiteral("MainTable"));
  MainTable->SetDatabaseName(session::kDatabaseAlias);
  UPD_MainTable = new db::UpdateSql(this);
  UPD_MainTable->setObjectName(QStringLiteral("UPD_MainTable"));
  // Edits are held in the query and go to the database only when the cached updates are applied
  // through UPD_MainTable.
  MainTable->SetCachedUpdates(true);
  MainTable->SetUpdateObject(UPD_MainTable);
  // Each hook re-evaluates the buttons, so they follow the row count as rows are opened, posted or
  // deleted.
  MainTable->AfterOpen = [this](db::Query&) { MainTableAfterOpen(); };
  MainTable->AfterPost = [this](db::Query&) { MainTableAfterPost(); };
  MainTable->AfterDelete = [this](db::Query&) { MainTableAfterDelete(); };
  DS_MainTable = new db::DataSource(this);
  DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
  DS_MainTable->SetDataSet(MainTable);

  // Keeps the criteria of the filter in force between uses of the filter dialog; FormShow opens it
  // and FormClose closes it.
  Q_Criterio_Filtro2 = new db::Query(this);
  Q_Criterio_Filtro2->SetName(QStringLiteral("Q_Criterio_Filtro2"));
  // Comment-only update statements: the criteria rows are editable in memory and nothing
  // is ever sent for them.
  Upd_Criterio = new db::UpdateSql(this);
  Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
  setUpCriteriaQuery(*Q_Criterio_Filtro2, *Upd_Criterio);
}

// Each caption is set for the button and its menu item together, so both follow a language change;
// B_Localiza and B_Pesquisa_Principal have no item.
void TF_EntryGrid5::retranslateUi() {
  B_Novo->setText(QCoreApplication::translate("TF_EntryGrid5", "&Novo"));
  Novo1->setText(QCoreApplication::translate("TF_EntryGrid5", "&Novo"));
  B_Altera->setText(QCoreApplication::translate("TF_EntryGrid5", "&Altera"));
  Altera1->setText(QCoreApplication::translate("TF_EntryGrid5", "&Altera"));
  B_Exclui->setText(QCoreApplication::translate("TF_EntryGrid5", "&Exclui"));
  Exclui1->setText(QCoreApplication::translate("TF_EntryGrid5", "&Exclui"));
  B_Localiza->setText(QCoreApplication::translate("TF_EntryGrid5", "&Localiza"));
  B_Filtro->setText(QCoreApplication::translate("TF_EntryGrid5", "&Filtro"));
  Filtro1->setText(QCoreApplication::translate("TF_EntryGrid5", "&Filtro"));
  B_Print->setText(QCoreApplication::translate("TF_EntryGrid5", "&Imprime"));
  Imprime1->setText(QCoreApplication::translate("TF_EntryGrid5", "&Imprime"));
  B_Sair->setText(QCoreApplication::translate("TF_EntryGrid5", "&Sair"));
  Sair1->setText(QCoreApplication::translate("TF_EntryGrid5", "&Sair"));
}

QString TF_EntryGrid5::TituloListagem() const {
  // The window title follows the translated prefix; for a title "Clientes" the result is "Listagem
  // Clientes".
  return QCoreApplication::translate("TF_EntryGrid5", "Listagem ") + windowTitle();
}

// --- handlers --------------------------------------------------------------------------

void TF_EntryGrid5::FormCreate() {}

void TF_EntryGrid5::B_FiltroClick() {
  // One use; released on every path, the error going on to the presenter.
  std::unique_ptr<TF_FiltroGlobal2> dialog(new TF_FiltroGlobal2(this));
  F_FiltroGlobal2 = dialog.get();
  const auto forget = qScopeGuard([this] { F_FiltroGlobal2 = nullptr; });
  // Scope guards run in reverse order, on a throw as well: showFilterState first, then
  // F_FiltroGlobal2 is cleared, and the dialog is deleted last.
  const auto showState = qScopeGuard([this] { showFilterState(); });
  // The dialog starts from the remembered criteria; only when it ends with OK are its edited
  // criteria copied back, so a cancel keeps the previous ones.
  copyCriteria(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
  dialog->Filtro(*MainTable);
  if (dialog->OK) copyCriteria(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
}

// The remembered criteria are those of the filter in force: while there are any, the
// strip names them and "&Filtro" stands pressed.
void TF_EntryGrid5::showFilterState() {
  const QList<FilterCriterion> criteria =
      Q_Criterio_Filtro2->Active() ? criteriaRows(*Q_Criterio_Filtro2) : QList<FilterCriterion>();
  const bool active = !criteria.isEmpty();
  B_Filtro->setChecked(active);
  Label_FiltroAtivo->setVisible(active);
  // The strip's text is the translated label followed by Describe's wording of the criteria.
  if (active)
    Label_FiltroAtivo->setText(QCoreApplication::translate("TF_EntryGrid5", "Filtro ativo:") + u' ' +
                               TF_FiltroGlobal2::Describe(criteria));
}

void TF_EntryGrid5::B_PrintClick() {
  const struct {
    ui::DataGrid* grid;
    GridKind kind;
  } candidates[] = {{Grid, GridKind::Grid}, {cxGridTV, GridKind::TableView}, {cxGridBandTV, GridKind::BandedView}};
  for (const auto& candidate : candidates) {
    if (!candidate.grid) continue;
    // The listing lives on the stack and is destroyed as soon as Preview returns.
    TF_Listagem5 listing;
    listing.CriaRelatorio(*candidate.grid, candidate.kind);
    listing.QRLabel1->SetCaption(TituloListagem());
    listing.Preview(this);
    return;
  }
}

void TF_EntryGrid5::FormShow() {
  // The views the heir named as the toolkit's are told so: they take Enter themselves.
  if (cxGridTV && cxGridTV != Grid) cxGridTV->setKind(ui::GridKind::TableView);
  if (cxGridBandTV && cxGridBandTV != Grid) cxGridBandTV->setKind(ui::GridKind::BandedView);
  // Opened first, so the criteria are readable before any statement on MainTable runs.
  Q_Criterio_Filtro2->Open();
  ui::Application::processMessages();  // the screen paints before the statements run
  // Read before MainTable opens, because its AfterOpen hook runs Ativa_Desativa_Botoes, which
  // needs the flags.
  const PermissionFlags flags = readPermissionFlags(this);
  NO_Insert = flags.noInsert;
  NO_Update = flags.noUpdate;
  NO_Delete = flags.noDelete;
  MainTable->Open();
  Ativa_Desativa_Botoes();
}

// Closing the criteria query makes showFilterState find none, so the button is released and the
// strip hidden.
void TF_EntryGrid5::FormClose() {
  Q_Criterio_Filtro2->Close();
  showFilterState();
}

// Closing MainTable at destruction releases its rows; the form owns the query as a child.
void TF_EntryGrid5::FormDestroy() { MainTable->Close(); }

void TF_EntryGrid5::FormKeyPress(QKeyEvent& event) {
  if (!isPlainEnter(event)) return;
  QWidget* focused = focusedControl(this);
  // In a plain grid Enter moves to the next column; in a toolkit view it does nothing here.
  if (ui::DataGrid* grid = dataGridOf(focused)) {
    if (isPlainGrid(*grid)) selectNextColumn(*grid);  // a toolkit view keeps Enter to itself
  } else {
    // With no focused control, the move starts from the form itself.
    ui::focusNextControl(focused ? focused : this);
  }
  // Accepted on every path, so a plain Enter never goes on to the dialog.
  event.accept();
}

// Localiza only makes the focused control leave; the handler is virtual, so an heir's replacement
// serves the button.
void TF_EntryGrid5::B_LocalizaClick() { ui::leaveActiveControl(this); }

// close() raises closeEvent, which runs FormClose.
void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::Novo1Click() { B_Novo->click(); }
void TF_EntryGrid5::Altera1Click() { B_Altera->click(); }
void TF_EntryGrid5::Exclui1Click() { B_Exclui->click(); }
void TF_EntryGrid5::Filtro1Click() { B_Filtro->click(); }
void TF_EntryGrid5::Imprime1Click() { B_Print->click(); }
void TF_EntryGrid5::Sair1Click() { B_Sair->click(); }

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  // Novo is set even when hidden and depends only on NO_Insert, not on the rows.
  B_Novo->setEnabled(!NO_Insert);
  const bool hasRows = MainTable->RecordCount() > 0;
  enableUnlessHidden(B_Altera, hasRows);
  enableUnlessHidden(B_Print, hasRows);
  // With NO_Delete set and three rows, Altera and Imprime are enabled and Exclui disabled; with no
  // rows all three are disabled.
  enableUnlessHidden(B_Exclui, hasRows && !NO_Delete);
  // NO_Update is the detail form's business: the list still opens rows for viewing.
  Novo1->setEnabled(ownEnabled(B_Novo));
  // The items copy each button's own state, so a disabled parent or unshown form cannot switch
  // them off; Filtro1 and Sair1 stay enabled.
  Altera1->setEnabled(ownEnabled(B_Altera));
  Exclui1->setEnabled(ownEnabled(B_Exclui));
  Imprime1->setEnabled(ownEnabled(B_Print));
}

// --- ordering by a clicked title --------------------------------------------------------

void TF_EntryGrid5::orderBy(db::Query& query, const QString& clause, WhereMarkerRule rule) {
  // The wait cursor stays for the whole rewrite and reopen, done inside reopenOnSameRecord.
  ui::CursorGuard wait(ui::CursorKind::DatabaseWait);
  reopenOnSameRecord(query, [&] {
    orderStatement(query.SQL(), clause, rule);  // closes the query
    query.Open();
  });
}

void TF_EntryGrid5::CliqueTitulo(ui::DataGrid& grid, int column) {
  db::Query* query = grid.dataSource() ? grid.dataSource()->DataSet() : nullptr;
  // Same guard as the detail form's: no data set or a column out of range leaves the order as it
  // is.
  if (!query || column < 0 || column >= grid.columnCount()) return;
  orderBy(*query, orderByClause(grid.column(column).fieldName), WhereMarkerRule::WhenStatementHasNone);
  // Plain grids always sort ascending; a repeated click gives the same order.
  grid.setSortIndicator(column, Qt::AscendingOrder);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid& view, int /*column: not consulted*/) {
  // The clicked column passed in is ignored; the view's focused column decides, and none focused
  // means nothing is done.
  const int focused = view.focusedColumn();
  if (focused < 0) return;
  // The query comes from the form's first descendant DataGrid with the view's object name, which
  // need not be the view itself.
  auto* named = findChild<ui::DataGrid*>(view.objectName());
  db::Query* query = named && named->dataSource() ? named->dataSource()->DataSet() : nullptr;
  if (!query) return;
  // Ascending on the focused column turns to DESC; any other state (another column, descending, no
  // sort yet) gives ASC.
  const bool ascendingNow = view.sortColumn() == focused && view.sortOrder() == Qt::AscendingOrder;
  const QString direction =
      session::Iif(ascendingNow, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
  orderBy(*query, orderByClause(view.column(focused).fieldName, direction), WhereMarkerRule::WhenStatementHasNone);
  // The toolkit's view keeps its focused column and shows the order it sorts by; ours is
  // told both, so the next click turns the order of the same column.
  view.setSortIndicator(focused, ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder);
  QTableView* table = view.view();
  // After the reopen, the current row (row 0 when there is none) is selected again in the focused
  // column, whole row, only when the model has rows.
  if (table->model() && table->model()->rowCount() > 0)
    table->selectionModel()->setCurrentIndex(table->model()->index(std::max(view.currentRow(), 0), focused),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// --- Qt events ---------------------------------------------------------------------------

void TF_EntryGrid5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows the program asked for run FormShow; a spontaneous one, such as restoring a
  // minimized window, does not reopen the queries.
  if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event) {
  // FormClose runs before QDialog's handler accepts the close; nothing here refuses it.
  ui::runGuarded([this] { FormClose(); });
  QDialog::closeEvent(event);
}

void TF_EntryGrid5::keyPressEvent(QKeyEvent* event) {
  // Without key preview only the keys no control took arrive here.
  if (isPlainEnter(*event)) {
    // Accepted and returned, so QDialog's own Enter handling never presses a default button.
    ui::runGuarded([&] { FormKeyPress(*event); });
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();  // a list screen is closed by "&Sair" (Alt+F4), not by Esc
    return;
  }
  // QWidget's handler, not QDialog's: an Enter or Esc carrying other modifiers never reaches the
  // dialog's default-button or reject handling.
  QWidget::keyPressEvent(event);
}

void TF_EntryGrid5::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateUi();
    // The strip's text is built from a translated label, so it is rebuilt, but only while it
    // shows.
    if (Label_FiltroAtivo->isVisibleTo(this)) showFilterState();
  }
  QDialog::changeEvent(event);
}

void TF_EntryGrid5::contextMenuEvent(QContextMenuEvent* event) {
  // The form's menu serves a right-click anywhere on it; accepting keeps the event from reaching
  // the parent.
  PopupMenu1->popup(event->globalPos());
  event->accept();
}

}  // namespace zavik::forms
