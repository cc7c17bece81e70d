// The detail form, through the demonstration pair (the list of batches hands its MainTable
// to the generation-5 detail form): new, change and delete of a record, the closing
// question, the transaction rule, server errors, exit validations, the read-only switch and
// its restoration, the view, Enter and the grid's own menu.
#include "demo_forms.h"
#include "forms_fixture.h"

#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>

#include <memory>

namespace zavik::forms::testing {
namespace {

using demo::TF_DemoLoteDetalhe;
using demo::TF_DemoLotes;
using ui::MessageButton;
using ui::MessageKind;
using ui::ShownMessage;

// The exact text the tests expect each time closing asks about unsaved data.
const QString kCloseQuestion = QStringLiteral("Dados alterados. Deseja gravar o registro?");

class DetailGridTest : public FormsTest {
 public:
  void SetUp() override {
    FormsTest::SetUp();
    // Each test starts with the list shown and active; its FormCreate has already created the
    // detail form.
    showList();
  }
  void TearDown() override {
    // The list goes first; its FormDestroy deletes the detail.
    list_.reset();
    FormsTest::TearDown();
  }

  void showList() {
    // Replaces any earlier list, so tests that attach as another user call this again to rebuild
    // under that user.
    list_.reset(createForm<TF_DemoLotes>());
    list_->show();
    QApplication::setActiveWindow(list_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(list_.get()));
  }

  TF_DemoLotes& list() { return *list_; }
  // The detail belongs to the list, so this reference is valid only while list_ holds it.
  TF_DemoLoteDetalhe& detail() { return *list_->F_DemoLoteDetalhe; }
  ui::DBEdit* descricao() { return detail().campos.DBEdit_Descricao; }
  ui::DBEdit* prioridade() { return detail().campos.DBEdit_Prioridade; }

  // Moves the list to a batch, as a click on its row does.
  void selectLote(int id) {
    // Fatal to the test when the id is not in the list, with the id printed.
    ASSERT_TRUE(list().MainTable->Locate(QStringLiteral("ID_SOLICITACAO_LOTE"), id)) << id;
  }

  // Opens the detail form through the list's button and runs `whileOpen` in it.
  void open(ui::SpeedButton* button, std::function<void()> whileOpen) {
    // Registered before the click. Each whileOpen in this file ends by closing the detail, and the
    // checks after open() find it hidden.
    whenShown(detail(), std::move(whileOpen));
    button->click();
  }

  static QString descricaoOf(int id) {
    // Reads straight from the database, independent of the rows the list has cached.
    return adminValue(
        QStringLiteral("select \"DESCRICAO\" from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" = %1")
            .arg(id));
  }

  std::unique_ptr<TF_DemoLotes> list_;
};

// --- new records and the closing question -----------------------------------------------------

TEST_F(DetailGridTest, NewRecordClosedUntouchedAsksNothingAndIsDropped) {
  // Taken before opening, to check that the dropped record leaves the list's count unchanged.
  const int rows = list().MainTable->RecordCount();
  open(list().B_Novo, [&] {
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Insert);
    EXPECT_EQ(focused(), descricao()) << "the first field has the focus";
    detail().B_Sair->click();
  });
  EXPECT_FALSE(detail().isVisible());
  EXPECT_TRUE(responder_.shown().isEmpty());
  EXPECT_EQ(list().MainTable->State(), db::DataSetState::Browse);
  EXPECT_EQ(list().MainTable->RecordCount(), rows);
  EXPECT_FALSE(list().MainTable->UpdatesPending());
  // The database still holds the three batches of company 5 it started with.
  EXPECT_EQ(loteCount(QStringLiteral("\"CODIGO_EMPRESA\" = 5")), 3);
}

TEST_F(DetailGridTest, ClosingAfterTypingAsksAndFollowsTheAnswer) {
  struct Case {
    const char* name;
    QList<MessageButton> answers;  // Cancel keeps the form open; the next answer closes it
    int saved;
  };
  const Case cases[] = {
      {"Yes saves", {MessageButton::Yes}, 1},
      {"No discards", {MessageButton::No}, 0},
      {"Cancel keeps it open, then No", {MessageButton::Cancel, MessageButton::No}, 0},
      {"Cancel keeps it open, then Yes", {MessageButton::Cancel, MessageButton::Yes}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the rows an earlier case saved, so `saved` counts only this case's row.
    adminExec(QStringLiteral("delete from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"DESCRICAO\" = 'LOTE DIGITADO'"));
    responder_.clear();
    detail().commits.clear();
    open(list().B_Novo, [&] {
      typeInto(descricao(), QStringLiteral("LOTE DIGITADO"));
      for (MessageButton answer : c.answers) {
        // Each answer is queued just before its own click; Cancel leaves the form open for the
        // next answer to close it.
        responder_.answer(answer);
        detail().B_Sair->click();
        if (answer == MessageButton::Cancel) {
          EXPECT_TRUE(detail().isVisible());
          EXPECT_EQ(descricao()->text(), QStringLiteral("LOTE DIGITADO"));
        }
      }
    });
    // One confirmation per click, each with the same text: two for the Cancel cases.
    EXPECT_EQ(responder_.shown(),
              QList<ShownMessage>(c.answers.size(), ShownMessage{MessageKind::Confirmation, kCloseQuestion}));
    EXPECT_EQ(loteCount(QStringLiteral("\"DESCRICAO\" = 'LOTE DIGITADO'")), c.saved);
    // A save reports `false` once; No leaves commits empty.
    EXPECT_EQ(detail().commits, c.saved ? QList<bool>{false} : QList<bool>{});
    EXPECT_FALSE(hostInTransaction());
    EXPECT_TRUE(presented_.isEmpty()) << presented_.join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(DetailGridTest, NovoSavesTheRecordAndStartsAnotherPreparedByTheShowHandler) {
  open(list().B_Novo, [&] {
    // Read inside the form, after the opening showing was already counted.
    const int prepared = detail().preparacoes;
    typeInto(descricao(), QStringLiteral("PRIMEIRO LOTE"));
    // The detail's B_Novo saves the typed record and starts another without closing; the show
    // handler's count rises by one and the field is empty.
    detail().B_Novo->click();
    EXPECT_EQ(loteCount(QStringLiteral("\"DESCRICAO\" = 'PRIMEIRO LOTE' and \"CODIGO_EMPRESA\" = 5")), 1);
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Insert);
    EXPECT_EQ(detail().preparacoes, prepared + 1);
    EXPECT_TRUE(descricao()->text().isEmpty());

    typeInto(descricao(), QStringLiteral("SEGUNDO LOTE"));
    QTest::keyClick(descricao(), Qt::Key_Insert);  // Novo1's shortcut
    EXPECT_EQ(loteCount(QStringLiteral("\"DESCRICAO\" = 'SEGUNDO LOTE'")), 1);
    EXPECT_EQ(detail().preparacoes, prepared + 2);
    detail().B_Sair->click();
  });
  EXPECT_TRUE(responder_.shown().isEmpty());
  // Two saves; closing the third, untouched record asks nothing and saves nothing.
  EXPECT_EQ(detail().commits, (QList<bool>{false, false}));
  // The three starting batches plus the two saved: 3 + 2 = 5.
  EXPECT_EQ(loteCount(QStringLiteral("\"CODIGO_EMPRESA\" = 5")), 5);
  EXPECT_EQ(list().MainTable->RecordCount(), 5) << "the list was refreshed";
}

TEST_F(DetailGridTest, GravaSavesTheChangeAndClosesAndEscAsksFirst) {
  selectLote(9101);
  open(list().B_Altera, [&] {
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Edit);
    typeInto(descricao(), QStringLiteral("LOTE ALTERADO"));
    QTest::keyClick(descricao(), Qt::Key_S, Qt::ControlModifier);  // Grava1's shortcut
  });
  EXPECT_EQ(descricaoOf(9101), QStringLiteral("LOTE ALTERADO"));
  EXPECT_TRUE(responder_.shown().isEmpty());

  selectLote(9102);
  open(list().B_Altera, [&] {
    typeInto(descricao(), QStringLiteral("NAO GRAVADO"));
    responder_.answer(MessageButton::No);
    // Esc asks the same question as B_Sair; No leaves the stored description as it was.
    QTest::keyClick(descricao(), Qt::Key_Escape);
  });
  EXPECT_EQ(responder_.texts(), QStringList{kCloseQuestion});
  EXPECT_EQ(descricaoOf(9102), QStringLiteral("LOTE DE TESTE A"));
}

// --- delete --------------------------------------------------------------------------------

TEST_F(DetailGridTest, DeleteAsksAndOnlyYesDeletesAndCommits) {
  struct Case {
    MessageButton answer;
    int remaining;
    QList<bool> commits;
  };
  // No keeps the row and commits nothing; Yes deletes it and commits once with `true`.
  const Case cases[] = {{MessageButton::No, 1, {}}, {MessageButton::Yes, 0, {true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == MessageButton::Yes ? "Yes" : "No");
    selectLote(9101);
    responder_.clear();
    responder_.answer(c.answer);
    db::TraceRecorder trace;
    list().B_Exclui->click();
    EXPECT_EQ(responder_.shown(),
              (QList<ShownMessage>{{MessageKind::Confirmation, QStringLiteral("Deseja excluir registro?")}}));
    EXPECT_EQ(loteCount(QStringLiteral("\"ID_SOLICITACAO_LOTE\" = 9101")), c.remaining);
    EXPECT_EQ(detail().commits, c.commits);
    // Two transaction statements with Yes, the detail's own begin and commit; compare the host
    // test, where only one commit appears.
    EXPECT_EQ(trace.Texts(db::TraceKind::Transaction).size(), c.answer == MessageButton::Yes ? 2 : 0);
    EXPECT_FALSE(hostInTransaction());
    EXPECT_FALSE(detail().isVisible()) << "deleting does not show the form";
  }
  // After the Yes case the reloaded list no longer has the row.
  EXPECT_FALSE(list().MainTable->Locate(QStringLiteral("ID_SOLICITACAO_LOTE"), 9101));
}

TEST_F(DetailGridTest, ServerRefusingTheDeleteLeavesNoPendingChange) {
  selectLote(14);  // has a purchase request
  responder_.answer(MessageButton::Yes);
  list().B_Exclui->click();
  ASSERT_EQ(presented_.size(), 1);
  // Either the referencing table's name or the server's foreign-key text is accepted as the error.
  EXPECT_TRUE(presented_[0].contains(QStringLiteral("SOLICITACAO_COMPRA"), Qt::CaseInsensitive) ||
              presented_[0].contains(QStringLiteral("violates foreign key"), Qt::CaseInsensitive))
      << presented_[0].toStdString();
  // No pending change and the row found again: the cached delete was dropped and the list
  // reloaded.
  EXPECT_FALSE(list().MainTable->UpdatesPending());
  EXPECT_TRUE(list().MainTable->Locate(QStringLiteral("ID_SOLICITACAO_LOTE"), 14)) << "the row is back in the list";
  EXPECT_EQ(loteCount(QStringLiteral("\"ID_SOLICITACAO_LOTE\" = 14")), 1);
  EXPECT_FALSE(hostInTransaction());
  EXPECT_TRUE(detail().commits.isEmpty());
}

// --- the transaction rule and failed saves -------------------------------------------------------

TEST_F(DetailGridTest, SaveJoinsTheHostsOpenTransactionAndCommitsIt) {
  selectLote(9101);
  // The host opens its own transaction and inserts 9201 without committing before the detail
  // saves.
  hostExec(QStringLiteral("begin"));
  hostExec(QStringLiteral("insert into \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" (\"ID_SOLICITACAO_LOTE\", \"CODIGO_EMPRESA\", "
                          "\"DATA_SOLICITACAO\", \"DESCRICAO\") values (9201, 1, oracle.sysdate(), 'HOST ABERTO')"));
  db::TraceRecorder trace;
  open(list().B_Altera, [&] {
    typeInto(descricao(), QStringLiteral("GRAVADO NA TRANSACAO DO HOST"));
    detail().B_Grava->click();
  });
  EXPECT_FALSE(hostInTransaction());
  // 9201 exists after the detail's save, so the detail's commit also ended the host's transaction.
  EXPECT_EQ(loteCount(QStringLiteral("\"ID_SOLICITACAO_LOTE\" = 9201")), 1) << "the host's work was committed too";
  EXPECT_EQ(descricaoOf(9101), QStringLiteral("GRAVADO NA TRANSACAO DO HOST"));
  EXPECT_EQ(trace.Texts(db::TraceKind::Transaction).size(), 1) << "no BEGIN of its own, one COMMIT";
}

TEST_F(DetailGridTest, FailedChangeRollsBackKeepsTheUsersDataAndShowsTheError) {
  selectLote(9101);
  open(list().B_Altera, [&] {
    typeInto(descricao(), QStringLiteral("PRIORIDADE INVALIDA"));
    // The server refuses priority 7 when the save is applied; the first save must fail and keep
    // everything the user typed.
    typeInto(prioridade(), QStringLiteral("7"));
    detail().B_Grava->click();
    ASSERT_EQ(presented_.size(), 1);
    EXPECT_TRUE(detail().isVisible());
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Edit);
    EXPECT_EQ(list().MainTable->FieldByName(QStringLiteral("PRIORIDADE"))->AsInteger(), 7);
    EXPECT_EQ(descricao()->text(), QStringLiteral("PRIORIDADE INVALIDA"));
    EXPECT_FALSE(hostInTransaction());
    EXPECT_EQ(descricaoOf(9101), QStringLiteral("LOTE DE TESTE B")) << "nothing was written";

    // The second try with 0 is accepted and closes the form.
    typeInto(prioridade(), QStringLiteral("0"));
    detail().B_Grava->click();
    EXPECT_FALSE(detail().isVisible());
  });
  // Still one message, the one from the first attempt.
  EXPECT_EQ(presented_.size(), 1);
  EXPECT_EQ(descricaoOf(9101), QStringLiteral("PRIORIDADE INVALIDA"));
  EXPECT_EQ(adminValue(QStringLiteral("select \"PRIORIDADE\" from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where "
                                      "\"ID_SOLICITACAO_LOTE\" = 9101")),
            QStringLiteral("0"));
}

TEST_F(DetailGridTest, FailedNewRecordIsWrittenOnceWhenCorrected) {
  open(list().B_Novo, [&] {
    typeInto(prioridade(), QStringLiteral("1"));
    // Only the priority is typed, so the description goes to the server empty.
    detail().B_Grava->click();  // no description: the server refuses the row
    ASSERT_EQ(presented_.size(), 1);
    EXPECT_TRUE(presented_[0].contains(QStringLiteral("DESCRICAO"), Qt::CaseInsensitive) ||
                presented_[0].contains(QStringLiteral("Descrição"), Qt::CaseInsensitive))
        << presented_[0].toStdString();
    EXPECT_TRUE(detail().isVisible());
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Edit);
    // Still the three starting batches: the refused insert left nothing behind.
    EXPECT_EQ(loteCount(QStringLiteral("\"CODIGO_EMPRESA\" = 5")), 3);

    typeInto(descricao(), QStringLiteral("CORRIGIDO"));
    detail().B_Grava->click();
    EXPECT_FALSE(detail().isVisible());
  });
  // 3 + 1 = 4: the corrected record was written once, not once per attempt.
  EXPECT_EQ(loteCount(QStringLiteral("\"CODIGO_EMPRESA\" = 5")), 4);
  EXPECT_EQ(loteCount(QStringLiteral("\"DESCRICAO\" = 'CORRIGIDO' and \"PRIORIDADE\" = 1")), 1);
}

TEST_F(DetailGridTest, FailureAfterTheUpdateWasAppliedLeavesNoHalfWrittenRow) {
  selectLote(9101);
  int attempts = 0;
  open(list().B_Altera, [&] {
    // Replaces the form's own OnCommit inside the open form; the update of 9102 runs in the same
    // transaction as the save and makes the save fail after the row was applied.
    detail().OnCommit = [&](bool) {
      ++attempts;
      // Work of the heir inside the same transaction, refused by the server.
      db::Query extra;
      extra.SetDatabaseName(QStringLiteral("Data_Base"));
      extra.SQL().Add(QStringLiteral("update zavik_mat.solicitacao_lote set prioridade = 9 where id_solicitacao_lote = 9102"));
      extra.ExecSQL();
    };
    typeInto(descricao(), QStringLiteral("SEM METADE"));
    detail().B_Grava->click();
    EXPECT_EQ(attempts, 1);
    ASSERT_EQ(presented_.size(), 1);
    EXPECT_TRUE(detail().isVisible());
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Edit);
    EXPECT_TRUE(list().MainTable->UpdatesPending()) << "the change waits in the cache for the next try";
    EXPECT_EQ(descricaoOf(9101), QStringLiteral("LOTE DE TESTE B")) << "the applied update was rolled back";
    EXPECT_FALSE(hostInTransaction());
    // No at closing drops the change waiting in the cache, as the checks after open() confirm.
    responder_.answer(MessageButton::No);
    detail().B_Sair->click();
  });
  EXPECT_EQ(descricaoOf(9101), QStringLiteral("LOTE DE TESTE B"));
  EXPECT_FALSE(list().MainTable->UpdatesPending());
}

// --- exit validations ----------------------------------------------------------------------------

TEST_F(DetailGridTest, RefusedExitStopsTheSaveBeforeTheDatabaseAndTheFormCanStillBeLeft) {
  selectLote(9101);
  open(list().B_Altera, [&] {
    // Two letters, which the description's exit handler refuses.
    typeInto(descricao(), QStringLiteral("AB"));
    const int exits = detail().campos.descricaoExits;
    db::TraceRecorder trace;
    detail().B_Grava->click();
    EXPECT_EQ(detail().campos.descricaoExits, exits + 1) << "the exit validation ran exactly once";
    EXPECT_TRUE(trace.Entries().isEmpty()) << "nothing reached the database";
    EXPECT_TRUE(detail().isVisible());
    EXPECT_EQ(focused(), descricao());

    // Closing does not repeat the warning: it asks, and Cancel stays.
    responder_.answer(MessageButton::Cancel);
    detail().B_Sair->click();
    EXPECT_TRUE(detail().isVisible());
    // "Yes" wants the value saved: the warning says why it cannot be, and the form stays.
    responder_.answer(MessageButton::Yes);
    detail().B_Sair->click();
    EXPECT_TRUE(detail().isVisible());
    EXPECT_TRUE(trace.Entries().isEmpty());
    // "No" leaves without saving, whatever the field holds.
    responder_.answer(MessageButton::No);
    detail().B_Sair->click();
    EXPECT_FALSE(detail().isVisible());
  });
  const QString refusal = QStringLiteral("ATENÇÃO! A descrição do lote deve ter ao menos 3 letras.");
  // Five messages in order: the warning from B_Grava; the question answered Cancel; the question
  // answered Yes, followed by the same warning; the question answered No.
  EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Warning, refusal},
                                                     {MessageKind::Confirmation, kCloseQuestion},
                                                     {MessageKind::Confirmation, kCloseQuestion},
                                                     {MessageKind::Warning, refusal},
                                                     {MessageKind::Confirmation, kCloseQuestion}}));
  EXPECT_TRUE(presented_.isEmpty());
  EXPECT_EQ(descricaoOf(9101), QStringLiteral("LOTE DE TESTE B"));
  EXPECT_EQ(list().MainTable->State(), db::DataSetState::Browse);
  EXPECT_FALSE(list().MainTable->UpdatesPending()) << "the refused value was dropped";
}

// --- read-only switch ------------------------------------------------------------------------------

struct SavingControls {
  // Field order matches savingControls and PrintTo: toolbar buttons, then menu items, then the
  // grid's read-only flag.
  bool novo, grava, limpaUso, sair;
  bool novo1, grava1, sair1, adiciona1, modifica1, exclui1;
  bool gridReadOnly;
  bool operator==(const SavingControls&) const = default;
};
// Lets GoogleTest print a mismatch as digits in field order instead of raw bytes.
void PrintTo(const SavingControls& s, std::ostream* out) {
  *out << "{buttons " << s.novo << s.grava << s.limpaUso << s.sair << ", items " << s.novo1 << s.grava1 << s.sair1
       << s.adiciona1 << s.modifica1 << s.exclui1 << ", grid read-only " << s.gridReadOnly << "}";
}

SavingControls savingControls(const TF_DemoLoteDetalhe& form) {
  // isEnabledTo(ToolBar1) reads each button's own state up to the toolbar, whether or not the form
  // is shown.
  const auto enabled = [&](const QWidget* button) { return button->isEnabledTo(form.ToolBar1); };
  return {enabled(form.B_Novo),         enabled(form.B_Grava),       enabled(form.B_LimpaUso),
          enabled(form.B_Sair),         form.Novo1->isEnabled(),     form.Grava1->isEnabled(),
          form.Sair1->isEnabled(),      form.Adiciona1->isEnabled(), form.Modifica1->isEnabled(),
          form.Exclui1->isEnabled(),    isGridReadOnly(*form.DBGrid_Solicitacoes)};
}

TEST_F(DetailGridTest, ReadOnlySwitchWithoutUpdateRightIsUndoneByTheNextNewRecord) {
  // A user without the update right, who sees the detail read-only.
  attachAs("DEMO_SEM_ALTERACAO", 1);
  showList();
  ASSERT_GE(list().MainTable->RecordCount(), 2);
  detail().Adiciona1->setEnabled(false);  // the heir's own state before any read-only showing
  const SavingControls before = savingControls(detail());
  // Only B_Sair and Sair1 stay enabled, and the request grid is read-only.
  const SavingControls readOnly{false, false, false, true, false, false, true, false, false, false, true};

  // Two read-only showings in a row; restoring `before` at the end shows the second did not keep
  // the already-disabled states as the ones to restore.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    // SetRecNo counts from 1, so the showings use the first and second rows.
    list().MainTable->SetRecNo(showing + 1);
    const QString stored = list().MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    const int id = list().MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->AsInteger();
    const int prepared = detail().preparacoes;
    open(list().B_Altera, [&] {
      EXPECT_EQ(savingControls(detail()), readOnly);
      EXPECT_FALSE(detail().OnShow) << "no show handler while read-only";
      EXPECT_EQ(detail().preparacoes, prepared + 1) << "the screen was prepared before the switch";
      // The fields refuse typing, and look it: nothing typed here could be saved.
      EXPECT_TRUE(descricao()->isReadOnly());
      EXPECT_TRUE(detail().campos.DBMemo_UsoInterno->isReadOnly());
      EXPECT_EQ(descricao()->palette().color(QPalette::Base), descricao()->palette().color(QPalette::Window));
      typeInto(descricao(), QStringLiteral("NAO PODE GRAVAR"));
      // The typing changed neither the field nor the record.
      EXPECT_EQ(descricao()->text(), stored);
      EXPECT_EQ(list().MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), stored);
      QTest::keyClick(descricao(), Qt::Key_S, Qt::ControlModifier);  // Grava1 is disabled
      EXPECT_TRUE(detail().isVisible());
      detail().B_Sair->click();  // closes without asking
    });
    EXPECT_TRUE(responder_.shown().isEmpty());
    EXPECT_EQ(descricaoOf(id), stored);
    EXPECT_EQ(savingControls(detail()), readOnly) << "the controls stay disabled until the next new record";
  }
  // Entries kept for restoration; the two read-only showings leave more than ten.
  const int entries = detail().SavedObjectsCount();
  EXPECT_GT(entries, 10);

  open(list().B_Novo, [&] {
    EXPECT_EQ(savingControls(detail()), before);
    EXPECT_TRUE(detail().OnShow);
    EXPECT_FALSE(descricao()->isReadOnly()) << "the fields take typing again";
    EXPECT_NE(descricao()->palette().color(QPalette::Base), descricao()->palette().color(QPalette::Window));
    detail().B_Sair->click();
  });
  // The new record restored every entry and emptied the store.
  EXPECT_EQ(detail().SavedObjectsCount(), 0);
  EXPECT_EQ(savingControls(detail()), before);
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(QLatin1Char('|')).toStdString();
}

// The read-only showing does not wait for the window system: a form that is shown but
// never activated is read-only all the same.
TEST_F(DetailGridTest, ReadOnlySwitchHappensWhenShownWithoutAnActivation) {
  attachAs("DEMO_SEM_ALTERACAO", 1);
  showList();
  ASSERT_GE(list().MainTable->RecordCount(), 1);
  list().MainTable->First();
  bool gravaEnabled = true, readOnly = false;
  // Queued with a zero delay, so it runs from the event loop while AlteraRegistro has the form
  // shown, without waiting for an activation.
  QTimer::singleShot(0, &detail(), [&] {
    gravaEnabled = detail().B_Grava->isEnabledTo(detail().ToolBar1);
    readOnly = descricao()->isReadOnly();
    detail().B_Sair->click();
  });
  detail().AlteraRegistro(list().MainTable);
  EXPECT_FALSE(gravaEnabled);
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(responder_.shown().isEmpty());
}

// A toolkit view is no plain grid: Enter reaches it and the read-only showing leaves it alone.
TEST_F(DetailGridTest, TheReadOnlySwitchLeavesAToolkitViewAsItIs) {
  attachAs("DEMO_SEM_ALTERACAO", 1);
  showList();
  // Switched before opening, so the read-only showing meets a toolkit view.
  detail().DBGrid_Solicitacoes->setKind(ui::GridKind::TableView);
  list().MainTable->First();
  open(list().B_Altera, [&] {
    EXPECT_FALSE(isGridReadOnly(*detail().DBGrid_Solicitacoes));
    detail().B_Sair->click();
  });
}

TEST_F(DetailGridTest, ViewDisablesSavingAndRestoresWhatEachControlHad) {
  selectLote(9101);
  // Disabled by the test before viewing, to check that restoration gives back each control's own
  // earlier state.
  detail().B_Novo->setEnabled(false);
  whenShown(detail(), [&] {
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Browse);
    EXPECT_FALSE(detail().B_Grava->isEnabled());
    EXPECT_FALSE(detail().B_Novo->isEnabled());
    EXPECT_FALSE(detail().Grava1->isEnabled());
    EXPECT_FALSE(detail().Novo1->isEnabled());
    EXPECT_EQ(descricao()->text(), QStringLiteral("LOTE DE TESTE B"));
    EXPECT_TRUE(descricao()->isReadOnly()) << "nothing typed while viewing could be kept";
    detail().B_Sair->click();
  });
  // Called directly rather than through a list button; the form is back in its editable state
  // afterwards.
  detail().ConsultaRegistro(list().MainTable);
  EXPECT_FALSE(descricao()->isReadOnly());
  EXPECT_TRUE(detail().B_Grava->isEnabled());
  EXPECT_FALSE(detail().B_Novo->isEnabled()) << "disabled before, disabled after";
  EXPECT_TRUE(detail().Grava1->isEnabled());
  EXPECT_TRUE(detail().Novo1->isEnabled());
  EXPECT_TRUE(responder_.shown().isEmpty());
}

// --- keyboard --------------------------------------------------------------------------------------

TEST_F(DetailGridTest, EnterMovesOnInEditBoxesBreaksLinesInMemosAndWalksGridColumns) {
  selectLote(14);
  open(list().B_Altera, [&] {
    ASSERT_EQ(focused(), descricao());
    // Enter in an edit moves to the next field and leaves the text unchanged.
    QTest::keyClick(descricao(), Qt::Key_Return);
    EXPECT_EQ(focused(), prioridade());
    EXPECT_EQ(descricao()->text(), QStringLiteral("CD - REPOSICAO DE ROLAMENTOS"));

    ui::DBMemo* memo = detail().campos.DBMemo_UsoInterno;
    typeInto(memo, QStringLiteral("linha 1"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("linha 2"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(focused(), memo);

    // A grid with the form's PopupMenu2: Enter is Modifica1's shortcut.
    int modified = 0;
    // Counts Modifica1's runs so Enter in each grid can be told apart.
    QObject::connect(detail().Modifica1, &QAction::triggered, &detail(), [&] { ++modified; });
    QTableView* linhas = detail().DBGrid_Solicitacoes->view();
    ASSERT_GT(linhas->model()->rowCount(), 0);
    linhas->setFocus();
    linhas->setCurrentIndex(linhas->model()->index(0, 1));
    // Enter triggers Modifica1 once and leaves the column at 1.
    QTest::keyClick(linhas, Qt::Key_Return);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(detail().DBGrid_Solicitacoes->focusedColumn(), 1);

    // A plain grid: Enter selects the next column, the first after the last.
    ui::DataGrid plain(&detail());
    plain.addColumn({QStringLiteral("Lote"), QStringLiteral("ID_SOLICITACAO_LOTE")});
    plain.addColumn({QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")});
    plain.setDataSource(list().DS_MainTable);
    detail().ClientLayout()->addWidget(&plain);
    plain.show();
    QTableView* grid = plain.view();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(plain.focusedColumn(), 1);
    QTest::keyClick(grid, Qt::Key_Return);
    // Two columns: 0 → 1 → 0, the first after the last, with the focus kept in the grid.
    EXPECT_EQ(plain.focusedColumn(), 0);
    EXPECT_EQ(focused(), grid);
    // Still 1: Enter in the plain grid never reached Modifica1.
    EXPECT_EQ(modified, 1);

    responder_.answer(MessageButton::No);
    detail().B_Sair->click();
  });
}

TEST_F(DetailGridTest, GridsMenuTakesItsShortcutsBeforeTheForms) {
  selectLote(14);
  int added = 0;
  QObject::connect(detail().Adiciona1, &QAction::triggered, &detail(), [&] { ++added; });
  open(list().B_Altera, [&] {
    QTableView* grid = detail().DBGrid_Solicitacoes->view();
    grid->setFocus();
    db::TraceRecorder trace;
    // Insert in the grid goes to the menu's Adiciona1, not to the form's Novo1, so nothing is
    // saved and the record stays in edit.
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(trace.Entries().isEmpty()) << "Novo1 did not save";
    EXPECT_EQ(list().MainTable->State(), db::DataSetState::Edit);
    detail().B_Sair->click();
  });
}

TEST_F(DetailGridTest, TitleClickOrdersTheGridsQuery) {
  selectLote(14);
  open(list().B_Altera, [&] {
    detail().CliqueTitulo(*detail().DBGrid_Solicitacoes, 1);
    const QStringList sql = detail().Q_Solicitacoes->SQL().Lines();
    // The markers stay and the clause after them names column 1's field, quoted.
    EXPECT_EQ(sql.mid(sql.size() - 3),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", R"(ORDER BY "CODIGO_MATERIAL")"}));
    EXPECT_TRUE(detail().Q_Solicitacoes->Active());
    detail().B_Sair->click();
  });
}

}  // namespace
}  // namespace zavik::forms::testing
