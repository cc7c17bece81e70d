// The points where the two generations of detail forms part, line by line, each checked on
// both generations over the same list of batches.
#include "demo_forms.h"
#include "forms_fixture.h"

#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/speed_button.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <memory>

namespace zavik::forms::testing {
namespace {

using demo::LoteControls;
using demo::TF_DemoLoteDetalhe;
using demo::TF_DemoLoteDetalhe2;
using demo::TF_DemoLotes;
using ui::MessageButton;

// Fixture holding the list form and both generations of the detail form over one list query. five_
// belongs to the list; two_ is owned here and built on the list's data source.
class GenerationTest : public FormsTest {
 public:
  void SetUp() override {
    // The base SetUp must run first: it resets the batches of company 5 and attaches the database
    // that the forms created below use.
    FormsTest::SetUp();
    list_.reset(createForm<TF_DemoLotes>());
    list_->show();
    QApplication::setActiveWindow(list_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(list_.get()));
    // Not owned here: this form is a member of the list and goes away with list_.
    five_ = list_->F_DemoLoteDetalhe;
    // Built on the list's DS_MainTable, so both generations work on the same current record of
    // MainTable, the one selectLote moves to.
    two_.reset(createForm<TF_DemoLoteDetalhe2>(list_->DS_MainTable));
  }
  void TearDown() override {
    // two_ is released before list_ because it is bound to the list's data source. Both go before
    // the base TearDown detaches the database and rolls back any open transaction of the host
    // session.
    two_.reset();
    list_.reset();
    FormsTest::TearDown();
  }

  // One generation's form with the handles the cases need.
  struct Subject {
    // Used in SCOPED_TRACE, so a failure names the generation it happened on.
    const char* name;
    DetailGridBase* form;
    LoteControls* campos;
  };
  // Generation 5 comes first, so every loop runs it before generation 2 on whatever data the first
  // pass left stored.
  QList<Subject> subjects() { return {{"generation 5", five_, &five_->campos}, {"generation 2", two_.get(), &two_->campos}}; }
  // Identity by pointer, since both generations are reached through the same base type.
  bool isFive(const Subject& s) const { return s.form == five_; }

  db::Query& lotes() { return *list_->MainTable; }
  // ASSERT_TRUE inside a void helper ends only the helper; the calling test goes on even when the
  // batch was not found.
  void selectLote(int id) { ASSERT_TRUE(lotes().Locate(QStringLiteral("ID_SOLICITACAO_LOTE"), id)); }

  // The callback is queued before AlteraRegistro because that call shows the form modally and
  // returns only once it is closed; the queued callback runs inside that modal loop.
  void alter(const Subject& s, std::function<void()> whileOpen) {
    whenShown(*s.form, std::move(whileOpen));
    s.form->AlteraRegistro(&lotes());
  }

  // Read through the admin connection, outside the host session, so it returns only what was
  // committed.
  static QString descricaoOf(int id) {
    return adminValue(
        QStringLiteral("select \"DESCRICAO\" from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" = %1")
            .arg(id));
  }

  std::unique_ptr<TF_DemoLotes> list_;
  TF_DemoLoteDetalhe* five_ = nullptr;
  std::unique_ptr<TF_DemoLoteDetalhe2> two_;
};

// Each bare form is checked against its own generation's values; "resizable" means both that the
// fixed-size hint is absent and that the size grip is on.
TEST_F(GenerationTest, FormToolBarHintsAndMenusDiffer) {
  struct Expected {
    QString caption;
    bool resizable;
    int buttonWidth;
    Qt::ToolButtonStyle look;
    bool separators;
    QStringList hints;
    QString modificaShortcut;
  };
  // Generation 5: fixed size, 65-wide buttons with the text under the icon, separators, and plain
  // Return for Modifica1.
  const Expected five{"F_DetailGrid5", false, 65, Qt::ToolButtonTextUnderIcon, true,
                      {"Gravar e inserir um registro", "Gravar e fechar a tela", "Fechar a janela"}, "Return"};
  const Expected two{"F_DetailGrid2", true, 76, Qt::ToolButtonTextBesideIcon, false,
                     {"Grava e insere um novo registro", "Grava e fecha a tela", "Fechar a tela"}, "Alt+Return"};
  std::unique_ptr<TF_DetailGrid5> bare5(createForm<TF_DetailGrid5>());
  std::unique_ptr<TF_DetailGrid2> bare2(createForm<TF_DetailGrid2>());
  const QList<QPair<DetailGridBase*, Expected>> cases = {{bare5.get(), five}, {bare2.get(), two}};
  for (const auto& [form, expected] : cases) {
    SCOPED_TRACE(expected.caption.toStdString());
    EXPECT_EQ(form->windowTitle(), expected.caption);
    // The flag test is negated: a resizable form is one without the fixed-size hint.
    EXPECT_EQ(!form->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint), expected.resizable);
    EXPECT_EQ(form->isSizeGripEnabled(), expected.resizable);
    for (ui::SpeedButton* button : {form->B_Novo, form->B_Grava, form->B_Sair}) {
      EXPECT_EQ(button->minimumWidth(), expected.buttonWidth);
      EXPECT_EQ(button->toolButtonStyle(), expected.look);
    }
    // Generation 5 must have both separators; for generation 2, false means at least one of them
    // is null.
    EXPECT_EQ(form->Template_Separator1 != nullptr && form->Template_Separator2 != nullptr, expected.separators);
    EXPECT_EQ((QStringList{form->B_Novo->toolTip(), form->B_Grava->toolTip(), form->B_Sair->toolTip()}), expected.hints);
    // PortableText keeps the compared text the same on every platform.
    EXPECT_EQ(form->Modifica1->shortcut().toString(QKeySequence::PortableText), expected.modificaShortcut);
    // These three shortcuts are shared by both generations.
    EXPECT_EQ(form->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(form->Grava1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(form->Novo1->shortcut(), QKeySequence(Qt::Key_Insert));
  }
}

TEST_F(GenerationTest, TranslatedTextsAndQuestions) {
  // Language 3 gives the English texts below. The dispatcher also changes forms that already
  // exist, as the checks after the loop show once language 1 brings the Portuguese captions back.
  i18n::LangDispatcher dispatcher;
  dispatcher.setActiveLanguage(3);
  struct Expected {
    QStringList captions;  // B_Novo, B_Grava, B_Sair, Adiciona1, Modifica1, Exclui1
    QString deleteQuestion;
    QString closeQuestion;
  };
  // Both generations speak the screen language, questions included.
  const Expected five{{"&New", "&Save", "E&xit", "&Add", "&Change", "&Delete"}, "Delete this record?",
                      "Data changed. Save the record?"};
  // Same texts for both: neither generation keeps a question of its own in the old language.
  const Expected two = five;
  for (const Subject& s : subjects()) {
    SCOPED_TRACE(s.name);
    const Expected& expected = isFive(s) ? five : two;
    EXPECT_EQ((QStringList{s.form->B_Novo->text(), s.form->B_Grava->text(), s.form->B_Sair->text(),
                           s.form->Adiciona1->text(), s.form->Modifica1->text(), s.form->Exclui1->text()}),
              expected.captions);
    // Cleared per subject, so texts() at the end holds only this subject's two questions.
    responder_.clear();
    selectLote(9101);
    // The scripted No answers the delete question, so batch 9101 stays and can be altered next.
    responder_.answer(MessageButton::No);
    if (isFive(s))
      five_->ExcluiRegistro(&lotes(), true, MessageButton::Yes);
    else
      two_->ExcluiRegistro(&lotes());
    alter(s, [&] {
      typeInto(s.campos->DBEdit_Descricao, QStringLiteral("OUTRO"));
      // Tab takes the focus off the edit box before the form is closed.
      QTest::keyClick(s.campos->DBEdit_Descricao, Qt::Key_Tab);
      // No to the closing question: the record is not saved, so the next subject finds 9101
      // unchanged.
      responder_.answer(MessageButton::No);
      s.form->B_Sair->click();
    });
    // Exactly two questions, in this order: the delete question, then the closing one.
    EXPECT_EQ(responder_.texts(), (QStringList{expected.deleteQuestion, expected.closeQuestion}));
  }
  dispatcher.setActiveLanguage(1);
  EXPECT_EQ(five_->B_Novo->text(), QStringLiteral("&Novo"));
  EXPECT_EQ(two_->B_Sair->text(), QStringLiteral("&Sair"));
}

// gravacoes counts calls of generation 2's Grava override; three different paths must each add
// one.
TEST_F(GenerationTest, GenerationTwoSavesThroughItsOverrideFromEveryPath) {
  // Novo, Grava and the closing question's Yes all reach the heir's Grava.
  whenShown(*two_, [&] {
    typeInto(two_->campos.DBEdit_Descricao, QStringLiteral("PELO NOVO"));
    // B_Novo saves the typed text before starting the next record, so "PELO NOVO" is one of the
    // three rows.
    two_->B_Novo->click();
    typeInto(two_->campos.DBEdit_Descricao, QStringLiteral("PELO GRAVA"));
    two_->B_Grava->click();
  });
  // Opens the form modally for a new record; the callback queued just above runs while it is open.
  two_->NovoRegistro(&lotes());
  whenShown(*two_, [&] {
    typeInto(two_->campos.DBEdit_Descricao, QStringLiteral("PELA PERGUNTA"));
    // Return in the edit box, then closing with the question answered Yes: the third save.
    QTest::keyClick(two_->campos.DBEdit_Descricao, Qt::Key_Return);
    responder_.answer(MessageButton::Yes);
    two_->B_Sair->click();
  });
  two_->NovoRegistro(&lotes());
  EXPECT_EQ(two_->gravacoes, 3);
  // All three texts must be committed, as the admin connection sees them, and no error may have
  // reached the presenter.
  EXPECT_EQ(loteCount(QStringLiteral("\"DESCRICAO\" in ('PELO NOVO', 'PELO GRAVA', 'PELA PERGUNTA')")), 3);
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(QLatin1Char('|')).toStdString();
}

TEST_F(GenerationTest, WhereTheExitValidationRunsBeforeSaving) {
  // Grava called by itself: generation 2 validates the focused edit box, generation 5
  // leaves that to its buttons and closing.
  for (const Subject& s : subjects()) {
    SCOPED_TRACE(s.name);
    selectLote(9101);
    responder_.clear();
    const int exits = s.campos->descricaoExits;
    alter(s, [&] {
      typeInto(s.campos->DBEdit_Descricao, QStringLiteral("AB"));
      // Generation 5 runs its Grava directly.
      if (isFive(s))
        five_->Grava();
      else
        ui::runGuarded([&] { two_->Grava(); });
      if (isFive(s)) {
        EXPECT_EQ(s.campos->descricaoExits, exits) << "Grava alone runs no exit";
        // "AB" is already committed by generation 5, since the admin connection reads it.
        EXPECT_EQ(descricaoOf(9101), QStringLiteral("AB"));
        EXPECT_TRUE(responder_.shown().isEmpty());
      } else {
        EXPECT_EQ(s.campos->descricaoExits, exits + 1);
        EXPECT_EQ(descricaoOf(9101), QStringLiteral("LOTE DE TESTE B"));
        EXPECT_EQ(responder_.shown().size(), 1);
      }
      // Restores the old text and saves through the button, so the check after the callback holds
      // for both generations.
      typeInto(s.campos->DBEdit_Descricao, QStringLiteral("LOTE DE TESTE B"));
      s.form->B_Grava->click();
    });
    EXPECT_EQ(descricaoOf(9101), QStringLiteral("LOTE DE TESTE B"));
  }
}

// Compares what ExecutaOnExit does with the focus first in a memo and then in an edit box.
TEST_F(GenerationTest, ExecutaOnExitScope) {
  // With the focus in a memo: generation 5 runs the memo's exit, generation 2 does nothing.
  for (const Subject& s : subjects()) {
    SCOPED_TRACE(s.name);
    selectLote(9102);
    alter(s, [&] {
      ui::DBMemo* memo = s.campos->DBMemo_UsoInterno;
      typeInto(memo, QStringLiteral("texto"));
      const int exits = s.campos->usoInternoExits;
      // Generation 5 runs the memo's exit, generation 2 does nothing here.
      if (isFive(s))
        five_->ExecutaOnExit();
      else
        two_->ExecutaOnExit();
      // Counts one more exit only for generation 5.
      EXPECT_EQ(s.campos->usoInternoExits, exits + (isFive(s) ? 1 : 0));
      // The memo's text reaches the field only through the exit; under generation 2 the field is
      // still expected empty.
      EXPECT_EQ(lotes().FieldByName(QStringLiteral("USO_INTERNO"))->AsString(),
                isFive(s) ? QStringLiteral("texto") : QString());
      EXPECT_EQ(focused(), memo) << "the focus is back where it was";

      // In an edit box both run its exit once, with its text in the field.
      typeInto(s.campos->DBEdit_Descricao, QStringLiteral("EDITADO"));
      const int edits = s.campos->descricaoExits;
      if (isFive(s))
        five_->ExecutaOnExit();
      else
        two_->ExecutaOnExit();
      EXPECT_EQ(s.campos->descricaoExits, edits + 1);
      EXPECT_EQ(lotes().FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("EDITADO"));
      EXPECT_EQ(focused(), s.campos->DBEdit_Descricao);
      // No to the closing question drops the edits, so 9102 is stored unchanged for the next
      // subject.
      responder_.answer(MessageButton::No);
      s.form->B_Sair->click();
    });
  }
}

// Generation 5 with its question switched off takes the given answer as the reply: only Yes
// deletes, and no question is shown.
TEST_F(GenerationTest, DeleteWithoutAskingUsesTheGivenAnswerInGenerationFive) {
  const struct {
    MessageButton retorno;
    int remaining;
  } cases[] = {{MessageButton::No, 1}, {MessageButton::Cancel, 1}, {MessageButton::Yes, 0}};
  for (const auto& c : cases) {
    selectLote(9102);
    // The second argument false keeps the question from being shown, which the check on shown()
    // after the loop confirms.
    five_->ExcluiRegistro(&lotes(), false, c.retorno);
    EXPECT_EQ(loteCount(QStringLiteral("\"ID_SOLICITACAO_LOTE\" = 9102")), c.remaining);
  }
  EXPECT_TRUE(responder_.shown().isEmpty());

  // Generation 2 always asks, here in Portuguese since no language was set in this test.
  selectLote(9101);
  responder_.answer(MessageButton::Yes);
  two_->ExcluiRegistro(&lotes());
  EXPECT_EQ(responder_.texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
  EXPECT_EQ(loteCount(QStringLiteral("\"ID_SOLICITACAO_LOTE\" = 9101")), 0);
  // The delete must leave no transaction open in the host session.
  EXPECT_FALSE(hostInTransaction());
}

// Viewing disables the saving controls while the form is open. On closing, generation 5 puts back
// the states found before, so B_Novo and Grava1 stay disabled; generation 2 enables all of them.
TEST_F(GenerationTest, ViewRestoresOrEnablesTheSavingControls) {
  for (const Subject& s : subjects()) {
    SCOPED_TRACE(s.name);
    s.form->B_Novo->setEnabled(false);
    s.form->Grava1->setEnabled(false);
    whenShown(*s.form, [&] {
      EXPECT_FALSE(s.form->B_Grava->isEnabled());
      EXPECT_FALSE(s.form->Novo1->isEnabled());
      s.form->B_Sair->click();
    });
    // ConsultaRegistro opens the form modally for viewing; the callback above closes it.
    s.form->ConsultaRegistro(&lotes());
    // For generation 5 the two controls disabled before viewing are expected disabled again
    // afterwards.
    const bool restored = isFive(s);
    EXPECT_EQ(s.form->B_Novo->isEnabled(), !restored);
    EXPECT_EQ(s.form->Grava1->isEnabled(), !restored);
    EXPECT_TRUE(s.form->B_Grava->isEnabled());
    EXPECT_TRUE(s.form->Novo1->isEnabled());
  }
}

TEST_F(GenerationTest, FirstFieldIsTakenAtCreationOnlyByGenerationFive) {
  std::unique_ptr<TF_DetailGrid2> bare2(createForm<TF_DetailGrid2>());
  // Generation 2 leaves FirstTabField unset at creation; generation 5 sets it to the description
  // edit box.
  EXPECT_TRUE(bare2->FirstTabField.isNull());
  EXPECT_EQ(five_->FirstTabField, five_->campos.DBEdit_Descricao);

  // Both focus it when shown, unless it cannot take the focus.
  for (const Subject& s : subjects()) {
    SCOPED_TRACE(s.name);
    selectLote(9101);
    // A disabled edit box cannot take the focus, so showing the form must put the focus elsewhere.
    s.campos->DBEdit_Descricao->setEnabled(false);
    alter(s, [&] {
      EXPECT_NE(focused(), s.campos->DBEdit_Descricao);
      s.form->B_Sair->click();
    });
    // Enabled again, so the next showing must focus it and the next subject starts from the same
    // state.
    s.campos->DBEdit_Descricao->setEnabled(true);
    alter(s, [&] {
      EXPECT_EQ(focused(), s.campos->DBEdit_Descricao);
      s.form->B_Sair->click();
    });
  }
}

}  // namespace
}  // namespace zavik::forms::testing
