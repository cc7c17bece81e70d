/*
 * Builds the frames of the simple screens as three nested classes. TF_Global_Form5 places the
 * shared tool bar frame above an empty client layout. TF_Single_Form5 adds the Sair button, an Esc
 * menu item, a context menu and Enter navigation through a key preview. TF_Consult_Form5 adds the
 * query buttons, a print dialog made on first use and ordering by a column title. finishToolBar
 * and FormCreate both wait for AfterConstruction, so they run after every constructor has added
 * its buttons and when the heir's overrides can be reached. Handlers are wrapped by ui::guarded or
 * ui::runGuarded.
 */
#include "forms/base_forms.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/control_exit.h"
#include "platform/ui/cursor_guard.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/speed_button.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace zavik::forms {

// --- TF_Global_Form5 ---------------------------------------------------------------------

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_Global_Form5"));
  setWindowTitle(QStringLiteral("<Inserir um Título>"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The frame is kept as a member because finishToolBar only runs later, in AfterConstruction, and
  // heirs add their buttons through toolBar() in the meantime.
  frame_ = buildToolBarFrame(this);
  Panel_ToolBar = frame_.Panel_ToolBar;
  Bevel_Panel = frame_.Bevel_Panel;
  Panel_TopToolBar = frame_.Panel_TopToolBar;
  ToolBar1 = frame_.ToolBar1;
  layout->addWidget(Panel_ToolBar);
  Panel_Separator_1 = addToolSeparator(frame_, QStringLiteral("Panel_Separator_1"));
  Panel_Separator_1->setFixedWidth(1);
  // The stretch factor of 1 gives the client area all the height the tool bar leaves.
  clientLayout_ = new QVBoxLayout;
  layout->addLayout(clientLayout_, 1);
}

TF_Global_Form5::~TF_Global_Form5() = default;

// Must be called after the most-derived constructor: from a constructor, the virtual FormCreate
// would reach only this class's empty version.
void TF_Global_Form5::AfterConstruction() {
  finishToolBar(frame_);
  FormCreate();
}

// --- TF_Single_Form5 ---------------------------------------------------------------------

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
  // This replaces the dialog flags set by the base with a normal window that has minimize and
  // close boxes but no maximize box (TF_Consult_Form5 adds one).
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  B_Sair = addToolButton(toolBar(), QStringLiteral("B_Sair"), ui::ToolIcon::Exit, QCoreApplication::translate("TF_Single_Form5", "&Sair"),
                         QStringLiteral("Fechar a tela"));
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  Sair1 = addMenuItem(PopupMenu3, QStringLiteral("Sair1"), QCoreApplication::translate("TF_Single_Form5", "&Sair"),
                      {QKeySequence(Qt::Key_Escape)});
  addAction(Sair1);  // the shortcut works anywhere in the form

  QObject::connect(B_Sair, &QAbstractButton::clicked, this, ui::guarded([this] { B_SairClick(); }));
  QObject::connect(Sair1, &QAction::triggered, this, ui::guarded([this] { Sair1Click(); }));
  // The preview sees each key before the focused control; FormKeyPress returns true only when it
  // has handled the key itself.
  ui::installKeyPreview(this, [this](QWidget* focused, QKeyEvent& event) { return FormKeyPress(focused, event); });
}

// At this point the virtual FormDestroy reaches only this class's empty version. destroyed_ turns
// this call into a no-op after an heir's destructor has already run BeforeDestruction.
TF_Single_Form5::~TF_Single_Form5() { BeforeDestruction(); }

void TF_Single_Form5::BeforeDestruction() {
  if (destroyed_) return;
  destroyed_ = true;
  // runGuarded keeps an exception from FormDestroy from leaving the destructor.
  ui::runGuarded([this] { FormDestroy(); });
}

void TF_Single_Form5::FormCreate() {
  // Lets the screen paint before the heir's own creation work.
  ui::Application::instance().processMessages();
}

bool TF_Single_Form5::FormKeyPress(QWidget* focused, QKeyEvent& event) {
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  // In a plain grid, Enter moves to the next column and still returns false, so the grid receives
  // the key as well.
  if (ui::DataGrid* grid = dataGridOf(focused); grid && isPlainGrid(*grid)) {
    selectNextColumn(*grid);
    return false;
  }
  // With no focused control, or one that uses Enter itself, the key is left to Qt.
  if (!focused || ui::takesEnterItself(focused)) return false;
  // The key is consumed only after the focus has moved on.
  ui::focusNextControl(focused);
  return true;
}

void TF_Single_Form5::B_SairClick() { close(); }

// Esc behaves exactly as the button, including an heir's own B_SairClick.
void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

void TF_Single_Form5::showEvent(QShowEvent* event) {
  TF_Global_Form5::showEvent(event);
  // A window restored by the window system is not shown again by the program.
  if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

// The right-click menu offers only Sair, with its Esc shortcut.
void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* event) { PopupMenu3->popup(event->globalPos()); }

// QDialog closes on Esc by itself: here Esc is the menu item's, as the button's.
void TF_Single_Form5::reject() {
  if (isVisible()) QDialog::reject();
}

// --- TF_Consult_Form5 --------------------------------------------------------------------

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
  setObjectName(QStringLiteral("F_Consult_Form5"));
  setWindowTitle(QStringLiteral("F_Consult_Form5"));
  // Adds a maximize box to the flags set by TF_Single_Form5.
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
  ToolButton1 = addToolDivider(toolBar(), QStringLiteral("ToolButton1"));
  B_Localiza = addToolButton(toolBar(), QStringLiteral("B_Localiza"), ui::ToolIcon::Find, QCoreApplication::translate("TF_Consult_Form5", "&Localizar"),
                             QStringLiteral("Localiza um registro"));
  b_detalhe = addToolButton(toolBar(), QStringLiteral("b_detalhe"), ui::ToolIcon::Details, QCoreApplication::translate("TF_Consult_Form5", "&Detalhes"),
                            QStringLiteral("Exibir detalhes do item selecionado"));
  b_imprime = addToolButton(toolBar(), QStringLiteral("b_imprime"), ui::ToolIcon::Print, QCoreApplication::translate("TF_Consult_Form5", "&Imprime"),
                            QStringLiteral("Imprimir os dados da consulta"));
  b_grafico = addToolButton(toolBar(), QStringLiteral("b_grafico"), ui::ToolIcon::Chart, QCoreApplication::translate("TF_Consult_Form5", "&Gráfico"),
                            QStringLiteral("Exibir o gráfico da consulta"));
  // It is created hidden; an heir that draws charts shows it.
  b_grafico->setVisible(false);
  QObject::connect(B_Localiza, &QAbstractButton::clicked, this, ui::guarded([this] { B_LocalizaClick(); }));
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

// Both objects are created on the first call only. printer_ is owned by the form, while the dialog
// is parented to the form and keeps a pointer to that printer.
QPrintDialog* TF_Consult_Form5::PrintDialog1() {
  if (!printDialog_) {
    printer_ = std::make_unique<QPrinter>();
    printDialog_ = new QPrintDialog(printer_.get(), this);
    printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
  }
  return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick() { ui::leaveActiveControl(this); }

void TF_Consult_Form5::CliqueTitulo(ui::DataGrid& grid, int column) {
  // The wait cursor stays until the method returns, including the early return.
  ui::CursorGuard wait(ui::CursorKind::DatabaseWait);
  const QString fieldName = grid.column(column).fieldName;
  db::Query* query = grid.dataSource() ? grid.dataSource()->DataSet() : nullptr;
  // A grid with no data source or no data set is left as it is, and its sort indicator does not
  // change.
  if (!query) return;
  // The ORDER BY clause for the column's field is written into the query's SQL, and the query is
  // reopened inside reopenOnSameRecord.
  reopenOnSameRecord(*query, [&] {
    orderStatement(query->SQL(), orderByClause(fieldName), WhereMarkerRule::WhenNoOrderByLine);
    query->Open();
  });
  // The indicator always shows ascending, because the ordering never descends.
  grid.setSortIndicator(column, Qt::AscendingOrder);
}

}  // namespace zavik::forms
