// The frames of the simple screens: Esc and "&Sair", Enter from field to field, the
// buttons of a query screen and ordering by a clicked title.
#include "forms_fixture.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "forms/base_forms.h"
#include "platform/ui/control_exit.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace zavik::forms::testing {
namespace {

// A query screen over the companies, with a one-line edit, a memo and a grid.
class TF_ConsultaEmpresas : public TF_Consult_Form5 {
 public:
  // Edit1 is created and laid out before Edit2, and the Enter test expects the focus to go from
  // the first to the second; Memo1 and Grid1 follow them in the client layout.
  TF_ConsultaEmpresas() {
    setWindowTitle("Empresas");
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Memo1 = new QPlainTextEdit(this);
    Q_Empresas = new db::Query(this);
    Q_Empresas->SetName("Q_Empresas");
    Q_Empresas->SetDatabaseName("Data_Base");
    // The title-click test expects exactly two lines with ORDER BY to remain, the marker and one
    // clause as the last line, so the trailing ORDER BY here is the line each click replaces.
    Q_Empresas->SQL().Assign({"select CODIGO_EMPRESA, RAZAO_SOCIAL from ZAVIK_FIS.EMPRESA",
                              "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO_EMPRESA"});
    DS_Empresas = new db::DataSource(this);
    DS_Empresas->SetDataSet(Q_Empresas);
    Grid1 = new ui::DataGrid(this);
    Grid1->addColumn({.caption = "Código", .fieldName = "CODIGO_EMPRESA"});
    Grid1->addColumn({.caption = "Razão social", .fieldName = "RAZAO_SOCIAL"});
    Grid1->setDataSource(DS_Empresas);
    for (QWidget* control : std::initializer_list<QWidget*>{Edit1, Edit2, Memo1, Grid1}) ClientLayout()->addWidget(control);
  }

  // Runs in the heir's own destructor, where virtual calls still reach this class's FormDestroy;
  // the destroyed counter in the FormDestroy test depends on this.
  ~TF_ConsultaEmpresas() override { BeforeDestruction(); }

  void FormShow() override {
    TF_Consult_Form5::FormShow();
    // Counts after the base handler, once per showing; SetUp's show makes it 1 before any test
    // body runs.
    ++shows;
  }
  void FormDestroy() override {
    TF_Consult_Form5::FormDestroy();
    // destroyed is null unless a test points it at its own counter, so forms released without one
    // count nothing.
    if (destroyed) ++*destroyed;
  }

  void B_SairClick() override {
    // Counts before the base handler, which hides the form; Esc and the button must both land
    // here.
    ++sairClicks;
    TF_Consult_Form5::B_SairClick();
  }
  void B_LocalizaClick() override {
    TF_Consult_Form5::B_LocalizaClick();
    // Read after the base handler has run, so it shows where the base left the focus, not where
    // the click found it.
    focusAfterLocaliza = QApplication::focusWidget();
  }

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPlainTextEdit* Memo1;
  db::Query* Q_Empresas;
  db::DataSource* DS_Empresas;
  ui::DataGrid* Grid1;
  int sairClicks = 0;
  int shows = 0;
  int* destroyed = nullptr;
  QWidget* focusAfterLocaliza = nullptr;
};

class BaseFormsTest : public FormsTest {
 public:
  // The query is opened before showing so the grid has rows for the Enter and title tests; the
  // window must be active because the focus checks and QTest key clicks below depend on it.
  void SetUp() override {
    FormsTest::SetUp();
    attachAs("DEMO", 1);
    form_.reset(createForm<TF_ConsultaEmpresas>());
    form_->Q_Empresas->Open();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  void TearDown() override {
    // The form is released before FormsTest::TearDown, so its FormDestroy runs while the fixture
    // is still set up.
    form_.reset();
    FormsTest::TearDown();
  }
  std::unique_ptr<TF_ConsultaEmpresas> form_;
};

TEST_F(BaseFormsTest, TheFramesCarryTheirButtonsAndTexts) {
  EXPECT_EQ(form_->B_Sair->text(), "&Sair");
  EXPECT_EQ(form_->B_Sair->toolTip(), "Fechar a janela");
  EXPECT_EQ(form_->B_Localiza->text(), "&Localizar");
  EXPECT_EQ(form_->b_detalhe->toolTip(), "Exibir detalhes do item selecionado");
  EXPECT_EQ(form_->b_imprime->text(), "&Imprime");
  // The graph button exists on the query frame but is not visible by default.
  EXPECT_FALSE(form_->b_grafico->isVisible());
  EXPECT_EQ(form_->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
  EXPECT_NE(form_->PrintDialog1(), nullptr);

  // The single and bare frames are created but never shown; only their defaults are read.
  std::unique_ptr<TF_Single_Form5> single(createForm<TF_Single_Form5>());
  EXPECT_EQ(single->B_Sair->toolTip(), "Fechar a tela");
  std::unique_ptr<TF_Global_Form5> bare(createForm<TF_Global_Form5>());
  EXPECT_EQ(bare->windowTitle(), "<Inserir um Título>");
  EXPECT_EQ(bare->Panel_Separator_1->width(), 1);
}

TEST_F(BaseFormsTest, EscClosesTheFormThroughTheSairButton) {
  form_->Edit1->setFocus();
  // The key goes to the edit, not to the button: the Escape shortcut on Sair1 has to reach the
  // heir's B_SairClick, which counts it.
  QTest::keyClick(form_->Edit1, Qt::Key_Escape);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->sairClicks, 1) << "the heir's B_SairClick runs, as for the button";
}

TEST_F(BaseFormsTest, EnterMovesToTheNextFieldWithoutTypingIt) {
  form_->Edit1->setFocus();
  QTest::keyClick(form_->Edit1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form_->Edit2);
  // Edit1 stays empty: Enter only moves the focus and types nothing.
  EXPECT_EQ(form_->Edit1->text(), "");
}

TEST_F(BaseFormsTest, EnterInAMemoBreaksTheLine) {
  form_->Memo1->setFocus();
  QTest::keyClicks(form_->Memo1, "a");
  QTest::keyClick(form_->Memo1, Qt::Key_Return);
  QTest::keyClicks(form_->Memo1, "b");
  EXPECT_EQ(form_->Memo1->toPlainText(), "a\nb");
  EXPECT_EQ(QApplication::focusWidget(), form_->Memo1);
}

TEST_F(BaseFormsTest, EnterInAGridWalksItsColumnsAndKeepsTheFocus) {
  QTableView* view = form_->Grid1->view();
  view->setFocus();
  // Starting on column 1, the last of two, the first Enter wraps to column 0 and the second
  // returns to 1.
  view->setCurrentIndex(view->model()->index(0, 1));  // the last column
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(form_->Grid1->focusedColumn(), 0);
  EXPECT_EQ(QApplication::focusWidget(), view);
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(form_->Grid1->focusedColumn(), 1);
}

// A toolkit view keeps Enter to itself: its column stays where it is.
TEST_F(BaseFormsTest, EnterInAToolkitViewReachesTheView) {
  // Same start as the plain-grid test above, but here the column must stay at 1.
  form_->Grid1->setKind(ui::GridKind::TableView);
  QTableView* view = form_->Grid1->view();
  view->setFocus();
  view->setCurrentIndex(view->model()->index(0, 1));
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(form_->Grid1->focusedColumn(), 1);
  EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(BaseFormsTest, FormShowRunsAtEveryShowingAndFormDestroyOnRelease) {
  // Already 1 from SetUp's show; hide and show again must add exactly one.
  EXPECT_EQ(form_->shows, 1);
  form_->hide();
  form_->show();
  EXPECT_EQ(form_->shows, 2);
  int destroyed = 0;
  // Hooked in just before the reset, which deletes the form and runs its destructor.
  form_->destroyed = &destroyed;
  form_.reset();
  EXPECT_EQ(destroyed, 1);
  std::unique_ptr<TF_Single_Form5> single(createForm<TF_Single_Form5>());
  single.reset();  // the base's own FormDestroy runs without a heir
}

TEST_F(BaseFormsTest, LocalizaTakesTheFocusAwayAfterTheExitRan) {
  // A data-aware edit added at run time, parented to the form, with an exit handler that counts
  // its runs.
  auto* code = new ui::DBEdit(form_.get());
  form_->ClientLayout()->addWidget(code);
  int exits = 0;
  code->OnExit = [&exits] { ++exits; };
  code->show();
  code->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), code);
  // A programmatic click does not move the focus, so one run of the exit handler shows that
  // B_LocalizaClick itself took the focus off the edit.
  form_->B_Localiza->click();
  EXPECT_EQ(exits, 1);
  EXPECT_NE(form_->focusAfterLocaliza, code);
}

TEST_F(BaseFormsTest, TitleClicksLeaveOneOrderByTheLastClicked) {
  // Three clicks, the third back on column 0, check that repeated clicks keep a single clause and
  // never pile them up.
  const struct {
    int column;
    QString orderBy;
  } clicks[] = {{0, "ORDER BY \"CODIGO_EMPRESA\""}, {1, "ORDER BY \"RAZAO_SOCIAL\""}, {0, "ORDER BY \"CODIGO_EMPRESA\""}};
  for (const auto& click : clicks) {
    // A fresh recorder each round, so each click must reopen the query exactly once.
    db::TraceRecorder trace;
    form_->CliqueTitulo(*form_->Grid1, click.column);
    const QStringList lines = form_->Q_Empresas->SQL().Lines();
    EXPECT_EQ(lines.filter("ORDER BY").size(), 2) << lines.join('|').toStdString();  // marker and clause
    EXPECT_EQ(lines.filter("/* Clausula ORDER BY */").size(), 1);
    EXPECT_EQ(lines.last(), click.orderBy);
    EXPECT_EQ(trace.Entries().size(), 1) << "the query opened again";
    EXPECT_TRUE(form_->Q_Empresas->Active());
  }
  form_->Q_Empresas->First();
  // After the loop the order is by column 0 again; clicking column 1 must mark that title as
  // ascending and put the name asserted below on the first record.
  form_->CliqueTitulo(*form_->Grid1, 1);
  EXPECT_EQ(form_->Grid1->sortColumn(), 1) << "the title shows the order";
  EXPECT_EQ(form_->Grid1->sortOrder(), Qt::AscendingOrder);
  form_->Q_Empresas->First();
  EXPECT_EQ(form_->Q_Empresas->FieldByName("RAZAO_SOCIAL")->AsString(), "METALURGICA ZAVIK S.A.")
      << "ascending by name";
}

TEST_F(BaseFormsTest, ATitleClickKeepsTheCurrentRecord) {
  // Needs two rows so a record other than the first by name can be current.
  ASSERT_GE(form_->Q_Empresas->RecordCount(), 2);
  form_->Q_Empresas->Last();
  // Steps back one row when the last record holds the name that sorts first (see the previous
  // test), so the current record is never the first after ordering by name.
  if (form_->Q_Empresas->FieldByName("RAZAO_SOCIAL")->AsString() == "METALURGICA ZAVIK S.A.") form_->Q_Empresas->Prior();
  const QString current = form_->Q_Empresas->FieldByName("RAZAO_SOCIAL")->AsString();
  form_->CliqueTitulo(*form_->Grid1, 1);
  EXPECT_EQ(form_->Q_Empresas->FieldByName("RAZAO_SOCIAL")->AsString(), current);
  // A RecNo above 1 shows the query really was reordered and the record was found again, not just
  // left at the top.
  EXPECT_GT(form_->Q_Empresas->RecNo(), 1) << "not the first row by name";
  // The grid's current row counts from 0 and RecNo from 1, so record 3 must be grid row 2.
  EXPECT_EQ(form_->Grid1->currentRow(), form_->Q_Empresas->RecNo() - 1);
}

}  // namespace
}  // namespace zavik::forms::testing
