// The closing report's part of closing a batch of 200 requests, step by step. Not run by
// the tests:
//
//   QT_QPA_PLATFORM=offscreen build-<dir>/tests/purchasing/bench_relatorio_fechamento
//
// The program makes its own copy of the demo database (dropped at exit), or uses the one
// ZAVIK_BENCH_DB names (e.g. made by `scripts/zavik-db create zavik_large --large 200000`,
// for stock functions over many movements), and writes there a batch of 200 requests of
// company 1 (removed at exit). User DEMO, as the batch window runs it.
//
//   Query      Q_Relatorio closed and opened on the batch (the stock functions per row)
//   Layout     the report laid out into pages (before-print handler included)
//   LayoutPdf  laid out and written to a PDF file: the writing is LayoutPdf - Layout
//   ImprimePdf the whole of ImprimePdf: query, layout, PDF beside the target, rename
// Counters: pages, rows, pdf_kB (the file's size).
#include "bench_support.h"

#include "purchasing/relatorio_fechamento.h"

#include "platform/db/query.h"
#include "platform/report/report.h"
#include "support/sql_exec.h"
#include "support/test_database.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using zavik::purchasing::RelatorioFechamento;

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

}  // namespace

BENCHMARK(Query)->Unit(benchmark::kMillisecond);
BENCHMARK(Layout)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(ImprimePdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  zavik::test::ensureClusterEnvironment();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  const char* named = std::getenv("ZAVIK_BENCH_DB");
  const std::string name = named ? std::string(named) : zavik::test::databaseName();
  PGconn* admin = PQconnectdb(("dbname=" + name).c_str());
  if (PQstatus(admin) != CONNECTION_OK) {
    std::fprintf(stderr, "bench_relatorio_fechamento: %s", PQerrorMessage(admin));
    return 2;
  }
  writeBatch(admin);
  {
    Bench bench;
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
