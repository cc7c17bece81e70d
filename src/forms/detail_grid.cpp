/*
 * Implements a modal entry dialog that edits one record of a main table in two generations, Five
 * and 2. The generations differ in tool bar look, resizing, the Modifica shortcut, when the exit
 * validation runs and how buttons are restored after viewing. Callers enter through NovoRegistro,
 * AlteraRegistro or ConsultaRegistro. Each sets MainTable, runs the modal loop and afterwards
 * cancels any record left unsaved. Saving and deleting run inside a database transaction that is
 * rolled back on failure. A read-only switch records buttons, menu items and grids in
 * SavedObjects, with slot 0 holding OnShow; restoreSavedObjects reads the table back, and closing
 * goes through FormClose's save question.
 */
#include "forms/detail_grid.h"

#include "session/database_routines.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/control_exit.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_service.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace zavik::forms {

namespace {

// Return and keypad Enter count as plain, and the keypad flag is the only modifier allowed.
// Alt+Enter is therefore not plain, and generation 2's Alt+Enter Modifica item can still get it.
bool isPlainEnter(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         !(event.modifiers() & ~Qt::KeypadModifier);
}

// Only an exact match counts, so the modifiers must agree too: a Ctrl+Delete shortcut does not
// match a plain Delete.
bool matchesShortcut(const QAction& action, const QKeyEvent& event) {
  const QKeySequence pressed(event.keyCombination());
  for (const QKeySequence& shortcut : action.shortcuts())
    if (shortcut.matches(pressed) == QKeySequence::ExactMatch) return true;
  return false;
}

// Also while the form is being shown, before its controls count as visible.
bool canTakeFocus(const QWidget* control) {
  // Controls whose focus policy is NoFocus are excluded as well.
  return control->isEnabled() && control->isVisibleTo(control->window()) && control->focusPolicy() != Qt::NoFocus;
}

// The boxes of an exit validation run only to learn whether it accepts the value: the user
// already saw its warning when he left the field.
class QuietMessages : public ui::MessageService {
 public:
  // Each box is answered at once with the request's default button and is never shown.
  ui::MessageButton show(const ui::MessageRequest& request) override { return ui::defaultButtonOf(request.buttons); }
};

// Rolls back what a failed save or delete began. The error being handled is the one the
// user must see, so a failure of the rollback itself is not allowed to replace it.
void rollbackQuietly(db::Database& database) {
  try {
    if (database.InTransaction()) database.Rollback();
  } catch (...) {
  }
}

}  // namespace

DetailGridBase::DetailGridBase(Generation generation, QWidget* parent) : QDialog(parent), generation_(generation) {
  // Generation Five is a fixed-size dialog with no size grip; generation 2 can be resized and has
  // a grip.
  const bool five = generation_ == Generation::Five;
  setObjectName(five ? QStringLiteral("F_DetailGrid5") : QStringLiteral("F_DetailGrid2"));
  setWindowTitle(five ? QStringLiteral("F_DetailGrid5") : QStringLiteral("F_DetailGrid2"));
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  if (five) flags |= Qt::MSWindowsFixedSizeDialogHint;  // single-line border: not resizable
  setWindowFlags(flags);
  setSizeGripEnabled(!five);
  buildToolBar();
  buildMenus();
  // OnCommit starts as a no-op so that saveRecord and deleteRecord can always call it. OnShow
  // starts as FormShow, and the read-only switch may later clear it.
  OnCommit = [](bool) {};
  OnShow = [this] { FormShow(); };
  ui::installKeyPreview(this, [this](QWidget* receiver, QKeyEvent& event) { return FormKeyPress(receiver, event); });
}

DetailGridBase::~DetailGridBase() = default;

void DetailGridBase::AfterConstruction() { FormCreate(); }

void DetailGridBase::buildToolBar() {
  using ui::SpeedButton;
  using ui::ToolIcon;
  const bool five = generation_ == Generation::Five;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // SetFixedSize makes the dialog take the layout's size hint, which keeps generation Five at its
  // laid-out size.
  if (five) layout->setSizeConstraint(QLayout::SetFixedSize);

  const ToolBarFrame frame = buildToolBarFrame(this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  // Five puts the picture above the text on 65-pixel buttons; generation 2 puts it beside the text
  // on 76-pixel buttons.
  const SpeedButton::Layout look = five ? SpeedButton::Layout::PictureAbove : SpeedButton::Layout::PictureBeside;
  const int width = five ? 65 : 76;

  // The two separators exist only in generation Five; in generation 2 the pointers are left unset.
  if (five) Template_Separator1 = addToolSeparator(frame, QStringLiteral("Template_Separator1"));
  B_Novo = addToolButton(frame, QStringLiteral("B_Novo"), ToolIcon::New, QStringLiteral("&Novo"),
                         five ? QStringLiteral("Gravar e inserir um registro")
                              : QStringLiteral("Grava e insere um novo registro"),
                         look, width);
  B_Grava = addToolButton(frame, QStringLiteral("B_Grava"), ToolIcon::Save, QStringLiteral("&Grava"),
                          five ? QStringLiteral("Gravar e fechar a tela") : QStringLiteral("Grava e fecha a tela"), look,
                          width);
  if (five) Template_Separator2 = addToolDivider(frame, QStringLiteral("Template_Separator2"));
  B_Sair = addToolButton(frame, QStringLiteral("B_Sair"), ToolIcon::Exit, QStringLiteral("&Sair"),
                         five ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"), look, width);
  finishToolBar(frame);

  connect(B_Novo, &QAbstractButton::clicked, this, ui::guarded([this] { B_NovoClick(); }));
  connect(B_Grava, &QAbstractButton::clicked, this, ui::guarded([this] { B_GravaClick(); }));
  connect(B_Sair, &QAbstractButton::clicked, this, ui::guarded([this] { B_SairClick(); }));

  layout->addWidget(Panel_ToolBar);
  clientLayout_ = new QVBoxLayout;
  // Leaves an 8-pixel margin around the heir's controls.
  clientLayout_->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(clientLayout_, 1);
}

void DetailGridBase::buildMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Novo1 = addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), {QKeySequence(Qt::Key_Insert)});
  Grava1 = addMenuItem(PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
  N1 = addMenuSeparator(PopupMenu1, QStringLiteral("N1"));
  Sair1 = addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), {QKeySequence(Qt::Key_Escape)});
  // Putting the menu's items on the form makes Ins, Ctrl+S and Esc work without opening the menu.
  // PopupMenu2's items are not added here; they act only through UsePopupMenu2.
  addActions(PopupMenu1->actions());
  connect(Novo1, &QAction::triggered, this, ui::guarded(this, &DetailGridBase::Novo1Click));
  connect(Grava1, &QAction::triggered, this, ui::guarded(this, &DetailGridBase::Grava1Click));
  connect(Sair1, &QAction::triggered, this, ui::guarded(this, &DetailGridBase::Sair1Click));

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Adiciona1 = addMenuItem(PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                          {QKeySequence(Qt::Key_Insert)});
  Modifica1 = addMenuItem(PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                          enterShortcut(generation_ == Generation::Five ? Qt::NoModifier : Qt::AltModifier));
  Exclui1 = addMenuItem(PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                        {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
}

void DetailGridBase::setButtonTexts(const QString& novo, const QString& grava, const QString& sair,
                                    const QString& adiciona, const QString& modifica, const QString& exclui) {
  // Each caption goes to a button and its menu twin, except Adiciona, Modifica and Exclui, which
  // are menu items only.
  B_Novo->setText(novo);
  Novo1->setText(novo);
  B_Grava->setText(grava);
  Grava1->setText(grava);
  Modifica1->setText(modifica);
  B_Sair->setText(sair);
  Sair1->setText(sair);
  Adiciona1->setText(adiciona);
  Exclui1->setText(exclui);
}

// --- PopupMenu2 ----------------------------------------------------------------------------

QAction* DetailGridBase::popupMenu2ActionFor(const QKeyEvent& event) const {
  // Disabled items are skipped, so a key for a disabled item falls through to the form's own
  // shortcut.
  for (QAction* item : PopupMenu2->actions())
    if (item->isEnabled() && matchesShortcut(*item, event)) return item;
  return nullptr;
}

bool DetailGridBase::popupMenu2Takes(QWidget* focused, const QKeyEvent& event) const {
  // Controls that were deleted show up as null and are skipped. The result is true only when the
  // focus is inside a registered control and an enabled item matches the key.
  for (const QPointer<QWidget>& user : popupMenu2Users_)
    if (user && focused && (focused == user || user->isAncestorOf(focused))) return popupMenu2ActionFor(event);
  return false;
}

void DetailGridBase::UsePopupMenu2(QWidget* control) {
  popupMenu2Users_.append(control);
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(control, &QWidget::customContextMenuRequested, this,
          ui::guarded([this, control](const QPoint& at) { PopupMenu2->popup(control->mapToGlobal(at)); }));
  // The focused control's menu is asked before the form's: its shortcut overrides the
  // form's (Ins adds a line in the grid instead of starting a new record).
  QWidget* target = control;
  // On a DataGrid the filter goes on its view, which is the widget that holds the keyboard focus.
  if (auto* grid = qobject_cast<ui::DataGrid*>(control)) target = grid->view();
  ui::installGuardedEventFilter(target, [this](QObject*, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* item = popupMenu2ActionFor(*key);
    if (!item) return false;
    // Accepting the override stops the form's shortcut with the same key, for example Ins on
    // Novo1, from firing. Qt then sends the KeyPress, which triggers the item and is consumed.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // deliver it as a key press, here
      return false;
    }
    item->trigger();
    return true;
  });
}

// --- entry operations ------------------------------------------------------------------

db::Query& DetailGridBase::mainTable() const {
  // Every record operation goes through here, so a form with no assigned table fails with a
  // logic_error instead of a null dereference.
  if (!MainTable) throw std::logic_error("the detail form has no main table");
  return *MainTable;
}

void DetailGridBase::readPermissions() {
  const PermissionFlags flags = readPermissionFlags(this);
  NO_Insert = flags.noInsert;
  NO_Update = flags.noUpdate;
  NO_Delete = flags.noDelete;
}

void DetailGridBase::showModal() { exec(); }

// Only a record still in Insert or Edit is cancelled; other states are left alone.
void DetailGridBase::dropUnsavedRecord() {
  if (!MainTable) return;
  const db::DataSetState state = MainTable->State();
  if (state == db::DataSetState::Insert || state == db::DataSetState::Edit) MainTable->Cancel();
}

void DetailGridBase::NovoRegistro(db::Query* table) {
  MainTable = table;
  readPermissions();
  // A count above zero means an earlier viewing switched the form to read-only, so everything is
  // restored before a new record starts.
  if (savedObjectsCount_ > 0) restoreSavedObjects();
  callNovo();
  showModal();
  dropUnsavedRecord();
}

void DetailGridBase::AlteraRegistro(db::Query* table) {
  MainTable = table;
  readPermissions();
  // switchToReadOnly leaves OnShow null, so the handler saved in slot 0 is brought back for this
  // showing.
  if (!OnShow && savedObjectsCount_ > 0) OnShow = SavedObjects[0].showHandler;
  // Without update permission, the form switches to read-only at its first show or activation.
  SaveObjectsNow = NO_Update;
  Altera();
  showModal();
  dropUnsavedRecord();
}

void DetailGridBase::ConsultaRegistro(db::Query* table) {
  MainTable = table;
  // Buttons are read with isEnabledTo(ToolBar1), so a hidden form does not make them look
  // disabled.
  const QList<QPair<QObject*, bool>> noted = {
      {B_Grava, B_Grava->isEnabledTo(ToolBar1)},
      {B_Novo, B_Novo->isEnabledTo(ToolBar1)},
      {Grava1, Grava1->isEnabled()},
      {Novo1, Novo1->isEnabled()},
  };
  B_Grava->setEnabled(false);
  B_Novo->setEnabled(false);
  Grava1->setEnabled(false);
  Novo1->setEnabled(false);
  // Nothing typed while viewing could be kept: the fields do not take it.
  const QList<LockedControl> locked = lockDataControls();
  showModal();
  unlockDataControls(locked);
  const bool five = generation_ == Generation::Five;
  // After viewing, generation Five restores the noted states, while generation 2 enables all four.
  B_Grava->setEnabled(five ? noted[0].second : true);
  B_Novo->setEnabled(five ? noted[1].second : true);
  Grava1->setEnabled(five ? noted[2].second : true);
  Novo1->setEnabled(five ? noted[3].second : true);
}

// --- record operations -----------------------------------------------------------------

void DetailGridBase::insertRecord() { mainTable().Insert(); }

void DetailGridBase::Altera() { mainTable().Edit(); }

void DetailGridBase::Cancela() { mainTable().CancelUpdates(); }

// The transaction is started only when none is open. On success the order is Post, ApplyUpdates,
// OnCommit(false), then Commit.
void DetailGridBase::saveRecord() {
  db::Query& table = mainTable();
  db::Database& database = *table.GetDatabase();
  if (!database.InTransaction()) database.StartTransaction();
  try {
    table.Post();  // the query's before-post validations run here
    table.ApplyUpdates();
    OnCommit(false);
    if (database.InTransaction()) database.Commit();
  } catch (...) {
    // On any failure: roll back, put the record back into Edit so it can be corrected, then
    // rethrow the original error. A failure of Altera itself is swallowed.
    rollbackQuietly(database);
    try {
      Altera();  // the user corrects the data he typed
    } catch (...) {
    }
    throw;
  }
  // Cached updates are marked as applied only after a successful commit; after a failure they stay
  // pending, and a retry sends them again.
  table.CommitUpdates();
}

// Same steps as saveRecord, but the record is deleted and OnCommit receives true. On failure,
// Cancela discards the cached delete.
void DetailGridBase::deleteRecord(db::Query* table) {
  MainTable = table;
  db::Database& database = *mainTable().GetDatabase();
  if (!database.InTransaction()) database.StartTransaction();
  try {
    table->Delete();
    table->ApplyUpdates();
    OnCommit(true);
    if (database.InTransaction()) database.Commit();
  } catch (...) {
    rollbackQuietly(database);
    try {
      Cancela();
    } catch (...) {
    }
    throw;
  }
  table->CommitUpdates();
}

void DetailGridBase::runFocusedExit(bool onlyForEditBox) {
  // The focus is noted first so it can be returned after the exit has run. With onlyForEditBox,
  // only a focused DBEdit triggers the work.
  const QPointer<QWidget> noted = focusedControl(this);
  const QPointer<ui::DBEdit> edit = qobject_cast<ui::DBEdit*>(noted.data());
  if (onlyForEditBox && !edit) return;
  // The edit box's own exit runs below, exactly once, after its text reached the field.
  std::function<void()> detached;
  if (edit) detached = std::exchange(edit->OnExit, nullptr);
  // Restore's destructor reattaches OnExit and returns the focus even when an exception escapes
  // from the exit handler.
  struct Restore {
    const QPointer<QWidget>& noted;
    const QPointer<ui::DBEdit>& edit;
    std::function<void()>& detached;
    ~Restore() {
      if (edit) edit->OnExit = detached;
      if (noted && canTakeFocus(noted)) noted->setFocus(Qt::OtherFocusReason);
    }
  } restore{noted, edit, detached};
  ui::leaveActiveControl(this);
  // Any control that still holds the focus loses it, so its pending value is written too.
  if (QWidget* still = focusedControl(this)) still->clearFocus();
  if (detached) detached();
}

// --- read-only switch ------------------------------------------------------------------

DetailGridBase::SavedKind DetailGridBase::savedKindOf(QObject* component) const {
  // Exactly these classes: descendants (an heir's own button kinds) are left alone.
  if (typeid(*component) == typeid(ui::SpeedButton)) return component == B_Sair ? SavedKind::None : SavedKind::SpeedButton;
  // B_Sair above and Sair1 below are never recorded and stay enabled, so a read-only form can
  // still be closed. Toolkit grids are not recorded either.
  if (typeid(*component) == typeid(ui::DataGrid))
    return isPlainGrid(*static_cast<ui::DataGrid*>(component)) ? SavedKind::DataGrid : SavedKind::None;
  if (typeid(*component) == typeid(QAction) && component != Sair1) {
    // A menu item of one of the form's menus (not a control's private menu).
    auto* menu = qobject_cast<QMenu*>(component->parent());
    // A submenu's own menuAction is not an item.
    if (!menu || component == menu->menuAction()) return SavedKind::None;
    // The item belongs to the form only if a chain of QMenus leads up to the form. Any other
    // parent, such as a control, marks a private menu.
    for (QObject* o = menu; o; o = o->parent()) {
      if (o == this) return SavedKind::MenuItem;
      if (!qobject_cast<QMenu*>(o)) return SavedKind::None;
    }
  }
  return SavedKind::None;
}

void DetailGridBase::switchToReadOnly() {
  // Only the first switch records states. A later switch disables everything again but keeps the
  // first record, so a restore returns to the states before any switch.
  const bool record = savedObjectsCount_ == 0;
  if (record) {
    // Slot 0 holds only OnShow; the recorded objects start at slot 1.
    SavedObjects.fill(SavedObject{});
    SavedObjects[0].showHandler = OnShow;
  }
  OnShow = nullptr;  // it cannot run while the form is read-only
  int entry = 1;
  for (QObject* component : findChildren<QObject*>()) {
    const SavedKind kind = savedKindOf(component);
    if (kind == SavedKind::None) continue;
    if (entry >= kSavedObjectsSize) break;  // the table is full: the rest stay as they are
    SavedObject& saved = SavedObjects[entry++];
    if (kind == SavedKind::DataGrid) {
      auto* grid = static_cast<ui::DataGrid*>(component);
      if (record) saved = SavedObject{{}, component, kind, false, isGridReadOnly(*grid)};
      setGridReadOnly(*grid, true);
    } else if (kind == SavedKind::SpeedButton) {
      auto* button = static_cast<ui::SpeedButton*>(component);
      // isEnabledTo(parentWidget) reads the button's own enabled flag, not one inherited from a
      // disabled parent.
      if (record) saved = SavedObject{{}, component, kind, button->isEnabledTo(button->parentWidget()), false};
      button->setEnabled(false);
    } else {
      auto* item = static_cast<QAction*>(component);
      if (record) saved = SavedObject{{}, component, kind, item->isEnabled(), false};
      item->setEnabled(false);
    }
  }
  // The count includes slot 0: three recorded objects give 4, and restoreSavedObjects walks slots
  // 1 to 3.
  if (record) savedObjectsCount_ = entry;
  // The fields go read-only too, and look it: what the user typed could never be saved.
  const QList<LockedControl> locked = lockDataControls();
  // Controls locked by a later switch are not kept, so restoring returns them to their state
  // before the first switch.
  if (record) lockedControls_ = locked;
}

QList<DetailGridBase::LockedControl> DetailGridBase::lockDataControls() {
  QList<LockedControl> locked;
  for (QWidget* control : findChildren<QWidget*>()) {
    // Controls that are not data controls give no value and are skipped. Each data control's
    // current read-only value is recorded before it is set to true.
    const std::optional<bool> readOnly = ui::dataControlReadOnly(control);
    if (!readOnly) continue;
    locked.append({control, *readOnly});
    ui::setDataControlReadOnly(control, true);
  }
  return locked;
}

void DetailGridBase::unlockDataControls(const QList<LockedControl>& locked) {
  // Entries whose control no longer exists are skipped.
  for (const LockedControl& entry : locked)
    if (entry.control) ui::setDataControlReadOnly(entry.control, entry.readOnly);
}

void DetailGridBase::restoreSavedObjects() {
  // Brings back the OnShow handler recorded in slot 0.
  OnShow = SavedObjects[0].showHandler;
  for (int entry = 1; entry < savedObjectsCount_; ++entry) {
    const SavedObject& saved = SavedObjects[entry];
    if (!saved.component) continue;
    switch (saved.kind) {
      case SavedKind::SpeedButton: static_cast<ui::SpeedButton*>(saved.component.data())->setEnabled(saved.enabled); break;
      case SavedKind::MenuItem: static_cast<QAction*>(saved.component.data())->setEnabled(saved.enabled); break;
      case SavedKind::DataGrid: setGridReadOnly(*static_cast<ui::DataGrid*>(saved.component.data()), saved.readOnly); break;
      case SavedKind::None: break;
    }
  }
  // std::exchange empties lockedControls_, so a second restore cannot reapply old values.
  unlockDataControls(std::exchange(lockedControls_, {}));
  // Zeroing the count lets the next switch record afresh, and clearing SaveObjectsNow stops a
  // pending switch.
  savedObjectsCount_ = 0;
  SaveObjectsNow = false;
}

// --- handlers ----------------------------------------------------------------------------

void DetailGridBase::FormCreate() {
  OnCommit = [](bool) {};
  // Generation Five takes the control active at creation as the first field; generation 2 clears
  // the saved table instead.
  if (generation_ == Generation::Five)
    FirstTabField = ActiveControl;
  else
    savedObjectsCount_ = 0;
}

void DetailGridBase::FormShow() {
  // With no first field, the focus is not moved at all.
  if (!FirstTabField) return;
  if (generation_ == Generation::Five) {
    if (canTakeFocus(FirstTabField)) FirstTabField->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    if (FirstTabField->isEnabled() && canTakeFocus(FirstTabField)) FirstTabField->setFocus(Qt::OtherFocusReason);
  } catch (...) {
  }
}

bool DetailGridBase::exitAcceptsQuietly() {
  // The scoped service answers every box the validation raises for the rest of this block. Any
  // exception means the value is refused.
  QuietMessages quiet;
  const ui::ScopedMessageService silence(quiet);
  try {
    callExecutaOnExit();
    return true;
  } catch (...) {
    return false;
  }
}

void DetailGridBase::FormActivate() {
  // The flag is cleared before raise and activateWindow, so the activation they cause does not run
  // the switch a second time.
  if (!SaveObjectsNow) return;
  SaveObjectsNow = false;
  raise();
  activateWindow();
  switchToReadOnly();
}

void DetailGridBase::FormClose(bool& canClose) {
  // Nothing is asked when there is no table or no update permission.
  if (!MainTable || NO_Update) return;
  const db::DataSetState state = MainTable->State();
  // A value the exit validation refuses must not hold the user in the form: its warning was
  // shown when he left the field, so here the validation runs quietly and the question
  // below lets him drop the change ("No") or go back to it ("Yes" shows why it is refused).
  bool refused = false;
  if (generation_ == Generation::Five && (state == db::DataSetState::Edit || state == db::DataSetState::Insert))
    refused = !exitAcceptsQuietly();
  // The record counts as changed when its value was refused, when cached updates are pending, or
  // when RegistroAlterado says so.
  const bool changed = refused || (MainTable->CachedUpdates() && MainTable->UpdatesPending()) ||
                       session::RegistroAlterado(MainTable.data());
  if (!changed) return;
  // Both generations ask in the screen language: a question the user cannot read is no choice.
  const QString question = generation_ == Generation::Five
                               ? QCoreApplication::translate("TF_DetailGrid5", "Dados alterados. Deseja gravar o registro?")
                               : QCoreApplication::translate("TF_DetailGrid2", "Dados alterados. Deseja gravar o registro?");
  switch (ui::messages().ask(question, ui::MessageButton::Yes | ui::MessageButton::No | ui::MessageButton::Cancel)) {
    case ui::MessageButton::Yes:  // a failure keeps the form open
      // With a refused value, the validation runs again with its boxes showing, so the user sees
      // why it is refused. An exception from it or from callGrava reaches closeEvent, which keeps
      // the form open.
      if (refused) callExecutaOnExit();
      callGrava();
      break;
    // No discards the cached changes and the form closes; Cancel or any other answer keeps it
    // open.
    case ui::MessageButton::No: Cancela(); break;
    default: canClose = false; break;
  }
}

bool DetailGridBase::FormKeyPress(QWidget* focused, QKeyEvent& event) {
  // A key that belongs to a PopupMenu2 item of the focused control is left to that control's
  // filter, for example plain Enter as Modifica in generation Five.
  if (!isPlainEnter(event) || popupMenu2Takes(focused, event)) return false;
  if (ui::DataGrid* grid = dataGridOf(focused)) {
    if (isPlainGrid(*grid)) selectNextColumn(*grid);  // a toolkit view takes Enter itself
    return false;
  }
  // A multi-line box keeps Enter for a new line.
  if (isMultiLineTextBox(focused)) return false;
  ui::focusNextControl(focused);
  return true;
}

void DetailGridBase::B_NovoClick() {
  if (generation_ == Generation::Five) callExecutaOnExit();  // generation 2 validates inside Grava
  callGrava();
  callNovo();
  if (OnShow) OnShow();  // prepares the screen for the next record
}

void DetailGridBase::B_GravaClick() {
  if (generation_ == Generation::Five) callExecutaOnExit();
  callGrava();
  // close() runs closeEvent and so FormClose, which decides whether the form really closes.
  close();
}

void DetailGridBase::B_SairClick() { close(); }

// The menu items click the buttons, so both routes run the same handlers.
void DetailGridBase::Novo1Click() { B_Novo->click(); }
void DetailGridBase::Grava1Click() { B_Grava->click(); }
void DetailGridBase::Sair1Click() { B_Sair->click(); }

// --- Qt events ---------------------------------------------------------------------------

void DetailGridBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show caused by the window system, such as restoring a minimized window, runs no handlers.
  if (event->spontaneous()) return;
  if (OnShow) ui::runGuarded([this] { OnShow(); });
  // The read-only showing must not wait for the window system to activate the form: a
  // window that is never activated would otherwise stay editable.
  if (SaveObjectsNow) ui::runGuarded([this] { FormActivate(); });
}

bool DetailGridBase::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // The event is handled by QDialog first. Each activation then calls FormActivate, which does
  // nothing unless SaveObjectsNow is set.
  if (event->type() == QEvent::WindowActivate) ui::runGuarded([this] { FormActivate(); });
  return handled;
}

void DetailGridBase::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  // runGuarded returns false when FormClose threw.
  if (!ui::runGuarded([&] { FormClose(canClose); })) canClose = false;  // an error keeps it open
  if (!canClose) {
    event->ignore();
    return;
  }
  event->accept();
  // closing_ tells reject that the close was already approved. Without it, reject would call
  // close() again and ask the question twice.
  closing_ = true;
  QDialog::reject();  // hides the form and ends its modal loop
  closing_ = false;
}

void DetailGridBase::reject() {
  // Esc and the window's close box both go through the closing question.
  if (closing_) {
    QDialog::reject();
    return;
  }
  // Esc in QDialog and any other reject go through close(), so the save question is asked.
  close();
}

void DetailGridBase::changeEvent(QEvent* event) {
  // The texts are retranslated before QDialog handles the change.
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QDialog::changeEvent(event);
}

void DetailGridBase::contextMenuEvent(QContextMenuEvent* event) {
  PopupMenu1->popup(event->globalPos());
  // Accepting the event keeps it from reaching the parent widget.
  event->accept();
}

}  // namespace zavik::forms
