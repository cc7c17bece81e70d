// The list screen base, through the demonstration list of batches: permission flags and
// rows on the buttons, hidden buttons, shortcuts, the criteria memory, ordering by a
// clicked title, Enter, translations and failures while showing.
#include "demo_forms.h"
#include "forms_fixture.h"
#include "forms/filter/filtro_global2.h"
#include <QTimer>
#include <QPrintPreviewDialog>

#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace zavik::forms::testing {

// Of the filter tests' fixture: typing into the dialog's rows as the user does.
void choose(QComboBox* box, const QString& text);
void typeInto(QLineEdit* box, const QString& text);

namespace {

using demo::TF_DemoLotes;
using ui::MessageButton;

// Fixture for the list tests: each test builds one demonstration list through showList, and list_
// owns it so the form is destroyed even when an assertion ends the test early.
class EntryGridTest : public FormsTest {
 public:
  void TearDown() override {
    // The list is destroyed first, while the base fixture's state is still in place for the form's
    // own teardown.
    list_.reset();
    FormsTest::TearDown();
  }

  // Creates the list and shows it (modeless), active.
  TF_DemoLotes& showList() {
    // Resetting replaces any list a previous call created, so a loop can call showList once per
    // case.
    list_.reset(createForm<TF_DemoLotes>());
    list_->show();
    // Key clicks and shortcuts only reach an active window, so the test waits for activation;
    // EXPECT rather than ASSERT lets the caller still get the form back.
    QApplication::setActiveWindow(list_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(list_.get()));
    return *list_;
  }

  // Enabled state of the four record actions in a fixed order; the defaulted == lets EXPECT_EQ
  // compare a whole row at once.
  struct Buttons {
    bool novo, altera, exclui, print;
    bool operator==(const Buttons&) const = default;
  };
  // Reads the tool bar buttons in the same order menuItems reads the popup entries, so one
  // expected value checks both.
  static Buttons buttons(const TF_EntryGrid5& list) {
    return {list.B_Novo->isEnabled(), list.B_Altera->isEnabled(), list.B_Exclui->isEnabled(), list.B_Print->isEnabled()};
  }
  static Buttons menuItems(const TF_EntryGrid5& list) {
    return {list.Novo1->isEnabled(), list.Altera1->isEnabled(), list.Exclui1->isEnabled(), list.Imprime1->isEnabled()};
  }

  std::unique_ptr<TF_DemoLotes> list_;
};

// Found by googletest through argument-dependent lookup, so a failed Buttons comparison prints the
// four flags instead of raw bytes.
void PrintTo(const EntryGridTest::Buttons& b, std::ostream* out) {
  *out << "{novo " << b.novo << ", altera " << b.altera << ", exclui " << b.exclui << ", print " << b.print << "}";
}

// --- permission flags and rows on the buttons ------------------------------------------------

TEST_F(EntryGridTest, ButtonsFollowThePermissionFlagsAndTheRows) {
  struct Case {
    std::string user;
    int company;  // 4 is hidden from every one of these users: an empty list
    Buttons expected;
  };
  // Each row is the expected enabled state for one user and company, e.g. DEMO on company 4 gets
  // an empty list, so only Novo stays enabled, while DEMO_SEM_INCLUSAO on company 4 has nothing
  // enabled.
  const Case cases[] = {
      {"DEMO", 5, {true, true, true, true}},
      {"DEMO", 4, {true, false, false, false}},
      {"DEMO_SEM_INCLUSAO", 1, {false, true, true, true}},
      {"DEMO_SEM_INCLUSAO", 4, {false, false, false, false}},
      {"DEMO_SEM_EXCLUSAO", 1, {true, true, false, true}},
      {"DEMO_SEM_EXCLUSAO", 4, {true, false, false, false}},
      // The list does not apply NO_UPDATE: the detail form opens read-only instead.
      {"DEMO_SEM_ALTERACAO", 1, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    // Names the user and company in any failure, since every case runs the same assertions.
    SCOPED_TRACE(c.user + " company " + std::to_string(c.company));
    attachAs(c.user, c.company);
    TF_DemoLotes& list = showList();
    // Only company 4 yields no rows; every other case must show at least one.
    EXPECT_EQ(list.MainTable->RecordCount() > 0, c.company != 4);
    EXPECT_EQ(buttons(list), c.expected);
    EXPECT_EQ(menuItems(list), c.expected);
    // Each case ends by destroying its list so the next attachAs starts with a fresh form.
    list_.reset();
  }
  // presented_ collects what the presenter showed; any entry means some case raised an error while
  // showing.
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(QLatin1Char('|')).toStdString();
}

// With insert forbidden the Ins key neither counts an insert (novos) nor opens the detail form.
TEST_F(EntryGridTest, ForbiddenInsertLeavesTheInsKeyWithoutEffect) {
  attachAs("DEMO_SEM_INCLUSAO", 1);
  TF_DemoLotes& list = showList();
  list.DBGrid1->view()->setFocus();
  QTest::keyClick(list.DBGrid1->view(), Qt::Key_Insert);
  EXPECT_EQ(list.novos, 0);
  EXPECT_FALSE(list.F_DemoLoteDetalhe->isVisible());
}

// Adding a row must not re-enable Exclui: the permission flag wins over the row count, while
// Altera follows the rows.
TEST_F(EntryGridTest, ForbiddenDeleteKeepsExcluiDisabledWhileTheListChanges) {
  attachAs("DEMO_SEM_EXCLUSAO", 1);
  TF_DemoLotes& list = showList();
  ASSERT_GT(list.MainTable->RecordCount(), 0);
  EXPECT_FALSE(list.B_Exclui->isEnabled());
  list.MainTable->Append();
  list.MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("NOVO"));
  list.MainTable->Post();
  EXPECT_FALSE(list.B_Exclui->isEnabled());
  EXPECT_TRUE(list.B_Altera->isEnabled());
}

TEST_F(EntryGridTest, EmptyListDisablesTheRecordButtonsUntilARowIsPosted) {
  attachAs("DEMO", 4);
  TF_DemoLotes& list = showList();
  ASSERT_EQ(list.MainTable->RecordCount(), 0);
  EXPECT_EQ(buttons(list), (Buttons{true, false, false, false}));
  EXPECT_EQ(menuItems(list), (Buttons{true, false, false, false}));

  list.MainTable->Append();
  list.MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("NOVO"));
  // Appending alone leaves the buttons as for an empty list; only Post changes them.
  EXPECT_EQ(buttons(list), (Buttons{true, false, false, false})) << "enabled before the post";
  list.MainTable->Post();
  EXPECT_EQ(buttons(list), (Buttons{true, true, true, true}));
  EXPECT_EQ(menuItems(list), (Buttons{true, true, true, true}));

  // Deleting the only row returns the buttons to the empty-list state, the same as the first
  // check.
  list.MainTable->Delete();
  EXPECT_EQ(buttons(list), (Buttons{true, false, false, false})) << "after deleting the only row";
}

// A hidden button keeps whatever enabled state it had, in both directions, while visible buttons
// still follow the rows.
TEST_F(EntryGridTest, HiddenButtonKeepsItsEnabledStateWhenTheListEmptiesOrFills) {
  TF_DemoLotes& list = showList();
  ASSERT_GT(list.MainTable->RecordCount(), 0);
  ASSERT_TRUE(list.B_Altera->isEnabled());
  list.B_Altera->hide();

  // Switching the company on the connection and clicking B_Localiza reruns the query, here giving
  // an empty list.
  hostExec(QStringLiteral("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(4)"));
  list.B_Localiza->click();
  ASSERT_EQ(list.MainTable->RecordCount(), 0);
  // isEnabledTo(ToolBar1) reads the button's own state relative to the tool bar.
  EXPECT_TRUE(list.B_Altera->isEnabledTo(list.ToolBar1)) << "hidden and enabled stays enabled";
  EXPECT_TRUE(list.Altera1->isEnabled()) << "the menu item follows its button";
  EXPECT_FALSE(list.B_Exclui->isEnabled()) << "a visible button follows the rows";

  // The hidden button is disabled by hand before the list fills again, to check the refill does
  // not turn it back on.
  list.B_Altera->setEnabled(false);
  hostExec(QStringLiteral("select \"ZAVIK\".\"PKG_ZAVIK$SET_EMPRESA\"(5)"));
  list.B_Localiza->click();
  ASSERT_GT(list.MainTable->RecordCount(), 0);
  EXPECT_FALSE(list.B_Altera->isEnabledTo(list.ToolBar1)) << "hidden and disabled stays disabled";
  EXPECT_FALSE(list.Altera1->isEnabled());
  EXPECT_TRUE(list.B_Exclui->isEnabled());
}

// --- tool bar, menu and shortcuts ------------------------------------------------------------

TEST_F(EntryGridTest, ToolBarAndMenuAsTheScreensShowThem) {
  TF_DemoLotes& list = showList();
  QStringList toolBar;
  // Only widget children are listed, so the order is the tool bar's creation order of buttons and
  // separators.
  for (QObject* child : list.ToolBar1->children())
    if (auto* widget = qobject_cast<QWidget*>(child)) toolBar << widget->objectName();
  EXPECT_EQ(toolBar, (QStringList{"Template_Separator1", "B_Novo", "B_Altera", "B_Exclui", "Template_Separator2",
                                  "B_Localiza", "B_Pesquisa_Principal", "B_Filtro", "B_Print", "Template_Separator3",
                                  "B_Sair"}));
  // B_Pesquisa_Principal is on the tool bar but not visible.
  EXPECT_FALSE(list.B_Pesquisa_Principal->isVisible());
  EXPECT_EQ(list.B_Print->toolTip(), QStringLiteral("Imprime relatório de conferência"));

  QStringList menu;
  // Each entry becomes name=text=shortcut; separators have neither text nor shortcut, hence
  // "N1==".
  for (QAction* item : list.PopupMenu1->actions())
    menu << item->objectName() + QLatin1Char('=') + item->text() + QLatin1Char('=') +
                item->shortcut().toString(QKeySequence::PortableText);
  EXPECT_EQ(menu, (QStringList{"Novo1=&Novo=Ins", "Altera1=&Altera=Alt+Return", "Exclui1=&Exclui=Ctrl+Del", "N1==",
                               "Filtro1=&Filtro=Ctrl+F", "Imprime1=&Imprime=Ctrl+P", "N2==", "Sair1=&Sair=Alt+F4"}));
}

// Each shortcut is sent to the grid view, not to its button, to show it acts anywhere in the form.
TEST_F(EntryGridTest, ShortcutsClickTheirButtonsAnywhereInTheForm) {
  TF_DemoLotes& list = showList();
  list.DBGrid1->view()->setFocus();

  // The detail form is closed through its B_Sair as soon as it appears, so the key click returns.
  whenShown(*list.F_DemoLoteDetalhe, [&] { list.F_DemoLoteDetalhe->B_Sair->click(); });
  QTest::keyClick(list.DBGrid1->view(), Qt::Key_Insert);
  EXPECT_EQ(list.novos, 1);
  // The detail form took the activation, so the list is made active again before the next
  // shortcut.
  activate(list);

  whenShown(*list.F_DemoLoteDetalhe, [&] { list.F_DemoLoteDetalhe->B_Sair->click(); });
  QTest::keyClick(list.DBGrid1->view(), Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(list.alteracoes, 1);
  activate(list);

  // Answering No to the confirmation still counts the delete attempt but keeps the row; the
  // question text is checked next.
  responder_.answer(MessageButton::No);
  QTest::keyClick(list.DBGrid1->view(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(list.exclusoes, 1);
  EXPECT_EQ(responder_.texts(), QStringList{QStringLiteral("Deseja excluir registro?")});

  QTest::keyClick(list.DBGrid1->view(), Qt::Key_Escape);
  EXPECT_TRUE(list.isVisible()) << "Esc does not close a list screen";
  QTest::keyClick(list.DBGrid1->view(), Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(list.isVisible());
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(QLatin1Char('|')).toStdString();
}

// Runs `whileOpen` on the next modal window that opens (one the code under test creates).
void onNextModal(std::function<void(QWidget*)> whileOpen) {
  // A polling timer is used because the modal call blocks the caller; the timer keeps firing
  // inside the modal's own event loop. It has no parent and schedules its own deletion once a
  // modal is found.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, whileOpen = std::move(whileOpen)] {
    QWidget* modal = QApplication::activeModalWidget();
    // Polls until a visible modal exists, so whileOpen never runs before the window is shown.
    if (!modal || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    // An exception from whileOpen becomes a test failure instead of escaping the event loop; an
    // ASSERT in it only returns from the lambda.
    try {
      whileOpen(modal);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "while the modal window was open: " << error.what();
    }
    // A modal left open would block the test forever, so it is closed after recording the failure.
    if (modal->isVisible()) {
      ADD_FAILURE() << "the modal window was left open";
      modal->close();
    }
  });
  timer->start();
}

// The first dialog adds one criterion and confirms; the second deletes the remembered one and
// cancels, which must change nothing.
TEST_F(EntryGridTest, FilterStartsFromTheLastCriteriaAndKeepsOnlyConfirmedOnes) {
  TF_DemoLotes& list = showList();
  ASSERT_GT(list.MainTable->RecordCount(), 1);
  onNextModal([&](QWidget* modal) {
    TF_FiltroGlobal2* dialog = list.F_FiltroGlobal2;
    ASSERT_EQ(modal, dialog);
    QTest::mouseClick(dialog->NavInsert, Qt::LeftButton);
    // NavInsert appends a row, so the last row is the one just created.
    const auto& row = dialog->criteriaRow(dialog->criteriaRowCount() - 1);
    choose(row.DBComboBox1, "ID_SOLICITACAO_LOTE");
    choose(row.DBComboBox2, "IGUAL");
    typeInto(row.DBEdit1, "14");
    QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
  });
  QTest::keyClick(list.DBGrid1->view(), Qt::Key_F, Qt::ControlModifier);
  // The list clears its dialog pointer after use, so a second opening builds a new dialog from the
  // remembered criteria.
  EXPECT_EQ(list.F_FiltroGlobal2, nullptr) << "the dialog is released after use";
  // Of company 5's batches only ID 14 matches IGUAL 14, leaving one row.
  EXPECT_EQ(list.MainTable->RecordCount(), 1) << responder_.texts().join('|').toStdString();
  EXPECT_EQ(list.Q_Criterio_Filtro2->RecordCount(), 1) << "confirmed criteria are remembered";
  EXPECT_FALSE(list.Label_FiltroAtivo->isHidden()) << "the list says it is filtered";
  EXPECT_EQ(list.Label_FiltroAtivo->text(), "Filtro ativo: ID_SOLICITACAO_LOTE IGUAL 14");
  EXPECT_TRUE(list.B_Filtro->isChecked());

  onNextModal([&](QWidget*) {
    db::Query& criteria = *list.F_FiltroGlobal2->Q_Criterio;
    EXPECT_EQ(criteria.RecordCount(), 1) << "the dialog starts from the last criteria";
    criteria.First();
    EXPECT_EQ(criteria.FieldByName("VALOR1")->AsString().trimmed(), "14");
    // The deletion happens only inside the dialog's own copy; the cancel below must discard it.
    criteria.Delete();
    QTest::mouseClick(list.F_FiltroGlobal2->B_Cancela, Qt::LeftButton);
  });
  list.B_Filtro->click();
  EXPECT_EQ(list.Q_Criterio_Filtro2->RecordCount(), 1) << "a cancelled dialog changes nothing";
  EXPECT_EQ(list.MainTable->RecordCount(), 1);
  EXPECT_TRUE(list.B_Filtro->isChecked()) << "the filter is still in force";
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(QLatin1Char('|')).toStdString();
}

// The preview is closed as soon as it opens; only its title is kept to prove it was shown.
TEST_F(EntryGridTest, PrintShowsTheListingOfTheGridInThePreview) {
  TF_DemoLotes& list = showList();
  list.setWindowTitle("Lotes");
  QString previewTitle;
  onNextModal([&](QWidget* modal) {
    EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(modal), nullptr) << modal->metaObject()->className();
    previewTitle = modal->windowTitle();
    modal->close();
  });
  QTest::keyClick(list.DBGrid1->view(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_FALSE(previewTitle.isEmpty());
  // The listing title is "Listagem " followed by the window title set above.
  EXPECT_EQ(list.TituloListagem(), "Listagem Lotes");
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(QLatin1Char('|')).toStdString();

  // No grid set: printing does nothing.
  list.Grid = nullptr;
  list.cxGridTV = nullptr;
  list.cxGridBandTV = nullptr;
  list.B_Print->click();
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 1);
}

// --- the criteria memory -------------------------------------------------------------------

TEST_F(EntryGridTest, CriteriaMemoryIsEditableInMemoryAndForgottenOnClose) {
  // The criteria memory is a local table: edits, ApplyUpdates and CommitUpdates send no statement,
  // and it is closed and emptied with the screen.
  TF_DemoLotes& list = showList();
  db::Query& criteria = *list.Q_Criterio_Filtro2;
  ASSERT_TRUE(criteria.Active());
  EXPECT_TRUE(criteria.IsEmpty());
  QStringList fields;
  for (int i = 0; i < criteria.FieldCount(); ++i) fields << criteria.Fields(i)->FieldName();
  EXPECT_EQ(fields, (QStringList{"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"}));

  // The recorder captures statements sent from here on; it must stay empty through the whole edit
  // cycle.
  db::TraceRecorder trace;
  criteria.Append();
  criteria.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
  criteria.FieldByName(QStringLiteral("CAMPO"))->SetAsString(QStringLiteral("DESCRICAO"));
  criteria.Post();
  criteria.Edit();
  criteria.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("LOTE"));
  criteria.Post();
  criteria.ApplyUpdates();
  criteria.CommitUpdates();
  EXPECT_EQ(criteria.RecordCount(), 1);
  EXPECT_TRUE(trace.Texts().isEmpty()) << "the comment-only statements are never sent";

  // Closing deactivates the criteria; showing again reopens them empty, dropping the row posted
  // above.
  list.close();
  EXPECT_FALSE(criteria.Active());
  list.show();
  EXPECT_TRUE(criteria.Active());
  EXPECT_TRUE(criteria.IsEmpty()) << "a new showing starts without criteria";
}

TEST_F(EntryGridTest, DestroyingTheListClosesItsMainTableAndReleasesTheDetailForm) {
  TF_DemoLotes& list = showList();
  QPointer<QDialog> detail = list.F_DemoLoteDetalhe;
  bool closed = false;
  // AfterClose records that destroying the list closes the main table.
  list.MainTable->AfterClose = [&](db::Query&) { closed = true; };
  list_.reset();
  EXPECT_TRUE(closed);
  // The QPointer becomes null once the detail dialog is destroyed with the list.
  EXPECT_TRUE(detail.isNull());
}

// --- ordering by a clicked title -------------------------------------------------------------

QStringList tailOf(const db::Query& query, int lines) { return query.SQL().Lines().mid(query.SQL().Count() - lines); }

// Each click must leave exactly one ORDER BY line after the two comment markers, replacing any
// earlier one instead of adding another.
TEST_F(EntryGridTest, TitleClicksLeaveOneOrderByLineForTheLastColumnClicked) {
  TF_DemoLotes& list = showList();
  // The statement's last line is its own ORDER BY, so base counts the lines without it.
  const int base = TF_DemoLotes::statement().size() - 1;  // without its own ORDER BY line
  // Company 5: batch 14 "CD - ...", 9101 "LOTE DE TESTE B", 9102 "LOTE DE TESTE A".
  const struct {
    int column;
    QString orderBy;
    QString secondRow;
  } clicks[] = {
      {1, R"(ORDER BY "DESCRICAO")", "LOTE DE TESTE A"},
      {0, R"(ORDER BY "ID_SOLICITACAO_LOTE")", "LOTE DE TESTE B"},
      {1, R"(ORDER BY "DESCRICAO")", "LOTE DE TESTE A"},
      {1, R"(ORDER BY "DESCRICAO")", "LOTE DE TESTE A"},
  };
  for (const auto& click : clicks) {
    list.CliqueTitulo(*list.DBGrid1, click.column);
    // Repeated clicks on the same column keep the count at base + 1, so lines never accumulate.
    EXPECT_EQ(list.MainTable->SQL().Count(), base + 1);
    EXPECT_EQ(tailOf(*list.MainTable, 3), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", click.orderBy}));
    ASSERT_TRUE(list.MainTable->Active());
    EXPECT_EQ(list.DBGrid1->cellText(1, 1), click.secondRow);
  }
}

TEST_F(EntryGridTest, ClickingATitleOfTheGridReordersThroughTheHeirsBinding) {
  TF_DemoLotes& list = showList();
  QHeaderView* header = list.DBGrid1->view()->horizontalHeader();
  // Clicks 5 pixels into section 1 at mid-height, so the real header click, not a direct call,
  // must reach the ordering.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  EXPECT_EQ(tailOf(*list.MainTable, 1), QStringList{R"(ORDER BY "DESCRICAO")"});
}

// Here the focused column decides the order, not the clicked one, and each click flips between ASC
// and DESC.
TEST_F(EntryGridTest, ToolkitTitleClickOrdersByTheFocusedColumnAndTurnsTheDirection) {
  TF_DemoLotes& list = showList();
  list.DBGrid1->view()->setCurrentIndex(list.DBGrid1->view()->model()->index(0, 1));  // DESCRICAO focused
  const struct {
    QString orderBy;
    QString firstRow;
  } clicks[] = {{R"(ORDER BY "DESCRICAO" ASC)", "CD - REPOSICAO DE ROLAMENTOS"},
                {R"(ORDER BY "DESCRICAO" DESC)", "LOTE DE TESTE B"},
                {R"(ORDER BY "DESCRICAO" ASC)", "CD - REPOSICAO DE ROLAMENTOS"}};
  for (const auto& click : clicks) {
    list.CliqueTituloCxGrid(*list.DBGrid1, 3);  // the clicked column is not consulted
    EXPECT_EQ(tailOf(*list.MainTable, 2), (QStringList{"/* Clausula ORDER BY */", click.orderBy}));
    // Reordering must keep the single WHERE marker while rewriting the ORDER BY.
    EXPECT_EQ(list.MainTable->SQL().Lines().count(QStringLiteral("/* Clausula WHERE */")), 1);
    EXPECT_EQ(list.DBGrid1->cellText(0, 1), click.firstRow);
  }
}

// --- keyboard and languages --------------------------------------------------------------------

TEST_F(EntryGridTest, EnterInTheGridSelectsTheNextColumnAndWrapsAround) {
  TF_DemoLotes& list = showList();
  QTableView* view = list.DBGrid1->view();
  view->setFocus();
  // Starts in row 1, column 0 so the wrap from the last column back to 0 can be seen.
  view->setCurrentIndex(view->model()->index(1, 0));
  // Enter steps 1, 2, 3 and then wraps to 0, staying on row 1.
  const int expected[] = {1, 2, 3, 0};
  for (int column : expected) {
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(list.DBGrid1->focusedColumn(), column);
    EXPECT_EQ(list.DBGrid1->currentRow(), 1);
  }
  // Enter moves the column and must not close or leave the screen.
  EXPECT_TRUE(list.isVisible());
}

TEST_F(EntryGridTest, CaptionsAndListingTitleFollowTheScreenLanguage) {
  TF_DemoLotes& list = showList();
  i18n::LangDispatcher dispatcher;
  struct Case {
    int language;
    // The menu has no Localiza item, so the menu check below skips captions[3].
    QStringList captions;  // Novo, Altera, Exclui, Localiza, Filtro, Imprime, Sair
    QString title;
  };
  const Case cases[] = {
      {3, {"&New", "&Edit", "&Delete", "F&ind", "&Filter", "&Print", "E&xit"}, "Listing Lotes de Solicitação"},
      {2, {"&Nuevo", "&Edita", "&Borra", "&Localiza", "&Filtro", "&Imprime", "&Salir"}, "Listado Lotes de Solicitação"},
      {1, {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair"}, "Listagem Lotes de Solicitação"},
  };
  for (const Case& c : cases) {
    // Switching the language retranslates captions and listing title at once; the tool tips are
    // not touched.
    dispatcher.setActiveLanguage(c.language);
    EXPECT_EQ((QStringList{list.B_Novo->text(), list.B_Altera->text(), list.B_Exclui->text(), list.B_Localiza->text(),
                           list.B_Filtro->text(), list.B_Print->text(), list.B_Sair->text()}),
              c.captions);
    EXPECT_EQ((QStringList{list.Novo1->text(), list.Altera1->text(), list.Exclui1->text(), list.Filtro1->text(),
                           list.Imprime1->text(), list.Sair1->text()}),
              (QStringList{c.captions[0], c.captions[1], c.captions[2], c.captions[4], c.captions[5], c.captions[6]}));
    EXPECT_EQ(list.TituloListagem(), c.title);
    EXPECT_EQ(list.B_Novo->toolTip(), QStringLiteral("Cria um novo registro")) << "hints stay as written";
  }
}

// --- failures while showing --------------------------------------------------------------------

TEST_F(EntryGridTest, FailureToOpenTheListReachesThePresenterAndLeavesTheButtons) {
  // Built without showList, so the failure happens while showing the form, not after activation.
  std::unique_ptr<TF_DemoLotes> list(createForm<TF_DemoLotes>());
  // The statement is replaced by one naming a table that does not exist, so opening the main table
  // fails.
  list->MainTable->SQL().Assign({QStringLiteral("select * from zavik_mat.tabela_que_nao_existe")});
  list->show();
  // The failure reaches the presenter as exactly one message naming the missing table.
  ASSERT_EQ(presented_.size(), 1);
  EXPECT_TRUE(presented_[0].contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"), Qt::CaseInsensitive))
      << presented_[0].toStdString();
  // B_Altera stays enabled and the main table stays closed after the failed opening.
  EXPECT_TRUE(list->B_Altera->isEnabled()) << "the buttons stay as they were";
  EXPECT_FALSE(list->MainTable->Active());
}

}  // namespace
}  // namespace zavik::forms::testing
