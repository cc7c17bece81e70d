// The batch window opened from the batch list on the demo data, as user DEMO of company 1:
// closing (the stamp, the report stored as a PDF) and reopening with their messages, a
// failure while storing the report, the header's code boxes, the controls by the batch's
// situation and the window's mode, the request buttons, the legend and the row colours.
// The batches of the cases are numbered from 9910, their requests are of the year 2099
// (the list fixture removes both).
#include "purchasing/solicitacao_compra_lote_detalhe.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "forms/lookup/pesquisa_global5.h"
#include "lote_fixture.h"
#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/speed_button.h"
#include "purchasing/solicitacao_compra_usuario.h"
#include "session/database_routines.h"
#include "support/pdf_reader.h"

namespace zavik::purchasing::testing {
namespace {

using ui::MessageButton;
using ui::MessageKind;
using ui::ShownMessage;
using Janela = TF_SolicitacaoCompraLoteDetalhe;
using forms::testing::focused;
using forms::testing::typeInto;

const QColor kPurple(128, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kGrey(128, 128, 128);

// The batch table's quoted, schema-qualified name, spliced into every statement of the fixture;
// the double quotes keep PostgreSQL from folding the upper-case names to lower case.
const QString kLote = QStringLiteral("\"ZAVIK_MAT\".\"SOLICITACAO_LOTE\"");

// A request of a case's batch: its number (year 2099), material, quantity and approval
// state ("S" approved, "P" awaiting, "I" none yet).
struct Linha {
  // Goes into NUMERO_SOLICITACAO of year 2099, so each case picks numbers of its own, e.g. 990100
  // and 990101 for batch 9910.
  int numero;
  int material;
  int quantidade;
  // Defaults to awaiting approval, the only state from which a closed batch may be reopened (see
  // the third case of ClosingOrReopeningStopsWithItsMessage).
  const char* aprovado = "P";
  // Passed as the last argument of insertRequest; true makes the request written off, whose row
  // colour depends on the write-off setting.
  bool baixada = false;
};

// Builds on the list fixture: every window is reached through the batch list, so the list's shown
// instance, its message responder and its presented errors are shared with each case.
class JanelaLoteTest : public LoteListTest {
 public:
  void TearDown() override {
    // Drops the failure trigger and its function that a case may have left, and puts the
    // chart-of-accounts setting back to 0. Raising client_min_messages keeps "drop ... if exists"
    // from emitting notices when there is nothing to drop.
    adminExec(
        QStringLiteral("set client_min_messages = warning;"
                       "drop trigger if exists janela_falha on \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\";"
                       "drop function if exists \"ZAVIK_MAT\".janela_falha();"
                       "update \"ZAVIK\".\"CONFIG_ZAVIK\" set \"PLANO_CONTAS_UNIFICADO\" = 0;"));
    // The base teardown runs last, after the trigger is gone and the setting is reset.
    LoteListTest::TearDown();
  }

  // A batch of company 1 (warehouse 101, requester 1) dated now, with its requests; closed
  // batches carry a stamp and a report as an earlier closing left them.
  static void lote(int id, const std::vector<Linha>& linhas, bool fechado = false) {
    // The batch row of company 1 dated by the server's clock; the requester is set by the
    // following update rather than by insertBatch.
    QString sql = insertBatch(id, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("LOTE DA JANELA %1").arg(id));
    sql += QStringLiteral("update %1 set \"CODIGO_FUNCIONARIO\" = 1 where \"ID_SOLICITACAO_LOTE\" = %2;")
               .arg(kLote)
               .arg(id);
    // A closed batch is stamped as if DEMO had closed it now and given report bytes, so reopening
    // has a user, a date and a report to clear.
    if (fechado)
      sql += QStringLiteral(
                 "update %1 set \"USUARIO_FECHAMENTO\" = 'DEMO', \"DATA_FECHAMENTO\" = oracle.sysdate(), "
                 "\"RELATORIO_APROVACAO\" = convert_to('%%PDF-1.4 anterior', 'UTF8') "
                 "where \"ID_SOLICITACAO_LOTE\" = %2;")
                 .arg(kLote)
                 .arg(id);
    // Each request is inserted with origin "L" and its approval state, then completed by an update
    // keyed by year 2099 and its number: material, quantity, the material's own unit, warehouse
    // 101, type 1, requester 1 and form 1.
    for (const Linha& l : linhas) {
      sql += insertRequest(l.numero, id, 1, QStringLiteral("oracle.sysdate()"), QStringLiteral("L"),
                           QString::fromLatin1(l.aprovado), QStringLiteral("null"), 0, l.baixada);
      sql +=
          QStringLiteral(
              "update \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" set \"CODIGO_MATERIAL\" = %2, \"QUANTIDADE\" = %3, "
              "\"CODIGO_UNIDADE_MEDIDA\" = (select \"CODIGO_UNIDADE_MEDIDA\" from \"ZAVIK_MAT\".\"MATERIAL\" "
              "where \"CODIGO_MATERIAL\" = %2), \"CODIGO_ALMOXARIFADO\" = 101, \"TIPO\" = 1, \"CODIGO_FUNCIONARIO\" = 1, "
              "\"FORMA\" = 1 where \"ANO_SOLICITACAO\" = 2099 and \"NUMERO_SOLICITACAO\" = %1;")
              .arg(l.numero)
              .arg(l.material)
              .arg(l.quantidade);
    }
    // Batch, stamp and requests go to the server in one call, so a case's data is in place before
    // the list is shown.
    adminExec(sql);
  }

  // The list shown with every situation, so that each case's batch is a row of it.
  TF_SolicitacaoCompraLote& lista() {
    // Shows the list and ticks every situation box that is unticked. click() goes through the
    // box's handlers, and a box already ticked is left alone, since clicking it would untick it.
    TF_SolicitacaoCompraLote& list = showList();
    for (QCheckBox* box : {list.chkNaoAprovadas, list.chkCompradas, list.chkIncompletas})
      if (!box->isChecked()) box->click();
    return list;
  }

  // Opens batch `id` as "Altera" does and runs `whileOpen` in the window, which is closed
  // afterwards (dropping what was not saved).
  void abre(int id, const std::function<void(Janela&)>& whileOpen) {
    // Reuses the list when one is already shown (list_), so cases that open several windows
    // refresh the same list; otherwise it shows one with every situation.
    TF_SolicitacaoCompraLote& list = list_ ? *list_ : lista();
    // A failed ASSERT returns from abre before the window is opened, so whileOpen never runs on a
    // missing row.
    ASSERT_TRUE(goToRow(list, QStringLiteral("lote %1").arg(id))) << id;
    Janela& janela = *list.F_SolicitacaoCompraLoteDetalhe;
    // Registered before the click that opens the window. The callback runs the case's checks and
    // then closes the window, so B_Altera->click() only returns once the window is gone.
    whenShown(janela, [this, &janela, whileOpen] {
      whileOpen(janela);
      sai(janela);
    });
    list.B_Altera->click();
  }

  void sai(Janela& janela) {
    if (!janela.isVisible()) return;
    // Predicts whether leaving will ask to drop changes: cached updates still pending, a record
    // the session reports as altered, or a dataset not in Browse. Only then is No queued, so no
    // answer is left over for a later question.
    const bool pergunta = (janela.MainTable->CachedUpdates() && janela.MainTable->UpdatesPending()) ||
                          session::RegistroAlterado(janela.MainTable.data()) ||
                          janela.MainTable->State() != db::DataSetState::Browse;
    if (pergunta) responder_.answer(MessageButton::No);
    // Leaves as the user would. If the window is still visible afterwards, done(Rejected) closes
    // it so the modal loop of the opening click ends.
    QTest::mouseClick(janela.B_Sair, Qt::LeftButton);
    if (janela.isVisible()) janela.done(QDialog::Rejected);
  }

  // A batch column read as text, with "<null>" for SQL null, so a cleared column is told apart
  // from an empty one, e.g. USUARIO_FECHAMENTO gives "<null>" before closing and "DEMO" after.
  static QString doLote(int id, const char* coluna) {
    return adminValue(
        QStringLiteral("select coalesce(\"%1\"::text, '<null>') from %2 where \"ID_SOLICITACAO_LOTE\" = %3")
            .arg(QLatin1String(coluna), kLote)
            .arg(id));
  }

  // The stored report written to a file of the test, "" when the batch has none.
  QString relatorioGuardado(int id) {
    // The bytea is read hex-encoded so its bytes pass through a text result unchanged; an empty
    // result means the column is null.
    const QString hex = adminValue(
        QStringLiteral("select encode(\"RELATORIO_APROVACAO\", 'hex') from %1 where \"ID_SOLICITACAO_LOTE\" = %2")
            .arg(kLote)
            .arg(id));
    if (hex.isEmpty()) return {};
    // Numbered by a counter shared by the case, so a second report read in one case
    // (guardado-2.pdf) never overwrites the first (guardado-1.pdf).
    const QString path = pasta_.filePath(QStringLiteral("guardado-%1.pdf").arg(++guardados_));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex(hex.toLatin1()));
    return path;
  }

  // Holds the files written by relatorioGuardado; it is removed together with the fixture.
  QTemporaryDir pasta_;
  int guardados_ = 0;
};

// The texts of every message the responder has shown, in the order shown, so a case can compare
// its whole sequence of questions at once.
QStringList textos(const ui::ScriptedResponder& responder) {
  QStringList texts;
  for (const ShownMessage& shown : responder.shown()) texts << shown.text;
  return texts;
}

// The header's inputs and the request buttons, which the batch's situation enables.
QList<QWidget*> entradas(Janela& j) {
  // The date box and the type choice are left out: they follow the window's mode (insert or
  // change), not the batch's situation, and are checked on their own.
  return {j.edtDescricao,
          j.dbedtAlmoxarifado,
          j.dbedtSolicitante,
          j.dbedtOrdemSErvico,
          j.dbchkPrioridadeCompra,
          j.dbmmUsoInterno,
          j.btnPesqAlmoxarifado,
          j.btnPesquisaSolicitante,
          j.btnPesquisaOrdemServico,
          j.btnAdicionarSolicitacao,
          j.btnModificaSolicitacao,
          j.btnExcluiSolicitacao};
}

// --- closing and reopening ------------------------------------------------------------------------

TEST_F(JanelaLoteTest, ClosingStampsAndStoresTheReportReopeningClearsBothClosingAgainStoresANewOne) {
  // Two requests, of materials 10001 and 10002 with quantities 37 and 58, so the report must list
  // both on their own lines.
  lote(9910, {{990100, 10001, 37}, {990101, 10002, 58}});
  lista();
  abre(9910, [this](Janela& janela) {
    EXPECT_EQ(janela.btnFecharReabrir->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(janela.txtSituacao->text(), QStringLiteral("ABERTA"));

    // The first question is declined; the batch must stay unstamped, and the question still counts
    // in the sequence checked at the end.
    responder_.answer(MessageButton::No);
    janela.btnFecharReabrir->click();
    EXPECT_EQ(doLote(9910, "USUARIO_FECHAMENTO"), QStringLiteral("<null>")) << "No closes nothing";

    // One second earlier than the server's clock, because the stamp is compared at whole seconds:
    // a closing at 10:00:05.7 is read back as 10:00:05, which would otherwise fall before the
    // bound.
    const QDateTime antes = session::DataHoraServidor().addSecs(-1);
    responder_.answer(MessageButton::Yes);
    janela.btnFecharReabrir->click();
    EXPECT_EQ(doLote(9910, "USUARIO_FECHAMENTO"), QStringLiteral("DEMO"));
    const QDateTime fechada =
        QDateTime::fromString(doLote(9910, "DATA_FECHAMENTO"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(fechada.isValid()) << doLote(9910, "DATA_FECHAMENTO").toStdString();
    EXPECT_GE(fechada, antes) << "the server's time";
    EXPECT_LE(fechada, session::DataHoraServidor());
    // Closing finishes its own transaction; the window is left in Edit with nothing pending, as
    // the stamp was written directly and not through the cached updates.
    EXPECT_FALSE(hostInTransaction());
    EXPECT_EQ(janela.SituacaoFechamento(), QStringLiteral("F"));
    EXPECT_EQ(janela.txtSituacao->text(), QStringLiteral("FECHADA"));
    EXPECT_EQ(janela.txtUsuarioFechamento->text(), QStringLiteral("DEMO"));
    EXPECT_EQ(janela.btnFecharReabrir->text(), QStringLiteral("&Reabrir"));
    EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Edit);
    EXPECT_FALSE(janela.MainTable->UpdatesPending());

    // The stored bytes are the report: what the closing wrote to the user's folder.
    const QString guardado = relatorioGuardado(9910);
    ASSERT_FALSE(guardado.isEmpty());
    // The report the closing wrote to the user's folder must be byte for byte the one stored on
    // the batch.
    QFile escrito(Janela::DiretorioTemporario() + QStringLiteral("Relatorio.pdf"));
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    QFile lido(guardado);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), lido.readAll());
    // The report's text is checked for "2099/9910", the company's name and the closing user.
    const QString texto = test::pdfText(guardado);
    EXPECT_TRUE(texto.contains(QStringLiteral("2099/9910"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("METALURGICA ZAVIK S.A."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Usuário: DEMO"))) << texto.toStdString();
    // Each request on its line: code, material (its name may wrap), quantity.
    const struct {
      const char* codigo;
      const char* nome;
      const char* fimDoNome;
      const char* quantidade;
    } itens[] = {{"10001", "ROLAMENTO RIGIDO DE ESFERAS", "6205-2RS", "37"},
                 {"10002", "ROLAMENTO RIGIDO DE ESFERAS", "6308-ZZ", "58"}};
    // The text is split into lines. Each item's line is found by its code followed by the start of
    // its name; the quantity must be a whole word on that same line, while the name's end may sit
    // on a wrapped line and is looked for anywhere.
    const QStringList linhas = texto.split(u'\n');
    for (const auto& item : itens) {
      SCOPED_TRACE(item.codigo);
      const QRegularExpression inicio(
          QStringLiteral("\\b%1 %2").arg(QLatin1String(item.codigo), QLatin1String(item.nome)));
      const auto linha =
          std::find_if(linhas.begin(), linhas.end(), [&](const QString& l) { return l.contains(inicio); });
      ASSERT_NE(linha, linhas.end()) << texto.toStdString();
      EXPECT_TRUE(linha->contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(item.quantidade)))))
          << linha->toStdString();
      EXPECT_TRUE(texto.contains(QLatin1String(item.fimDoNome)));
    }

    // Reopening clears the user, the date and the report together and enables the header again,
    // again without leaving a transaction open.
    responder_.answer(MessageButton::Yes);
    janela.btnFecharReabrir->click();
    EXPECT_EQ(doLote(9910, "USUARIO_FECHAMENTO"), QStringLiteral("<null>"));
    EXPECT_EQ(doLote(9910, "DATA_FECHAMENTO"), QStringLiteral("<null>"));
    EXPECT_EQ(doLote(9910, "RELATORIO_APROVACAO"), QStringLiteral("<null>"));
    EXPECT_EQ(janela.btnFecharReabrir->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(janela.txtSituacao->text(), QStringLiteral("ABERTA"));
    EXPECT_TRUE(janela.edtDescricao->isEnabled());
    EXPECT_FALSE(hostInTransaction());

    // A second closing after a reopening stores a fresh report, read into a second file of the
    // case.
    responder_.answer(MessageButton::Yes);
    janela.btnFecharReabrir->click();
    EXPECT_EQ(doLote(9910, "USUARIO_FECHAMENTO"), QStringLiteral("DEMO"));
    const QString novo = relatorioGuardado(9910);
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_TRUE(test::pdfText(novo).contains(QStringLiteral("2099/9910")));
  });
  // Four questions in order: the declined closing, the closing, the reopening and the closing
  // again.
  EXPECT_EQ(textos(responder_), (QStringList{QStringLiteral("Deseja fechar a Solicitação de Compra?"),
                                             QStringLiteral("Deseja fechar a Solicitação de Compra?"),
                                             QStringLiteral("Deseja reabrir a Solicitação de Compra?"),
                                             QStringLiteral("Deseja fechar a Solicitação de Compra?")}));
  // No error was presented by any of the four actions.
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
  // After the window closed, the list's current row shows the batch as closed.
  EXPECT_EQ(value(*list_, "SITUACAO_FECHAMENTO").toString(), QStringLiteral("FECHADA")) << "the list was refreshed";
}

// Each of these stops the action with its message and leaves the batch as it was.
TEST_F(JanelaLoteTest, ClosingOrReopeningStopsWithItsMessage) {
  // Each case is a batch of its own, with its requests, whether it starts closed, and the one
  // message expected.
  const struct {
    const char* caso;
    int lote;
    std::vector<Linha> linhas;
    bool fechado;
    ShownMessage mensagem;
  } casos[] = {
      {"open batch without requests",
       9911,
       {},
       false,
       {MessageKind::Information, "Náo há itens informados na Solicitação de Compra"}},
      {"closed batch without requests",
       9912,
       {},
       true,
       {MessageKind::Information, "Náo há itens informados na Solicitação de Compra"}},
      {"closed batch with one approved request",
       9913,
       {{990130, 10001, 2, "P"}, {990131, 10002, 3, "S"}},
       true,
       {MessageKind::Warning,
        "Só é possível reabrir Solicitações de Compra que estejam na situação \"Aguardando Aprovação\"."}},
  };
  // All batches exist before the list is shown, so each is a row of it.
  for (const auto& c : casos) lote(c.lote, c.linhas, c.fechado);
  lista();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Cleared per case so shown() holds only that case's messages.
    responder_.clear();
    // The stamp and the report before the attempt, compared after the window has closed.
    const QString usuario = doLote(c.lote, "USUARIO_FECHAMENTO");
    const QString relatorio = doLote(c.lote, "RELATORIO_APROVACAO");
    abre(c.lote, [&](Janela& janela) {
      janela.btnFecharReabrir->click();
      // The window's situation is unchanged: "A" for an open batch, "F" for a closed one.
      EXPECT_EQ(janela.SituacaoFechamento(), c.fechado ? QStringLiteral("F") : QStringLiteral("A"));
    });
    // The list holds the message alone, so no confirmation question was shown before the action
    // stopped.
    EXPECT_EQ(responder_.shown(), QList<ShownMessage>{c.mensagem});
    EXPECT_EQ(doLote(c.lote, "USUARIO_FECHAMENTO"), usuario);
    EXPECT_EQ(doLote(c.lote, "RELATORIO_APROVACAO"), relatorio);
  }
}

// A trigger of the server that refuses to store (or clear) the report of batch 9914.
QString falhaAoGuardar(const char* quando) {
  // Recreated each time with a new condition: a before-update trigger on the report column that
  // raises an exception for batch 9914 when `quando` holds, so only the matching kind of update
  // fails.
  return QStringLiteral(
             "set client_min_messages = warning;"
             "drop trigger if exists janela_falha on \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\";"
             "create or replace function \"ZAVIK_MAT\".janela_falha() returns trigger language plpgsql as $$ begin "
             "raise exception 'Falha simulada ao guardar o relatório'; end $$;"
             "create trigger janela_falha before update of \"RELATORIO_APROVACAO\" on \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" "
             "for each row when (new.\"ID_SOLICITACAO_LOTE\" = 9914 and %1) execute function \"ZAVIK_MAT\".janela_falha();")
      .arg(QLatin1String(quando));
}

// Closing and reopening are each one unit: a failure while storing or clearing the report
// leaves the batch as it was, and the window's record as the database holds it.
TEST_F(JanelaLoteTest, AFailureWhileStoringOrClearingTheReportLeavesTheBatchAsItWas) {
  // One request, so closing passes the item check and reaches the storing of the report.
  lote(9914, {{990140, 10001, 4}});
  lista();
  abre(9914, [this](Janela& janela) {
    // The batch is open both in the database and in the window's record: no stamp or report
    // stored, the record still showing ABERTA, in Edit with nothing pending, and the header
    // enabled.
    const auto estaAberto = [&](const std::string& depois) {
      SCOPED_TRACE(depois);
      EXPECT_EQ(doLote(9914, "USUARIO_FECHAMENTO"), QStringLiteral("<null>"));
      EXPECT_EQ(doLote(9914, "DATA_FECHAMENTO"), QStringLiteral("<null>"));
      EXPECT_EQ(doLote(9914, "RELATORIO_APROVACAO"), QStringLiteral("<null>"));
      EXPECT_FALSE(hostInTransaction());
      EXPECT_EQ(janela.SituacaoFechamento(), QStringLiteral("A"));
      EXPECT_TRUE(janela.MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull());
      EXPECT_EQ(janela.MainTable->FieldByName(QStringLiteral("SITUACAO_FECHAMENTO"))->AsString(),
                QStringLiteral("ABERTA"));
      EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Edit);
      EXPECT_FALSE(janela.MainTable->UpdatesPending());
      EXPECT_EQ(janela.btnFecharReabrir->text(), QStringLiteral("&Fechar"));
      EXPECT_TRUE(janela.btnAdicionarSolicitacao->isEnabled());
    };

    // Fails only when a report is being stored, so the closing's update is refused.
    adminExec(falhaAoGuardar("new.\"RELATORIO_APROVACAO\" is not null"));
    responder_.answer(MessageButton::Yes);
    janela.btnFecharReabrir->click();
    // Exactly one error is presented, carrying the server's exception text.
    ASSERT_EQ(presented_.size(), 1);
    EXPECT_TRUE(presented_.front().contains(QStringLiteral("Falha simulada ao guardar o relatório")))
        << presented_.front().toStdString();
    estaAberto("the server refused the report");
    // The trigger is removed so the folder cases fail on the folder alone.
    adminExec(QStringLiteral("drop trigger janela_falha on \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\";"));

    // A temporary folder that cannot be made stops the closing before anything changed.
    for (const char* tmpdir : {"/proc", "/nao-existe/janela"}) {
      const QByteArray antes = qgetenv("TMPDIR");
      qputenv("TMPDIR", tmpdir);
      // Restores TMPDIR at the end of each pass, unsetting it when it was not set (qgetenv returns
      // a null array then), so later cases and passes see the real folder.
      const auto volta = qScopeGuard([&] {
        if (antes.isNull())
          qunsetenv("TMPDIR");
        else
          qputenv("TMPDIR", antes);
      });
      presented_.clear();
      // Records the statements sent while closing; an empty trace shows the folder is checked
      // before the database is touched.
      db::TraceRecorder trace;
      responder_.answer(MessageButton::Yes);
      janela.btnFecharReabrir->click();
      ASSERT_EQ(presented_.size(), 1) << tmpdir;
      EXPECT_TRUE(presented_.front().startsWith(
          QStringLiteral("O relatório de fechamento não pode ser gravado na pasta temporária do usuário.")))
          << presented_.front().toStdString();
      EXPECT_TRUE(trace.Texts().isEmpty()) << trace.Texts().join(u'\n').toStdString();
      estaAberto(std::string("TMPDIR ") + tmpdir);
    }

    // Nothing of the failed attempts is left over: the next closing goes through.
    presented_.clear();
    responder_.answer(MessageButton::Yes);
    janela.btnFecharReabrir->click();
    EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
    ASSERT_EQ(doLote(9914, "USUARIO_FECHAMENTO"), QStringLiteral("DEMO"));
    // The stored report and date are kept to show that the failed reopening leaves them unchanged.
    const QString relatorio = doLote(9914, "RELATORIO_APROVACAO");
    const QString data = doLote(9914, "DATA_FECHAMENTO");

    // Reopening: the report cannot be cleared, the batch stays closed with its report.
    adminExec(falhaAoGuardar("new.\"RELATORIO_APROVACAO\" is null"));
    responder_.answer(MessageButton::Yes);
    janela.btnFecharReabrir->click();
    ASSERT_EQ(presented_.size(), 1);
    EXPECT_EQ(doLote(9914, "USUARIO_FECHAMENTO"), QStringLiteral("DEMO"));
    EXPECT_EQ(doLote(9914, "DATA_FECHAMENTO"), data);
    EXPECT_EQ(doLote(9914, "RELATORIO_APROVACAO"), relatorio);
    EXPECT_FALSE(hostInTransaction());
    EXPECT_EQ(janela.SituacaoFechamento(), QStringLiteral("F"));
    EXPECT_EQ(janela.MainTable->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->AsString(), QStringLiteral("DEMO"));
    EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Edit);
    EXPECT_FALSE(janela.MainTable->UpdatesPending());
    EXPECT_EQ(janela.btnFecharReabrir->text(), QStringLiteral("&Reabrir"));
    // The batch stays closed, so the header stays disabled.
    EXPECT_FALSE(janela.edtDescricao->isEnabled());
  });
}

// The folder ends with '/', since callers append a file name to it (Relatorio.pdf). It is a
// directory owned by the running user, grants nothing to group or others, and lies under Qt's
// temporary path.
TEST_F(JanelaLoteTest, TheReportGoesToAFolderOfTheUserThatNobodyElseMayEnter) {
  const QString pasta = Janela::DiretorioTemporario();
  ASSERT_TRUE(pasta.endsWith(u'/'));
  const QFileInfo info(pasta);
  EXPECT_TRUE(info.isDir());
  EXPECT_EQ(info.ownerId(), ::getuid());
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                  QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
  EXPECT_TRUE(pasta.startsWith(QDir::tempPath())) << pasta.toStdString();
}

// The batch starts closed with report bytes that hold no batch code, so "2099/9925" in the stored
// text proves a new report was written, while the closing date stays as it was.
TEST_F(JanelaLoteTest, TheReportAloneCanBeStoredAgainWithoutChangingTheBatch) {
  lote(9925, {{990250, 10001, 7}}, true);
  lista();
  abre(9925, [this](Janela& janela) {
    const QString data = doLote(9925, "DATA_FECHAMENTO");
    janela.Button1Click();
    const QString guardado = relatorioGuardado(9925);
    ASSERT_FALSE(guardado.isEmpty());
    EXPECT_TRUE(test::pdfText(guardado).contains(QStringLiteral("2099/9925")));
    EXPECT_EQ(doLote(9925, "DATA_FECHAMENTO"), data);
    EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Edit);
    EXPECT_FALSE(hostInTransaction());
  });
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
}

// --- controls by situation and mode --------------------------------------------------------------

TEST_F(JanelaLoteTest, AClosedBatchDisablesTheHeaderAndTheRequestButtonsButItsRequestsStillOpen) {
  // A closed batch: the header inputs and request buttons are disabled, and of the grid's menu
  // only Modifica stays enabled, while saving remains possible.
  lote(9915, {{990150, 10001, 6}}, true);
  lista();
  abre(9915, [this](Janela& janela) {
    EXPECT_EQ(janela.btnFecharReabrir->text(), QStringLiteral("&Reabrir"));
    for (QWidget* w : entradas(janela)) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(janela.edtData->isEnabled());
    EXPECT_FALSE(janela.rdgTipoSolicitacao->isEnabled());
    EXPECT_TRUE(janela.Modifica1->isEnabled()) << "its requests can still be opened";
    EXPECT_FALSE(janela.Adiciona1->isEnabled()) << "the grid's menu adds no request to a closed batch";
    EXPECT_FALSE(janela.Exclui1->isEnabled());
    EXPECT_TRUE(janela.B_Grava->isEnabled());

    // A request of a closed batch opens to be looked at, not changed.
    TF_Detalhe_Solicitacao_Compra_Usuario& form = *janela.F_Detalhe_Solicitacao_Compra_Usuario;
    // Starts at change mode so the check fails unless the request form actually reports view mode.
    session::tModoOperacao modo = session::tModoOperacao::tmInsertUpdate;
    whenShown(form, [&] {
      modo = form._modoOperacao;
      QTest::mouseClick(form.B_Sair, Qt::LeftButton);
      if (form.isVisible()) form.done(QDialog::Rejected);
    });
    // Double-clicking the grid opens the current request in the request form.
    janela.cxGridSolicitacaoDBTableView1CellDblClick();
    EXPECT_EQ(modo, session::tModoOperacao::tmVisualizacao);
  });
}

// In change mode an open batch's inputs are enabled, except the date and the type, which only a
// new batch may set.
TEST_F(JanelaLoteTest, AnOpenBatchBeingChangedKeepsItsTypeAndDate) {
  lote(9916, {{990160, 10001, 6}});
  lista();
  abre(9916, [](Janela& janela) {
    EXPECT_EQ(janela.btnFecharReabrir->text(), QStringLiteral("&Fechar"));
    for (QWidget* w : entradas(janela)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(janela.edtData->isEnabled());
    EXPECT_FALSE(janela.rdgTipoSolicitacao->isEnabled());
    EXPECT_TRUE(janela.Adiciona1->isEnabled());
    EXPECT_EQ(janela.height(), 660);
  });
}

// Drives "Novo" from the list: the window inserts into the list's own dataset, and "Novo" inside
// the window saves the batch and starts another.
TEST_F(JanelaLoteTest, NovoOpensANewBatchWithTypeAndDateOpenAndSavesItThroughTheListsRules) {
  TF_SolicitacaoCompraLote& list = lista();
  Janela& janela = *list.F_SolicitacaoCompraLoteDetalhe;
  QString primeiro, novo;
  whenShown(janela, [&] {
    // The window edits the list's dataset itself, not a copy.
    EXPECT_EQ(janela.MainTable.data(), list.MainTable);
    EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Insert);
    for (QWidget* w : entradas(janela)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(janela.edtData->isEnabled());
    EXPECT_TRUE(janela.rdgTipoSolicitacao->isEnabled());
    EXPECT_EQ(janela.txtEmpresa->text(), QStringLiteral("1 - METALURGICA ZAVIK S.A."));
    EXPECT_EQ(janela.cxdblblNome_solicitante->text(), QStringLiteral("ANA PAULA SOUZA")) << "DEMO's own name";
    // The number the window shows for the batch being inserted, used afterwards as its key in the
    // table.
    primeiro = janela.txtLote->text();
    typeInto(janela.edtDescricao, QStringLiteral("primeiro lote da janela"));
    // "Novo" saves this batch and prepares the window for another one.
    QTest::mouseClick(janela.B_Novo, Qt::LeftButton);
    // "Novo" stored the first batch, with its description in upper case, and started another
    // insert with a new number, an enabled type choice and no requests.
    EXPECT_EQ(doLote(primeiro.toInt(), "DESCRICAO"), QStringLiteral("PRIMEIRO LOTE DA JANELA"));
    EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Insert);
    EXPECT_NE(janela.txtLote->text(), primeiro);
    EXPECT_TRUE(janela.rdgTipoSolicitacao->isEnabled());
    EXPECT_TRUE(janela.F_Detalhe_Solicitacao_Compra_Usuario) << "a request form for the new batch";
    EXPECT_TRUE(janela.Q_SolicitacaoCompra->IsEmpty());

    novo = janela.txtLote->text();
    typeInto(janela.edtDescricao, QStringLiteral("lote novo da janela"));
    janela.rdgTipoSolicitacao->button(1)->click();
    // Saving closes the window; sai only runs if the window stayed open.
    QTest::mouseClick(janela.B_Grava, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    if (janela.isVisible()) sai(janela);
  });
  list.B_Novo->click();
  ASSERT_FALSE(novo.isEmpty());
  // Deletes both batches created here when the case ends, even after a failed check.
  const auto apaga = qScopeGuard([&] {
    adminExec(QStringLiteral("delete from %1 where \"ID_SOLICITACAO_LOTE\" in (%2, %3)").arg(kLote, primeiro, novo));
  });
  EXPECT_EQ(doLote(novo.toInt(), "DESCRICAO"), QStringLiteral("LOTE NOVO DA JANELA")) << "typed in upper case";
  EXPECT_EQ(doLote(novo.toInt(), "TIPO"), QStringLiteral("2"));
  EXPECT_TRUE(rowKeys(list).contains(QStringLiteral("lote ") + novo)) << "the list was refreshed";
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
}

// View mode is set before the opening, which cancels the pending change, removes the code boxes'
// exit handlers and leaves only the modify-request button enabled.
TEST_F(JanelaLoteTest, ViewModeOnlyShowsTheBatchAndItsRequests) {
  lote(9917, {{990170, 10001, 6}});
  TF_SolicitacaoCompraLote& list = lista();
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9917")));
  Janela& janela = *list.F_SolicitacaoCompraLoteDetalhe;
  janela.setModoOperacao(session::tModoOperacao::tmVisualizacao);
  whenShown(janela, [&] {
    EXPECT_FALSE(janela.B_Novo->isEnabled());
    EXPECT_FALSE(janela.B_Grava->isEnabled());
    EXPECT_FALSE(janela.btnFecharReabrir->isEnabled());
    EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Browse) << "the pending change was cancelled";
    // Without exit handlers, leaving a code box looks nothing up.
    EXPECT_FALSE(janela.dbedtAlmoxarifado->OnExit);
    EXPECT_FALSE(janela.dbedtSolicitante->OnExit);
    EXPECT_FALSE(janela.dbedtOrdemSErvico->OnExit);
    for (QWidget* w : entradas(janela))
      EXPECT_EQ(w->isEnabled(), w == janela.btnModificaSolicitacao) << w->objectName().toStdString();
    sai(janela);
  });
  // Opens the window the way "Altera" does, but for view mode; no message may be shown on the way.
  janela.AlteraRegistro(list.MainTable);
  EXPECT_TRUE(responder_.shown().isEmpty());

  // The next opening in change mode has everything back.
  janela.setModoOperacao(session::tModoOperacao::tmInsertUpdate);
  ASSERT_TRUE(goToRow(list, QStringLiteral("lote 9917")));
  whenShown(janela, [&] {
    EXPECT_TRUE(janela.B_Grava->isEnabled());
    EXPECT_TRUE(janela.btnFecharReabrir->isEnabled());
    EXPECT_TRUE(janela.dbedtAlmoxarifado->OnExit);
    EXPECT_TRUE(janela.edtDescricao->isEnabled());
    sai(janela);
  });
  janela.AlteraRegistro(list.MainTable);
}

// --- code boxes of the header ----------------------------------------------------------------------

TEST_F(JanelaLoteTest, ACodeOfZeroIsAcceptedWithoutLookingItUp) {
  // No requests are needed; only the header's code boxes are used.
  lote(9918, {});
  lista();
  abre(9918, [this](Janela& janela) {
    const QString descricao = janela.MainTable->FieldByName(QStringLiteral("DESCRICAO_ALMOXARIFADO"))->AsString();
    const QString nome = janela.MainTable->FieldByName(QStringLiteral("NOME_FUNCIONARIO"))->AsString();
    ASSERT_FALSE(descricao.isEmpty());
    ASSERT_FALSE(nome.isEmpty());
    // For each box, a code of 0 is accepted without any statement to the server, and the looked-up
    // description and name keep their values.
    for (ui::DBEdit* edit : {janela.dbedtAlmoxarifado, janela.dbedtSolicitante, janela.dbedtOrdemSErvico}) {
      SCOPED_TRACE(edit->objectName().toStdString());
      db::TraceRecorder trace;
      typeInto(edit, QStringLiteral("0"));
      // Moving the focus away runs the box's exit check.
      janela.edtDescricao->setFocus(Qt::OtherFocusReason);
      EXPECT_EQ(focused(), janela.edtDescricao);
      EXPECT_EQ(edit->field()->AsString(), QStringLiteral("0"));
      EXPECT_TRUE(trace.Texts().isEmpty()) << trace.Texts().join(u'\n').toStdString();
    }
    EXPECT_TRUE(responder_.shown().isEmpty());
    EXPECT_EQ(janela.MainTable->FieldByName(QStringLiteral("DESCRICAO_ALMOXARIFADO"))->AsString(), descricao);
    EXPECT_EQ(janela.MainTable->FieldByName(QStringLiteral("NOME_FUNCIONARIO"))->AsString(), nome);
  });
}

// Each case types a code into one box and leaves it: a known code fills its field and lets the
// focus go, while an unknown one, or one of another company, warns, keeps the focus and leaves the
// field empty.
TEST_F(JanelaLoteTest, LeavingACodeBoxLooksTheCodeUpAndKeepsTheFocusOnAnUnknownOne) {
  lote(9919, {});
  lista();
  const struct {
    const char* caso;
    // A pointer to the window's box, so one table covers all three boxes.
    ui::DBEdit* Janela::*edit;
    const char* digitado;
    const char* mensagem;  // none: accepted
    const char* campo;
    const char* esperado;  // the field afterwards, "" for null
  } casos[] = {
      {"warehouse of the company", &Janela::dbedtAlmoxarifado, "103", nullptr, "DESCRICAO_ALMOXARIFADO",
       "ALMOXARIFADO DE ESCRITORIO"},
      {"warehouse of another company", &Janela::dbedtAlmoxarifado, "201", "Almoxarifado não cadastrado!",
       "DESCRICAO_ALMOXARIFADO", ""},
      {"known employee", &Janela::dbedtSolicitante, "2", nullptr, "NOME_FUNCIONARIO", "BRUNO CARVALHO"},
      {"unknown employee", &Janela::dbedtSolicitante, "98765", "Funcionário não cadastrado!", "NOME_FUNCIONARIO", ""},
      {"service order of the company", &Janela::dbedtOrdemSErvico, "502", nullptr, "SEQUENCIAL_ORDEM_SERVICO", "502"},
      {"service order of another company", &Janela::dbedtOrdemSErvico, "505", "Ordem Serviço não cadastrada!",
       "SEQUENCIAL_ORDEM_SERVICO", ""},
      {"unknown service order", &Janela::dbedtOrdemSErvico, "99999", "Ordem Serviço não cadastrada!",
       "SEQUENCIAL_ORDEM_SERVICO", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    responder_.clear();
    // The window is reopened per case, and closing it drops the value typed, so cases do not see
    // each other's codes.
    abre(9919, [&](Janela& janela) {
      ui::DBEdit* edit = janela.*c.edit;
      typeInto(edit, QString::fromLatin1(c.digitado));
      janela.edtDescricao->setFocus(Qt::OtherFocusReason);
      if (c.mensagem) {
        // E.g. warehouse 201 of another company gives "Almoxarifado não cadastrado!", the focus
        // stays in the box and DESCRICAO_ALMOXARIFADO ends up empty.
        EXPECT_EQ(responder_.shown(), (QList<ShownMessage>{{MessageKind::Warning, QString::fromUtf8(c.mensagem)}}));
        EXPECT_EQ(focused(), edit) << "the focus stays in the box";
      } else {
        EXPECT_TRUE(responder_.shown().isEmpty());
        EXPECT_EQ(focused(), janela.edtDescricao);
      }
      EXPECT_EQ(janela.MainTable->FieldByName(QLatin1String(c.campo))->AsString(), QString::fromUtf8(c.esperado));
    });
  }
}

// The lookups' SQL: warehouses and service orders are filtered by company 1, employees are not,
// and the service orders are limited to those not closed or pre-closed, newest first.
TEST_F(JanelaLoteTest, TheLookupButtonsOfferTheCompanysRowsAndF3ClicksThem) {
  lote(9920, {});
  lista();
  abre(9920, [](Janela& janela) {
    EXPECT_EQ(
        janela.sqlPesqAlmoxarifado(),
        QStringLiteral(
            " SELECT CODIGO_ALMOXARIFADO \"Código\", NOME \"Nome\"   FROM ZAVIK_MAT.ALMOXARIFADO RV  WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(janela.sqlPesquisaSolicitante(),
              QStringLiteral(" SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\"   FROM ZAVIK_RH.FUNCIONARIO RV "));
    EXPECT_EQ(janela.sqlPesquisaOrdemServico(),
              QStringLiteral(
                  "Select /*PRG #1597*/os.sequencial_ordem_servico \"Código\", os.data_abertura \"Data Abertura\",  "
                  "os.descricao_ordem_servico \"Descrição\" from zavik_man.ordem_servico os  WHERE "
                  "os.data_pre_encerramento IS NULL AND  os.data_encerramento IS NULL AND os.codigo_empresa = 1 "
                  "order by os.data_abertura desc"));
    int clicks = 0;
    // Counts presses of the service-order lookup button; F3 in its box must press it exactly once.
    QObject::connect(janela.btnPesquisaOrdemServico, &QAbstractButton::pressed, [&] { ++clicks; });
    QWidget* dialog = nullptr;
    // Runs inside the lookup's modal loop and rejects it, so keyClick returns; the dialog seen
    // there proves a lookup opened.
    QTimer::singleShot(0, [&] {
      dialog = QApplication::activeModalWidget();
      if (dialog && dialog != &janela) static_cast<QDialog*>(dialog)->reject();
    });
    janela.dbedtOrdemSErvico->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(janela.dbedtOrdemSErvico, Qt::Key_F3);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(dialog, &janela) << "the lookup opened";

    // The chosen code is written into its field and checked as if the user had left the box.
    janela.MainTable->FieldByName(QStringLiteral("NOME_FUNCIONARIO"))->SetAsString(QStringLiteral("?"));
    // Confirms the lookup with its current row, writing that row's code into CODIGO_FUNCIONARIO.
    QTimer::singleShot(0, [] {
      if (auto* lookup = qobject_cast<forms::TF_PesquisaGlobal5*>(QApplication::activeModalWidget()))
        QTest::mouseClick(lookup->B_OK, Qt::LeftButton);
    });
    janela.btnPesquisaSolicitante->click();
    const QString codigo = janela.MainTable->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->AsString();
    ASSERT_FALSE(codigo.isEmpty());
    // The name shown is the one the database holds for the chosen code.
    EXPECT_EQ(
        janela.MainTable->FieldByName(QStringLiteral("NOME_FUNCIONARIO"))->AsString(),
        adminValue(QStringLiteral("select \"NOME\" from \"ZAVIK_RH\".\"FUNCIONARIO\" where \"CODIGO_FUNCIONARIO\" = %1")
                       .arg(codigo)));
  });
}

// --- request buttons ------------------------------------------------------------------------------

TEST_F(JanelaLoteTest, TheRequestButtonsSaveAPendingHeaderFirst) {
  // A batch without requests, so deleting has nothing to delete.
  lote(9921, {});
  lista();
  abre(9921, [this](Janela& janela) {
    typeInto(janela.edtDescricao, QStringLiteral("cabecalho pendente"));
    // The pending description is saved first, then the warning is shown; the window stays in Edit.
    janela.btnExcluiSolicitacao->click();
    EXPECT_EQ(responder_.shown(),
              (QList<ShownMessage>{{MessageKind::Warning, "ATENÇÃO! Não existem solicitações para excluir."}}));
    EXPECT_EQ(doLote(9921, "DESCRICAO"), QStringLiteral("CABECALHO PENDENTE"));
    EXPECT_EQ(janela.MainTable->State(), db::DataSetState::Edit);

    typeInto(janela.edtDescricao, QStringLiteral("antes da nova solicitacao"));
    TF_Detalhe_Solicitacao_Compra_Usuario& form = *janela.F_Detalhe_Solicitacao_Compra_Usuario;
    // By the time the request form shows, the header is already stored. The form inserts into the
    // window's request query, tied to batch 9921 with origin "L", while the window's situacao is
    // "N".
    whenShown(form, [&] {
      EXPECT_EQ(doLote(9921, "DESCRICAO"), QStringLiteral("ANTES DA NOVA SOLICITACAO"));
      EXPECT_EQ(form.vOrigem, QStringLiteral("L"));
      EXPECT_EQ(janela.situacao, QStringLiteral("N"));
      EXPECT_EQ(form.MainTable.data(), janela.Q_SolicitacaoCompra);
      EXPECT_EQ(form.MainTable->State(), db::DataSetState::Insert);
      EXPECT_EQ(form.MainTable->FieldByName(QStringLiteral("ID_SOLICITACAO_LOTE"))->AsInteger(), 9921);
      EXPECT_EQ(form.MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("L"));
      // Declines keeping the new request, so nothing is saved and the query stays empty but
      // active.
      responder_.answer(MessageButton::No);
      QTest::mouseClick(form.B_Sair, Qt::LeftButton);
      if (form.isVisible()) form.done(QDialog::Rejected);
    });
    janela.btnAdicionarSolicitacao->click();
    EXPECT_TRUE(janela.Q_SolicitacaoCompra->Active());
    EXPECT_TRUE(janela.Q_SolicitacaoCompra->IsEmpty()) << "nothing was saved";
  });
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
}

TEST_F(JanelaLoteTest, ModificarOpensTheCurrentRequestAndExcluirDeletesItAfterTheQuestion) {
  lote(9924, {{990240, 10001, 3}, {990241, 10002, 4}});
  lista();
  abre(9924, [this](Janela& janela) {
    ui::DataGrid& grid = *janela.cxGridSolicitacaoDBTableView1;
    const int numero = grid.columnOfField(QStringLiteral("NUMERO_SOLICITACAO"));
    // The grid's order is not fixed here, so the row of request 990241 is found by its text.
    const int linha = grid.cellText(0, numero) == u"990241" ? 0 : 1;
    grid.setCurrentRow(linha);

    TF_Detalhe_Solicitacao_Compra_Usuario& form = *janela.F_Detalhe_Solicitacao_Compra_Usuario;
    whenShown(form, [&] {
      // Modifying sets situacao "A", and the form edits the current row's request in change mode.
      EXPECT_EQ(janela.situacao, QStringLiteral("A"));
      EXPECT_EQ(form.vOrigem, QStringLiteral("L"));
      EXPECT_EQ(form._modoOperacao, session::tModoOperacao::tmInsertUpdate);
      EXPECT_EQ(form.MainTable->State(), db::DataSetState::Edit);
      EXPECT_EQ(form.MainTable->FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsInteger(), 990241)
          << "the request of the current row, read again";
      // Answers only when the form would ask to drop changes.
      if (session::RegistroAlterado(form.MainTable.data())) responder_.answer(MessageButton::No);
      QTest::mouseClick(form.B_Sair, Qt::LeftButton);
      if (form.isVisible()) form.done(QDialog::Rejected);
    });
    janela.btnModificaSolicitacao->click();
    ASSERT_EQ(janela.Q_SolicitacaoCompra->RecordCount(), 2);

    // The current row is chosen again, as the lines were read again after the form closed.
    grid.setCurrentRow(grid.cellText(0, numero) == u"990241" ? 0 : 1);
    responder_.answer(MessageButton::No);
    janela.btnExcluiSolicitacao->click();
    EXPECT_EQ(janela.Q_SolicitacaoCompra->RecordCount(), 2) << "No keeps it";
    grid.setCurrentRow(grid.cellText(0, numero) == u"990241" ? 0 : 1);  // the lines were read again
    responder_.answer(MessageButton::Yes);
    janela.btnExcluiSolicitacao->click();
    EXPECT_EQ(janela.Q_SolicitacaoCompra->RecordCount(), 1);
    // Only request 990240 is left on the batch, and no transaction stays open.
    EXPECT_EQ(adminValue(QStringLiteral(
                  "select string_agg(\"NUMERO_SOLICITACAO\"::text, ',') from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" "
                  "where \"ID_SOLICITACAO_LOTE\" = 9924")),
              QStringLiteral("990240"));
    EXPECT_FALSE(hostInTransaction());
  });
  EXPECT_TRUE(presented_.isEmpty()) << presented_.join(u'|').toStdString();
}

// --- legend, colours, captions --------------------------------------------------------------------

TEST_F(JanelaLoteTest, TheWriteOffSettingDecidesTheLegendAndTheGreyRows) {
  // The batch's first request has no approval state yet: the list shows the batch as incomplete.
  lote(9922, {{990220, 10002, 1, "I"}, {990221, 10001, 1, "S", true}});
  // Setting 1 shows the written-off legend and paints written-off rows grey; setting 0 hides the
  // legend and paints them green.
  const struct {
    int utilizaBaixa;
    bool legenda;
    QColor baixada;
  } casos[] = {{1, true, kGrey}, {0, false, kGreen}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.utilizaBaixa);
    setUtilizaBaixa(c.utilizaBaixa);
    // A fresh list and window for each setting.
    list_.reset();
    lista();
    abre(9922, [&](Janela& janela) {
      EXPECT_EQ(janela.utilizaBaixa(), c.utilizaBaixa);
      EXPECT_EQ(janela.lblBaixadas->isVisible(), c.legenda);
      EXPECT_TRUE(janela.lblAguardandoAprovacao->isVisible());
      ui::DataGrid& grid = *janela.cxGridSolicitacaoDBTableView1;
      ASSERT_EQ(grid.rowCount(), 2);
      const int coluna = grid.columnOfField(QStringLiteral("MATERIAL"));
      const int numero = grid.columnOfField(QStringLiteral("NUMERO_SOLICITACAO"));
      const int baixada = grid.cellText(0, numero) == u"990221" ? 0 : 1;
      const auto cor = [&](int row) {
        // The other row is made current so the measured row is drawn with its own colour, not with
        // the selection's style checked at the end.
        grid.setCurrentRow(1 - row);  // not selected
        return grid.cellStyle(row, coluna).text;
      };
      EXPECT_EQ(cor(baixada), c.baixada) << "written off";
      EXPECT_EQ(cor(1 - baixada), kPurple) << "no approval state: no colour of its own here";
      grid.setCurrentRow(0);
      // The current row is drawn in white on QColor(10, 36, 106) whatever its state.
      EXPECT_EQ(grid.cellStyle(0, coluna).text, QColor(Qt::white));
      EXPECT_EQ(grid.cellStyle(0, coluna).background, QColor(10, 36, 106));
    });
  }
}

TEST(CorDaSituacaoNaJanela, ARowWithoutApprovalStateIsPurpleInTheWindowAndBlackInTheList) {
  // With Incompleta::SemCorPropria, a row with state "I" gets purple; with the default it gets
  // black.
  EXPECT_EQ(corDaSituacao({QStringLiteral("I"), 0, 0, false}, 1, Incompleta::SemCorPropria), kPurple);
  EXPECT_EQ(corDaSituacao({QStringLiteral("I"), 0, 0, false}, 1), QColor(0, 0, 0));
}

// The caption of the CODIGO_EMPENHO column follows PLANO_CONTAS_UNIFICADO: 1 gives "Conta
// Contábil", 0 gives "Empenho".
TEST_F(JanelaLoteTest, TheAccountColumnIsCaptionedByTheChartOfAccounts) {
  lote(9923, {{990230, 10001, 1}});
  const struct {
    int unificado;
    const char* legenda;
  } casos[] = {{1, "Conta Contábil"}, {0, "Empenho"}};
  lista();
  // The same list serves both settings; only the window is opened again after each update of the
  // setting.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.unificado);
    adminExec(QStringLiteral("update \"ZAVIK\".\"CONFIG_ZAVIK\" set \"PLANO_CONTAS_UNIFICADO\" = %1").arg(c.unificado));
    abre(9923, [&](Janela& janela) {
      ui::DataGrid& grid = *janela.cxGridSolicitacaoDBTableView1;
      EXPECT_EQ(grid.column(grid.columnOfField(QStringLiteral("CODIGO_EMPENHO"))).caption,
                QString::fromUtf8(c.legenda));
    });
  }
}

}  // namespace
}  // namespace zavik::purchasing::testing
