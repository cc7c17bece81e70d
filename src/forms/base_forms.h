#pragma once
// The frames of the simple screens. TF_Global_Form5 is the bare frame: a white tool bar
// across the top. TF_Single_Form5 adds "&Sair", Esc to close and Enter moving from field
// to field. TF_Consult_Form5 adds the buttons of a read-only query screen and ordering by
// a clicked column title. Create them with createForm<T>() (form_parts.h) so that
// FormCreate runs on the complete form; an heir's handler calls the base's first.
#include "forms/form_parts.h"

#include <QDialog>

class QAction;
class QFrame;
class QMenu;
class QPrintDialog;
class QPrinter;
class QVBoxLayout;

namespace zavik::ui {
class DataGrid;
class SpeedButton;
}  // namespace zavik::ui

namespace zavik::forms {

class TF_Global_Form5 : public QDialog {
  Q_OBJECT

 public:
  explicit TF_Global_Form5(QWidget* parent = nullptr);
  ~TF_Global_Form5() override;

  void AfterConstruction();

  QWidget* Panel_ToolBar;
  QFrame* Bevel_Panel;
  QWidget* Panel_TopToolBar;
  QWidget* ToolBar1;
  QWidget* Panel_Separator_1;

  // The work area under the tool bar, where an heir lays out its controls.
  QVBoxLayout* ClientLayout() const { return clientLayout_; }

 protected:
  virtual void FormCreate() {}
  const ToolBarFrame& toolBar() const { return frame_; }

 private:
  ToolBarFrame frame_;
  QVBoxLayout* clientLayout_;
};

class TF_Single_Form5 : public TF_Global_Form5 {
  Q_OBJECT

 public:
  explicit TF_Single_Form5(QWidget* parent = nullptr);
  ~TF_Single_Form5() override;

  // Runs FormDestroy once, while the whole form still exists. The destructor calls it; an
  // heir that replaces FormDestroy calls it first thing in its own destructor.
  void BeforeDestruction();

  ui::SpeedButton* B_Sair;
  QMenu* PopupMenu3;
  QAction* Sair1;  // Esc

 protected:
  void FormCreate() override;
  // Runs each time the form is shown.
  virtual void FormShow() {}
  virtual void FormDestroy() {}
  // Enter: in a plain grid selects its next column (the key goes on); in a multi-line
  // box or a toolkit grid reaches the control; elsewhere moves to the next control.
  virtual bool FormKeyPress(QWidget* focused, QKeyEvent& event);
  virtual void B_SairClick();
  void Sair1Click();

  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void reject() override;

 private:
  bool destroyed_ = false;
};

class TF_Consult_Form5 : public TF_Single_Form5 {
  Q_OBJECT

 public:
  explicit TF_Consult_Form5(QWidget* parent = nullptr);
  ~TF_Consult_Form5() override;

  QFrame* ToolButton1;
  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* b_detalhe;   // no handler in the base
  ui::SpeedButton* b_imprime;   // no handler in the base
  ui::SpeedButton* b_grafico;   // hidden; no handler in the base
  // The printer dialog heirs print through, made on first use.
  QPrintDialog* PrintDialog1();

  // Orders the grid's query by the field of the clicked column, always ascending. For
  // heirs to bind to a grid's title click.
  void CliqueTitulo(ui::DataGrid& grid, int column);

 protected:
  // Takes the focus away from the focused control, so that a value being typed is written
  // and its exit runs before an heir searches.
  virtual void B_LocalizaClick();

 private:
  std::unique_ptr<QPrinter> printer_;
  QPrintDialog* printDialog_ = nullptr;
};

}  // namespace zavik::forms
