// The error box: a server error in the server's words, the ways to close it, the copied
// technical text, errors in a row, silent aborts, and a server that cannot give the words.
#include "erro_fixture.h"

#include "platform/db/statement_trace.h"
#include "platform/ui/exceptions.h"

#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace zavik::forms::testing {
namespace {

// The only statement the presenter is expected to run to translate a server error, with the raw
// text bound as its single parameter. The trailing newline is part of the traced text and must
// match exactly.
const QString kTranslation = QStringLiteral("select zavik.pkg_erro.mensagem_erro(:1) mensagem from dual\n");
// The translated message expected for the child-record error that deleting lot 14 provokes. Two
// tests compare the box's message against it.
const QString kChildRecords = QStringLiteral(
    "Não é possível excluir ou alterar este registro de Lote de Solicitação de Compra: existem registros de "
    "Solicitação de Compra ligados a ele.");

// Shows the error through the application's dispatch and runs `whileOpen` in the box.
void presentWith(ErroTest& test, std::exception_ptr error, std::function<void()> whileOpen) {
  // The watcher is registered before raising, because it must already be waiting when the box
  // opens; every check runs while the box is open.
  forms::testing::FormsTest::whenShown(*test.erro_, std::move(whileOpen));
  ErroTest::raise(error);
}

// SpeedButton1 is the box's OK button. Clicking it is how most tests end a presentation, leaving
// the result Accepted.
void closeWithOk(TF_Erro& box) { box.SpeedButton1->click(); }

TEST_F(ErroTest, AServerErrorShowsTheServersReadableMessageInABorderlessBox) {
  // Deleting lot 14 fails on the demo data because purchase requests still point at it. This gives
  // a real server error that has a translation.
  const std::exception_ptr error = failureOf(QStringLiteral("DELETE ZAVIK_MAT.SOLICITACAO_LOTE WHERE ID_SOLICITACAO_LOTE = 14"));
  ASSERT_TRUE(error);
  // The raw text is taken first, so the test can check both the technical text the box keeps and
  // the parameter the translation query receives.
  const QString raw = errorText(error);
  // The recorder starts after the failing delete, so its trace holds only what the presenter runs
  // while showing the error.
  db::TraceRecorder trace;
  QString shown;
  bool visibleAndWhite = false;
  presentWith(*this, error, [&] {
    shown = erro_->Memo1->toPlainText();
    // These properties are read inside the callback because they only describe the box while it is
    // shown.
    visibleAndWhite = erro_->isVisible() && erro_->isModal() && erro_->palette().color(QPalette::Window) == Qt::white;
    closeWithOk(*erro_);
  });

  EXPECT_EQ(shown, kChildRecords);
  EXPECT_TRUE(visibleAndWhite);
  EXPECT_EQ(erro_->sMensagemTecnica, raw);
  EXPECT_TRUE(erro_->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(erro_->size(), QSize(479, 208));
  EXPECT_EQ(erro_->windowTitle(), QStringLiteral("Mensagem"));
  EXPECT_FALSE(erro_->Image2->pixmap().isNull());
  ASSERT_EQ(trace.Texts(), QStringList{kTranslation});
  ASSERT_EQ(trace.Entries().first().parameters.size(), 1);
  EXPECT_EQ(trace.Entries().first().parameters.first().value.toString(), raw);
  // Accepted comes from the OK click. The empty presented_ and responder_ lists show that no other
  // presenter received the error.
  EXPECT_EQ(erro_->result(), QDialog::Accepted);
  EXPECT_TRUE(presented_.isEmpty());
  EXPECT_TRUE(responder_.shown().isEmpty());
}

struct ClosingWay {
  const char* name;
  std::function<void(TF_Erro&)> close;
};

TEST_F(ErroTest, TheBoxClosesWithOkWithFecharAndWithEnter) {
  // Each way runs in a fresh presentation of the same box. The two Enter cases differ because
  // Return and keypad Enter arrive as different keys.
  const QList<ClosingWay> ways{
      {"OK button", closeWithOk},
      {"Fechar in the pop-up menu", [](TF_Erro& box) { box.Fechar1->trigger(); }},
      {"Enter in the message", [](TF_Erro& box) { QTest::keyClick(box.Memo1, Qt::Key_Return); }},
      {"Enter of the numeric pad", [](TF_Erro& box) { QTest::keyClick(box.Memo1, Qt::Key_Enter, Qt::KeypadModifier); }},
  };
  for (const ClosingWay& way : ways) {
    SCOPED_TRACE(way.name);
    bool closed = false;
    presentWith(*this, std::make_exception_ptr(ui::UserError(QStringLiteral("Uma falha"))), [&] {
      // Focus goes to the message first, so the Enter keys are delivered where a user would press
      // them.
      erro_->Memo1->setFocus();
      way.close(*erro_);
      // Visibility is read right after the close, so it proves this way itself closed the box.
      closed = !erro_->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(erro_->result(), QDialog::Accepted);
  }
  EXPECT_TRUE(erro_->PopupMenu1->actions().contains(erro_->Copiarinformaestcnicas1));
  EXPECT_EQ(erro_->Fechar1->text(), QStringLiteral("Fechar"));
  EXPECT_EQ(erro_->SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
}

struct CopyCase {
  const char* name;
  QString raw;
  QString expected;
};

TEST_F(ErroTest, CopyingPutsTheShownMessageAndTheRawTextOnTheClipboard) {
  // The first case expects the shown part to be only "Estoque insuficiente.", while the technical
  // part keeps both raw lines with their LF break.
  const QString server = QStringLiteral("ORA-20100: Estoque insuficiente.\nCONTEXT: PL/pgSQL function x line 3");
  // Each expected text is built from CRLF-separated pieces: a header, the shown lines, two blank
  // lines, a second header, the raw text and a final CRLF. For blank raw text the shown part is
  // empty, but the technical part keeps the three spaces.
  const QList<CopyCase> cases{
      {"one-line message", server,
       QStringLiteral("****** Mensagem Exibida ******\r\nEstoque insuficiente.\r\n\r\n\r\n"
                      "****** Mensagem Técnica ******\r\n") + server + QStringLiteral("\r\n")},
      {"a message of two lines", QStringLiteral("Primeira linha\nSegunda linha"),
       QStringLiteral("****** Mensagem Exibida ******\r\nPrimeira linha\r\nSegunda linha\r\n\r\n\r\n"
                      "****** Mensagem Técnica ******\r\nPrimeira linha\nSegunda linha\r\n")},
      {"no message from the server", QStringLiteral("   "),
       QStringLiteral("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n   \r\n")},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing first means a copy that put nothing on the clipboard reads as empty, not as the
    // previous case's text.
    QGuiApplication::clipboard()->clear();
    QString copied;
    presentWith(*this, std::make_exception_ptr(ui::UserError(c.raw)), [&] {
      erro_->Copiarinformaestcnicas1->trigger();
      copied = QGuiApplication::clipboard()->text();
      closeWithOk(*erro_);
    });
    EXPECT_EQ(copied, c.expected);
  }
}

// The box appears over the window the user was working in, with real buttons: OK, and one
// that copies the technical text without a right-click menu.
TEST_F(ErroTest, TheBoxStandsOverTheFailingWindowWithItsButtons) {
  // The box should centre over this window, which has a known place and size and is made active
  // before the error is raised.
  QWidget window;
  window.setGeometry(100, 100, 500, 350);
  window.show();
  activate(window);
  QPoint boxCentre;
  QString copied;
  presentWith(*this, std::make_exception_ptr(ui::UserError(QStringLiteral("Falhou"))), [&] {
    boxCentre = erro_->frameGeometry().center();
    QGuiApplication::clipboard()->clear();
    // A real mouse click on B_Copiar checks the visible copy button, not the menu action.
    QTest::mouseClick(erro_->B_Copiar, Qt::LeftButton);
    copied = QGuiApplication::clipboard()->text();
    closeWithOk(*erro_);
  });
  // The two centres may differ by at most 4 pixels, counted as x distance plus y distance.
  EXPECT_LE((boxCentre - window.frameGeometry().center()).manhattanLength(), 4);
  EXPECT_TRUE(copied.endsWith(QStringLiteral("****** Mensagem Técnica ******\r\nFalhou\r\n"))) << copied.toStdString();
  EXPECT_TRUE(erro_->SpeedButton1->isDefault());
  EXPECT_TRUE(erro_->B_Copiar->isVisible() || !erro_->isVisible());
}

TEST_F(ErroTest, TheSecondOfTwoErrorsReplacesTheMessageAndTheTechnicalTextOfTheFirst) {
  const std::exception_ptr first = failureOf(QStringLiteral("DELETE ZAVIK_MAT.SOLICITACAO_LOTE WHERE ID_SOLICITACAO_LOTE = 14"));
  // Division by zero gives a second server error whose translation and raw text both differ from
  // the first.
  const std::exception_ptr second = failureOf(QStringLiteral("SELECT 1 / 0 FROM DUAL"));
  QStringList shown;
  QStringList copied;
  for (const std::exception_ptr& error : {first, second})
    presentWith(*this, error, [&] {
      shown << erro_->Memo1->toPlainText();
      erro_->Copiarinformaestcnicas1->trigger();
      copied << QGuiApplication::clipboard()->text();
      closeWithOk(*erro_);
    });

  EXPECT_EQ(shown, (QStringList{kChildRecords, QStringLiteral("Divisão por zero.")}));
  EXPECT_EQ(erro_->sMensagemTecnica, errorText(second));
  ASSERT_EQ(copied.size(), 2);
  // The second copy must carry nothing of the first error, neither its translated message nor its
  // raw text.
  EXPECT_FALSE(copied.at(1).contains(kChildRecords));
  EXPECT_FALSE(copied.at(1).contains(errorText(first)));
  EXPECT_TRUE(copied.at(1).endsWith(errorText(second) + QStringLiteral("\r\n")));
}

TEST_F(ErroTest, ASilentAbortOfAValidationNeverReachesTheBox) {
  // The counter closes the box at once, so a wrong show fails the count instead of blocking the
  // test.
  ShowCounter shows(*erro_, true);
  // A known previous technical text shows that the abort did not even touch the box's state.
  erro_->sMensagemTecnica = QStringLiteral("anterior");
  db::TraceRecorder trace;
  raise(std::make_exception_ptr(ui::SilentAbort()));
  // The short wait lets any queued show or translation happen before the counts and the trace are
  // read.
  QTest::qWait(20);
  EXPECT_EQ(shows.shows(), 0);
  EXPECT_TRUE(trace.Texts().isEmpty());
  EXPECT_EQ(erro_->sMensagemTecnica, QStringLiteral("anterior"));
  EXPECT_TRUE(responder_.shown().isEmpty());
}

struct ServerFailure {
  const char* name;
  std::function<void()> provoke;
  std::function<void()> undo;
};

TEST_F(ErroTest, WhenTheServerCannotGiveTheMessageTheBoxShowsTheRawText) {
  // The translation fails in two ways: under a search path that cannot find dual, or with a
  // detached database. Each undo restores the server before the next case.
  const QList<ServerFailure> failures{
      {"the statement fails on the server",
       [this] { hostExec(QStringLiteral(R"(set search_path = "$user", public, pg_catalog)")); },
       [this] { hostExec(QStringLiteral("reset search_path")); }},
      {"the database is gone", [this] { database_->Detach(); }, [this] { attachAs("DEMO", 5); }},
  };
  const QString raw = QStringLiteral("ORA-20100: Estoque insuficiente.");
  for (const ServerFailure& failure : failures) {
    SCOPED_TRACE(failure.name);
    failure.provoke();
    db::TraceRecorder trace;
    QString shown;
    presentWith(*this, std::make_exception_ptr(ui::UserError(raw)), [&] {
      shown = erro_->Memo1->toPlainText();
      closeWithOk(*erro_);
    });
    // The undo runs right after the box closes and before any check, so the next case and the
    // final presentation start from a working server.
    failure.undo();
    EXPECT_EQ(shown, raw);
    EXPECT_EQ(erro_->sMensagemTecnica, raw);
    EXPECT_TRUE(presented_.isEmpty());
    EXPECT_TRUE(responder_.shown().isEmpty());
  }
  // And the server answers again afterwards.
  presentWith(*this, std::make_exception_ptr(ui::UserError(raw)), [&] {
    // The final presentation shows the translation working again, which proves the raw text above
    // came from the failures themselves.
    EXPECT_EQ(erro_->Memo1->toPlainText(), QStringLiteral("Estoque insuficiente."));
    closeWithOk(*erro_);
  });
}

TEST_F(ErroTest, AnErrorArrivingWhileTheBoxIsOpenGoesToThePlainErrorBox) {
  presentWith(*this, std::make_exception_ptr(ui::UserError(QStringLiteral("Primeira"))), [&] {
    // A second error raised from inside the open box must not reopen it. The checks below show it
    // went to the plain error box and left the first technical text in place.
    raise(std::make_exception_ptr(ui::UserError(QStringLiteral("Segunda"))));
    closeWithOk(*erro_);
  });
  EXPECT_EQ(responder_.texts(), QStringList{QStringLiteral("Segunda")});
  EXPECT_EQ(erro_->sMensagemTecnica, QStringLiteral("Primeira"));
}

}  // namespace
}  // namespace zavik::forms::testing
