// Closing a batch of 200 requests, as a whole and step by step. Not run by the tests:
//
//   QT_QPA_PLATFORM=offscreen build-<dir>/tests/purchasing/bench_relatorio_fechamento
//   scripts/zavik-db create fecha_large --large 200000
//   ZAVIK_BENCH_DB=fecha_large QT_QPA_PLATFORM=offscreen build-<dir>/tests/purchasing/bench_relatorio_fechamento
//
// The program makes its own copy of the demo database (dropped at exit), or uses the one
// ZAVIK_BENCH_DB names (one made from the current schema: the pending-quantity function
// of each report line needs its partial index, without which the query alone takes
// seconds on 200000 requests), and writes there a batch of 200 requests of company 1
// (removed at exit). User DEMO, as the batch window runs it.
//
//   Query      Q_Relatorio closed and opened on the batch (the stock functions per row)
//   Layout     the report laid out into pages (before-print handler included)
//   LayoutPdf  laid out and written to a PDF file: the writing is LayoutPdf - Layout
//   ImprimePdf the whole of ImprimePdf: query, layout, PDF beside the target, rename
//   Store      the UPDATE that stores the PDF's bytes in RELATORIO_APROVACAO, as the batch
//              window sends it; each iteration in a transaction of its own, rolled back
//              untimed
//   Fechamento the whole closing through the batch window opened from the list on the
//              batch: "Fechar" answered Yes (stamp, the list's save rules, the report
//              printed to the user's temporary folder, read back and stored, commit);
//              the reopening that follows is untimed
// Counters: pages, rows, pdf_kB (the file's size; for Fechamento the stored report's).
// Fechamento also counts, per closing, the time of its statements as the library
// measured them: query_ms (Q_Relatorio), store_ms (the report's UPDATE), commit_ms
// (BEGIN and COMMIT), other_sql_ms (the stamp, the save rules, the server clock, the
// list's row read again) and their number (statements).
//
// The split of a closing: query = Query (or query_ms), layout = Layout, PDF writing =
// LayoutPdf - Layout, store = Store (or store_ms), and the rest (stamp, save rules, the
// file read back, commit, the window's controls) = Fechamento - ImprimePdf - Store.
#include "bench_support.h"

#include "purchasing/relatorio_fechamento.h"
#include "purchasing/solicitacao_compra_lote.h"
#include "purchasing/solicitacao_compra_lote_detalhe.h"

#include "forms/form_parts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement_trace.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/message_service.h"
#include "platform/ui/scripted_responder.h"
#include "platform/ui/speed_button.h"
#include "session/database_routines.h"
#include "support/sql_exec.h"
#include "support/test_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using zavik::purchasing::RelatorioFechamento;
using zavik::purchasing::TF_SolicitacaoCompraLote;
using zavik::purchasing::TF_SolicitacaoCompraLoteDetalhe;
using zavik::ui::MessageButton;

constexpr int kLote = 9990;
constexpr int kPedidos = 200;

void exec(PGconn* admin, const QString& sql) {
  PGresult* result = PQexec(admin, sql.toUtf8().constData());
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "bench_relatorio_fechamento: %s", PQerrorMessage(admin));
    std::exit(2);
  }
  PQclear(result);
}

void removeBatch(PGconn* admin) {
  exec(admin, QStringLiteral("delete from \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" where \"ID_SOLICITACAO_LOTE\" = %1;"
                             "delete from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" where \"ID_SOLICITACAO_LOTE\" = %1;")
                  .arg(kLote));
}

// 200 requests over the demo materials, some with a brand and a remark of two lines.
void writeBatch(PGconn* admin) {
  removeBatch(admin);
  exec(admin, QStringLiteral("insert into \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" (\"ID_SOLICITACAO_LOTE\", "
                             "\"CODIGO_EMPRESA\", \"DATA_SOLICITACAO\", \"DESCRICAO\", \"CODIGO_ALMOXARIFADO\", "
                             "\"CODIGO_FUNCIONARIO\", \"PRIORIDADE\", \"USO_INTERNO\") values (%1, 1, oracle.sysdate(), "
                             "'LOTE DO BENCHMARK', 101, 1, 1, 'REPOSICAO MENSAL DA MANUTENCAO');")
                  .arg(kLote));
  QString rows;
  for (int i = 0; i < kPedidos; ++i) {
    rows += QStringLiteral(
                "insert into \"ZAVIK_MAT\".\"SOLICITACAO_COMPRA\" (\"ANO_SOLICITACAO\", \"NUMERO_SOLICITACAO\", "
                "\"ID_SOLICITACAO_LOTE\", \"CODIGO_EMPRESA\", \"DATA\", \"CODIGO_MATERIAL\", \"QUANTIDADE\", "
                "\"ORIGEM\", \"APROVADO\", \"CODIGO_ALMOXARIFADO\", \"TIPO\", \"PRIORIDADE\", \"CODIGO_FUNCIONARIO\", "
                "\"MARCA\", \"OBSERVACAO\", \"USO_INTERNO\") values (2098, %1, %2, 1, oracle.sysdate(), %3, %4, 'L', "
                "'P', 101, 1, 1, 1, %5, %6, 'REPOSICAO MENSAL DA MANUTENCAO');")
                .arg(990000 + i)
                .arg(kLote)
                .arg(10001 + i % 19)
                .arg(1 + i % 7)
                .arg(i % 3 == 0 ? QStringLiteral("'MARCA %1'").arg(i % 5) : QStringLiteral("null"))
                .arg(i % 4 == 0 ? QStringLiteral("'ENTREGAR NO ALMOXARIFADO CENTRAL, PORTAO 3, ATE AS 16H'")
                                : QStringLiteral("null"));
  }
  exec(admin, rows);
}

struct Bench {
  PGconn* admin = nullptr;
  std::unique_ptr<zavik::purchasing::tools::AttachedDatabase> attached;
  std::unique_ptr<RelatorioFechamento> relatorio;
  QTemporaryDir dir;
};

Bench* gBench = nullptr;

void Query(benchmark::State& state) {
  RelatorioFechamento& r = *gBench->relatorio;
  for (auto _ : state) r.AbreRelatorio(kLote);
  state.counters["rows"] = r.Q_Relatorio->RecordCount();
}

void Layout(benchmark::State& state) {
  RelatorioFechamento& r = *gBench->relatorio;
  r.AbreRelatorio(kLote);
  int pages = 0;
  for (auto _ : state) pages = r.Relatorio().Prepare();
  state.counters["pages"] = pages;
}

void LayoutPdf(benchmark::State& state) {
  RelatorioFechamento& r = *gBench->relatorio;
  r.AbreRelatorio(kLote);
  const QString path = gBench->dir.filePath(QStringLiteral("layout.pdf"));
  for (auto _ : state) r.Relatorio().PrintToPdf(path);
  state.counters["pdf_kB"] = static_cast<double>(QFileInfo(path).size()) / 1024.0;
}

void ImprimePdf(benchmark::State& state) {
  RelatorioFechamento& r = *gBench->relatorio;
  const QString path = gBench->dir.filePath(QStringLiteral("Relatorio.pdf"));
  for (auto _ : state) r.ImprimePdf(kLote, path);
  state.counters["pdf_kB"] = static_cast<double>(QFileInfo(path).size()) / 1024.0;
}

// The report's bytes, as the window reads them back from the printed file.
QByteArray printedReport() {
  const QString path = gBench->dir.filePath(QStringLiteral("Store.pdf"));
  gBench->relatorio->ImprimePdf(kLote, path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void Store(benchmark::State& state) {
  const QByteArray pdf = printedReport();
  if (pdf.isEmpty()) {
    state.SkipWithError("the report was not printed");
    return;
  }
  zavik::db::Database& database = *gBench->attached->database;
  for (auto _ : state) {
    state.PauseTiming();
    database.StartTransaction();
    state.ResumeTiming();
    zavik::purchasing::gravaRelatorioAprovacao(kLote, &pdf);
    state.PauseTiming();
    database.Rollback();
    state.ResumeTiming();
  }
  state.counters["pdf_kB"] = static_cast<double>(pdf.size()) / 1024.0;
}

// What the batch row holds now: the stored report's length (-1: none) and the stamp's user.
struct Guardado {
  qint64 bytes = -1;
  QString usuario;
};

Guardado guardado() {
  const QString row = zavik::test::sqlValue(
      gBench->admin, QStringLiteral("select coalesce(octet_length(\"RELATORIO_APROVACAO\"), -1) || '|' || "
                                    "coalesce(\"USUARIO_FECHAMENTO\", '') from \"ZAVIK_MAT\".\"SOLICITACAO_LOTE\" "
                                    "where \"ID_SOLICITACAO_LOTE\" = %1")
                         .arg(kLote));
  return {row.section(u'|', 0, 0).toLongLong(), row.section(u'|', 1)};
}

// Makes the bench's batch the list's current row; false when the list does not show it.
bool vaiParaOLote(TF_SolicitacaoCompraLote& list) {
  zavik::db::Query& table = *list.MainTable;
  if (!table.Active()) return false;
  for (table.First(); !table.Eof(); table.Next())
    if (table.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"L" &&
        table.FieldByName(QStringLiteral("NUMERO_SOLICITACAO"))->AsInteger() == kLote)
      return true;
  return false;
}

// "Fechar" (or "Reabrir") answered Yes; "" or the error it ended with.
QString clica(TF_SolicitacaoCompraLoteDetalhe& janela, zavik::ui::ScriptedResponder& responder) {
  responder.answer(MessageButton::Yes);
  try {
    janela.btnFecharReabrirClick();
  } catch (...) {
    return zavik::ui::describeException(std::current_exception());
  }
  return {};
}

// Whether the batch is closed with its report (fechada) or open without one, in the window
// and in the database; "" or what is wrong.
QString confere(TF_SolicitacaoCompraLoteDetalhe& janela, const zavik::ui::ScriptedResponder& responder, bool fechada) {
  if (responder.pendingAnswers() != 0) return QStringLiteral("the window asked nothing: ") + responder.texts().join(u'|');
  const Guardado g = guardado();
  if (fechada && (janela.SituacaoFechamento() != u"F" || g.bytes <= 0 || g.usuario != u"DEMO"))
    return QStringLiteral("the batch was not closed with its report: ") + responder.texts().join(u'|');
  if (!fechada && (janela.SituacaoFechamento() != u"A" || g.bytes != -1 || !g.usuario.isEmpty()))
    return QStringLiteral("the batch was not reopened: ") + responder.texts().join(u'|');
  return {};
}

void Fechamento(benchmark::State& state) {
  zavik::ui::ScriptedResponder responder;
  zavik::ui::ScopedMessageService use(responder);
  QStringList presented;
  zavik::ui::Application::instance().OnException = [&presented](std::exception_ptr error) {
    presented << zavik::ui::describeException(error);
  };
  const auto restore = qScopeGuard([] { zavik::ui::Application::instance().OnException = nullptr; });

  std::unique_ptr<TF_SolicitacaoCompraLote> list(zavik::forms::createForm<TF_SolicitacaoCompraLote>());
  list->show();
  if (!vaiParaOLote(*list)) {
    // The batch's requests await approval; the other situations are shown too, in case.
    for (QCheckBox* box : {list->chkAguardaAprovacao, list->chkNaoAprovadas, list->chkCompradas, list->chkIncompletas})
      if (!box->isChecked()) box->click();
    list->B_LocalizaClick();
  }
  if (!vaiParaOLote(*list)) {
    state.SkipWithError("the list does not show the bench's batch");
    return;
  }

  // The server's share of the timed closings, by statement: the report's query, the
  // report's storing, the transaction's ends, and every other statement (stamp, save
  // rules, server clock, the list's row read again).
  bool timed = false;
  double queryMs = 0, storeMs = 0, transactionMs = 0, otherMs = 0, statements = 0;
  const int listener = zavik::db::StatementTrace::AddListener([&](const zavik::db::TraceEntry& entry) {
    if (!timed) return;
    const double ms = std::chrono::duration<double, std::milli>(entry.elapsed).count();
    ++statements;
    if (entry.kind == zavik::db::TraceKind::Transaction)
      transactionMs += ms;
    else if (entry.origin == u"Q_Relatorio")
      queryMs += ms;
    else if (entry.origin == u"Q_RelatorioAprovacao")
      storeMs += ms;
    else
      otherMs += ms;
  });
  const auto unlisten = qScopeGuard([listener] { zavik::db::StatementTrace::RemoveListener(listener); });

  TF_SolicitacaoCompraLoteDetalhe& janela = *list->F_SolicitacaoCompraLoteDetalhe;
  QString erro;
  qint64 bytes = 0;
  bool ran = false;
  QTimer::singleShot(0, &janela, [&] {
    ran = true;
    for (auto _ : state) {
      timed = true;
      erro = clica(janela, responder);
      timed = false;
      state.PauseTiming();
      if (erro.isEmpty()) erro = confere(janela, responder, true);
      if (erro.isEmpty()) {
        bytes = guardado().bytes;
        erro = clica(janela, responder);
      }
      if (erro.isEmpty()) erro = confere(janela, responder, false);
      state.ResumeTiming();
      if (!erro.isEmpty()) {
        state.SkipWithError(erro.toStdString().c_str());
        break;
      }
    }
    // Out without saving anything left pending.
    if (janela.MainTable->State() != zavik::db::DataSetState::Browse) responder.answer(MessageButton::No);
    janela.B_Sair->click();
    if (janela.isVisible()) janela.done(QDialog::Rejected);
  });
  list->B_Altera->click();  // modal: returns when the window is closed
  if (!ran && !state.error_occurred()) state.SkipWithError("the batch window did not open");
  if (!presented.isEmpty()) std::fprintf(stderr, "Fechamento: %s\n", qPrintable(presented.join(u'|')));
  if (!responder.mismatches().isEmpty())
    std::fprintf(stderr, "Fechamento: unanswered %s\n", qPrintable(responder.mismatches().join(u'|')));
  state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
  const auto perClose = [](double value) { return benchmark::Counter(value, benchmark::Counter::kAvgIterations); };
  state.counters["query_ms"] = perClose(queryMs);
  state.counters["store_ms"] = perClose(storeMs);
  state.counters["commit_ms"] = perClose(transactionMs);
  state.counters["other_sql_ms"] = perClose(otherMs);
  state.counters["statements"] = perClose(statements);
}

}  // namespace

BENCHMARK(Query)->Unit(benchmark::kMillisecond);
BENCHMARK(Layout)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(ImprimePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(Store)->Unit(benchmark::kMillisecond);
BENCHMARK(Fechamento)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  zavik::test::ensureClusterEnvironment();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  const char* named = std::getenv("ZAVIK_BENCH_DB");
  const std::string name = named && *named ? std::string(named) : zavik::test::databaseName();
  PGconn* admin = PQconnectdb(("dbname=" + name).c_str());
  if (PQstatus(admin) != CONNECTION_OK) {
    std::fprintf(stderr, "bench_relatorio_fechamento: %s", PQerrorMessage(admin));
    return 2;
  }
  writeBatch(admin);
  {
    Bench bench;
    bench.admin = admin;
    bench.attached = std::make_unique<zavik::purchasing::tools::AttachedDatabase>(
        QString::fromStdString(name), QStringLiteral("DEMO"), 1);
    bench.relatorio = std::make_unique<RelatorioFechamento>();
    gBench = &bench;
    benchmark::RunSpecifiedBenchmarks();
    gBench = nullptr;
  }
  removeBatch(admin);
  PQfinish(admin);
  benchmark::Shutdown();
  return 0;
}
