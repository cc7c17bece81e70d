#pragma once
// What the two generations of detail forms (TF_DetailGrid5, TF_DetailGrid2) have in common.
// A detail form edits one record of a list screen's main query: the list hands over its
// MainTable (a reference, not a copy), the form puts the record into insert or edit state,
// shows itself modally and saves through the query's cached updates inside a transaction.
// One instance is created by the screen that uses it and reused for every record; closing
// only hides it.
//
// An heir provides the data-aware controls bound to the list's MainTable (through the
// list's data source), its FormShow, which prepares the screen for the current record (run
// again by "&Novo" for each further new record), the validations in its exit handlers and
// in the query's before-post handler, and optionally OnCommit. Create it with
// createForm<T>() (form_parts.h).
#include "forms/form_parts.h"

#include "platform/ui/message_service.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QFrame;
class QMenu;
class QVBoxLayout;

namespace zavik::db {
class Database;
class Query;
}  // namespace zavik::db
namespace zavik::ui {
class DataGrid;
class SpeedButton;
}  // namespace zavik::ui

namespace zavik::forms {

class DetailGridBase : public QDialog {
  Q_OBJECT

 public:
  enum class Generation { Five, Two };

  ~DetailGridBase() override;

  // Runs FormCreate on the complete form (createForm does it).
  void AfterConstruction();
  Generation generation() const { return generation_; }

  // --- tool bar ------------------------------------------------------------------------
  QWidget* Panel_ToolBar;
  QFrame* Bevel_Panel;
  QWidget* Panel_TopToolBar;
  QWidget* ToolBar1;
  QWidget* Template_Separator1 = nullptr;  // generation 5 only
  ui::SpeedButton* B_Novo;
  ui::SpeedButton* B_Grava;
  QFrame* Template_Separator2 = nullptr;  // generation 5 only
  ui::SpeedButton* B_Sair;

  // --- menus ---------------------------------------------------------------------------
  QMenu* PopupMenu1;  // the form's; its shortcuts work anywhere in the form
  QAction* Novo1;     // Ins
  QAction* Grava1;    // Ctrl+S
  QAction* N1;
  QAction* Sair1;     // Esc
  QMenu* PopupMenu2;  // for the grids of heirs (UsePopupMenu2); no handlers here
  QAction* Adiciona1;  // Ins
  QAction* Modifica1;  // Enter (generation 5), Alt+Enter (generation 2)
  QAction* Exclui1;    // Ctrl+Del

  // --- state ---------------------------------------------------------------------------
  // The list screen's main query, set by each entry operation; not owned.
  QPointer<db::Query> MainTable;
  // The control that receives the focus when the form is shown.
  QPointer<QWidget> FirstTabField;
  // Called inside the transaction after the cached updates were applied: false after a
  // save, true after a delete.
  std::function<void(bool deleting)> OnCommit;
  // The session's permission flags, read by NovoRegistro and AlteraRegistro.
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  // The form's show handler: FormShow unless a read-only showing removed it.
  std::function<void()> OnShow;

  // The work area under the tool bar, where an heir lays out its controls.
  QVBoxLayout* ClientLayout() const { return clientLayout_; }

  // Gives a control (normally a grid) PopupMenu2 as its context menu; while the focus is in
  // it, the menu's shortcuts go to the menu before the form's own.
  void UsePopupMenu2(QWidget* control);

  // --- entry operations: the list screen calls them with its MainTable ------------------
  // A new record: insert state, shown modally. An unsaved record is dropped afterwards.
  void NovoRegistro(db::Query* table);
  // The current record: edit state, shown modally; read-only when the session may not
  // update. An unsaved change is dropped afterwards.
  void AlteraRegistro(db::Query* table);
  // The current record in browse state, shown modally with saving disabled.
  void ConsultaRegistro(db::Query* table);

  // --- record operations ---------------------------------------------------------------
  void Altera();   // MainTable into edit state
  void Cancela();  // discards every cached change of MainTable

  // Entries of the read-only switch in use (0 when nothing is saved); entry 0 is the show
  // handler, each further one a control.
  int SavedObjectsCount() const { return savedObjectsCount_; }
  static constexpr int kSavedObjectsSize = 513;

 protected:
  DetailGridBase(Generation generation, QWidget* parent);

  // Handlers; an heir that replaces one calls the base's first.
  virtual void FormCreate();
  virtual void FormShow();
  // The read-only switch, when AlteraRegistro asked for it.
  virtual void FormActivate();
  // May refuse the closing by setting `canClose` to false.
  virtual void FormClose(bool& canClose);
  // Enter: in a grid selects its next column, in a multi-line box passes, elsewhere moves
  // to the next control. Returns true to swallow the key.
  virtual bool FormKeyPress(QWidget* focused, QKeyEvent& event);

  virtual void B_NovoClick();
  virtual void B_GravaClick();
  virtual void B_SairClick();
  void Novo1Click();
  void Grava1Click();
  void Sair1Click();

  virtual void retranslateUi() = 0;

  // The operations whose form differs by generation; generation 2 goes through its
  // overridable methods, generation 5 calls its own.
  virtual void callNovo() = 0;
  virtual void callGrava() = 0;
  virtual void callExecutaOnExit() = 0;

  // The save: in a transaction (started only when none is active, committed only when one
  // is), posts the record, applies the cached updates and calls OnCommit(false). A failure
  // rolls back, puts the record back into edit state and goes on.
  void saveRecord();
  // The delete of the current record in the same way; a failure rolls back, discards the
  // cached changes and goes on.
  void deleteRecord(db::Query* table);
  // The exit validation of the focused control, run now (ExecutaOnExit).
  void runFocusedExit(bool onlyForEditBox);
  void insertRecord();  // MainTable into insert state
  db::Query& mainTable() const;
  void setButtonTexts(const QString& novo, const QString& grava, const QString& sair, const QString& adiciona,
                      const QString& modifica, const QString& exclui);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  // The design-time active control: an heir's constructor points it at the control that
  // has the focus first (generation 5's FormCreate takes it as FirstTabField).
  QPointer<QWidget> ActiveControl;

 private:
  enum class SavedKind { None, SpeedButton, MenuItem, DataGrid };
  struct SavedObject {
    std::function<void()> showHandler;  // entry 0 only
    QPointer<QObject> component;
    SavedKind kind = SavedKind::None;
    bool enabled = false;
    bool readOnly = false;
  };

  // A data-aware control and whether it was read-only before the form locked it.
  struct LockedControl {
    QPointer<QWidget> control;
    bool readOnly = false;
  };
  QList<LockedControl> lockDataControls();
  static void unlockDataControls(const QList<LockedControl>& locked);
  // Runs the exit validation of the focused control without its boxes; false when it
  // refuses the value (or fails).
  bool exitAcceptsQuietly();

  void buildToolBar();
  void buildMenus();
  void readPermissions();
  void showModal();
  void dropUnsavedRecord();
  void restoreSavedObjects();
  void switchToReadOnly();
  SavedKind savedKindOf(QObject* component) const;
  bool popupMenu2Takes(QWidget* focused, const QKeyEvent& event) const;
  QAction* popupMenu2ActionFor(const QKeyEvent& event) const;

  Generation generation_;
  QVBoxLayout* clientLayout_ = nullptr;
  bool SaveObjectsNow = false;
  std::array<SavedObject, kSavedObjectsSize> SavedObjects;
  int savedObjectsCount_ = 0;
  QList<QPointer<QWidget>> popupMenu2Users_;
  QList<LockedControl> lockedControls_;  // the fields locked by the first read-only showing
  bool closing_ = false;
};

}  // namespace zavik::forms
